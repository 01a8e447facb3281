// Every record kind of the exchange data, once: its number in the entity order
// (TJwwEntNo::yn), its store's name in the dump, where TJGdata keeps its records, which
// running attributes it takes and sends, and its drawing command. With the record's fields
// (RecordFields.h) this drives clearing, freeing, the reader's records, the adders, the dump,
// the stored output and the lookups by entity; a kind's own rules (corners merged, texts
// styled, polylines grouped) stay with the code that has them.
#pragma once

#include <cstddef>
#include <tuple>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/RecordFields.h"

/// The running attributes a kind takes when it is read or added, and sends when stored.
enum class RecordAttrs {
    Line,        ///< line colour, type and width
    Point,       ///< the point colour, and the width
    Solid,       ///< the solid colour
    SolidWidth,  ///< the solid colour, and the width
    Text,        ///< the text style, code and font
    Dimension,   ///< a line's and a text's
    None,        ///< not sent: blocks
};

template <class Record, class Draw>
struct RecordKind {
    using Type = Record;
    int yn;                               ///< the kind's number in the entity order
    const char *name;                     ///< the store's name in the dump
    std::vector<Record> TJGdata::*store;  ///< its records
    int TJGdata::*count;                  ///< how many of them are in use
    RecordAttrs attrs;
    Draw draw;  ///< the drawing command that takes the record's arguments; nullptr: its own
};
// Spelled out for compilers that deduce no aggregate's arguments (clang before 17).
template <class Record, class Draw>
RecordKind(int, const char *, std::vector<Record> TJGdata::*, int TJGdata::*, RecordAttrs, Draw)
    -> RecordKind<Record, Draw>;

// clang-format off
inline constexpr RecordKind kEntLine{ 1, "EntLine", &TJGdata::EntLine, &TJGdata::EntLineN, RecordAttrs::Line,       &TJGdata::S_Line};
inline constexpr RecordKind kEntCirc{ 2, "EntCirc", &TJGdata::EntCirc, &TJGdata::EntCircN, RecordAttrs::Line,       &TJGdata::S_Circle};
inline constexpr RecordKind kEntArc{  3, "EntArc",  &TJGdata::EntArc,  &TJGdata::EntArcN,  RecordAttrs::Line,       &TJGdata::S_Arc};
inline constexpr RecordKind kEntText{ 4, "EntText", &TJGdata::EntText, &TJGdata::EntTextN, RecordAttrs::Text,       nullptr};
inline constexpr RecordKind kEntPnt{  5, "EntPnt",  &TJGdata::EntPnt,  &TJGdata::EntPntN,  RecordAttrs::Point,      &TJGdata::S_Ten};
inline constexpr RecordKind kEntMark{ 6, "EntMark", &TJGdata::EntMark, &TJGdata::EntMarkN, RecordAttrs::Point,      &TJGdata::S_Mark};
inline constexpr RecordKind kEntDim{  7, "EntDim",  &TJGdata::EntDim,  &TJGdata::EntDimN,  RecordAttrs::Dimension,  nullptr};
inline constexpr RecordKind kEntBlk{  8, "EntBlk",  &TJGdata::EntBlk,  &TJGdata::EntBlkN,  RecordAttrs::None,       nullptr};
inline constexpr RecordKind kEntSld2{ 9, "EntSld2", &TJGdata::EntSld2, &TJGdata::EntSld2N, RecordAttrs::SolidWidth, &TJGdata::S_Solid2};
inline constexpr RecordKind kEntSld3{10, "EntSld3", &TJGdata::EntSld3, &TJGdata::EntSld3N, RecordAttrs::Solid,      &TJGdata::S_Solid3};
inline constexpr RecordKind kEntSld4{11, "EntSld4", &TJGdata::EntSld4, &TJGdata::EntSld4N, RecordAttrs::Solid,      &TJGdata::S_Solid4};
inline constexpr RecordKind kEntSldC{12, "EntSldC", &TJGdata::EntSldC, &TJGdata::EntSldCN, RecordAttrs::Solid,      &TJGdata::S_SolidC};
inline constexpr RecordKind kEntSldE{13, "EntSldE", &TJGdata::EntSldE, &TJGdata::EntSldEN, RecordAttrs::SolidWidth, &TJGdata::S_SolidD};
inline constexpr RecordKind kEntSldO{14, "EntSldO", &TJGdata::EntSldO, &TJGdata::EntSldON, RecordAttrs::Solid,      &TJGdata::S_SolidO};
inline constexpr RecordKind kEntSldG{15, "EntSldG", &TJGdata::EntSldG, &TJGdata::EntSldGN, RecordAttrs::Solid,      &TJGdata::S_SolidG};

// In the order of their numbers, which is also the dump's order.
inline constexpr auto kRecordKinds = std::tie(
    kEntLine, kEntCirc, kEntArc, kEntText, kEntPnt, kEntMark, kEntDim, kEntBlk,
    kEntSld2, kEntSld3, kEntSld4, kEntSldC, kEntSldE, kEntSldO, kEntSldG);
// clang-format on

inline constexpr std::size_t kRecordKindCount = std::tuple_size_v<decltype(kRecordKinds)>;

/// Calls visit(kind) for every record kind, in the order of their numbers.
template <class Visit>
constexpr void ForEachRecordKind(Visit &&visit) {
    std::apply([&visit](const auto &...kind) { (visit(kind), ...); }, kRecordKinds);
}

/// Calls visit(record) for the stored record that en names and returns what it returns;
/// `none` for an unknown kind or an index its store does not hold.
template <class Result, class Visit>
Result VisitRecord(const TJGdata &jg, const TJwwEntNo &en, Result none, Visit &&visit) {
    Result result = none;
    std::apply(
        [&](const auto &...kind) {
            (void)(... || (kind.yn == en.yn && [&] {
                       const auto &store = jg.*kind.store;
                       if (en.no >= 0 && static_cast<std::size_t>(en.no) < store.size())
                           result = visit(store[static_cast<std::size_t>(en.no)]);
                       return true;
                   }()));
        },
        kRecordKinds);
    return result;
}

/// The attributes of the entity that en names; neutral ones for an unknown kind or index.
const TJwwEntAttr &EntityAttr(const TJGdata &jg, const TJwwEntNo &en) noexcept;

// The kinds are numbered 1, 2, ... in the list's order: tables indexed by the number (the
// stored output's) rely on it.
static_assert(
    [] {
        int number = 0;
        bool inOrder = true;
        ForEachRecordKind([&](const auto &kind) { inOrder = inOrder && kind.yn == ++number; });
        return inOrder;
    }(),
    "record kinds numbered out of order");
