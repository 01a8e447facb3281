// The fixtures built as the preview builds them: the flow's bytes read into lists.
#include "support/PictureFixtures.h"

#include <cstdlib>

#include "engine/DialogFlow.h"
#include "render/PreviewLists.h"
#include "render/SvgPicture.h"
#include "support/TestUtil.h"

namespace {

const std::string kExamples = std::string(CUMDIM_TEST_DATA) + "/../../examples/";

// Colours and line types, an arc, a flattened tilted arc, points, markers, a text along a
// slope and solids: one of each, at 1:1 so that sizes are paper millimetres.
constexpr char kEveryKind[] =
    "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n"
    "lg0\r\nly0\r\n"
    "lc2\r\nlt1\r\n0 0 100 0\r\n"
    "lc3\r\nlt2\r\n0 10 100 10\r\n"
    "lc5\r\nlt5\r\n0 20 100 20\r\n"
    "lc6\r\nlt1\r\nci 50 60 25\r\n"
    "lc8\r\nci 50 60 35 20 160 0.5 30\r\n"
    "lc9\r\npt 10 40\r\npt 90 40 1 0 6\r\npt 110 40 1 90 1\r\n"
    "lc2\r\ncn0 5 5 0 1\r\nch 110 0 20 10 \"2500\r\n"
    "lc4\r\nsl 110 60 140 60 140 90 110 90\r\n"
    "lc10 255\r\nsl 120 20 150 20 135 45\r\n";

PictureFixture FromFlow(const std::string &name) {
    PictureFixture fixture{name, {}, {}};
    TempDir dir;
    for (const char *file : {"JWC_TEMP.TXT", "cumdim.dat"})
        WriteBytes(dir.File(file), ReadBytes(kExamples + name + "/" + file));
    DialogFlow flow({U16(dir.Path() + "/"), dir.File16("cumdim.dat")}, u"");
    DialogState state;
    if (flow.Show(state)) std::abort();
    std::string figure;
    flow.Preview(state, [&](std::string_view piece) {
        figure += piece;
        return true;
    });
    TJGdata host;
    host.OpenTempFile(dir.File16("JWC_TEMP.TXT"));
    fixture.selection = SelectionPicture(host);
    fixture.figure = FigurePicture(host, figure);
    return fixture;
}

// The number after `name="` in the document.
double Attribute(const std::string &svg, const std::string &name, size_t from = 0) {
    const size_t at = svg.find(name + "=\"", from);
    return at == std::string::npos ? 0 : std::strtod(svg.c_str() + at + name.size() + 2, nullptr);
}

}  // namespace

std::vector<PictureFixture> PictureFixtures() {
    std::vector<PictureFixture> fixtures;
    for (const char *name : {"typical", "marker-ends", "tilted-axis", "value-rows"})
        fixtures.push_back(FromFlow(name));
    TJGdata none;
    fixtures.push_back({"every-kind", {}, FigurePicture(none, kEveryKind)});
    return fixtures;
}

std::string FixtureSvg(const PictureFixture &fixture, int longSide) {
    std::string svg;
    SvgWriter writer(PictureExtent(fixture.selection, fixture.figure), {},
                     !fixture.selection.layers.empty(), longSide, [&](std::string_view piece) {
                         svg += piece;
                         return true;
                     });
    fixture.selection.Replay(writer);
    fixture.figure.Replay(writer);
    writer.Finish();
    return svg;
}

PreviewView ViewOfSvg(const std::string &svg) {
    const double width = Attribute(svg, "width"), height = Attribute(svg, "height");
    const size_t box = svg.find("viewBox=\"");
    double left = 0, top = 0, boxWidth = 1;
    if (box != std::string::npos) {
        char *end = nullptr;
        left = std::strtod(svg.c_str() + box + 9, &end);
        top = std::strtod(end, &end);  // the SVG's y of the upper edge: minus the drawing's
        boxWidth = std::strtod(end, &end);
    }
    PreviewView view;
    view.Resize(static_cast<int>(width), static_cast<int>(height));
    // From whatever fits, zoom to the document's scale and move its corner to the window's.
    view.Zoom(width / boxWidth / view.Scale(), 0, 0);
    const Pt corner = view.ToWindow({left, -top});
    view.Pan(-corner.x, -corner.y);
    return view;
}
