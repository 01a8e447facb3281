// Settings-file bytes into the loader, the OK checks and the saver; what the saver wrote
// must load to the same values and save to the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/OkChecks.h"
#include "engine/SettingsFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Platform.h"

namespace {

bool SameState(const DialogState &a, const DialogState &b) {
    return a.Fmx == b.Fmx && a.Fmy == b.Fmy && a.ComboBox1 == b.ComboBox1 &&
           a.ComboBox2 == b.ComboBox2 && a.ComboBox3 == b.ComboBox3 && a.ComboBox4 == b.ComboBox4 &&
           a.ComboBox5 == b.ComboBox5 && a.Edit1 == b.Edit1 && a.Edit2 == b.Edit2 &&
           a.Edit3 == b.Edit3 && a.Edit4 == b.Edit4 && a.Edit5 == b.Edit5 && a.Edit6 == b.Edit6 &&
           a.Edit7 == b.Edit7 && a.Edit8 == b.Edit8 && a.Edit9 == b.Edit9 &&
           a.RadioGroup1 == b.RadioGroup1 && a.RadioGroup2 == b.RadioGroup2 &&
           a.RadioGroup3 == b.RadioGroup3 && a.CheckBox1 == b.CheckBox1 &&
           a.CheckBox2 == b.CheckBox2 && a.CheckBox3 == b.CheckBox3 && a.CheckBox4 == b.CheckBox4 &&
           a.CheckBox5 == b.CheckBox5 && a.CheckBox6 == b.CheckBox6 && a.CheckBox7 == b.CheckBox7 &&
           a.CheckBox8 == b.CheckBox8 && a.CheckBox9 == b.CheckBox9;
}

bool InRange(int index, int count, bool noneAllowed) {
    return (noneAllowed && index == kNoItem) || (index >= 0 && index < count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string path = ScratchFolder() + "cumdim.dat";
    if (!WriteWholeFile(path, std::string_view(reinterpret_cast<const char *>(data), size)))
        return 0;
    const std::u16string datFile = Utf8ToUtf16(path);

    DialogState loaded;
    OpenDatFile(datFile, loaded);
    // Whatever the file says, every list and group holds an index its control has.
    if (!InRange(loaded.ComboBox1, 4, true) || !InRange(loaded.ComboBox2, 12, true) ||
        !InRange(loaded.ComboBox3, 11, true) || !InRange(loaded.ComboBox4, 9, true) ||
        !InRange(loaded.ComboBox5, 3, true) || !InRange(loaded.RadioGroup1, 2, false) ||
        !InRange(loaded.RadioGroup2, 2, false) || !InRange(loaded.RadioGroup3, 2, false))
        PropertyFailed("an index outside its control");
    (void)CheckOk(loaded);

    // The saved file is complete, and from the first save on a save-load cycle changes
    // nothing: no value drifts between runs. (The first load may still change: a list
    // index past the end is saved as -1 and comes back as the first item, a lone
    // surrogate becomes U+FFFD.)
    SaveDatFile(datFile, loaded);
    bool ok = false;
    (void)ReadWholeFile(path, &ok);
    if (!ok) PropertyFailed("the settings file was not saved");
    DialogState second;
    OpenDatFile(datFile, second);
    SaveDatFile(datFile, second);
    const std::string secondBytes = ReadWholeFile(path);
    DialogState third;
    OpenDatFile(datFile, third);
    if (!SameState(second, third)) PropertyFailed("a saved value loads differently");
    SaveDatFile(datFile, third);
    if (ReadWholeFile(path) != secondBytes) PropertyFailed("a save-load cycle changed the file");
    // 28 lines after the UTF-8 mark, each ended by CR LF, with no other line break.
    const auto count = [&secondBytes](char c) {
        return std::count(secondBytes.begin(), secondBytes.end(), c);
    };
    if (secondBytes.compare(0, 3, "\xEF\xBB\xBF") != 0 || count('\r') != 28 || count('\n') != 28 ||
        secondBytes.find("\r\n", secondBytes.size() - 2) == std::string::npos)
        PropertyFailed("the saved file is not 28 UTF-8 lines");
    return 0;
}
