// The run gives the same bytes whatever x87 precision its thread started with: Windows starts
// processes and raw threads at 53 bits, where most extended results of a tilted axis change.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

#include "engine/DialogFlow.h"
#include "helpers/ExtendedPrecision.h"
#include "support/TestUtil.h"

namespace {

const std::string kExample = std::string(CUMDIM_TEST_DATA) + "/../../examples/tilted-axis/";

class QuietSink : public RunSink {
public:
    void Progress(std::u16string_view) override {}
};

// The exchange file that a run over the example leaves, run on the calling thread.
std::string RunExample() {
    TempDir dir;
    WriteBytes(dir.File("JWC_TEMP.TXT"), ReadBytes(kExample + "JWC_TEMP.TXT"));
    WriteBytes(dir.File("cumdim.dat"), ReadBytes(kExample + "cumdim.dat"));
    QuietSink sink;
    const Outcome outcome =
        RunWithoutWindow(ToolPaths{U16(dir.Path() + "/"), dir.File16("cumdim.dat")}, u"", sink);
    if (outcome.kind != OutcomeKind::Done) return "run failed";
    return ReadBytes(dir.File("JWC_TEMP.TXT"));
}

// The same, on a thread whose x87 unit was set to 53-bit precision first.
std::string RunExampleAtFiftyThreeBits() {
    std::string out;
    std::thread worker([&out] {
        SetX87ControlWord(0x027F);
        out = RunExample();
    });
    worker.join();
    return out;
}

}  // namespace

TEST(ExtendedPrecisionRun, AThreadAtFiftyThreeBitsGetsTheSameBytes) {
    const std::string expected = RunExample();
    ASSERT_NE(expected, "run failed");
    EXPECT_EQ(RunExampleAtFiftyThreeBits(), expected);
}

#ifdef _WIN32
TEST(ExtendedPrecisionRun, ARawWindowsThreadGetsTheSameBytes) {
    // CreateThread leaves the x87 unit as Windows sets it for new threads (53 bits): the C
    // run-time's start-up, which sets 64 bits, runs for the main thread and std::thread only.
    struct Job {
        uint16_t startWord = 0;
        std::string out;
    } job;
    const auto work = [](void *p) -> DWORD {
        Job &j = *static_cast<Job *>(p);
        j.startWord = X87ControlWord();
        j.out = RunExample();
        return 0;
    };
    HANDLE thread = CreateThread(nullptr, 0, work, &job, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    RecordProperty("start control word", job.startWord);
    EXPECT_EQ(job.out, RunExample()) << std::hex << "thread started with 0x" << job.startWord;
}
#endif
