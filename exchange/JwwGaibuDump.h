// A JSON picture of what the reader made of an exchange file, for diagnostics.
#pragma once

#include <string>

class TJGdata;

/// Every public field from MojiCode to LayName, then EntNo and the fifteen entity stores
/// (first count records each), as UTF-8 JSON. Reals read back to the same double.
std::string DumpJson(const TJGdata &jg);
