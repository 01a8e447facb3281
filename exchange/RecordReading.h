// The reader's part of every record kind: a new record in its store and, for a kind whose
// line holds its arguments after the key, the whole record. Included by the reader's files
// and the adders.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "exchange/JwwGaibu.h"
#include "exchange/JwwGaibuTokens.h"
#include "exchange/RecordKinds.h"

/// The keys of the ten text kinds, in the order of their numbers.
inline constexpr std::string_view kTextKeys[10] = {"ch", "cv", "cs", "cr", "co",
                                                   "cp", "ct", "ck", "cz", "c2"};

/// The number of the text kind whose key is `key` (units or bytes); 10 for none.
template <class Key>
int TextKindOf(const Key &key) {
    int no = 0;
    while (no < 10 &&
           !(key.size() == 2 && key[0] == kTextKeys[no][0] && key[1] == kTextKeys[no][1]))
        ++no;
    return no;
}

template <const auto &Kind>
auto &TJGdata::NewEntity() {
    auto &store = this->*Kind.store;
    int &count = this->*Kind.count;
    SetEntNo(Kind.yn, count);
    ++count;
    RoomForRecord(store, count, blocks_.records);
    // The record is a clean one from the resize: counts only grow, and whatever sets a count
    // back to 0 empties or releases its store too.
    auto &rec = store[count - 1];
    SetEntAttr(rec.att);
    return rec;
}

template <const auto &Kind, class Rec>
void TJGdata::TakeRunningColour(Rec &rec) const {
    if constexpr (Kind.attrs == RecordAttrs::Point) {
        rec.att.Col = w_PtCol;
    } else if constexpr (Kind.attrs == RecordAttrs::Solid ||
                         Kind.attrs == RecordAttrs::SolidWidth) {
        rec.Color = w_SlCol;
    }
}

template <const auto &Kind, class Tokens>
void TJGdata::ReadRecord(const Tokens &tok) {
    auto &rec = NewEntity<Kind>();
    TakeRunningColour<Kind>(rec);
    int k = 1;  // the arguments follow the key
    std::apply(
        [&](const auto &...arg) {
            (
                [&](const auto &a) {
                    using Value = typename std::remove_cvref_t<decltype(a)>::Value;
                    if constexpr (std::is_same_v<Value, double>)
                        rec.*a.member = tok.Real(k++);
                    else if constexpr (std::is_same_v<Value, int>)
                        rec.*a.member = tok.Int(k++);
                    else
                        rec.*a.member = std::u16string(tok.Token(k++));
                }(arg),
                ...);
        },
        kArgs<typename std::remove_cvref_t<decltype(Kind)>::Type>);
    EndEntity(false);
}
