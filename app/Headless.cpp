// The run without a window: the dialog's show, an immediate OK and the close, reporting
// to a stream.
#include "app/Headless.h"

#include "engine/DialogState.h"
#include "engine/DimRun.h"
#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"

namespace {

// Progress has no label to go to; the one message goes to the stream as a line.
class StreamSink : public RunSink {
public:
    StreamSink(std::ostream &err, const std::u16string &exchangePath)
        : err_(err), exchangePath_(exchangePath) {}
    void Progress(std::u16string_view) override {}
    void Message(std::u16string_view text) override { err_ << Utf16ToUtf8(text) << '\n'; }
    void SaveFailed() override {
        err_ << "cumdim: " << Utf16ToUtf8(exchangePath_) << " could not be written\n";
        saveFailed_ = true;
    }
    bool Saved() const { return !saveFailed_; }

private:
    std::ostream &err_;
    const std::u16string &exchangePath_;
    bool saveFailed_ = false;
};

}  // namespace

int RunWithoutDialog(const std::u16string &folder, const std::u16string &datFile,
                     std::u16string_view firstArg, std::ostream &err) {
    const std::u16string exchangePath = folder + u"JWC_TEMP.TXT";
    TJGdata jg;
    jg.OpenTempFile(exchangePath);
    jg.S_Init();
    DialogState state;
    OpenDatFile(datFile, state);

    if (const auto failure = CheckOk(state)) {
        err << Utf16ToUtf8(failure->message) << '\n';
        return kHeadlessCheckFailed;
    }
    PointList points;
    StreamSink sink(err, exchangePath);
    if (!RunGaibuProc(jg, state, firstArg, exchangePath, points, sink))
        return kHeadlessTooFewPoints;
    return sink.Saved() ? kHeadlessDone : kHeadlessNotSaved;
}
