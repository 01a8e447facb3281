// Synthetic host exchange files for the benchmarks, always the same bytes for the same
// arguments: a large selection with few columns (S1) and many close columns (S2).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// One generated case: the exchange file's bytes and the 28 lines of the settings file.
struct BenchCase {
    std::string exchange;               ///< JWC_TEMP.TXT, UTF-8 with a byte-order mark
    std::vector<std::string> settings;  ///< the settings file, one value a line
    int entities = 0;                   ///< entities the reader stores
};

/// S1: `entities` entities (lines mostly, polyline blocks, circles, arcs, points, texts) in
/// three layer groups of scales 100, 50 and 200, whose measuring points fall into
/// `columns` columns; near line ends, points, centres and arc ends are measured.
BenchCase MakeBigSelection(int entities, int columns);

/// The order in which a generated chain lists its points.
enum class ChainOrder { Ascending, Descending, Shuffled };

/// S4: `points` points whose x values form one chain, each one Double (5.8e-11) above the
/// one before, from 300000 on: every neighbour lies within 1e-10, the next but one not; y
/// random. The selection sort cannot take these as clean columns.
BenchCase MakeToleranceChain(int points, ChainOrder order);

/// Chain shapes: `points` points whose x values lie within 1e-10 of their neighbours in one of
/// the named shapes (chain-falling: x = i * 5e-11, y = -i; chain-rising; chain-zigzag;
/// chain-xdesc; chain-diagonal; chain-falling-1e5, the falling chain from x = 1e5; chain-q,
/// the family whose next beaters change at every step). False for an unknown name.
bool MakeChainShape(const std::string &name, int points, BenchCase &out);

/// S2: `points` distinct points one unit apart in shuffled file order, values above the
/// dimension line and texts longer than the intervals, so nearly every value is raised.
BenchCase MakeManyColumns(int points);

/// All points: `points` "pt" records, each a distinct point 1000 apart, values beside the
/// extension lines. The run sends about a dozen lines per point: the output is many times
/// the input, which measures the command buffer and the save.
BenchCase MakeAllPoints(int points);

/// Distinct points: `entities` entities, mostly lines at a thousand columns between random
/// heights with four decimals, so that nearly every line end is a point of its own while the
/// figure has one value per column. Near ends, points, centres and arc ends are measured (a
/// point per entity); with farEnds the far ends too (1.8 points per entity).
BenchCase MakeDistinctPoints(int entities, bool farEnds);

/// A whole drawing: `entities` lines, circles, quarter arcs, points and texts in three layer
/// groups of scales 100, 50 and 200, on a thousand columns at heights with three decimals;
/// every kind of point is measured (near and far ends too), about 1.7 points per entity,
/// nearly all distinct.
BenchCase MakeWholeDrawing(int entities);

/// Arcs only: `arcs` quarter arcs written with short whole numbers (about 22 bytes a line)
/// whose centres and ends fall on a thousand columns; centres and arc ends are measured.
BenchCase MakeManyArcs(int arcs);

/// Points only: `points` "pt" records on a thousand columns at heights with two decimals.
BenchCase MakeManyPoints(int points);
