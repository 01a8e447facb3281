// Compares pictures another painter drew (the Win32 painter under wine: one BMP per fixture,
// named after it, at the SVG's size) with rsvg-convert's rendering of each fixture's SVG.
// usage: compare_pictures FOLDER; exit 0 when every picture is within the tolerance.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "support/PictureFixtures.h"
#include "ui/qt/ImageComparison.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    int failed = 0;
    for (const PictureFixture &fixture : PictureFixtures()) {
        const std::string svg = FixtureSvg(fixture, kFixtureLongSide);
        const QImage expected = RsvgRendering(svg);
        const QImage drawn(
            QString::fromStdString(std::string(argv[1]) + "/" + fixture.name + ".bmp"));
        const double unmatched = UnmatchedInk(drawn, expected);
        const bool ok =
            !expected.isNull() && !drawn.isNull() && unmatched <= kUnmatchedInkTolerance;
        std::printf("%-20s unmatched ink %.4f (at most %.2f) %s\n", fixture.name.c_str(), unmatched,
                    kUnmatchedInkTolerance, ok ? "ok" : "DIFFERS");
        failed += !ok;
    }
    return failed ? 1 : 0;
}
