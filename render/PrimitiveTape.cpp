// The tape's bytes: per primitive its kind, role and paint, the points and radius that
// changed, then what its kind uses (a path's steps, a text), each value as the machine
// holds it (the file is read back by the same process only).
#include "render/PrimitiveTape.h"

#include <array>
#include <bit>
#include <cstring>

#include "render/RenderTables.h"

namespace {

// Bytes buffered before they go to the file, and at most in one run of a layer.
constexpr size_t kBlock = size_t{1} << 20;

enum Flags : unsigned char { kFilled = 1, kWidth = 2, kCode = 4 };

// Dashes are the line types' own patterns, named by their line type (0 for none), so that
// a primitive handed on again points at the same lasting table; -1 for any other pattern.
int LineTypeOf(std::span<const double> dashes) {
    if (dashes.empty()) return 0;
    for (int type = 2; type <= kLastDashedType; ++type) {
        const std::span<const double> pattern = DashPattern(type);
        if (pattern.data() == dashes.data() && pattern.size() == dashes.size()) return type;
    }
    return -1;
}

template <class T>
void Put(std::string &out, const T &value) {
    out.append(reinterpret_cast<const char *>(&value), sizeof value);
}

void PutPt(std::string &out, Pt p) {
    Put(out, p.x), Put(out, p.y);
}

// Reads values back from a run's bytes, in the order they were put.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool More() const { return at_ < bytes_.size(); }
    template <class T>
    T Get() {
        T value;
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    void Copy(void *to, size_t size) {
        std::memcpy(to, bytes_.data() + at_, size);
        at_ += size;
    }
    Pt GetPt() {
        const double x = Get<double>();
        return {x, Get<double>()};
    }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

// The points and radius of a primitive: a painter may leave those of an earlier primitive
// where its kind uses none, and they come back as they were. Each is kept only when its
// bits differ from the one before it in the run.
using Places = std::array<double, 5>;

Places PlacesOf(const Primitive &p) {
    return {p.a.x, p.a.y, p.b.x, p.b.y, p.r};
}

void PutPlaces(std::string &out, const Primitive &p, Places &last) {
    const Places now = PlacesOf(p);
    unsigned char changed = 0;
    for (size_t i = 0; i < now.size(); ++i)
        if (std::bit_cast<uint64_t>(now[i]) != std::bit_cast<uint64_t>(last[i])) changed |= 1 << i;
    Put(out, changed);
    for (size_t i = 0; i < now.size(); ++i)
        if (changed & (1 << i)) Put(out, now[i]);
    last = now;
}

// False for a primitive the tape cannot name (its dashes are not a line type's).
bool Encode(std::string &out, const Primitive &p, Places &last) {
    const unsigned char flags = (p.paint.filled ? kFilled : 0) | (p.paint.width != 1 ? kWidth : 0) |
                                (p.code != -1 ? kCode : 0);
    const int lineType = LineTypeOf(p.paint.dashes);
    if (lineType < 0) return false;
    Put(out, static_cast<unsigned char>(p.kind)), Put(out, static_cast<unsigned char>(p.role));
    Put(out, flags), Put(out, static_cast<unsigned char>(lineType));
    Put(out, static_cast<int32_t>(p.paint.rgb));
    if (flags & kWidth) Put(out, p.paint.width);
    if (flags & kCode) Put(out, static_cast<int32_t>(p.code));
    PutPlaces(out, p, last);
    switch (p.kind) {
        case Primitive::Line:
        case Primitive::Circle:
        case Primitive::Dot:
            return true;
        case Primitive::Path:
            Put(out, static_cast<uint32_t>(p.path->steps.size()));
            Put(out, static_cast<uint32_t>(p.path->arcs.size()));
            for (const PathStep &s : p.path->steps) {
                Put(out, static_cast<unsigned char>(s.kind)), Put(out, s.arc), PutPt(out, s.to);
            }
            for (const EllipseArc &a : p.path->arcs) {
                PutPt(out, a.c), Put(out, a.r), Put(out, a.flat), Put(out, a.tilt);
                Put(out, a.start), Put(out, a.sweep);
            }
            return true;
        case Primitive::Text: {
            const TextRun &t = *p.text;
            PutPt(out, t.base), Put(out, t.angle), Put(out, t.height), Put(out, t.width);
            Put(out, t.spacing), Put(out, t.length);
            Put(out, static_cast<uint32_t>(t.text.size()));
            out.append(reinterpret_cast<const char *>(t.text.data()),
                       t.text.size() * sizeof(char16_t));
            return true;
        }
        case Primitive::DimensionStart:
        case Primitive::DimensionEnd:
            return true;
    }
    return false;
}

// The next primitive into `p`; `last` holds the places of the one before it.
void Decode(Reader &in, Primitive &p, SpareBoxes &spare, Places &last) {
    p.kind = static_cast<Primitive::Kind>(in.Get<unsigned char>());
    spare.Fit(p);
    p.role = static_cast<PrimitiveRole>(in.Get<unsigned char>());
    const auto flags = in.Get<unsigned char>();
    p.paint.dashes = DashPattern(in.Get<unsigned char>());
    p.paint.rgb = in.Get<int32_t>();
    p.paint.filled = flags & kFilled;
    p.paint.width = flags & kWidth ? in.Get<double>() : 1;
    p.code = flags & kCode ? in.Get<int32_t>() : -1;
    const auto changed = in.Get<unsigned char>();
    for (size_t i = 0; i < last.size(); ++i)
        if (changed & (1 << i)) last[i] = in.Get<double>();
    p.a = {last[0], last[1]}, p.b = {last[2], last[3]}, p.r = last[4];
    switch (p.kind) {
        case Primitive::Line:
        case Primitive::Circle:
        case Primitive::Dot:
            return;
        case Primitive::Path: {
            PathSteps &path = p.path.Set();
            path.steps.resize(in.Get<uint32_t>());
            path.arcs.resize(in.Get<uint32_t>());
            for (PathStep &s : path.steps) {
                s.kind = static_cast<PathStep::Kind>(in.Get<unsigned char>());
                s.arc = in.Get<uint32_t>(), s.to = in.GetPt();
            }
            for (EllipseArc &a : path.arcs) {
                a.c = in.GetPt(), a.r = in.Get<double>(), a.flat = in.Get<double>();
                a.tilt = in.Get<double>(), a.start = in.Get<double>(), a.sweep = in.Get<double>();
            }
            return;
        }
        case Primitive::Text: {
            TextRun &t = p.text.Set();
            t.base = in.GetPt(), t.angle = in.Get<double>(), t.height = in.Get<double>();
            t.width = in.Get<double>(), t.spacing = in.Get<double>(), t.length = in.Get<double>();
            t.text.resize(in.Get<uint32_t>());
            in.Copy(t.text.data(), t.text.size() * sizeof(char16_t));
            return;
        }
        case Primitive::DimensionStart:
        case Primitive::DimensionEnd:
            return;
    }
}

}  // namespace

PrimitiveTape::PrimitiveTape(const std::u16string &path) : file_(path), failed_(!file_.IsOpen()) {}

void PrimitiveTape::BeginLayer(const LayerKey &key) {
    if (begun_ && key == layer_) return;
    EndRun();
    begun_ = true, layer_ = key;
}

void PrimitiveTape::Draw(const Primitive &primitive) {
    if (failed_) return;
    if (!Encode(buffer_, primitive, last_)) failed_ = true;
    // A run is read back whole: a long one is cut into runs of about a block.
    if (runStart_ + kBlock <= file_.Size() + buffer_.size()) EndRun();
}

bool PrimitiveTape::Close() {
    EndRun();
    begun_ = false;
    return !failed_;
}

void PrimitiveTape::EndRun() {
    if (failed_) return;
    const uint64_t end = file_.Size() + buffer_.size();
    if (begun_ && end > runStart_) runs_.push_back({layer_, runStart_, end});
    runStart_ = end;
    last_ = {};  // a run is read back on its own
    if (buffer_.size() < kBlock) return;
    if (!file_.Append(buffer_)) failed_ = true;
    buffer_.clear();
}

bool PrimitiveTape::Replay(const LayerKey &key, PrimitiveSink &sink) {
    if (failed_) return false;
    if (!buffer_.empty() && !file_.Append(buffer_)) return failed_ = true, false;
    buffer_.clear();
    Primitive p;
    SpareBoxes spare;
    for (Run &run : runs_) {
        if (!(run.key == key)) continue;
        if (run.released) return false;
        buffer_.resize(run.end - run.start);
        if (!file_.ReadAt(run.start, buffer_.data(), buffer_.size())) return false;
        file_.Release(run.start, run.end - run.start);
        run.released = true;
        sink.BeginLayer(key);
        Places last{};
        for (Reader in(buffer_); in.More();) {
            Decode(in, p, spare, last);
            sink.Draw(p);
        }
    }
    buffer_.clear();
    return true;
}
