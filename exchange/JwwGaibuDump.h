// A JSON picture of what the reader made of an exchange file, for diagnostics.
#pragma once

#include <string>

class TJGdata;

/// Every public field from MojiCode to LayName, then EntNo and the fifteen entity stores
/// (first count records each), as UTF-8 JSON. Reals read back to the same double.
std::string DumpJson(const TJGdata &jg);

/// Reads the exchange file at path into a fresh TJGdata and sets *json to its DumpJson.
/// False, with *json emptied, only when no file exists there.
bool DumpExchangeFile(const std::u16string &path, std::string *json);
