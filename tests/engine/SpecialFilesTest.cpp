// A pipe or a device where the exchange or settings file should be (a mistaken link, a
// script's named pipe) is not read: reading a pipe waits for a writer that never comes,
// and a device such as /dev/zero never ends. The show tells the exchange file missing and
// keeps the default settings, at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "engine/DialogFlow.h"
#include "support/TestUtil.h"

namespace {

// Makes `path` a named pipe or a link to an endless device.
using Maker = bool (*)(const std::string &path);
bool MakePipe(const std::string &path) {
    return mkfifo(path.c_str(), 0600) == 0;
}
bool MakeDeviceLink(const std::string &path) {
    return symlink("/dev/zero", path.c_str()) == 0;
}

// The show in a child process, stopped after a while if a reader is caught waiting: the
// child's exit code is 1 + the outcome's kind (0 when the dialog goes on), or 100 + the
// signal that stopped it; the window position and ComboBox4 come back into `state`.
int ShowInChild(const ToolPaths &paths, DialogState &state) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        alarm(20);
        DialogFlow flow(paths, u"");
        const std::optional<Outcome> end = flow.Show(state);
        const int shown[] = {state.Fmx, state.Fmy, state.ComboBox4};
        [[maybe_unused]] const auto put = write(pipeFds[1], shown, sizeof shown);
        _exit(end ? static_cast<int>(end->kind) + 1 : 0);
    }
    close(pipeFds[1]);
    int shown[3];
    if (read(pipeFds[0], shown, sizeof shown) == static_cast<ssize_t>(sizeof shown)) {
        state.Fmx = shown[0];
        state.Fmy = shown[1];
        state.ComboBox4 = shown[2];
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

}  // namespace

TEST(SpecialFiles, APipeOrADeviceIsNeitherTheExchangeNorTheSettingsFile) {
    struct Case {
        const char *what;
        Maker make;
    };
    const Case cases[] = {{"a named pipe", MakePipe}, {"a link to /dev/zero", MakeDeviceLink}};
    const int noExchangeFile = static_cast<int>(OutcomeKind::NoExchangeFile) + 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        {
            TempDir dir;
            ASSERT_TRUE(c.make(dir.File("JWC_TEMP.TXT")));
            DialogState state;
            EXPECT_EQ(
                ShowInChild(ToolPaths{U16(dir.Path() + "/"), dir.File16("cumdim.dat")}, state),
                noExchangeFile);
        }
        {
            TempDir dir;
            ASSERT_TRUE(WriteBytes(dir.File("JWC_TEMP.TXT"), "hk 0\r\n"));
            ASSERT_TRUE(c.make(dir.File("cumdim.dat")));
            DialogState state;
            state.Fmx = state.Fmy = -1;
            state.ComboBox4 = -1;
            EXPECT_EQ(
                ShowInChild(ToolPaths{U16(dir.Path() + "/"), dir.File16("cumdim.dat")}, state), 0);
            EXPECT_EQ(state.Fmx, DialogState{}.Fmx);
            EXPECT_EQ(state.Fmy, DialogState{}.Fmy);
            EXPECT_EQ(state.ComboBox4, -1);  // no line read: the value stays as it was
        }
    }
}
