// The benchmark driver: writes the synthetic cases, times the reading of an exchange file
// (S3), and runs the tool's headless entry on a case folder (S1, S2) so that an outside
// timer can measure it, with the product's steps or, for the side-by-side comparison, the
// quadratic steps of the plain algorithms (run-plain).
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bench/BenchFiles.h"
#include "app/Headless.h"
#include "engine/DialogFlow.h"
#include "engine/StepParts.h"
#include "engine/SettingsFile.h"
#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"
#include "reference/PlainSteps.h"

namespace {

// The exchange file name inside a case folder; the headless run reads it and replaces it with its
// output, so Restore recreates it before every run.
constexpr const char *kExchangeName = "JWC_TEMP.TXT";
// The case's input stays under this name; each run links it as the exchange file, which
// the run replaces by renaming its own output over it, so the input survives.
constexpr const char *kInputName = "input.txt";

// Returns 2, which main and Generate hand back as the exit code for a bad command line or an
// unknown case name.
int Usage() {
    std::cerr << "usage: cumdim_bench gen s1|s2|s4|s4-desc|s4-shuffled|pt|distinct|distinct-both|"
                 "drawing|arcs|points|"
                 "chain-falling|chain-rising|chain-zigzag|chain-xdesc|chain-diagonal|"
                 "chain-falling-1e5|chain-q DIR [ENTITIES]\n"
                 "       cumdim_bench read FILE [RUNS]   time OpenTempFile (median) and peak RSS\n"
                 "       cumdim_bench run DIR [RUNS]     link DIR/input.txt as the exchange file\n"
                 "                                       and run the headless tool (median)\n"
                 "       cumdim_bench run-plain DIR [RUNS] the same with the plain steps\n"
                 "       cumdim_bench restore DIR        link DIR/input.txt as the exchange file\n"
                 "       cumdim_bench phases DIR         time the run's phases on DIR/input.txt\n"
                 "       cumdim_bench order DIR [RUNS]   time the ordering alone (median)\n"
                 "       cumdim_bench preview DIR [RUNS] the dialog's show, then preview builds\n"
                 "                                       with the stored values (median)\n";
    return 2;
}

// Truncates any earlier file, so a regenerated case keeps no bytes of a longer one; the result is
// the stream state after the write, so a failed open or a short write yields false.
bool WriteFile(const std::string &path, const std::string &bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

// The high-water mark of the whole process so far, not of the step just timed.
double PeakResidentMiB() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return static_cast<double>(ru.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Takes a copy so sorting leaves the caller's order alone; an even count averages the two middle
// values, so times 1, 2, 3 and 10 give 2.5. It needs at least one value, which main ensures by
// making runs at least 1.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A hard link instead of a copy makes the restore take the same short time for any case size. The
// unlink comes first because link fails when the target exists, and its own failure is ignored
// since the exchange file may already be gone.
bool Restore(const std::string &dir) {
    const std::string input = dir + "/" + kInputName;
    const std::string exchange = dir + "/" + kExchangeName;
    unlink(exchange.c_str());
    if (link(input.c_str(), exchange.c_str()) != 0) {
        std::cerr << "cannot link " << input << " to " << exchange << "\n";
        return false;
    }
    return true;
}

// A count of zero or less (absent or not a number, which atoi turns into 0) picks each case's
// default size.
int Generate(const std::string &which, const std::string &dir, int count) {
    BenchCase c;
    if (which == "s1") {
        c = MakeBigSelection(count > 0 ? count : 1000000, /*columns=*/1000);
    } else if (which == "s4" || which == "s4-desc" || which == "s4-shuffled") {
        const ChainOrder order = which == "s4"        ? ChainOrder::Ascending
                                 : which == "s4-desc" ? ChainOrder::Descending
                                                      : ChainOrder::Shuffled;
        c = MakeToleranceChain(count > 0 ? count : 100000, order);
    } else if (which == "s2") {
        c = MakeManyColumns(count > 0 ? count : 100000);
    } else if (which == "distinct" || which == "distinct-both") {
        c = MakeDistinctPoints(count > 0 ? count : 1000000, which == "distinct-both");
    } else if (which == "drawing") {
        c = MakeWholeDrawing(count > 0 ? count : 1000000);
    } else if (which == "arcs") {
        c = MakeManyArcs(count > 0 ? count : 3000000);
    } else if (which == "points") {
        c = MakeManyPoints(count > 0 ? count : 3000000);
    } else if (which == "pt") {
        c = MakeAllPoints(count > 0 ? count : 1000000);
    } else if (!MakeChainShape(which, count > 0 ? count : 1000000, c)) {
        return Usage();
    }
    // The settings file gets a UTF-8 byte-order mark and CRLF line ends, so 28 lines add 3 + 56
    // bytes to their text.
    std::string settings = "\xEF\xBB\xBF";
    for (const std::string &line : c.settings) settings += line + "\r\n";
    // The same settings go to both names; the commands here read cumdim_bench.dat. Restore comes
    // last so the folder is ready for run at once.
    if (!WriteFile(dir + "/" + kInputName, c.exchange) ||
        !WriteFile(dir + "/cumdim.dat", settings) ||
        !WriteFile(dir + "/cumdim_bench.dat", settings) || !Restore(dir)) {
        std::cerr << "cannot write into " << dir << "\n";
        return 1;
    }
    std::printf("%s: %d entities, %.1f MB in %s/%s\n", which.c_str(), c.entities,
                static_cast<double>(c.exchange.size()) / 1e6, dir.c_str(), kInputName);
    return 0;
}

// Opening at the end makes tellg give the file size, the basis of the MB/s figure.
int Read(const std::string &file, int runs) {
    using Clock = std::chrono::steady_clock;
    std::ifstream f(file, std::ios::binary | std::ios::ate);
    const double megabytes = static_cast<double>(f.tellg()) / 1e6;
    std::vector<double> seconds;
    int entities = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        // Built inside the timed span but destroyed at the end of the loop body, after the time is
        // taken, so freeing the entities is not counted.
        TJGdata jg;
        jg.OpenTempFile(Utf8ToUtf16(file));
        // Every run reads the same file, so the last count stands for all.
        entities = jg.EntN;
        seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    const double median = Median(seconds);
    std::printf(
        "read: %d entities, %.1f MB, median %.3f s of %d runs (min %.3f, max %.3f), "
        "%.0f MB/s, peak RSS %.1f MiB\n",
        entities, megabytes, median, runs, *std::min_element(seconds.begin(), seconds.end()),
        *std::max_element(seconds.begin(), seconds.end()), megabytes / median, PeakResidentMiB());
    return 0;
}

// Returns the exit code of the last run.
int Run(const std::string &dir, int runs, const RunSteps &steps) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> seconds;
    int code = 0;
    for (int run = 0; run < runs; ++run) {
        // Each run first needs a fresh exchange file because the run before replaced it with its
        // output; the restore stays outside the timed span.
        if (!Restore(dir)) return 1;
        const auto start = Clock::now();
        const ToolPaths paths{Utf8ToUtf16(dir + "/"), Utf8ToUtf16(dir + "/cumdim_bench.dat")};
        code = RunWithoutDialog(paths, u"", std::cerr, SaveFilePieces, steps);
        seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    // A single run prints nothing here unless the variable is set, so a timer outside the process
    // sees only the tool's own output.
    if (runs > 1 || std::getenv("CUMDIM_BENCH_VERBOSE")) {
        std::printf("run: exit %d, median %.3f s of %d runs (min %.3f), peak RSS %.1f MiB\n", code,
                    Median(seconds), runs, *std::min_element(seconds.begin(), seconds.end()),
                    PeakResidentMiB());
    }
    return code;
}

// The run's phases on a case folder, each timed once by the progress the run reports: where
// the time goes, as wall time and as the processor time of this process (less disturbed by
// a busy machine).
class PhaseTimer final : public RunSink {
public:
    // Only whole-text matches count; any other message leaves the current phase running.
    void Progress(std::u16string_view text) override {
        // Each message starts a phase and ends the one before it.
        for (const Phase &phase : kPhases) {
            if (phase.starts == text) {
                Lap(previous_);
                previous_ = phase.name;
            }
        }
    }
    // Prints the span since the previous lap as wall time and as std::clock time, the processor
    // time of the whole process, then starts the next span.
    void Lap(const char *what) {
        const auto now = Clock::now();
        const std::clock_t cpu = std::clock();
        std::printf("  %-28s %7.3f s wall %7.3f s cpu\n", what,
                    std::chrono::duration<double>(now - last_).count(),
                    static_cast<double>(cpu - lastCpu_) / CLOCKS_PER_SEC);
        last_ = now;
        lastCpu_ = cpu;
    }
    // The phase still open, which Phases closes after the run returns.
    const char *Current() const { return previous_; }

private:
    using Clock = std::chrono::steady_clock;
    struct Phase {
        std::u16string_view starts;
        const char *name;
    };
    // Each text must equal the run's progress message exactly; the name is that of the phase the
    // message starts.
    static constexpr Phase kPhases[] = {
        {u"点データの取得中です", "collect and sort"},
        {u"取得した点データの並替え処理中です", "columns"},
        {u"取得した点の数のチェック中です", "intervals and text rows"},
        {u"処理中です", "values and marks, written"},
        {u"ファイル生成中です", "save"},
    };
    // Everything before the first message is counted as reading and settings, measured from the
    // timer's construction.
    const char *previous_ = "read and settings";
    Clock::time_point last_ = Clock::now();
    std::clock_t lastCpu_ = std::clock();
};

// One untimed restore, then a single run; the final lap closes the phase still open when the run
// returns, and the exit code is 0 only for a Done outcome.
int Phases(const std::string &dir) {
    if (!Restore(dir)) return 1;
    const ToolPaths paths{Utf8ToUtf16(dir + "/"), Utf8ToUtf16(dir + "/cumdim_bench.dat")};
    PhaseTimer timer;
    const Outcome outcome = RunWithoutWindow(paths, u"", timer);
    timer.Lap(timer.Current());
    std::printf("  peak RSS %.1f MiB\n", PeakResidentMiB());
    return outcome.kind == OutcomeKind::Done ? 0 : 1;
}

// The ordering alone on a case folder's gathered points, in the order the gathering found
// them: median wall and processor time of RUNS sorts of fresh copies.
int Order(const std::string &dir, int runs) {
    // Reading, settings and gathering happen once, outside the timing.
    TJGdata jg;
    jg.OpenTempFile(Utf8ToUtf16(dir + "/" + kInputName));
    DialogState state;
    OpenDatFile(Utf8ToUtf16(dir + "/cumdim_bench.dat"), state);
    // The empty string is passed where the headless runs also pass one.
    RunParams p = ReadRunParams(jg, state, u"");
    PointList gathered;
    CollectPoints(jg, p, gathered);
    std::vector<double> wall, cpu;
    for (int run = 0; run < runs; ++run) {
        // A fresh copy each run, since sorting in place would hand later runs input that is
        // already ordered.
        PointList points = gathered;
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t startCpu = std::clock();
        // Only the sort is timed.
        SortPointsAlongAxis(points);
        cpu.push_back(static_cast<double>(std::clock() - startCpu) / CLOCKS_PER_SEC);
        wall.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("order: %d points, median %.3f s wall, %.3f s cpu of %d runs, peak RSS %.1f MiB\n",
                gathered.Count(), Median(wall), Median(cpu), runs, PeakResidentMiB());
    return 0;
}

// The preview's figure on a case folder: the dialog's show once, then builds with the stored
// values, each timed; what the worker does for every change of the dialog.
int Preview(const std::string &dir, int runs) {
    using Clock = std::chrono::steady_clock;
    if (!Restore(dir)) return 1;
    // The show time includes building the flow and reading the folder.
    auto start = Clock::now();
    DialogFlow flow({Utf8ToUtf16(dir + "/"), Utf8ToUtf16(dir + "/cumdim_bench.dat")}, u"");
    DialogState state;
    // A true result from Show ends with exit 1 before any build.
    if (flow.Show(state)) return 1;
    const double show = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> wall, cpu;
    size_t bytes = 0;
    Outcome outcome;
    for (int run = 0; run < runs; ++run) {
        start = Clock::now();
        const std::clock_t cpuStart = std::clock();
        // Reset each run, so the printed size is that of the last build.
        bytes = 0;
        // The sink only counts the bytes of each piece and returns true for every one.
        outcome = flow.Preview(state, [&bytes](std::string_view piece) {
            bytes += piece.size();
            return true;
        });
        wall.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        cpu.push_back(static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC);
    }
    // The outcome kind is printed as its integer value.
    std::printf(
        "preview: show %.3f s; build median %.4f s wall, %.4f s cpu of %d (min %.4f); "
        "outcome %d, %.1f MB of lines; peak RSS %.1f MiB\n",
        show, Median(wall), Median(cpu), runs, *std::min_element(wall.begin(), wall.end()),
        static_cast<int>(outcome.kind), static_cast<double>(bytes) / 1e6, PeakResidentMiB());
    return 0;
}

}  // namespace

int main(int argc, char *argv[]) {
    // Every command needs a second argument; gen also needs a folder, or it falls through to
    // Usage.
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    if (command == "gen" && argc >= 4)
        return Generate(argv[2], argv[3], argc > 4 ? std::atoi(argv[4]) : 0);
    // read defaults to five runs, the others to one; a count that is zero or not a number becomes
    // 1.
    if (command == "read") return Read(argv[2], argc > 3 ? std::max(1, std::atoi(argv[3])) : 5);
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
    // run and run-plain differ only in the steps passed: the product's or the plain algorithms'.
    if (command == "run") return Run(argv[2], runs, FastRunSteps());
    if (command == "run-plain") return Run(argv[2], runs, PlainRunSteps());
    if (command == "restore") return Restore(argv[2]) ? 0 : 1;
    if (command == "phases") return Phases(argv[2]);
    if (command == "order") return Order(argv[2], runs);
    if (command == "preview") return Preview(argv[2], runs);
    return Usage();
}
