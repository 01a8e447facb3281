// The records of the exchange data: the attributes every entity carries, one struct per
// entity kind, the entity order list, indicated points, text styles and polyline segments.
#pragma once

#include <string>

/// Attributes carried by every entity.
struct TJwwEntAttr {
    int IPNo = 0;  ///< indicated point named by the "hhp" line before the entity; 0 none
    int LGrp = 0;  ///< layer group 0..15
    int Lay = 0;   ///< layer within the group 0..15
    int Col = 0;   ///< colour number
    int Ltp = 0;   ///< line type number
    int Wid = 0;   ///< line width
    int Attr = 0;  ///< bits: 1 z1, 2 z2, 4 z3, 8 z4, 16 z5
};

/// One indicated point of the host ("hp" line).
struct TJwwIndPoint {
    bool flg = false;  ///< the host sent this point
    double x = 0, y = 0;
    int sta = 0;  ///< suffix: 0 none, 1 "-", 2 "ln", 3 "ci", 4 "ch"
};

/// One entry of the entity order list.
struct TJwwEntNo {
    int yn = 0;  ///< kind code 1..15
    int no = 0;  ///< index in the store of the kind
};

struct TJwwEntLine {
    TJwwEntAttr att;
    int CrvNo = 0;  ///< "pl" block number, 0 outside any block
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TJwwEntCircle {
    TJwwEntAttr att;
    double cx = 0, cy = 0, cr = 0;
};

struct TJwwEntArc {
    TJwwEntAttr att;
    double cx = 0, cy = 0, cr = 0;
    double sa = 0, ea = 0;  ///< start and end angle, degrees
    double he = 0;          ///< flattening ratio, 1 for a circular arc
    double ka = 0;          ///< tilt, degrees
};

struct TJwwEntText {
    TJwwEntAttr att;
    int no = 0;                     ///< text kind 0..9 from the key of its line
    int cc = 0;                     ///< "cc" code in force when stored
    int cn = 0;                     ///< text style 1..10, 0 free size
    double mw = 0, mh = 0, md = 0;  ///< character width, height, spacing
    double x1 = 0, y1 = 0;          ///< start point
    double x2 = 0, y2 = 0;          ///< direction vector
    std::u16string fo;              ///< font name
    std::u16string st;              ///< the text
};

struct TJwwEntPnt {
    TJwwEntAttr att;
    double px = 0, py = 0;
};

struct TJwwEntMark {
    TJwwEntAttr att;
    double px = 0, py = 0;
    double bai = 0;  ///< size factor
    double ang = 0;  ///< angle, degrees
    int cod = 0;     ///< mark code
};

struct TJwwEntDim {
    TJwwEntAttr att;  ///< attributes in force when the dimension was stored
    TJwwEntLine lin;  ///< the dimension line with its own attributes
    TJwwEntText txt;  ///< the value text with its own attributes
};

struct TJwwEntBlk {
    TJwwEntAttr att;
    double px = 0, py = 0;
    std::u16string nam;
};

struct TJwwEntSld2 {
    TJwwEntAttr att;
    int Color = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TJwwEntSld3 {
    TJwwEntAttr att;
    int Color = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};

struct TJwwEntSld4 {
    TJwwEntAttr att;
    int Color = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
};

/// "sc" and "se" solids.
struct TJwwEntSldC {
    TJwwEntAttr att;
    int Color = 0;
    double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0;
    int fl = 0;  ///< closing code of the line
};

/// "so" and "sg" solids.
struct TJwwEntSldD {
    TJwwEntAttr att;
    int Color = 0;
    double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0;
    double ri = 0;  ///< second radius, smaller than cr
};

/// One segment of the writer's polyline buffer.
struct TJwwPLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

/// One text style of the host.
struct TJwwMojisyu {
    double mw = 0, mh = 0, md = 0;
    int mc = 0;
};
