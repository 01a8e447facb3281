// Exchange-file bytes into the reader, then everything read sent back through the
// stored-entity output and the saved file read once more. Nothing touches the disk: the
// reader is handed the bytes and the save keeps them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwGaibuDump.h"
#include "exchange/RecordKinds.h"
#include "platform/Platform.h"

namespace {

// Every count lies within its store, so no later loop over a store reads past it.
template <typename Store>
void CheckCount(int count, const Store &store, std::string_view name) {
    if (count < 0 || static_cast<size_t>(count) > store.size()) PropertyFailed(name);
}

void CheckStores(const TJGdata &jg) {
    CheckCount(jg.EntN, jg.EntNo, "EntN");
    CheckCount(jg.t_MemN, jg.t_Mem, "t_MemN");
    // The order list names every stored entity once, by kind and index.
    int counts[kRecordKindCount + 1] = {};
    ForEachRecordKind([&](const auto &kind) {
        CheckCount(jg.*kind.count, jg.*kind.store, kind.name);
        counts[kind.yn] = jg.*kind.count;
    });
    int sum = 0;
    for (int c : counts) sum += c;
    if (sum != jg.EntN) PropertyFailed("EntN is not the sum of the counts");
    for (int k = 0; k < jg.EntN; ++k) {
        const TJwwEntNo &e = jg.EntNo[static_cast<size_t>(k)];
        if (e.yn < 1 || e.yn > static_cast<int>(kRecordKindCount) || e.no < 0 ||
            e.no >= counts[e.yn])
            PropertyFailed("EntNo");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::u16string path = u"JWC_TEMP.TXT";

    TJGdata jg(kFuzzBlocks);
    jg.OpenTempFile(path, [input](const std::u16string &, const auto &take) {
        return HandInPieces(input, take);
    });
    CheckStores(jg);
    (void)DumpJson(jg);

    // Everything read goes back out, plain and regrouped into polyline blocks, with the
    // stored attributes kept; the saved file must read again.
    jg.S_Init();
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    jg.StopJwwGaibu();
    jg.S_Init();
    jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
    CheckStores(jg);
    std::string bytes;
    if (!jg.SaveTempFile(path, SaveIntoMemory(bytes))) PropertyFailed("the output was not saved");
    if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0)
        PropertyFailed("the output does not end with CR LF");
    const bool mark = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
    if (mark != jg.MojiCode) PropertyFailed("output encoding differs from the input's");

    TJGdata again(kFuzzBlocks);
    const bool read = again.OpenTempFile(path, [&bytes](const std::u16string &, const auto &take) {
        return HandInPieces(bytes, take);
    });
    if (!read) PropertyFailed("the output does not read");
    CheckStores(again);
    return 0;
}
