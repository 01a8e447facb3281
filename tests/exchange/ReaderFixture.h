// A test fixture that writes exchange-file lines to a temporary file and reads them back
// through OpenTempFile, the public entry of the reader.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"
#include "support/TestUtil.h"

class ExchangeFileTest : public testing::Test {
protected:
    TJGdata jg;
    TempDir dir;

    /// Writes the lines as UTF-8 with a byte-order mark, CR LF after each, and reads them.
    bool Open(const std::vector<std::u16string> &lines) {
        std::string bytes = "\xEF\xBB\xBF";
        for (const std::u16string &line : lines) bytes += Utf16ToUtf8(line) + "\r\n";
        return OpenBytes(bytes);
    }

    /// Writes the bytes as they are and reads them.
    bool OpenBytes(std::string_view bytes) {
        const std::string path = dir.File("JWC_TEMP.TXT");
        EXPECT_TRUE(WriteBytes(path, bytes));
        return jg.OpenTempFile(U16(path));
    }
};
