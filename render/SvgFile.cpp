// Reading an exchange file for its picture and writing the picture.
#include "render/SvgFile.h"

#include <filesystem>
#include <fstream>

#include "platform/Platform.h"
#include "render/SvgPicture.h"

bool WriteSvgFile(const std::u16string &path, const std::string &svg) {
    // Plain UTF-8 with LF, as SVG files usually are; a failed write leaves no part behind.
    std::error_code ec;
    const std::filesystem::path file(path);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (out && out.write(svg.data(), static_cast<std::streamsize>(svg.size())) && out.flush())
            return true;
    }
    std::filesystem::remove(file, ec);
    return false;
}

int DrawExchangeFile(const std::u16string &in, const std::u16string &out, std::ostream &err) {
    TJGdata jg;
    if (!jg.OpenTempFile(in)) {
        err << "cumdim: cannot read " << Utf16ToUtf8(in) << "\n";
        return 1;
    }
    const std::string svg = SvgPicture(jg, SvgOptions{});
    if (svg.empty()) {
        err << "cumdim: " << Utf16ToUtf8(in) << " holds nothing to draw\n";
        return 1;
    }
    if (!WriteSvgFile(out, svg)) {
        err << "cumdim: " << Utf16ToUtf8(out) << " could not be written\n";
        return 1;
    }
    return 0;
}

PreviewPicture::PreviewPicture(const std::u16string &exchangePath) : exchangePath_(exchangePath) {
    jg_.OpenTempFile(exchangePath_);
    selection_ = jg_.EntN;
}

void PreviewPicture::AddFigure() {
    // The reader adds to what it holds: the header and text styles of the host's file
    // stay, and the figure's entities follow the selection in the order list.
    jg_.OpenTempFile(exchangePath_);
}

bool PreviewPicture::Write(const std::u16string &svgPath, std::u16string_view message) const {
    SvgOptions options;
    options.greyEntities = selection_;
    options.message = message;
    std::string svg = SvgPicture(jg_, options);
    if (svg.empty()) {
        options.message = u"(nothing to draw)";
        svg = SvgPicture(jg_, options);
    }
    return WriteSvgFile(svgPath, svg);
}
