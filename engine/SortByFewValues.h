// Sorting a point list by x when its x values take few distinct values, as a drawing's
// columns do: each point goes straight to its value's place, with no comparison sort.
// Internal to the engine.
#pragma once

#include <cstddef>

#include "engine/DimRun.h"

/// Sorts [first, last) by x alone (points of equal x in no particular order) when the list
/// holds at most `most` (below 65536) distinct x values, all of them numbers; otherwise
/// leaves the list as it was and answers false.
bool SortByFewValues(T1pField *first, T1pField *last, size_t most);
