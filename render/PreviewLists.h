// The picture of a preview in memory: the selection the host wrote, grey, and the figure a
// run would save, read from its bytes by the one reader.
#pragma once

#include <string_view>

#include "render/PictureModel.h"

class TJGdata;

/// The entities jg holds, grey as the selection under a figure.
PictureList SelectionPicture(const TJGdata &jg);

/// The figure in `figure`, the command lines a run would save over the exchange file, drawn
/// in its own colours. jg holds the host's file: its header (layer-group scales, text styles)
/// sizes the figure as the host's would. The figure's entities are added to jg for the while
/// and dropped again; what its attribute lines set stays, as after a file read in pieces.
/// Throws std::bad_alloc when memory runs out.
PictureList FigurePicture(TJGdata &jg, std::string_view figure);

/// The extent of both lists together.
Box PictureExtent(const PictureList &selection, const PictureList &figure);
