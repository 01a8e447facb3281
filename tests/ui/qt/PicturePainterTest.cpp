// The Qt painter against rsvg-convert: every fixture drawn into an image, offscreen, at the
// SVG's own size and place, shows what the SVG of the same list shows.
#include <gtest/gtest.h>

#include <QPainter>

#include "support/PictureFixtures.h"
#include "ui/qt/ImageComparison.h"
#include "ui/qt/PreviewWindowQt.h"

namespace {

QImage QtRendering(const PictureFixture &fixture, const PreviewView &view) {
    QImage image(view.Width(), view.Height(), QImage::Format_RGB32);
    QPainter painter(&image);
    PaintPreview(painter, view, &fixture.selection, &fixture.figure);
    return image;
}

}  // namespace

TEST(PicturePainterQt, DrawsEveryFixtureAsTheSvgRendererDoes) {
    for (const PictureFixture &fixture : PictureFixtures()) {
        SCOPED_TRACE(fixture.name);
        const std::string svg = FixtureSvg(fixture, kFixtureLongSide);
        const QImage expected = RsvgRendering(svg);
        ASSERT_FALSE(expected.isNull());
        const PreviewView view = ViewOfSvg(svg);
        const QImage drawn = QtRendering(fixture, view);
        const double unmatched = UnmatchedInk(drawn, expected);
        RecordProperty(fixture.name + "_unmatched", std::to_string(unmatched));
        EXPECT_LE(unmatched, kUnmatchedInkTolerance);
        // The comparison tells a wrong picture: upside down, or moved by a few pixels.
        EXPECT_GT(UnmatchedInk(drawn.mirrored(false, true), expected), 3 * kUnmatchedInkTolerance);
        PreviewView moved = view;
        moved.Pan(4, 4);
        EXPECT_GT(UnmatchedInk(QtRendering(fixture, moved), expected), 2 * kUnmatchedInkTolerance);
    }
}
