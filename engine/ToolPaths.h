// Where the tool reads and writes its two files.
#pragma once

#include <string>
#include <string_view>

/// The host's exchange file, in the tool's folder.
inline constexpr std::u16string_view kExchangeFileName = u"JWC_TEMP.TXT";

struct ToolPaths {
    std::u16string folder;   ///< ends with a separator; empty: the current folder
    std::u16string datFile;  ///< full path of the settings file

    /// Full path of the exchange file.
    std::u16string ExchangeFile() const { return folder + std::u16string(kExchangeFileName); }
};
