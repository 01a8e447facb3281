// Pictures of small hand-made exchange files, parsed back with a real XML parser.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "render/SvgPicture.h"
#include "support/TestUtil.h"

/// Reads the lines as an exchange file (UTF-8 with a mark) into a fresh TJGdata.
void ReadExchangeLines(TJGdata &jg, const std::vector<std::string> &lines);

/// The picture of the lines and its parsed document; `parsed` tells whether the text is
/// well-formed XML.
struct Picture {
    std::string svg;
    pugi::xml_document doc;
    bool parsed = false;

    /// The element matched by an XPath query (a null node when none).
    pugi::xml_node One(const char *xpath) const { return doc.select_node(xpath).node(); }
    /// Every element matched.
    std::vector<pugi::xml_node> All(const char *xpath) const;
};

void DrawLines(Picture &picture, const std::vector<std::string> &lines,
               const SvgOptions &options = {});

/// The numbers of an attribute such as d, viewBox or transform, in order.
std::vector<double> Numbers(std::string_view text);
/// The attribute's value read as a number.
double Num(const pugi::xml_node &node, const char *attribute);
