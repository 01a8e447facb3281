// The open preview, timed on a case folder with either build's painter: from a change of a
// value to the repainted picture (the worker's build of the figure, its list, the paint into
// a window-sized image), the lateness of the dialog's thread while a build runs, and the
// memory the preview adds to the dialog's.
// usage: preview_bench DIR [RUNS]   (DIR holds JWC_TEMP.TXT and cumdim.dat)
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/PreviewWorker.h"
#include "exchange/JwwGaibu.h"
#include "render/PreviewLists.h"
#include "render/PreviewView.h"

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>

#include "ui/win32/PicturePainterWin32.h"
#else
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "ui/qt/PreviewWindowQt.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 800, kHeight = 600;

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

// The paint of the window's picture into an image of the window's size.
class Surface {
public:
#ifdef _WIN32
    Surface() {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof info.bmiHeader, kWidth, -kHeight, 1, 32, BI_RGB};
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        SelectObject(dc_, bitmap_);
    }
    ~Surface() {
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    void Paint(const PreviewView &view, const PictureList &selection, const PictureList &figure) {
        PaintPreview(dc_, view, &selection, &figure);
        GdiFlush();
    }

private:
    HDC dc_;
    HBITMAP bitmap_;
    void *bits_ = nullptr;
#else
    void Paint(const PreviewView &view, const PictureList &selection, const PictureList &figure) {
        QPainter painter(&image_);
        PaintPreview(painter, view, &selection, &figure);
    }

private:
    QImage image_{kWidth, kHeight, QImage::Format_RGB32};
#endif
};

struct Built {
    std::uint64_t request = 0;
    Outcome outcome;
    std::shared_ptr<PictureList> figure;
    Clock::time_point at;
};

}  // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR [RUNS]\n", argv[0]);
        return 2;
    }
#ifndef _WIN32
    QGuiApplication app(argc, argv);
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

    // What opening the preview does once: the host's file read for its selection.
    const Clock::time_point openStart = Clock::now();
    TJGdata host;
    host.OpenTempFile(folder + u"JWC_TEMP.TXT");
    const int entities = host.EntN;
    const PictureList selection = SelectionPicture(host);
    const double open = Seconds(Clock::now() - openStart);

    std::mutex mutex;
    std::condition_variable ready;
    std::optional<Built> built;
    PreviewWorker worker(flow, [&](PreviewWorker::Result result) {
        Built b{result.request, result.outcome, std::make_shared<PictureList>(), {}};
        if (result.outcome.kind == OutcomeKind::Done)
            *b.figure = FigurePicture(host, result.content);
        b.at = Clock::now();
        const std::lock_guard<std::mutex> lock(mutex);
        built = std::move(b);
        ready.notify_one();
    });

    Surface surface;
    PreviewView view;
    view.Resize(kWidth, kHeight);
    std::vector<double> builds, paints, totals, lateness;
    size_t primitives = 0;
    double peak = before;
    for (int run = 0; run < runs; ++run) {
        // A change the figure follows: the gap between value and line, typed anew.
        state.Edit4 = run % 2 ? u"1" : u"1.5";
        const Clock::time_point start = Clock::now();
        const std::uint64_t request = worker.Request(state);
        // The dialog's thread meanwhile: how late does it wake for a 5 ms tick?
        double late = 0;
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            const Clock::time_point due = Clock::now() + std::chrono::milliseconds(5);
            if (ready.wait_until(lock, due, [&] { return built && built->request == request; }))
                break;
            late = std::max(late, Seconds(Clock::now() - due));
        }
        Built b = std::move(*built);
        built.reset();
        lock.unlock();
        const Clock::time_point paintStart = Clock::now();
        view.SetExtent(PictureExtent(selection, *b.figure));
        surface.Paint(view, selection, *b.figure);
        const Clock::time_point end = Clock::now();
        builds.push_back(Seconds(b.at - start));
        paints.push_back(Seconds(end - paintStart));
        totals.push_back(Seconds(end - start));
        lateness.push_back(late);
        primitives = 0;
        for (const PictureList *list :
             {&selection, static_cast<const PictureList *>(b.figure.get())})
            for (const PictureList::Layer &layer : list->layers)
                primitives += layer.primitives.size();
        peak = std::max(peak, ResidentMiB());
    }
    std::printf(
        "%d entities, %zu primitives: open %.4f s; change to repainted picture median %.4f s "
        "(build and list %.4f s, paint %.4f s) of %d; dialog thread late by at most %.4f s "
        "during builds; memory %.1f MiB before, %.1f MiB with the preview (+%.1f)\n",
        entities, primitives, open, Median(totals), Median(builds), Median(paints), runs,
        *std::max_element(lateness.begin(), lateness.end()), before, peak, peak - before);
    return 0;
}
