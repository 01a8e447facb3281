// The stores' blocks and the save's pieces are only where memory is cut: data read, added to
// and written in small blocks is the data of the product's blocks, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/JwwGaibuDump.h"
#include "platform/Platform.h"
#include "support/TestUtil.h"

namespace {

struct Fixture {
    const char *name;
    std::string bytes;
};

std::vector<Fixture> Fixtures() {
    const std::string data = CUMDIM_TEST_DATA;
    return {
        {"sample in code page 932", ReadBytes(data + "/exchange_sample_932.txt")},
        {"sample in UTF-8", ReadBytes(data + "/exchange_sample_utf8.txt")},
        {"dimension entities", ReadBytes(data + "/../../examples/dimension-entities/JWC_TEMP.TXT")},
        // Crosses the product's own blocks of records too.
        {"2100 groups of every kind", ManyEntityExchangeFile(2100)},
    };
}

constexpr BlockSizes kSmallBlocks[] = {
    {.records = 1, .streamPiece = 1, .pieceEntities = 1, .gatheredPoints = 1},
    {.records = 7, .streamPiece = 100, .pieceEntities = 3, .gatheredPoints = 5},
};

FileReader From(const std::string &bytes) {
    return [&bytes](const std::u16string &, const std::function<void(std::string_view)> &take) {
        take(bytes);
        return true;
    };
}

struct Result {
    std::string read;   // the dump of what was read
    std::string added;  // the dump after the adders
    std::string saved;  // every entity sent back, plain and regrouped, as saved
    std::string again;  // the dump of the saved file read again
};

Result ReadAddWriteRead(const std::string &bytes, const BlockSizes &blocks) {
    const std::u16string path = u"JWC_TEMP.TXT";
    Result r;
    TJGdata jg(blocks);
    EXPECT_TRUE(jg.OpenTempFile(path, From(bytes)));
    r.read = DumpJson(jg);
    for (int k = 0; k < 1200; ++k) {
        jg.A_Line(k, 0, k, 10);
        if (k % 3 == 0) jg.A_Text(0, k, 20, k + 5, 20, u"added");
    }
    r.added = DumpJson(jg);
    jg.S_Init();
    const TextFileSaver intoMemory = [&r](const std::u16string &, const ContentWriter &write) {
        return write([&r](std::string_view piece) {
            r.saved.append(piece);
            return true;
        });
    };
    EXPECT_TRUE(jg.SaveTempFileSending(
        path,
        [&jg] {
            jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
            jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
        },
        intoMemory));
    TJGdata again(blocks);
    EXPECT_TRUE(again.OpenTempFile(path, From(r.saved)));
    r.again = DumpJson(again);
    return r;
}

}  // namespace

TEST(BlockSizes, SmallBlocksReadAddAndWriteTheSameData) {
    for (const Fixture &fixture : Fixtures()) {
        SCOPED_TRACE(fixture.name);
        ASSERT_FALSE(fixture.bytes.empty());
        const Result product = ReadAddWriteRead(fixture.bytes, BlockSizes{});
        ASSERT_GT(product.saved.size(), fixture.bytes.size() / 2);
        for (const BlockSizes &blocks : kSmallBlocks) {
            SCOPED_TRACE(testing::Message() << "blocks of " << blocks.records << " records");
            const Result small = ReadAddWriteRead(fixture.bytes, blocks);
            EXPECT_EQ(small.read, product.read);
            EXPECT_EQ(small.added, product.added);
            EXPECT_EQ(small.saved, product.saved);
            EXPECT_EQ(small.again, product.again);
        }
    }
}
