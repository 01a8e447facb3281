// Every record kind of the exchange data, once: its number in the entity order
// (TJwwEntNo::yn), its store's name in the dump, and where TJGdata keeps its records.
// Clearing, freeing, the dump and the lookup of an entity's attributes walk this list; the
// reader, the adders, the stored output and the painter add what is particular to a kind.
#pragma once

#include <tuple>
#include <vector>

#include "exchange/JwwGaibu.h"

template <class Record>
struct RecordKind {
    int yn;                               ///< the kind's number in the entity order
    const char *name;                     ///< the store's name in the dump
    std::vector<Record> TJGdata::*store;  ///< its records
    int TJGdata::*count;                  ///< how many of them are in use
};

// In the order of their numbers, which is also the dump's order.
// clang-format off
inline constexpr std::tuple kRecordKinds{
    RecordKind<TJwwEntLine>{   1, "EntLine", &TJGdata::EntLine, &TJGdata::EntLineN},
    RecordKind<TJwwEntCircle>{ 2, "EntCirc", &TJGdata::EntCirc, &TJGdata::EntCircN},
    RecordKind<TJwwEntArc>{    3, "EntArc",  &TJGdata::EntArc,  &TJGdata::EntArcN},
    RecordKind<TJwwEntText>{   4, "EntText", &TJGdata::EntText, &TJGdata::EntTextN},
    RecordKind<TJwwEntPnt>{    5, "EntPnt",  &TJGdata::EntPnt,  &TJGdata::EntPntN},
    RecordKind<TJwwEntMark>{   6, "EntMark", &TJGdata::EntMark, &TJGdata::EntMarkN},
    RecordKind<TJwwEntDim>{    7, "EntDim",  &TJGdata::EntDim,  &TJGdata::EntDimN},
    RecordKind<TJwwEntBlk>{    8, "EntBlk",  &TJGdata::EntBlk,  &TJGdata::EntBlkN},
    RecordKind<TJwwEntSld2>{   9, "EntSld2", &TJGdata::EntSld2, &TJGdata::EntSld2N},
    RecordKind<TJwwEntSld3>{  10, "EntSld3", &TJGdata::EntSld3, &TJGdata::EntSld3N},
    RecordKind<TJwwEntSld4>{  11, "EntSld4", &TJGdata::EntSld4, &TJGdata::EntSld4N},
    RecordKind<TJwwEntSldC>{  12, "EntSldC", &TJGdata::EntSldC, &TJGdata::EntSldCN},
    RecordKind<TJwwEntSldC>{  13, "EntSldE", &TJGdata::EntSldE, &TJGdata::EntSldEN},
    RecordKind<TJwwEntSldD>{  14, "EntSldO", &TJGdata::EntSldO, &TJGdata::EntSldON},
    RecordKind<TJwwEntSldD>{  15, "EntSldG", &TJGdata::EntSldG, &TJGdata::EntSldGN},
};
// clang-format on

/// Calls visit(kind) for every record kind, in the order of their numbers.
template <class Visit>
void ForEachRecordKind(Visit &&visit) {
    std::apply([&visit](const auto &...kind) { (visit(kind), ...); }, kRecordKinds);
}

/// The attributes of the entity that en names; neutral ones for an unknown kind or index.
const TJwwEntAttr &EntityAttr(const TJGdata &jg, const TJwwEntNo &en) noexcept;
