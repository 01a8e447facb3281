// The open preview timed on a case folder with either build's window: from a change of a
// value to the whole new picture in the window (the worker's build of the figure and its
// list, the paint in slices on the window's thread), the longest time the window's thread
// did not answer meanwhile, and the memory the preview adds. Two measures of the answer: a
// 5 ms timer's tick arriving late, and the longest wait of a message that another thread
// posts every 5 ms, as keys and clicks arrive (timers come last among a window's messages,
// posted messages and input before them).
// usage: preview_bench DIR [RUNS]   (DIR holds JWC_TEMP.TXT and cumdim.dat)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/PreviewFlow.h"
#include "ui/PreviewPictures.h"

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>

#include "ui/win32/PreviewWindowWin32.h"
using PreviewWindow = PreviewWindowWin32;
#else
#include <QApplication>
#include <QTimer>

#include "ui/qt/PreviewWindowQt.h"
using PreviewWindow = PreviewWindowQt;
#endif

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kTickMilliseconds = 5;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Resident memory now, in MiB.
double ResidentMiB() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.WorkingSetSize) / (1 << 20);
#else
    std::FILE *f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * 4096 / (1 << 20);
#endif
}

std::int64_t Stamp() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

double SecondsSince(std::int64_t stamp) {
    return static_cast<double>(Stamp() - stamp) / 1e9;
}

#ifdef _WIN32
constexpr UINT kProbe = WM_APP + 7;
#endif

// Posts a stamped message to the window's thread every few milliseconds while it lives;
// `arrived` is called on that thread with the stamp.
class Prober {
public:
    explicit Prober(std::function<void(std::int64_t)> arrived) : arrived_(std::move(arrived)) {
#ifdef _WIN32
        const DWORD windowThread = GetCurrentThreadId();
        thread_ = std::thread([this, windowThread] {
            while (!stop_) {
                PostThreadMessageW(windowThread, kProbe, 0, static_cast<LPARAM>(Stamp()));
                std::this_thread::sleep_for(std::chrono::milliseconds(kTickMilliseconds));
            }
        });
#else
        thread_ = std::thread([this] {
            while (!stop_) {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [this, stamp = Stamp()] { arrived_(stamp); },
                    Qt::QueuedConnection);
                std::this_thread::sleep_for(std::chrono::milliseconds(kTickMilliseconds));
            }
        });
#endif
    }
    ~Prober() {
        stop_ = true;
        thread_.join();
    }
    void Arrived(std::int64_t stamp) const {
        arrived_(stamp);
    }

private:
    std::function<void(std::int64_t)> arrived_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Runs the window's event loop until `done`, calling `tick` every few milliseconds.
void RunUntil(const std::function<bool()> &done, const std::function<void()> &tick,
              const Prober &prober) {
#ifdef _WIN32
    const UINT_PTR timer = SetTimer(nullptr, 0, kTickMilliseconds, nullptr);
    MSG msg;
    while (!done() && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER && msg.hwnd == nullptr) tick();
        if (msg.message == kProbe && msg.hwnd == nullptr) prober.Arrived(msg.lParam);
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    KillTimer(nullptr, timer);
#else
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, tick);
    timer.start(kTickMilliseconds);
    (void)prober;  // its messages come through the event loop
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
#endif
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR [RUNS]\n", argv[0]);
        return 2;
    }
#ifndef _WIN32
    QApplication app(argc, argv);
#endif
    const std::string dir = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const std::u16string folder = Utf8ToUtf16(dir + "/");
    DialogFlow flow({folder, folder + u"cumdim.dat"}, u"");
    DialogState state;
    if (flow.Show(state)) {
        std::fprintf(stderr, "cannot read %s/JWC_TEMP.TXT\n", dir.c_str());
        return 1;
    }
    const double before = ResidentMiB();

#ifdef _WIN32
    PreviewWindow window(folder + u"JWC_TEMP.TXT", nullptr);
    SetWindowPos(window.Handle(), nullptr, 0, 0, 800, 600, SWP_NOZORDER);
    ShowWindow(window.Handle(), SW_SHOWNOACTIVATE);
#else
    PreviewWindow window(folder + u"JWC_TEMP.TXT");
    window.resize(800, 600);
    window.show();
#endif
    PreviewFlow preview(flow, window);

    std::vector<double> totals, answers, waits;
    double open = 0, peak = before, waited = 0;
    std::int64_t runStart = 0;  // messages posted before the run, while no loop ran, left out
    const Prober prober([&](std::int64_t stamp) {
        if (stamp >= runStart) waited = std::max(waited, SecondsSince(stamp));
    });
    for (int run = 0; run <= runs; ++run) {
        // The first run opens the preview; the others type a new gap between value and line.
        state.Edit4 = run % 2 ? u"1" : u"1.5";
        const int shown = window.Shown();
        const Clock::time_point start = Clock::now();
        Clock::time_point lastTick = start;
        double late = 0;
        waited = 0;
        runStart = Stamp();
        if (run == 0)
            preview.Open(state);
        else
            preview.Changed(state);
        RunUntil([&] { return window.Shown() > shown && window.Painted(); },
                 [&] {
                     const Clock::time_point now = Clock::now();
                     late = std::max(late, Seconds(now - lastTick));
                     lastTick = now;
                 },
                 prober);
        const double total = Seconds(Clock::now() - start);
        late = std::max(late, Seconds(Clock::now() - lastTick));
        if (run == 0) {
            open = total;
        } else {
            totals.push_back(total);
        }
        answers.push_back(late);
        waits.push_back(waited);
        peak = std::max(peak, ResidentMiB());
    }
    std::printf(
        "%d runs: open to picture %.4f s; change to repainted picture median %.4f s; the "
        "window's thread answered within %.4f s at worst (ticks of %d ms), a posted message "
        "waited %.4f s at worst; memory %.1f MiB before, %.1f MiB with the preview open "
        "(+%.1f)\n",
        runs, open, Median(totals), *std::max_element(answers.begin(), answers.end()),
        kTickMilliseconds, *std::max_element(waits.begin(), waits.end()), before, peak,
        peak - before);
    return 0;
}
