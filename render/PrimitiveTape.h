// Primitives kept in a scratch file as they come and handed on again layer by layer: a
// picture whose frame needs the extent of everything is painted once, and its size does not
// count in memory.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "render/PictureModel.h"

class PrimitiveTape : public PrimitiveSink {
public:
    /// The scratch file goes beside `path`.
    explicit PrimitiveTape(const std::u16string &path);

    void BeginLayer(const LayerKey &key) override;
    void Draw(const Primitive &primitive) override;
    /// Ends the recording; false when anything could not be kept (the scratch file could
    /// not be made, or the disk is full): the picture must then be painted another way.
    bool Close();
    /// Hands on the primitives of layer `key` in the order they came, each run of them after
    /// BeginLayer; false when the file could not be read back (part may have been handed).
    /// A layer is handed on once: the file's room goes back as it is read, for the picture's
    /// own pages.
    bool Replay(const LayerKey &key, PrimitiveSink &sink);

private:
    struct Run {
        LayerKey key;
        uint64_t start = 0, end = 0;
        bool released = false;  // handed on, its bytes given back
    };
    ScratchFile file_;
    std::vector<Run> runs_;
    std::string buffer_;  // bytes not yet in the file, or a run read back
    bool begun_ = false, failed_ = false;
    LayerKey layer_;
    uint64_t runStart_ = 0;
    std::array<double, 5> last_{};  // the places of the primitive before, in this run

    void EndRun();
};
