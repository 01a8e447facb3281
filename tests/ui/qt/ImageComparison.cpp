// Ink pixels matched by hue in a neighbourhood, both ways.
#include "ui/qt/ImageComparison.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A pixel counts as ink when some channel is at least 48 darker than white, that is at most 207. A
// pale antialiased fringe such as (255, 255, 220) gives (0, 0, 35) and is skipped, while (200,
// 200, 255) gives (55, 55, 0) and counts.
constexpr int kInk = 48;           // darker than white by this in some channel
// Two unit ink directions have the same hue when their dot product reaches 0.94, so they may be up
// to about 20 degrees apart. This leaves room for the colour shifts that different blending gives.
constexpr double kSameHue = 0.94;  // cosine of the ink directions

// There is one entry per pixel. Non-ink pixels keep any false and a zero direction, so a dot
// product with them is 0 and never matches.
struct Ink {
    bool any = false;
    float r = 0, g = 0, b = 0;  // the unit direction of (255 - pixel)
};

// Over white, a colour c at coverage k gives 255 - k (255 - c): the direction of 255 - pixel
// is the colour's whatever the coverage.
std::vector<Ink> InkOf(const QImage &image) {
    // Converting first means every scan line can be read as 32-bit QRgb values, whatever format
    // the file or painter produced.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Pixels are stored row by row at index y * width + x, the layout Unmatched indexes with the
    // same width.
    std::vector<Ink> ink(static_cast<size_t>(rgb.width()) * static_cast<size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const float r = 255.0f - static_cast<float>(qRed(line[x]));
            const float g = 255.0f - static_cast<float>(qGreen(line[x]));
            const float b = 255.0f - static_cast<float>(qBlue(line[x]));
            if (std::max({r, g, b}) < kInk) continue;
            // n is at least 48 here, because one component passed the ink test, so the division
            // never divides by zero.
            const float n = std::sqrt(r * r + g * g + b * b);
            ink[static_cast<size_t>(y) * static_cast<size_t>(rgb.width()) +
                static_cast<size_t>(x)] = {true, r / n, g / n, b / n};
        }
    }
    return ink;
}

// Ink pixels of `from` without a match in `in`, and how many ink pixels `from` has.
std::pair<size_t, size_t> Unmatched(const std::vector<Ink> &from, const std::vector<Ink> &in,
                                    int width, int height, int radius) {
    // A pixel of `from` is matched when any ink pixel of `in` within the (2 radius + 1) square
    // around it has a like hue. With radius 2, that is up to 25 candidates.
    size_t total = 0, missing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Ink &p = from[static_cast<size_t>(y * width + x)];
            if (!p.any) continue;
            ++total;
            bool found = false;
            // The !found in both loop conditions ends the search at the first match.
            for (int dy = -radius; dy <= radius && !found; ++dy) {
                for (int dx = -radius; dx <= radius && !found; ++dx) {
                    const int u = x + dx, v = y + dy;
                    // Neighbours outside the image are skipped, so pixels near an edge simply have
                    // fewer candidates.
                    if (u < 0 || v < 0 || u >= width || v >= height) continue;
                    const Ink &q = in[static_cast<size_t>(v * width + u)];
                    found = q.any && p.r * q.r + p.g * q.g + p.b * q.b >= kSameHue;
                }
            }
            missing += !found;
        }
    }
    // Missing comes first and total second, the order UnmatchedInk unpacks.
    return {missing, total};
}

}  // namespace

QImage RsvgRendering(const std::string &svg) {
    // The temporary folder and both files are removed when dir goes out of scope. That happens
    // only after QImage has read the PNG into memory.
    QTemporaryDir dir;
    const QString in = dir.filePath("picture.svg"), out = dir.filePath("picture.png");
    QFile file(in);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(svg.data(), static_cast<qint64>(svg.size()));
    file.close();
    QProcess rsvg;
    // The white background makes transparent areas read as no ink, matching InkOf's measure
    // against white.
    rsvg.start(QStringLiteral(CUMDIM_RSVG_CONVERT),
               {QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-o"), out, in});
    // A renderer that cannot start, runs longer than 60 seconds or exits with an error gives a
    // null image, which callers check for.
    if (!rsvg.waitForFinished(60000) || rsvg.exitCode() != 0) return {};
    return QImage(out);
}

double UnmatchedInk(const QImage &a, const QImage &b, int radius) {
    // A null or differently sized image counts as wholly unmatched.
    if (a.size() != b.size() || a.isNull()) return 1;
    const std::vector<Ink> inkA = InkOf(a), inkB = InkOf(b);
    const auto [missingA, totalA] = Unmatched(inkA, inkB, a.width(), a.height(), radius);
    const auto [missingB, totalB] = Unmatched(inkB, inkA, a.width(), a.height(), radius);
    const double shareA = totalA ? static_cast<double>(missingA) / static_cast<double>(totalA) : 0;
    const double shareB = totalB ? static_cast<double>(missingB) / static_cast<double>(totalB) : 0;
    // Both directions are measured, so ink missing from either image counts, and the worse share
    // wins. For example, 10 of a's 1000 ink pixels unmatched (0.01) and 40 of b's 500 (0.08) give
    // 0.08. With no ink in either image, the result is 0.
    return std::max(shareA, shareB);
}
