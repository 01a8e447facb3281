// The fields of each entity record, once, in declared order (the attributes `att`, which
// every record has, come first and are not listed). A record's arguments are the fields its
// line gives after the key, its drawing command takes and its adder receives, in this order;
// the kept fields come from the running state or belong to the record alone.
// The reader, the adders, the dump and the stored output walk these lists.
#pragma once

#include <string>
#include <tuple>
#include <type_traits>

#include "exchange/JwwRecords.h"

template <class Record, class T, bool IsArg>
struct Field {
    using Value = T;
    static constexpr bool kArg = IsArg;
    const char *name;  ///< its name in the dump
    T Record::*member;
};

/// A field the record's line, drawing command and adder give, in their order.
template <class Record, class T>
constexpr Field<Record, T, true> Arg(const char *name, T Record::*member) {
    return {name, member};
}

/// A field that the running state or the record's own rules fill.
template <class Record, class T>
constexpr Field<Record, T, false> Kept(const char *name, T Record::*member) {
    return {name, member};
}

template <class Record>
struct RecordFields;

// clang-format off
template <> struct RecordFields<TJwwEntLine> {
    static constexpr std::tuple kList{
        Kept("CrvNo", &TJwwEntLine::CrvNo),
        Arg("x1", &TJwwEntLine::x1), Arg("y1", &TJwwEntLine::y1),
        Arg("x2", &TJwwEntLine::x2), Arg("y2", &TJwwEntLine::y2)};
};
template <> struct RecordFields<TJwwEntCircle> {
    static constexpr std::tuple kList{
        Arg("cx", &TJwwEntCircle::cx), Arg("cy", &TJwwEntCircle::cy),
        Arg("cr", &TJwwEntCircle::cr)};
};
template <> struct RecordFields<TJwwEntArc> {
    static constexpr std::tuple kList{
        Arg("cx", &TJwwEntArc::cx), Arg("cy", &TJwwEntArc::cy), Arg("cr", &TJwwEntArc::cr),
        Arg("sa", &TJwwEntArc::sa), Arg("ea", &TJwwEntArc::ea),
        Arg("he", &TJwwEntArc::he), Arg("ka", &TJwwEntArc::ka)};
};
template <> struct RecordFields<TJwwEntText> {
    static constexpr std::tuple kList{
        Kept("no", &TJwwEntText::no), Kept("cc", &TJwwEntText::cc), Kept("cn", &TJwwEntText::cn),
        Kept("mw", &TJwwEntText::mw), Kept("mh", &TJwwEntText::mh), Kept("md", &TJwwEntText::md),
        Arg("x1", &TJwwEntText::x1), Arg("y1", &TJwwEntText::y1),
        Arg("x2", &TJwwEntText::x2), Arg("y2", &TJwwEntText::y2),
        Kept("fo", &TJwwEntText::fo), Arg("st", &TJwwEntText::st)};
};
template <> struct RecordFields<TJwwEntPnt> {
    static constexpr std::tuple kList{Arg("px", &TJwwEntPnt::px), Arg("py", &TJwwEntPnt::py)};
};
template <> struct RecordFields<TJwwEntMark> {
    static constexpr std::tuple kList{
        Arg("px", &TJwwEntMark::px), Arg("py", &TJwwEntMark::py),
        Arg("bai", &TJwwEntMark::bai), Arg("ang", &TJwwEntMark::ang),
        Arg("cod", &TJwwEntMark::cod)};
};
template <> struct RecordFields<TJwwEntDim> {
    static constexpr std::tuple kList{
        Kept("lin", &TJwwEntDim::lin), Kept("txt", &TJwwEntDim::txt)};
};
template <> struct RecordFields<TJwwEntBlk> {
    static constexpr std::tuple kList{
        Arg("px", &TJwwEntBlk::px), Arg("py", &TJwwEntBlk::py), Arg("nam", &TJwwEntBlk::nam)};
};
template <> struct RecordFields<TJwwEntSld2> {
    static constexpr std::tuple kList{
        Kept("Color", &TJwwEntSld2::Color),
        Arg("x1", &TJwwEntSld2::x1), Arg("y1", &TJwwEntSld2::y1),
        Arg("x2", &TJwwEntSld2::x2), Arg("y2", &TJwwEntSld2::y2)};
};
template <> struct RecordFields<TJwwEntSld3> {
    static constexpr std::tuple kList{
        Kept("Color", &TJwwEntSld3::Color),
        Arg("x1", &TJwwEntSld3::x1), Arg("y1", &TJwwEntSld3::y1),
        Arg("x2", &TJwwEntSld3::x2), Arg("y2", &TJwwEntSld3::y2),
        Arg("x3", &TJwwEntSld3::x3), Arg("y3", &TJwwEntSld3::y3)};
};
template <> struct RecordFields<TJwwEntSld4> {
    static constexpr std::tuple kList{
        Kept("Color", &TJwwEntSld4::Color),
        Arg("x1", &TJwwEntSld4::x1), Arg("y1", &TJwwEntSld4::y1),
        Arg("x2", &TJwwEntSld4::x2), Arg("y2", &TJwwEntSld4::y2),
        Arg("x3", &TJwwEntSld4::x3), Arg("y3", &TJwwEntSld4::y3),
        Arg("x4", &TJwwEntSld4::x4), Arg("y4", &TJwwEntSld4::y4)};
};
template <> struct RecordFields<TJwwEntSldC> {
    static constexpr std::tuple kList{
        Kept("Color", &TJwwEntSldC::Color),
        Arg("cx", &TJwwEntSldC::cx), Arg("cy", &TJwwEntSldC::cy), Arg("cr", &TJwwEntSldC::cr),
        Arg("he", &TJwwEntSldC::he), Arg("ka", &TJwwEntSldC::ka),
        Arg("sa", &TJwwEntSldC::sa), Arg("da", &TJwwEntSldC::da), Arg("fl", &TJwwEntSldC::fl)};
};
template <> struct RecordFields<TJwwEntSldD> {
    static constexpr std::tuple kList{
        Kept("Color", &TJwwEntSldD::Color),
        Arg("cx", &TJwwEntSldD::cx), Arg("cy", &TJwwEntSldD::cy), Arg("cr", &TJwwEntSldD::cr),
        Arg("he", &TJwwEntSldD::he), Arg("ka", &TJwwEntSldD::ka),
        Arg("sa", &TJwwEntSldD::sa), Arg("da", &TJwwEntSldD::da), Arg("ri", &TJwwEntSldD::ri)};
};
// clang-format on

/// Calls visit(field) for every listed field of Record, in declared order.
template <class Record, class Visit>
constexpr void ForEachField(Visit &&visit) {
    std::apply([&visit](const auto &...field) { (visit(field), ...); },
               RecordFields<Record>::kList);
}

/// The arguments of Record alone, in their order.
template <class Record>
inline constexpr auto kArgs = std::apply(
    [](const auto &...field) {
        return std::tuple_cat([](const auto &f) {
            if constexpr (std::remove_cvref_t<decltype(f)>::kArg)
                return std::tuple{f};
            else
                return std::tuple{};
        }(field)...);
    },
    RecordFields<Record>::kList);

/// Calls use(rec.*arg...) with the record's arguments, in their order.
template <class Record, class Use>
decltype(auto) ApplyArgs(const Record &rec, Use &&use) {
    return std::apply([&](const auto &...arg) -> decltype(auto) { return use(rec.*arg.member...); },
                      kArgs<Record>);
}

/// Sets the record's arguments to `values`, in their order.
template <class Record, class... Values>
void SetArgs(Record &rec, const Values &...values) {
    static_assert(sizeof...(Values) == std::tuple_size_v<decltype(kArgs<Record>)>);
    std::apply([&](const auto &...arg) { ((rec.*arg.member = values), ...); }, kArgs<Record>);
}
