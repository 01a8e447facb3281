// The picture of an exchange file's entities as an SVG document: what the host would draw,
// y upward, one group per layer group and layer. Pure: no file access.
#pragma once

#include <string>

class TJGdata;

struct SvgOptions {
    /// The first this many entries of the order list are drawn grey: the selection under
    /// the figure of a preview. 0: everything in its own colours.
    int greyEntities = 0;
    /// A line shown above the drawing (a preview's message); empty: none.
    std::u16string message;
    /// Pixels of the picture's longer side.
    int longSide = 800;
};

/// The SVG document, UTF-8; empty when there is nothing to draw and no message.
std::string SvgPicture(const TJGdata &jg, const SvgOptions &options);
