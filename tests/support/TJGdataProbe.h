// Test access to the private running state of TJGdata: one accessor per w_ field, giving a
// reference (read and write) for a mutable object and a copy for a const one.
#pragma once

#include <string>

#include "exchange/JwwGaibu.h"

#define CUMDIM_PROBE_FIELD(Type, name)    \
    static Type &name(TJGdata &jg) {      \
        return jg.name;                   \
    }                                     \
    static Type name(const TJGdata &jg) { \
        return jg.name;                   \
    }

struct TJGdataProbe {
    CUMDIM_PROBE_FIELD(bool, w_FlgLGrp)
    CUMDIM_PROBE_FIELD(bool, w_FlgLay)
    CUMDIM_PROBE_FIELD(bool, w_FlgCol)
    CUMDIM_PROBE_FIELD(bool, w_FlgLtp)
    CUMDIM_PROBE_FIELD(bool, w_FlgWid)
    CUMDIM_PROBE_FIELD(bool, w_FlgMjs)
    CUMDIM_PROBE_FIELD(bool, w_FlgMbs)
    CUMDIM_PROBE_FIELD(bool, w_FlgFont)
    CUMDIM_PROBE_FIELD(bool, w_FlgPCol)
    CUMDIM_PROBE_FIELD(bool, w_FlgSCol)
    CUMDIM_PROBE_FIELD(int, w_IPNo)
    CUMDIM_PROBE_FIELD(int, w_LGrp)
    CUMDIM_PROBE_FIELD(int, w_Lay)
    CUMDIM_PROBE_FIELD(int, w_Col)
    CUMDIM_PROBE_FIELD(int, w_Ltp)
    CUMDIM_PROBE_FIELD(int, w_Wid)
    CUMDIM_PROBE_FIELD(int, w_Mjs)
    CUMDIM_PROBE_FIELD(double, w_MjsW)
    CUMDIM_PROBE_FIELD(double, w_MjsH)
    CUMDIM_PROBE_FIELD(double, w_MjsD)
    CUMDIM_PROBE_FIELD(int, w_MjsC)
    CUMDIM_PROBE_FIELD(int, w_Mbs)
    CUMDIM_PROBE_FIELD(std::u16string, w_Font)
    CUMDIM_PROBE_FIELD(int, w_Attr)
    CUMDIM_PROBE_FIELD(int, w_CrvNo)
    CUMDIM_PROBE_FIELD(bool, w_CrvFl)
    CUMDIM_PROBE_FIELD(bool, w_DimFl)
    CUMDIM_PROBE_FIELD(int, w_PtCol)
    CUMDIM_PROBE_FIELD(int, w_SlCol)

    /// Parses one line as if it had been read from the exchange file.
    static void ReadTempLine(TJGdata &jg, const std::u16string &line) { jg.ReadTempLine(line); }
};

#undef CUMDIM_PROBE_FIELD
