// Pictures that every painter draws in the image comparisons: the preview of each
// end-to-end example (its selection grey, the figure the flow builds) and one hand-made
// drawing of every kind of primitive, with the view that puts them where the SVG does.
#pragma once

#include <string>
#include <vector>

#include "render/PictureModel.h"
#include "render/PreviewView.h"

struct PictureFixture {
    std::string name;
    PictureList selection, figure;
};

std::vector<PictureFixture> PictureFixtures();

/// Pixels of the images' longer side: small, so that comparing them is quick.
constexpr int kFixtureLongSide = 240;

/// The fixture as an SVG document whose longer side has `longSide` pixels.
std::string FixtureSvg(const PictureFixture &fixture, int longSide);

/// A view of the document's pixel size that maps the drawing as the document does.
PreviewView ViewOfSvg(const std::string &svg);
