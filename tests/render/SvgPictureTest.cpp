// The picture element by element: each kind of entity the reader stores, its colour, line
// type, size and layer, and the view box around it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/SvgTestUtil.h"

using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;

namespace {

constexpr double kNear = 0.011;  // printed at two decimals for pictures some 1000 wide

// A header that makes the picture a few hundred units wide, so coordinates print with
// two decimals or more.
std::vector<std::string> WithFrame(std::vector<std::string> lines) {
    lines.insert(lines.begin(), {"lg0", "ly0", "lc2", "lt1"});
    lines.push_back("lg0");
    lines.push_back("lc2");
    lines.push_back("-100 -100 -99 -100");
    lines.push_back("900 900 901 900");
    return lines;
}

}  // namespace

TEST(SvgPicture, LinesTakeTheHostColourAndDashOfTheirLineType) {
    struct Case {
        const char *colour;
        const char *type;
        const char *stroke;
        bool dashed;
    };
    const Case cases[] = {{"lc1", "lt1", "#00c0c0", false}, {"lc2", "lt2", "#000000", true},
                          {"lc3", "lt5", "#00c000", true},  {"lc6", "lt1", "#0000ff", false},
                          {"lc8", "lt9", "#ff0080", true},  {"lc9", "lt30", "#ff80ff", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.colour) + " " + c.type);
        Picture p;
        DrawLines(p, {c.colour, c.type, "10 20 300.5 40.25"});
        ASSERT_TRUE(p.parsed);
        const pugi::xml_node line = p.One("//line");
        ASSERT_TRUE(line);
        EXPECT_EQ(Num(line, "x1"), 10);
        EXPECT_EQ(Num(line, "y1"), 20);
        EXPECT_NEAR(Num(line, "x2"), 300.5, kNear);
        EXPECT_NEAR(Num(line, "y2"), 40.25, kNear);
        EXPECT_STREQ(line.attribute("stroke").value(), c.stroke);
        EXPECT_EQ(!line.attribute("stroke-dasharray").empty(), c.dashed);
    }
}

TEST(SvgPicture, DrawsInTheUpwardFrameWithAFittedViewBox) {
    Picture p;
    DrawLines(p, {"0 0 1000 500", "ci 1000 500 100"});
    ASSERT_TRUE(p.parsed);
    const pugi::xml_node svg = p.One("/svg");
    EXPECT_STREQ(p.One("/svg/g").attribute("transform").value(), "scale(1 -1)");
    // Content from (0, 0) to (1100, 600), y turned over: -600 to 0, with a margin.
    const std::vector<double> box = Numbers(svg.attribute("viewBox").value());
    ASSERT_EQ(box.size(), 4u);
    EXPECT_LT(box[0], 0);
    EXPECT_LT(box[1], -600);
    EXPECT_GT(box[0] + box[2], 1100);
    EXPECT_GT(box[1] + box[3], 0);
    EXPECT_LT(box[2], 1100 * 1.2);  // fitted: a margin, not the sheet
    EXPECT_NEAR(Num(svg, "width") / Num(svg, "height"), box[2] / box[3], 0.01);
}

TEST(SvgPicture, CirclesArcsAndTiltedFlattenedArcs) {
    Picture p;
    DrawLines(p, WithFrame({"ci 100 200 50", "ci 0 0 100 0 90 1 0", "ci 0 0 100 0 180 0.5 30",
                            "ci 500 500 80 0 360 0.25 0"}));
    ASSERT_TRUE(p.parsed);
    const pugi::xml_node circle = p.One("//circle");
    EXPECT_EQ(Num(circle, "cx"), 100);
    EXPECT_EQ(Num(circle, "cy"), 200);
    EXPECT_EQ(Num(circle, "r"), 50);

    const std::vector<pugi::xml_node> arcs = p.All("//path[@class='arc']");
    ASSERT_EQ(arcs.size(), 3u);
    // A quarter circle, counter-clockwise from 0 to 90 degrees.
    EXPECT_THAT(
        Numbers(arcs[0].attribute("d").value()),
        Pointwise(DoubleNear(kNear), std::vector<double>{100, 0, 100, 100, 0, 0, 1, 0, 100}));
    // Half of an ellipse 100 by 50 turned by 30 degrees: from (100, 0) turned to its
    // opposite point.
    const double c = std::cos(M_PI / 6) * 100, s = std::sin(M_PI / 6) * 100;
    EXPECT_THAT(Numbers(arcs[1].attribute("d").value()),
                Pointwise(DoubleNear(kNear), std::vector<double>{c, s, 100, 50, 30, 0, 1, -c, -s}));
    // A full turn is drawn as two halves, so that the arc does not vanish.
    EXPECT_THAT(Numbers(arcs[2].attribute("d").value()),
                Pointwise(DoubleNear(kNear), std::vector<double>{580, 500, 80, 20, 0, 0, 1, 420,
                                                                 500, 80, 20, 0, 0, 1, 580, 500}));
}

TEST(SvgPicture, TextsSitAtTheirBasePointWithTheirStyleSizeTimesTheGroupScale) {
    Picture p;
    DrawLines(p, {"hs 100 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "hcw 1 2 3 4 5 6 7 8 9 10",
                  "hch 1 2 4 4 5 6 7 8 9 10", "hcd 0 0 0.5 0 0 0 0 0 0 0",
                  "hcc 1 2 3 4 5 6 7 8 9 1", "lg1", "cn3", "ch 1000 2000 0 10 \"寸法 A&B", "lg0",
                  "cn0 4 5 0 6", "cs -500 0 8.66025403784439 5 \"12"});
    ASSERT_TRUE(p.parsed);
    const std::vector<pugi::xml_node> texts = p.All("//text");
    ASSERT_EQ(texts.size(), 2u);
    // Free size 4 by 5 in layer group 0 (scale 100), 30 degrees, colour 6.
    EXPECT_STREQ(texts[0].child_value(), "12");
    EXPECT_THAT(Numbers(texts[0].attribute("transform").value()),
                Pointwise(DoubleNear(1e-3), std::vector<double>{-500, 0, 30, 0.8, -1}));
    EXPECT_EQ(Num(texts[0], "font-size"), 500);
    EXPECT_STREQ(texts[0].attribute("fill").value(), "#0000ff");
    // Style 3 (width 3, height 4, spacing 0.5, colour 3) in layer group 1 (scale 50),
    // upward; Japanese stays text, "&" comes back as it was.
    EXPECT_STREQ(texts[1].child_value(), "寸法 A&B");
    EXPECT_THAT(Numbers(texts[1].attribute("transform").value()),
                Pointwise(DoubleNear(1e-3), std::vector<double>{1000, 2000, 90, 0.75, -1}));
    EXPECT_EQ(Num(texts[1], "font-size"), 200);
    EXPECT_STREQ(texts[1].attribute("fill").value(), "#00c000");
    // The host's length: 寸 法 full, space A & B half, spacings between (half after half).
    const double length = (3 + 0.5 + 3 + 0.5 + 4 * 1.5 + 3 * 0.25) * 50;
    EXPECT_NEAR(Num(texts[1], "textLength") * 0.75, length, kNear);
}

TEST(SvgPicture, PointsAndPointMarkersTakeThePointColourAndTheirCodesShape) {
    // Each marker at (100, 200), size factor 2 in a layer group of scale 10 (20 drawing
    // units per millimetre of the shape), turned by 90 degrees: a shape point (x, y) in mm
    // lands on (100 - 20 y, 200 + 20 x). Round and square shapes reach 1.25 mm, the
    // arrow-like triangles 7.5 mm back and 1.875 mm to each side; round ones are given by
    // their radii, the others by their corners, worked out by hand.
    struct Case {
        int code;
        bool filled;
        std::vector<std::vector<double>> parts;  // corners (x, y, ...) or radii (rx, ry)
    };
    const std::vector<double> triangle = {100, 200, 62.5, 50, 137.5, 50};
    const std::vector<double> square = {125, 175, 125, 225, 75, 225, 75, 175};
    const std::vector<double> slash = {125, 175, 75, 225};
    const Case cases[] = {
        {1, false, {triangle}},
        {2, false, {square}},
        {3, false, {{19, 25}}},  // the letter O is narrower than the circle
        {4, false, {{25, 25}}},
        {5, true, {square}},
        {6, true, {triangle}},
        {7, true, {{25, 25}}},
        {8,
         false,
         {{125, 175, 115.25, 177.75, 107.55, 182.55, 102.75, 190.25, 100, 200, 97.25, 209.75, 92.45,
           217.45, 84.75, 222.25, 75, 225}}},
        {9, false, {{62.5, 50, 100, 200, 137.5, 50}}},
        {10, false, {slash}},
        {11, false, {{62.5, 200, 100, 50, 137.5, 200}}},
        {-3, false, {slash, {75, 175, 125, 225}}},  // an unknown code: a cross
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        Picture p;
        DrawLines(p, WithFrame({"hs 10 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "pn5", "pt 1 2",
                                "pt 100 200 2 90 " + std::to_string(c.code)}));
        ASSERT_TRUE(p.parsed);
        const pugi::xml_node dot = p.One("//circle[@class='pt']");
        EXPECT_EQ(Num(dot, "cx"), 1);
        EXPECT_STREQ(dot.attribute("fill").value(), "#c000c0");
        const std::vector<pugi::xml_node> parts = p.All("//path[@class='mark']");
        ASSERT_EQ(parts.size(), c.parts.size());
        for (size_t k = 0; k < parts.size(); ++k) {
            const pugi::xml_node &part = parts[k];
            EXPECT_EQ(part.attribute("data-code").as_int(), c.code);
            const char *paint = c.filled ? "fill" : "stroke";
            EXPECT_STREQ(part.attribute(paint).value(), "#c000c0");
            const std::string d = part.attribute("d").value();
            if (d.find('A') != std::string::npos) {
                const std::vector<double> arc = Numbers(d.substr(d.find('A')));
                ASSERT_GE(arc.size(), 2u);
                EXPECT_NEAR(arc[0], c.parts[k][0], kNear);
                EXPECT_NEAR(arc[1], c.parts[k][1], kNear);
            } else {
                EXPECT_THAT(Numbers(d), Pointwise(DoubleNear(kNear), c.parts[k])) << d;
            }
        }
    }
}

TEST(SvgPicture, TheToolsEndMarkersPointAlongTheirAngle) {
    // The filled triangle at (100, 0) turned to 180 degrees: its tip on the point, its back
    // 7.5 further along x (100 + 7.5) and 1.875 to each side.
    Picture p;
    DrawLines(p, WithFrame({"pt 100 0 1 180 6"}));
    const std::vector<double> d = Numbers(p.One("//path[@class='mark']").attribute("d").value());
    ASSERT_EQ(d.size(), 6u);
    EXPECT_THAT(
        d, Pointwise(DoubleNear(kNear), std::vector<double>{100, 0, 107.5, -1.875, 107.5, 1.875}));
}

TEST(SvgPicture, DimensionIsOneGroupOfItsLineAndValue) {
    Picture p;
    DrawLines(p, {"hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "lc3", "cn0 2 2 0 4", "msg", "0 0 100 0",
                  "cs 40 2 10 0 \"100", "lc5", "0 50 100 50"});
    ASSERT_TRUE(p.parsed);
    const std::vector<pugi::xml_node> dims = p.All("//g[@class='dim']");
    ASSERT_EQ(dims.size(), 1u);
    const pugi::xml_node line = dims[0].child("line");
    EXPECT_EQ(Num(line, "x2"), 100);
    EXPECT_STREQ(line.attribute("stroke").value(), "#00c000");
    EXPECT_STREQ(dims[0].child("text").child_value(), "100");
    EXPECT_EQ(p.All("//line").size(), 2u);  // the dimension's and the later plain line
}

TEST(SvgPicture, SolidsAreFilledInTheirLineColourOrTheirOwnColour) {
    Picture p;
    DrawLines(p, WithFrame({"lc3", "sl 0 0 100 0 100 100 0 100", "lc10 255", "sl 0 0 50 0 50 50",
                            "sl 0 0 0 0 5 5"}));
    ASSERT_TRUE(p.parsed);
    const std::vector<pugi::xml_node> solids = p.All("//*[@class='solid']");
    ASSERT_EQ(solids.size(), 3u);
    EXPECT_STREQ(solids[0].attribute("fill").value(), "#00c000");
    EXPECT_EQ(Numbers(solids[0].attribute("d").value()).size(), 8u);
    EXPECT_STREQ(solids[1].attribute("fill").value(), "#ff0000");
    EXPECT_EQ(Numbers(solids[1].attribute("d").value()).size(), 6u);
    EXPECT_STREQ(solids[2].name(), "line");  // two points: a band
    EXPECT_STREQ(solids[2].attribute("stroke").value(), "#ff0000");
}

TEST(SvgPicture, PolylineBlockIsOnePath) {
    Picture p;
    DrawLines(p, WithFrame({"pl", "0 0 10 0", "10 0 10 10", "50 50 60 60", "#", "0 0 0 5"}));
    const std::vector<pugi::xml_node> blocks = p.All("//path[@class='pl']");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_STREQ(blocks[0].attribute("d").value(), "M0 0L10 0L10 10M50 50L60 60");
}

TEST(SvgPicture, OneGroupPerLayerGroupAndLayerInTheirOrder) {
    Picture p;
    DrawLines(p, {"lg2", "ly5", "0 0 1 1", "lg0", "ly1", "0 0 2 2", "lgA", "lyF", "0 0 3 3", "lg2",
                  "ly5", "0 0 4 4", "lg0", "ly0", "0 0 5 5"});
    ASSERT_TRUE(p.parsed);
    std::vector<std::string> seen;
    for (const pugi::xml_node &layer : p.All("//g[@data-lay]")) {
        std::string entry = std::string(layer.parent().attribute("data-lgrp").value()) + "/" +
                            layer.attribute("data-lay").value() + ":";
        for (const pugi::xml_node &line : layer.children("line"))
            entry += " " + std::string(line.attribute("x2").value());
        seen.push_back(entry);
    }
    EXPECT_THAT(seen, ElementsAre("0/0: 5", "0/1: 2", "2/5: 1 4", "10/15: 3"));
}

TEST(SvgPicture, PreviewDrawsTheSelectionGreyUnderTheFigure) {
    TJGdata jg;
    ReadExchangeLines(jg, {"lc6", "0 0 100 0", "lc2", "ci 0 0 5"});
    SvgOptions options;
    options.greyEntities = 1;
    pugi::xml_document doc;
    ASSERT_EQ(doc.load_string(SvgPicture(jg, options).c_str()).status, pugi::status_ok);
    EXPECT_STREQ(
        doc.select_node("//g[@class='selection']//line").node().attribute("stroke").value(),
        "#999999");
    EXPECT_STREQ(doc.select_node("//g[@class='figure']//circle").node().attribute("stroke").value(),
                 "#000000");
}

TEST(SvgPicture, NothingToDrawGivesNoPictureUnlessThereIsAMessage) {
    Picture empty;
    DrawLines(empty, {"hq", "hk 30", "BL 0 0 name"});
    EXPECT_EQ(empty.svg, "");

    SvgOptions options;
    options.message = u"計測点が足りません";
    Picture message;
    DrawLines(message, {"hq"}, options);
    ASSERT_TRUE(message.parsed);
    EXPECT_STREQ(message.One("//text[@class='message']").child_value(), "計測点が足りません");
}

TEST(SvgPicture, AnyTextStaysWellFormed) {
    // Characters XML cannot carry become U+FFFD; markup characters are escaped.
    TJGdata jg;
    ReadExchangeLines(jg, {"ch 0 0 10 0 \"a<b>&\"c' \x01 end", "ch 0 10 10 0 \"  two  spaces"});
    jg.EntText[0].st += u'\xD800';  // a lone surrogate, as a broken file can give
    pugi::xml_document doc;
    const std::string svg = SvgPicture(jg, {});
    ASSERT_EQ(doc.load_string(svg.c_str(), pugi::parse_default | pugi::parse_ws_pcdata).status,
              pugi::status_ok)
        << svg;
    EXPECT_STREQ(doc.select_node("//text").node().child_value(),
                 "a<b>&\"c' \xEF\xBF\xBD end\xEF\xBF\xBD");
    const pugi::xml_node spaced = doc.select_nodes("//text")[1].node();
    EXPECT_STREQ(spaced.child_value(), "  two  spaces");
    EXPECT_STREQ(spaced.attribute("xml:space").value(), "preserve");
}

TEST(SvgPicture, ExtremeCoordinatesStayWellFormed) {
    // Extents beyond a Double and zero-sized content still give a parsable picture, with
    // each element where its entity is: the largest coordinates printed so that they read
    // back to themselves, the tiniest as 0.
    struct Element {
        const char *xpath;
        const char *attribute;
        double value;
    };
    struct Case {
        std::vector<std::string> lines;
        std::vector<Element> expected;
    };
    const Case cases[] = {
        {{"-1e308 0 1e308 0", "ci 0 1e308 1e308"},
         {{"//line", "x1", -1e308},
          {"//line", "x2", 1e308},
          {"//line", "y1", 0},
          {"//circle", "cx", 0},
          {"//circle", "cy", 1e308},
          {"//circle", "r", 1e308}}},
        {{"pt 5 5"}, {{"//circle[@class='pt']", "cx", 5}, {"//circle[@class='pt']", "cy", 5}}},
        {{"1e-300 0 2e-300 0"}, {{"//line", "x1", 0}, {"//line", "x2", 0}, {"//line", "y2", 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines[0]);
        Picture p;
        DrawLines(p, c.lines);
        ASSERT_TRUE(p.parsed) << p.svg;
        EXPECT_EQ(p.svg.find("nan"), std::string::npos);
        EXPECT_EQ(p.svg.find("inf"), std::string::npos);
        for (const Element &e : c.expected) {
            SCOPED_TRACE(std::string(e.xpath) + " " + e.attribute);
            ASSERT_EQ(p.All(e.xpath).size(), 1u);
            EXPECT_EQ(std::strtod(p.One(e.xpath).attribute(e.attribute).value(), nullptr), e.value);
        }
    }
}
