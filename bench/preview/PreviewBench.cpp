// The open preview timed on a case folder with either build's window: from a change of a
// value to the whole new picture in the window (the worker's build of the figure and its
// list, the paint in slices on the window's thread), the longest time the window's thread
// did not answer meanwhile (a 5 ms tick arriving late), and the memory the preview adds.
// usage: preview_bench DIR [RUNS]   (DIR holds JWC_TEMP.TXT and cumdim.dat)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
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

// Runs the window's event loop until `done`, calling `tick` every few milliseconds.
void RunUntil(const std::function<bool()> &done, const std::function<void()> &tick) {
#ifdef _WIN32
    const UINT_PTR timer = SetTimer(nullptr, 0, kTickMilliseconds, nullptr);
    MSG msg;
    while (!done() && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER && msg.hwnd == nullptr) tick();
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    KillTimer(nullptr, timer);
#else
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, tick);
    timer.start(kTickMilliseconds);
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

    std::vector<double> totals, answers;
    double open = 0, peak = before;
    for (int run = 0; run <= runs; ++run) {
        // The first run opens the preview; the others type a new gap between value and line.
        state.Edit4 = run % 2 ? u"1" : u"1.5";
        const int shown = window.Shown();
        const Clock::time_point start = Clock::now();
        Clock::time_point lastTick = start;
        double late = 0;
        if (run == 0)
            preview.Open(state);
        else
            preview.Changed(state);
        RunUntil([&] { return window.Shown() > shown && window.Painted(); },
                 [&] {
                     const Clock::time_point now = Clock::now();
                     late = std::max(late, Seconds(now - lastTick));
                     lastTick = now;
                 });
        const double total = Seconds(Clock::now() - start);
        late = std::max(late, Seconds(Clock::now() - lastTick));
        if (run == 0) {
            open = total;
        } else {
            totals.push_back(total);
        }
        answers.push_back(late);
        peak = std::max(peak, ResidentMiB());
    }
    std::printf(
        "%d runs: open to picture %.4f s; change to repainted picture median %.4f s; the "
        "window's thread answered within %.4f s at worst (ticks of %d ms); memory %.1f MiB "
        "before, %.1f MiB with the preview open (+%.1f)\n",
        runs, open, Median(totals), *std::max_element(answers.begin(), answers.end()),
        kTickMilliseconds, before, peak, peak - before);
    return 0;
}
