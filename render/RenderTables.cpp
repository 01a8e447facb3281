// The dash patterns and marker shapes of the picture.
#include "render/RenderTables.h"

namespace {

// Line types 2 to 9: dotted lines 1 to 3, chain lines 1 and 2, double chain lines 1 and
// 2, and the auxiliary dotted line.
constexpr double kDot1[] = {6, 3};
constexpr double kDot2[] = {3, 3};
constexpr double kDot3[] = {1.5, 2.5};
constexpr double kChain1[] = {12, 3, 2, 3};
constexpr double kChain2[] = {20, 4, 2, 4};
constexpr double kDoubleChain1[] = {12, 3, 2, 3, 2, 3};
constexpr double kDoubleChain2[] = {20, 4, 2, 4, 2, 4};
constexpr double kAuxiliary[] = {1, 2};
constexpr std::span<const double> kDashes[] = {kDot1,   kDot2,         kDot3,         kChain1,
                                               kChain2, kDoubleChain1, kDoubleChain2, kAuxiliary};

// Marker sizes follow the extents by which the tool shortens its end marks: round and
// square markers reach 1.25 mm from their point, the diagonal ones 1.25 mm in x and y, and
// the arrow-like triangles 7.5 mm back along the line.
constexpr double kHalf = 1.25;
constexpr double kArrow = 7.5;
constexpr double kArrowHalfWidth = 1.875;

constexpr MarkPoint kArrowHead[] = {
    {0, 0}, {-kArrow, kArrowHalfWidth}, {-kArrow, -kArrowHalfWidth}};
constexpr MarkPoint kOpenArrow[] = {
    {-kArrow, kArrowHalfWidth}, {0, 0}, {-kArrow, -kArrowHalfWidth}};
constexpr MarkPoint kBackTriangle[] = {{0, kArrowHalfWidth}, {-kArrow, 0}, {0, -kArrowHalfWidth}};
constexpr MarkPoint kSquare[] = {
    {-kHalf, -kHalf}, {kHalf, -kHalf}, {kHalf, kHalf}, {-kHalf, kHalf}};
constexpr MarkPoint kSlash[] = {{-kHalf, -kHalf}, {kHalf, kHalf}};
constexpr MarkPoint kBackSlash[] = {{-kHalf, kHalf}, {kHalf, -kHalf}};
// The slash with a sine wave of amplitude 0.35 across it, one full period.
constexpr MarkPoint kWave[] = {
    {-1.25, -1.25},   {-1.1125, -0.7625}, {-0.8725, -0.3775}, {-0.4875, -0.1375}, {0, 0},
    {0.4875, 0.1375}, {0.8725, 0.3775},   {1.1125, 0.7625},   {1.25, 1.25}};

using K = MarkPartKind;
constexpr MarkPart kTriangle[] = {{K::Closed, false, kArrowHead}};
constexpr MarkPart kSquareOutline[] = {{K::Closed, false, kSquare}};
constexpr MarkPart kLetterO[] = {{K::Ellipse, false, {}, 0.95, kHalf}};
constexpr MarkPart kCircle[] = {{K::Ellipse, false, {}, kHalf, kHalf}};
constexpr MarkPart kSquareFilled[] = {{K::Closed, true, kSquare}};
constexpr MarkPart kTriangleFilled[] = {{K::Closed, true, kArrowHead}};
constexpr MarkPart kDisc[] = {{K::Ellipse, true, {}, kHalf, kHalf}};
constexpr MarkPart kTilde[] = {{K::Open, false, kWave}};
constexpr MarkPart kChevron[] = {{K::Open, false, kOpenArrow}};
constexpr MarkPart kTick[] = {{K::Open, false, kSlash}};
constexpr MarkPart kTriangleBack[] = {{K::Closed, false, kBackTriangle}};
constexpr MarkPart kCross[] = {{K::Open, false, kSlash}, {K::Open, false, kBackSlash}};

constexpr std::span<const MarkPart> kShapes[] = {
    kTriangle, kSquareOutline, kLetterO, kCircle, kSquareFilled, kTriangleFilled,
    kDisc,     kTilde,         kChevron, kTick,   kTriangleBack};

}  // namespace

std::span<const double> DashPattern(int lineType) noexcept {
    if (lineType < 2 || lineType > kLastDashedType) return {};
    return kDashes[lineType - 2];
}

std::span<const MarkPart> MarkShape(int code) noexcept {
    if (code < 1 || code > 11) return kCross;
    return kShapes[code - 1];
}
