// A large generated exchange file: every entity it holds is read (10^5 entities, about 4 MB,
// in every run). With the environment variable CUMDIM_READER_BENCH set (to the number of
// entities, or 1 for a million) the same file is read five times and the medians printed: a
// measurement to read, never a pass or fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"
#include "support/TestUtil.h"

namespace {

// A host-like selection: attribute lines now and then, mostly lines, some polylines,
// circles, arcs, texts with Japanese, points and solids.
std::string GenerateExchangeFile(int entities, int *stored) {
    // A fixed seed gives the same file, and the same entity count, on every run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coord(-50000, 50000);
    std::uniform_int_distribution<int> percent(0, 99), small(1, 9);
    const auto num = [&] {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.3f", coord(rng));
        return std::string(buf);
    };
    std::string out = "\xEF\xBB\xBF";
    // Reserves about 48 bytes per entity, roughly one four-number line with its CR LF.
    out.reserve(static_cast<size_t>(entities) * 48);
    out += "file=C:\\JWW\\大きな図面.jww\r\nhk 0\r\nhs 100 100 50 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n";
    out += "hcw 2 2.5 3 3.5 4 5 6 7 8 10\r\nhch 2 2.5 3 3.5 4 5 6 7 8 10\r\n";
    out += "hp1 0 1000\r\nhp2 0 500\r\n";
    *stored = 0;
    while (*stored < entities) {
        const int p = percent(rng);
        // About 8 iterations in 100 add attribute lines before their entity; the entity is still
        // added.
        if (p < 8) {
            out += "lg" + std::to_string(small(rng)) + "\r\nly" + std::to_string(small(rng)) +
                   "\r\nlc" + std::to_string(small(rng)) + "\r\nlt1\r\n";
        }
        if (p < 70) {
            out += num() + " " + num() + " " + num() + " " + num() + "\r\n";
        } else if (p < 75) {
            // A polyline gives three lines, so with the increment at the end of the loop it adds
            // 3. The last one can overshoot the requested count by up to 2, which is why the true
            // count is returned through stored.
            out += "pl\r\n";
            for (int k = 0; k < 3; ++k)
                out += num() + " " + num() + " " + num() + " " + num() + "\r\n";
            out += "#\r\n";
            *stored += 2;
        } else if (p < 82) {
            out += "ci " + num() + " " + num() + " 150\r\n";
        } else if (p < 87) {
            // Seven numbers make the circle an arc.
            out += "ci " + num() + " " + num() + " 200 0 90 1 0\r\n";
        } else if (p < 93) {
            // "cn3" selects text style 3 before each text, so the text takes that style's size and
            // colour.
            out += "cn3\r\nch " + num() + " " + num() + " 10 0 \"通り芯 X" +
                   std::to_string(*stored % 100) + "\r\n";
        } else if (p < 97) {
            out += "pt " + num() + " " + num() + "\r\n";
        } else {
            // "lc10" sets the solid's colour; with eight random coordinates the solid almost
            // always keeps four corners.
            out += "lc10 255\r\nsl " + num() + " " + num() + " " + num() + " " + num() + " " +
                   num() + " " + num() + " " + num() + " " + num() + "\r\n";
        }
        ++*stored;
    }
    return out;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // With five runs this is the third smallest; for an even count it takes the upper of the two
    // middle values.
    return v[v.size() / 2];
}

}  // namespace

TEST(ReaderSpeed, LargeFile) {
    const char *env = std::getenv("CUMDIM_READER_BENCH");
    int entities = 100000;
    if (env) {
        entities = std::atoi(env);
        // A value below 1000, including "1" and text that atoi reads as 0, means a million
        // entities.
        if (entities < 1000) entities = 1000000;
    }

    TempDir dir;
    int stored = 0;
    const std::string bytes = GenerateExchangeFile(entities, &stored);
    const std::string path = dir.File("JWC_TEMP.TXT");
    ASSERT_TRUE(WriteBytes(path, bytes));
    {
        TJGdata jg;
        ASSERT_TRUE(jg.OpenTempFile(U16(path)));
        // Every generated entity must be read; this is the only check made when the variable is
        // not set.
        ASSERT_EQ(jg.EntN, stored);
    }
    // Without the variable the timing runs are skipped, so normal test runs stay fast.
    if (!env) return;

    using Clock = std::chrono::steady_clock;
    std::vector<double> open, load;
    for (int run = 0; run < 5; ++run) {
        auto start = Clock::now();
        {
            // LoadTextLines is timed alone, in its own scope, so its lines are freed before
            // OpenTempFile is timed.
            std::vector<std::u16string> lines;
            TextEncoding encoding;
            ASSERT_TRUE(LoadTextLines(U16(path), &lines, &encoding));
        }
        load.push_back(std::chrono::duration<double>(Clock::now() - start).count());

        start = Clock::now();
        TJGdata jg;
        ASSERT_TRUE(jg.OpenTempFile(U16(path)));
        open.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        ASSERT_EQ(jg.EntN, stored);
    }
    const double mb = static_cast<double>(bytes.size()) / 1e6;
    std::printf(
        "%d entities, %.1f MB: OpenTempFile median %.3f s (%.0f MB/s), of which "
        "LoadTextLines median %.3f s\n",
        stored, mb, Median(open), mb / Median(open), Median(load));
    // Stores the median in the test's recorded properties, which appear in gtest's XML output.
    RecordProperty("OpenTempFileSeconds", std::to_string(Median(open)));
}
