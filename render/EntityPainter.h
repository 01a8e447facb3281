// Turns the entities that the reader stored into picture elements, as the host draws them.
#pragma once

#include "render/PictureGeometry.h"

class TJGdata;
struct TJwwEntNo;
struct TJwwEntAttr;

/// Paints the entity of one order-list entry. Lines of one polyline block that follow it in
/// `order` (from index i on) are painted with it as one path; returns how many entries of
/// `order` were used (at least 1). Blocks draw nothing.
int PaintEntity(const TJGdata &jg, const std::vector<TJwwEntNo> &order, size_t i, Painter &painter);

/// The layer group scale that turns paper millimetres into drawing units: 1 for a group
/// outside 0..15 or a scale that is not a positive number.
double GroupScale(const TJGdata &jg, int group) noexcept;

/// The attributes that place an entity in its layer group and layer (a dimension's own).
const TJwwEntAttr &EntityAttr(const TJGdata &jg, const TJwwEntNo &en);
