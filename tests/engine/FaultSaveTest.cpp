// Faults while the two files are written: the exchange file JWC_TEMP.TXT by the run and
// the settings file after it. Whatever fails (folder gone, read-only, disk full, a write
// or the rename failing, the process killed mid-save), each file afterwards holds its old
// content or its complete new content; never a part, never a stray temporary file, and the
// program goes on normally.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/mount.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/DialogFlow.h"
#include "engine/DialogState.h"
#include "engine/SettingsFile.h"
#include "engine/DimOrder.h"
#include "engine/DimRun.h"
#include "engine/DimSteps.h"
#include "engine/Outcome.h"
#include "app/Headless.h"
#include "app/OutOfMemory.h"
#include "exchange/JwwGaibu.h"
#include "render/SvgFile.h"
#include "helpers/MyFunc.h"
#include "platform/Platform.h"
#include "support/TestUtil.h"

namespace fs = std::filesystem;

// The address sanitizer maps its own shadow memory as the heap grows and aborts when a cap
// on the address space refuses it: there the cap cannot stand for running out of memory.
#if defined(__SANITIZE_ADDRESS__)
#define CUMDIM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CUMDIM_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

// Settings that pass the OK checks and gather the line ends on the height-point side.
DialogState RunnableState() {
    DialogState s;
    s.ComboBox3 = 0;
    s.CheckBox5 = true;
    return s;
}

std::string SettingsBytes(const DialogState &s, const std::string &folder) {
    const std::string path = folder + "/settings-source.dat";
    SaveDatFile(U16(path), s);
    std::string bytes = ReadBytes(path);
    fs::remove(path);
    return bytes;
}

// An exchange file with `count` vertical lines 5000 apart and the height point above them:
// a run over it writes about 250 bytes of commands per line.
std::string ExchangeBytes(int count) {
    std::string text = "hk 0\r\nhs";
    for (int g = 0; g < 16; ++g) text += " 100";
    text += "\r\nhp1 0 1000\r\n";
    for (int i = 0; i < count; ++i) {
        const std::string x = std::to_string(i * 5000);
        text += x + " 0 " + x + " 500\r\n";
    }
    return text;
}

class NullSink : public RunSink {
public:
    void Progress(std::u16string_view) override {}
};

// The dialog's close after OK without its window: read, run, then the settings file.
void CloseAfterOk(const std::string &folder, const DialogState &state,
                  const TextFileSaver &save = SaveFilePieces) {
    const std::u16string exchange = U16(folder + "/JWC_TEMP.TXT");
    TJGdata jg;
    jg.OpenTempFile(exchange);
    jg.S_Init();
    PointList points;
    NullSink sink;
    RunGaibuProc(jg, state, u"", exchange, points, sink, save);
    SaveDatFile(U16(folder + "/cumdim.dat"), state, save);
}

// The complete output of the run over `exchange`, made in a folder without faults.
std::string ExpectedOutput(const std::string &exchange, const DialogState &state) {
    TempDir clean;
    WriteBytes(clean.File("JWC_TEMP.TXT"), exchange);
    CloseAfterOk(clean.Path(), state);
    return ReadBytes(clean.File("JWC_TEMP.TXT"));
}

// A small memory file system mounted over a fresh folder; unmounted at the end. Needs
// the right to mount (root on Linux); Mounted() tells whether it worked.
class SmallFileSystem {
public:
    SmallFileSystem(const std::string &folder, size_t bytes) : folder_(folder) {
        fs::create_directory(folder_);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
        mounted_ = mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallFileSystem() {
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;
    bool Mounted() const { return mounted_; }
    bool MakeReadOnly() {
        return mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::string folder_;
    bool mounted_ = false;
};

// Fills the file system holding `folder` until not one more byte fits.
void FillUp(const std::string &folder) {
    const std::string path = folder + "/filler";
    FILE *f = fopen(path.c_str(), "wb");
    if (!f) return;
    const std::string block(4096, 'x');
    while (fwrite(block.data(), 1, block.size(), f) == block.size()) {
    }
    for (;;) {  // the last partial block, byte by byte
        if (fputc('x', f) == EOF || fflush(f) != 0) break;
    }
    fclose(f);
}

}  // namespace

TEST(FaultSave, FailedSavesKeepBothOldFiles) {
    // Every save fails: writing past a size limit, or a save handed in that fails. Each save
    // replaces its file only by a rename, so both old files stay whole: the host then reads
    // its own input back, which draws nothing.
    const DialogState state = RunnableState();
    const std::string exchange = ExchangeBytes(3);
    for (const bool realWrite : {true, false}) {
        SCOPED_TRACE(realWrite ? "write past a size limit" : "a save that fails");
        TempDir dir;
        WriteBytes(dir.File("JWC_TEMP.TXT"), exchange);
        WriteBytes(dir.File("cumdim.dat"), "old settings\r\n");
        if (realWrite) {
            FileSizeLimit limit(10);
            CloseAfterOk(dir.Path(), state);
        } else {
            CloseAfterOk(dir.Path(), state, FailingSave);
        }
        EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"JWC_TEMP.TXT", "cumdim.dat"}));
        EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), exchange);
        EXPECT_EQ(ReadBytes(dir.File("cumdim.dat")), "old settings\r\n");
    }
}

TEST(FaultSave, DialogTellsWhyTheFigureWasNotSavedAndEndsWithCode3) {
    // After OK the host would only say 未実行: the dialog's box names the file and, when
    // it is read-only, says so; the exit code is that of the run without a window.
    const DialogState state = RunnableState();
    const std::string exchange = ExchangeBytes(3);
    struct Case {
        const char *what;
        bool readOnly;
        const char *message;
    };
    const Case cases[] = {
        {"a save that fails", false, "JWC_TEMP.TXT could not be written"},
        {"a read-only exchange file", true, "JWC_TEMP.TXT is read-only and was left as it was"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        WriteBytes(dir.File("JWC_TEMP.TXT"), exchange);
        if (c.readOnly)
            fs::permissions(dir.File("JWC_TEMP.TXT"),
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        DialogFlow flow(
            ToolPaths{U16(dir.Path() + "/"), dir.File16("cumdim.dat")}, u"",
            c.readOnly ? TextFileSaver(SaveFilePieces) : TextFileSaver(FailingSave), FastRunSteps(),
            /*escapeProbe=*/[] { return false; }, Language::English);
        DialogState shown;
        ASSERT_FALSE(flow.Show(shown).has_value());
        NullSink sink;
        const Outcome outcome = flow.RunAndSave(state, sink);
        EXPECT_EQ(outcome.kind, OutcomeKind::NotSaved);
        EXPECT_EQ(outcome.messageKind, MessageKind::Error);
        EXPECT_NE(Utf16ToUtf8(outcome.message).find(c.message), std::string::npos)
            << Utf16ToUtf8(outcome.message);
        EXPECT_EQ(DialogFlow::DialogExitCode(outcome), 3);
        EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), exchange);
    }
}

TEST(FaultSave, RunWithoutDialogReportsAFailedSave) {
    TempDir dir;
    const std::string exchange = ExchangeBytes(3);
    const std::string settings = SettingsBytes(RunnableState(), dir.Path());
    WriteBytes(dir.File("JWC_TEMP.TXT"), exchange);
    WriteBytes(dir.File("cumdim.dat"), settings);
    std::ostringstream err;
    const ToolPaths paths{U16(dir.Path() + "/"), dir.File16("cumdim.dat")};
    for (const bool realWrite : {true, false}) {
        WriteBytes(dir.File("JWC_TEMP.TXT"), exchange);
        // Nothing shows it in the dialog; without one, the caller must learn it.
        if (realWrite) {
            FileSizeLimit limit(10);
            EXPECT_EQ(RunWithoutDialog(paths, u"", err), kHeadlessNotSaved);
        } else {
            EXPECT_EQ(RunWithoutDialog(paths, u"", err, FailingSave), kHeadlessNotSaved);
        }
        EXPECT_NE(err.str().find("JWC_TEMP.TXT could not be written"), std::string::npos);
        EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"JWC_TEMP.TXT", "cumdim.dat"}));
        EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), exchange);
    }
    EXPECT_EQ(ReadBytes(dir.File("cumdim.dat")), settings);  // only read
}

TEST(FaultSave, FolderRemovedBeforeTheSaveCreatesNothing) {
    TempDir dir;
    const std::string folder = dir.File("tool");
    fs::create_directory(folder);
    WriteBytes(folder + "/JWC_TEMP.TXT", ExchangeBytes(3));
    const std::u16string exchange = U16(folder + "/JWC_TEMP.TXT");
    TJGdata jg;
    jg.OpenTempFile(exchange);
    jg.S_Init();
    fs::remove_all(folder);  // gone between reading and writing
    PointList points;
    NullSink sink;
    EXPECT_EQ(RunGaibuProc(jg, RunnableState(), u"", exchange, points, sink).kind,
              OutcomeKind::NotSaved);
    SaveDatFile(U16(folder + "/cumdim.dat"), RunnableState());
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(Entries(dir.Path()).empty());
}

TEST(FaultSave, ReadOnlyFolderKeepsBothOldFiles) {
    // Where nothing can be created, nothing can be removed either: both old files stay
    // whole. Permissions do not stop the superuser, so a read-only mount does it then.
    TempDir dir;
    const std::string folder = dir.File("tool");
    const std::string exchange = ExchangeBytes(3);
    const std::string settings = "old settings\r\n";
    std::unique_ptr<SmallFileSystem> mounted;
    if (geteuid() == 0) {
        mounted = std::make_unique<SmallFileSystem>(folder, 1 << 20);
        if (!mounted->Mounted()) GTEST_SKIP() << "running as root without the right to mount";
    } else {
        fs::create_directory(folder);
    }
    WriteBytes(folder + "/JWC_TEMP.TXT", exchange);
    WriteBytes(folder + "/cumdim.dat", settings);
    if (mounted) {
        ASSERT_TRUE(mounted->MakeReadOnly());
    } else {
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    }
    CloseAfterOk(folder, RunnableState());
    EXPECT_EQ(ReadBytes(folder + "/JWC_TEMP.TXT"), exchange);
    EXPECT_EQ(ReadBytes(folder + "/cumdim.dat"), settings);
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"JWC_TEMP.TXT", "cumdim.dat"}));
    if (!mounted) fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
}

TEST(FaultSave, FullDiskKeepsWhatDoesNotFit) {
    TempDir dir;
    const std::string folder = dir.File("tool");
    const DialogState state = RunnableState();
    const std::string exchange = ExchangeBytes(1000);  // 18 KB in, about 250 KB out
    SmallFileSystem disk(folder, 64 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << "mounting a small file system needs root";
    ASSERT_TRUE(WriteBytes(folder + "/JWC_TEMP.TXT", exchange));
    ASSERT_TRUE(WriteBytes(folder + "/cumdim.dat", "old settings\r\n"));

    // The run's output does not fit: the exchange file stays the host's; the settings file
    // fits and is written whole.
    CloseAfterOk(folder, state);
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"JWC_TEMP.TXT", "cumdim.dat"}));
    EXPECT_EQ(ReadBytes(folder + "/JWC_TEMP.TXT"), exchange);
    EXPECT_EQ(ReadBytes(folder + "/cumdim.dat"), SettingsBytes(state, dir.Path()));

    // Disk full to the last byte: other settings cannot be written, the last ones stay.
    FillUp(folder);
    DialogState other = state;
    other.Fmx = 123;
    SaveDatFile(U16(folder + "/cumdim.dat"), other);
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"JWC_TEMP.TXT", "cumdim.dat", "filler"}));
    EXPECT_EQ(ReadBytes(folder + "/cumdim.dat"), SettingsBytes(state, dir.Path()));

    // With room again, the same run writes both files whole.
    fs::remove(folder + "/filler");
    ASSERT_TRUE(WriteBytes(folder + "/JWC_TEMP.TXT", ExchangeBytes(100)));
    CloseAfterOk(folder, state);
    EXPECT_EQ(ReadBytes(folder + "/JWC_TEMP.TXT"), ExpectedOutput(ExchangeBytes(100), state));
    EXPECT_EQ(ReadBytes(folder + "/cumdim.dat"), SettingsBytes(state, dir.Path()));
}

TEST(FaultSave, WriteFailingMidFileKeepsTheOldFile) {
    // The same fault as a full disk without mounting anything: every file this process
    // writes is limited to 64 KiB, so the run's output fails part-way through.
    TempDir dir;
    const DialogState state = RunnableState();
    const std::string exchange = ExchangeBytes(1000);
    WriteBytes(dir.File("JWC_TEMP.TXT"), exchange);
    WriteBytes(dir.File("cumdim.dat"), "old settings\r\n");
    {
        FileSizeLimit limit(64 * 1024);
        CloseAfterOk(dir.Path(), state);
    }
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"JWC_TEMP.TXT", "cumdim.dat"}));
    EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), exchange);
    EXPECT_EQ(ReadBytes(dir.File("cumdim.dat")), SettingsBytes(state, dir.Path()));
    {
        FileSizeLimit limit(10);  // not even the settings file fits
        DialogState other = state;
        other.Fmx = 123;
        SaveDatFile(dir.File16("cumdim.dat"), other);
    }
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"JWC_TEMP.TXT", "cumdim.dat"}));
    EXPECT_EQ(ReadBytes(dir.File("cumdim.dat")), SettingsBytes(state, dir.Path()));
}

TEST(FaultSave, KilledMidSaveLeavesTheOldOrTheNewFile) {
    // A child process saves a large exchange file over an old one and is killed at chosen
    // moments of the save: before it, after each of a few pieces written into the temporary
    // file, and after the rename. The child says when it has reached its moment and waits
    // there to be killed, so the moment is certain. Until the rename the file is the old
    // one, after it the new one, whole; only the temporary file of an interrupted save may
    // stay behind.
    TempDir dir;
    const std::string path = dir.File("JWC_TEMP.TXT");
    const std::string old = "old content\r\n";
    TJGdata jg;
    for (int i = 0; i < 200000; ++i) jg.SendMem(u"0 700 " + IntStr(i) + u" 1200");
    std::string whole;
    int pieces = 0;
    {
        TempDir clean;
        const TextFileSaver counting = [&pieces](const std::u16string &p,
                                                 const ContentWriter &write) {
            return SaveFilePieces(p, [&](const PiecePut &put) {
                return write([&](std::string_view piece) { return ++pieces, put(piece); });
            });
        };
        jg.SaveTempFile(clean.File16("JWC_TEMP.TXT"), counting);
        whole = ReadBytes(clean.File("JWC_TEMP.TXT"));
    }
    ASSERT_GT(whole.size(), 3000000u);
    ASSERT_GE(pieces, 2);

    // Moments: 0 before the save, k after piece k, pieces + 1 after the rename.
    for (const int moment : {0, 1, pieces / 2, pieces, pieces + 1}) {
        SCOPED_TRACE("moment " + std::to_string(moment) + " of " + std::to_string(pieces + 1));
        WriteBytes(path, old);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const auto reached = [&] {
                const char byte = 1;
                if (write(ready[1], &byte, 1) != 1) _exit(2);
                for (;;) pause();
            };
            int written = 0;
            const TextFileSaver stopping = [&](const std::u16string &p, const ContentWriter &w) {
                return SaveFilePieces(p, [&](const PiecePut &put) {
                    return w([&](std::string_view piece) {
                        const bool ok = put(piece);
                        if (++written == moment) reached();
                        return ok;
                    });
                });
            };
            if (moment == 0) reached();
            jg.SaveTempFile(U16(path), stopping);
            reached();
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child ended before its moment";
        close(ready[0]);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const std::string now = ReadBytes(path);
        const bool renamed = moment > pieces;
        EXPECT_EQ(now.size(), renamed ? whole.size() : old.size());
        EXPECT_TRUE(now == (renamed ? whole : old));
        std::vector<std::string> others;
        for (const std::string &name : Entries(dir.Path()))
            if (name != "JWC_TEMP.TXT") others.push_back(name);
        EXPECT_EQ(others.size(), (moment >= 1 && moment <= pieces) ? 1u : 0u);
        for (const std::string &name : others) fs::remove(dir.File(name));
    }
}

// Blocks of 4 KiB and more refused in a child process from the moment a phase starts, as
// when memory runs out there; smaller ones come as usual. A cap on the address space would
// not do: the heap would hand out what the tests before this one freed. Not under the
// address sanitizer, which has its own allocator.
#ifndef CUMDIM_ADDRESS_SANITIZER
namespace {
bool refusingBlocks = false;
void *Allocated(void *block) {
    if (!block) throw std::bad_alloc();
    return block;
}
bool Refused(size_t size) {
    return refusingBlocks && size >= 4096;
}
// Out of line, so that the compiler does not take the pairs below for a mismatch.
[[gnu::noinline]] void Release(void *block) noexcept {
    std::free(block);
}
}  // namespace
void RefuseBlocksFromNow() {
    refusingBlocks = true;
}
void *operator new(size_t size) {
    if (Refused(size)) throw std::bad_alloc();
    return Allocated(std::malloc(size ? size : 1));
}
void *operator new[](size_t size) {
    return operator new(size);
}
void *operator new(size_t size, std::align_val_t align) {
    if (Refused(size)) throw std::bad_alloc();
    const size_t a = static_cast<size_t>(align);
    return Allocated(std::aligned_alloc(a, (size + a - 1) / a * a + (size == 0 ? a : 0)));
}
void operator delete(void *block) noexcept {
    Release(block);
}
void operator delete[](void *block) noexcept {
    Release(block);
}
void operator delete(void *block, size_t) noexcept {
    Release(block);
}
void operator delete[](void *block, size_t) noexcept {
    Release(block);
}
void operator delete(void *block, std::align_val_t) noexcept {
    Release(block);
}
void operator delete(void *block, size_t, std::align_val_t) noexcept {
    Release(block);
}
#else
void RefuseBlocksFromNow() {}
#endif

TEST(FaultSave, NextStartRemovesWhatKilledSavesLeft) {
    // A child's save of each file stops half way and the child is killed there: its
    // temporary file stays. The next run removes both, and nothing else.
    TempDir dir;
    const std::string settings = SettingsBytes(RunnableState(), dir.Path());
    WriteBytes(dir.File("JWC_TEMP.TXT"), ExchangeBytes(100));
    WriteBytes(dir.File("cumdim.dat"), settings);
    WriteBytes(dir.File("notes.tmp"), "the user's");
    for (const char *target : {"JWC_TEMP.TXT", "cumdim.dat"}) {
        SCOPED_TRACE(target);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveFilePieces(dir.File16(target), [&](const PiecePut &put) {
                put("half a file\r\n");
                [[maybe_unused]] const auto told = write(ready[1], "!", 1);
                for (;;) pause();
                return true;
            });
            _exit(0);
        }
        char told = 0;
        ASSERT_EQ(read(ready[0], &told, 1), 1);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(ready[0]);
        close(ready[1]);
    }
    ASSERT_EQ(Entries(dir.Path()).size(), 5u);
    std::ostringstream err;
    EXPECT_EQ(
        RunWithoutDialog(ToolPaths{U16(dir.Path() + "/"), dir.File16("cumdim.dat")}, u"", err),
        kHeadlessDone);
    EXPECT_EQ(Entries(dir.Path()),
              (std::vector<std::string>{"JWC_TEMP.TXT", "cumdim.dat", "notes.tmp"}));
    EXPECT_EQ(ReadBytes(dir.File("cumdim.dat")), settings);
}

namespace {

// Bytes of address space the process holds now.
size_t AddressSpaceBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    statm >> pages;
    return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// What every way of running out of memory says on the console, from the run or from the last
// resort, in English (the tests' language) and in Japanese (the dialog's words).
const std::string kOutOfMemoryLine =
    "cumdim: memory ran out, so the run was stopped; no file was changed\n";
const std::string kOutOfMemoryLineJapanese = "cumdim: " + std::string(kOutOfMemoryMessage) + "\n";

// The product's steps, each running out of memory from its start: from then on every block
// of some size is refused (RefuseBlocksFromNow, below), while the few small ones a report
// needs still come, as when a large request fails.
void CollectOutOfMemory(const TJGdata &jg, const RunParams &p, PointList &points) {
    RefuseBlocksFromNow();
    CollectPoints(jg, p, points);
    SortPointsAlongAxis(points);
}
void CollectSortedOutOfMemory(const TJGdata &jg, const RunParams &p, PointList &points) {
    RefuseBlocksFromNow();
    FastRunSteps().gatherInOrder(jg, p, points);
}
void SortOutOfMemory(const TJGdata &jg, const RunParams &p, PointList &points) {
    CollectPoints(jg, p, points);
    RefuseBlocksFromNow();
    SortPointsAlongAxis(points);
}
void OrderOutOfMemory(const TJGdata &jg, const RunParams &p, PointList &points) {
    CollectPoints(jg, p, points);  // the cluster ordering, whatever the shape
    RefuseBlocksFromNow();
    OrderPointsAlongAxis(points);
}
void RowsOutOfMemory(const RunParams &p, const PointList &points, Figure &fig) {
    RefuseBlocksFromNow();
    FastRunSteps().assignRows(p, points, fig);
}

// Runs `run` in a child process that ends quietly when memory runs out, as the program
// does; its exit code and what it wrote to standard error.
struct ChildEnd {
    int exit = -1;
    std::string err;
};
template <class Run>
ChildEnd InChild(Run run) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t child = fork();
    if (child < 0) return {};
    if (child == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        EndQuietlyWhenMemoryRunsOut(Language::English);
#if defined(__GLIBC__)
        // Blocks from 64 KiB on come from new address space, not from what the tests
        // before this one left free in the heap: the cap then bites at every size.
        mallopt(M_MMAP_THRESHOLD, 64 << 10);
#endif
        std::ostringstream err;
        // What escapes goes to the last resort, as out of the program's entry.
        const int exit = [&]() noexcept { return run(err); }();
        const std::string text = err.str();
        [[maybe_unused]] const auto put = write(pipeFds[1], text.data(), text.size());
        _exit(exit);
    }
    close(pipeFds[1]);
    ChildEnd end;
    char buffer[512];
    for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        end.err.append(buffer, static_cast<size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    end.exit = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    return end;
}

}  // namespace

TEST(FaultSave, RunningOutOfMemoryChangesNeitherFileAndSaysSo) {
#ifdef CUMDIM_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer aborts under a cap on the address space";
#endif
    // A child process runs without a window under a cap on its address space a little
    // above what it holds at the start; each cap makes the heap fail somewhere else (reading,
    // gathering, building the figure, saving). Each run either completes or ends with exit
    // code 4 and its message, both files as they were and nothing else in the folder.
    const std::string exchange = ExchangeBytes(40000);
    const std::string settings = SettingsBytes(RunnableState(), TempDir().Path());
    const std::string whole = ExpectedOutput(exchange, RunnableState());
    int stopped = 0;
    for (const size_t extraMiB : {1, 3, 6, 12, 24, 48, 1024}) {
        SCOPED_TRACE(extraMiB);
        TempDir dir;
        WriteBytes(dir.File("JWC_TEMP.TXT"), exchange);
        WriteBytes(dir.File("cumdim.dat"), settings);
        const size_t cap = AddressSpaceBytes() + (extraMiB << 20);
        const ChildEnd end = InChild([&](std::ostream &err) {
            const rlimit limit{cap, cap};
            setrlimit(RLIMIT_AS, &limit);
            return RunWithoutDialog(ToolPaths{U16(dir.Path() + "/"), dir.File16("cumdim.dat")}, u"",
                                    err);
        });
        const int exit = end.exit;
        const std::string &message = end.err;
        if (exit == kHeadlessDone) {
            EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), whole);
        } else {
            ASSERT_EQ(exit, kHeadlessNotRun);
            ++stopped;
            EXPECT_EQ(message, kOutOfMemoryLine);
            EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), exchange);
        }
        EXPECT_EQ(ReadBytes(dir.File("cumdim.dat")), settings);
        EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"JWC_TEMP.TXT", "cumdim.dat"}));
    }
    EXPECT_GT(stopped, 0);
}

TEST(FaultSave, RunningOutOfMemoryInEachPhaseSaysTheSameAndChangesNothing) {
#ifdef CUMDIM_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer aborts under a cap on the address space";
#endif
    // Memory runs out at the start of one phase of the run, without a window and in the
    // dialog's close after OK: each ends with exit code 4 and the one message, which the
    // dialog shows itself (the last resort could not show it), both files as they were and
    // nothing else in the folder.
    struct Phase {
        const char *name;
        RunSteps steps;
        bool refuseInSave;
    };
    const RunSteps fast = FastRunSteps();
    const Phase phases[] = {
        {"gathering", {CollectOutOfMemory, fast.assignRows}, false},
        {"gathering and sorting at once", {CollectSortedOutOfMemory, fast.assignRows}, false},
        {"sorting", {SortOutOfMemory, fast.assignRows}, false},
        {"ordering clusters", {OrderOutOfMemory, fast.assignRows}, false},
        {"building the figure", {fast.gatherInOrder, RowsOutOfMemory}, false},
        {"sending and saving", fast, true},
    };
    const std::string exchange = ExchangeBytes(40000);
    const std::string settings = SettingsBytes(RunnableState(), TempDir().Path());
    for (const Phase &phase : phases) {
        for (const bool dialog : {false, true}) {
            SCOPED_TRACE(phase.name);
            SCOPED_TRACE(dialog ? "dialog" : "without a window");
            TempDir dir;
            WriteBytes(dir.File("JWC_TEMP.TXT"), exchange);
            WriteBytes(dir.File("cumdim.dat"), settings);
            const ToolPaths paths{U16(dir.Path() + "/"), dir.File16("cumdim.dat")};
            const TextFileSaver save = [&](const std::u16string &path, const ContentWriter &write) {
                if (phase.refuseInSave) RefuseBlocksFromNow();
                return SaveFilePieces(path, write);
            };
            const ChildEnd end = InChild([&](std::ostream &err) {
                if (!dialog) return RunWithoutDialog(paths, u"", err, save, phase.steps);
                DialogFlow flow(paths, u"", save, phase.steps);
                DialogState state;
                flow.Show(state);
                state.ComboBox3 = 0;
                state.CheckBox5 = true;
                NullSink sink;
                const Outcome outcome = flow.RunAndSave(state, sink);
                err << "the dialog shows: " << Utf16ToUtf8(outcome.message) << "\n";
                return DialogFlow::DialogExitCode(outcome);
            });
            EXPECT_EQ(end.exit, kHeadlessNotRun);
            EXPECT_EQ(end.err, dialog
                                   ? "the dialog shows: " + std::string(kOutOfMemoryMessage) + "\n"
                                   : kOutOfMemoryLine);
            EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), exchange);
            EXPECT_EQ(ReadBytes(dir.File("cumdim.dat")), settings);
            EXPECT_EQ(Entries(dir.Path()),
                      (std::vector<std::string>{"JWC_TEMP.TXT", "cumdim.dat"}));
        }
    }
}

namespace {

// Runs the program itself with `args` in a child process whose address space is capped at
// `capMiB` MiB, its messages in `language` ("en" or "ja").
ChildEnd RunProgramWithin(size_t capMiB, const std::vector<std::string> &args,
                          const char *language = "en") {
    return InChild([&](std::ostream &) {
        setenv("CUMDIM_LANG", language, /*overwrite=*/1);
        const rlimit limit{capMiB << 20, capMiB << 20};
        setrlimit(RLIMIT_AS, &limit);
        std::vector<char *> argv{const_cast<char *>(CUMDIM_EXECUTABLE)};
        for (const std::string &arg : args) argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        execv(CUMDIM_EXECUTABLE, argv.data());
        return 127;
    });
}

}  // namespace

TEST(FaultSave, TheProgramRunningOutOfMemoryAnywhereSaysTheSame) {
#ifdef CUMDIM_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer aborts under a cap on the address space";
#endif
    // The program itself under caps on its address space a megabyte apart, from the least
    // it starts with (it prints its version) up to what the whole run needs: each run ends
    // whole, or with exit code 4, the one message and its files as they were. Without a
    // window, and drawing a picture of the exchange file.
    size_t least = 1;
    while (least < 256 && RunProgramWithin(least, {"--version"}).exit != 0) ++least;
    const std::string exchange = ExchangeBytes(40000);
    const std::string settings = SettingsBytes(RunnableState(), TempDir().Path());
    const std::string whole = ExpectedOutput(exchange, RunnableState());
    for (const bool picture : {false, true}) {
        SCOPED_TRACE(picture ? "picture" : "run without a window");
        int stopped = 0;
        bool done = false;
        for (size_t capMiB = least; capMiB < least + 256 && !done; ++capMiB) {
            SCOPED_TRACE(capMiB);
            TempDir dir;
            WriteBytes(dir.File("JWC_TEMP.TXT"), exchange);
            WriteBytes(dir.File("cumdim.dat"), settings);
            // Every other cap in Japanese: the last resort speaks the language chosen.
            const bool japanese = capMiB % 2 == 1;
            const char *language = japanese ? "ja" : "en";
            const ChildEnd end =
                picture ? RunProgramWithin(capMiB,
                                           {"--svg", dir.File("out.svg"), dir.File("JWC_TEMP.TXT")},
                                           language)
                        : RunProgramWithin(capMiB, {"--no-dialog", "--dir", dir.Path()}, language);
            std::vector<std::string> left = {"JWC_TEMP.TXT", "cumdim.dat"};
            if (end.exit == kHeadlessDone) {
                done = true;
                if (picture) left.push_back("out.svg");
                EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), picture ? exchange : whole);
            } else {
                ++stopped;
                EXPECT_EQ(end.exit, kHeadlessNotRun);
                EXPECT_EQ(end.err, japanese ? kOutOfMemoryLineJapanese : kOutOfMemoryLine);
                EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), exchange);
            }
            EXPECT_EQ(ReadBytes(dir.File("cumdim.dat")), settings);
            EXPECT_EQ(Entries(dir.Path()), left);
        }
        EXPECT_TRUE(done);
        EXPECT_GT(stopped, 0);
    }
}
