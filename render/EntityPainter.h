// Turns the entities that the reader stored into primitives, as the host draws them.
#pragma once

#include <vector>

#include "render/PictureModel.h"

class TJGdata;
struct TJwwEntNo;

/// Hands `sink` the primitives of the entity of one order-list entry, grey when `grey`.
/// Lines of one polyline block that follow it in `order` (from index i on) become one path
/// with it; returns how many entries of `order` were used (at least 1). Blocks draw nothing.
/// `scratch` carries the primitives; its buffers are reused from call to call.
int PaintEntity(const TJGdata &jg, const std::vector<TJwwEntNo> &order, size_t i, bool grey,
                PrimitiveSink &sink, Primitive &scratch);

/// The layer group scale that turns paper millimetres into drawing units: 1 for a group
/// outside 0..15 or a scale that is not a positive number.
double GroupScale(const TJGdata &jg, int group) noexcept;
