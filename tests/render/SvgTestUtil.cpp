// Reading hand-made exchange files and parsing their pictures.
#include "render/SvgTestUtil.h"

#include <charconv>

// Writes the lines with a UTF-8 byte-order mark and CRLF endings to a temporary JWC_TEMP.TXT and
// has jg open it. The folder and the file are removed when this function returns.
void ReadExchangeLines(TJGdata &jg, const std::vector<std::string> &lines) {
    TempDir dir;
    std::string bytes = "\xEF\xBB\xBF";
    for (const std::string &line : lines) bytes += line + "\r\n";
    WriteBytes(dir.File("JWC_TEMP.TXT"), bytes);
    jg.OpenTempFile(dir.File16("JWC_TEMP.TXT"));
}

std::vector<pugi::xml_node> Picture::All(const char *xpath) const {
    std::vector<pugi::xml_node> nodes;
    for (const pugi::xpath_node &n : doc.select_nodes(xpath)) nodes.push_back(n.node());
    return nodes;
}

void DrawLines(Picture &picture, const std::vector<std::string> &lines, const SvgOptions &options) {
    TJGdata jg;
    ReadExchangeLines(jg, lines);
    picture.svg = SvgPicture(jg, options);
    picture.parsed = picture.doc.load_string(picture.svg.c_str()).status == pugi::status_ok;
}

std::vector<double> Numbers(std::string_view text) {
    std::vector<double> numbers;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // A number may start at a digit, a minus or a dot. from_chars reads as much of a number as
        // it can, and the scan resumes right after it. For example, "M10-5.5,3" gives 10, then
        // -5.5 (stopping at ','), then 3. Where from_chars fails, as on a lone '-', only that
        // character is skipped. A '+' never starts a number, so "+5" yields 5.
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
            double v = 0;
            const auto result = std::from_chars(text.data() + i, text.data() + text.size(), v);
            if (result.ec == std::errc()) {
                numbers.push_back(v);
                i = static_cast<size_t>(result.ptr - text.data());
                continue;
            }
        }
        ++i;
    }
    return numbers;
}

double Num(const pugi::xml_node &node, const char *attribute) {
    const std::vector<double> n = Numbers(node.attribute(attribute).value());
    // A missing attribute, or one with no number in it, gives -1e300. This lies far outside any
    // drawing's coordinates, so the comparison fails instead of quietly matching 0.
    return n.empty() ? -1e300 : n[0];
}
