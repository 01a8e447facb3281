// The same sine and cosine bits on every platform: a digest of the results over the argument
// sets that the MPFR comparison checks on Linux (with its default counts). Where MPFR is not
// available (the Windows build) this is what shows the results are the checked ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "helpers/ExtendedTrig.h"
#include "helpers/TrigArguments.h"

namespace {

// FNV-1a over the 80 significant bits of each value (the rest of a long double is padding).
class Digest {
public:
    void Add(Extended x) {
        unsigned char bytes[sizeof(Extended)];
        std::memcpy(bytes, &x, sizeof x);
        for (int i = 0; i < 10; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001B3u;
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 0xCBF29CE484222325u;
};

}  // namespace

TEST(ExtendedTrig, GivesTheCheckedBitsOnEveryPlatform) {
    struct Set {
        const char *name;
        std::vector<Extended> args;
        uint64_t digest;
    };
    const Set sets[] = {
        {"degrees", DegreeAngles(), 0x98F779EAA4437541},
        {"random below 2^-8", RandomAngles(5000, -40, -8, 1), 0xEB45F54105B86BAC},
        {"random in the fast range", RandomAngles(20000, -8, 15, 2), 0x1367421743C469EC},
        {"random beyond the fast range", RandomAngles(5000, 16, 70, 3), 0xB9E7DAED043FB613},
        {"random up to the largest", RandomAngles(1000, 70, 16383, 4), 0x3206EB71E695A351},
        {"boundaries", Boundaries(), 0xE6FD85101B9F6028},
    };
    for (const Set &set : sets) {
        Digest digest;
        for (Extended x : set.args) {
            const CosSin r = CosSinExtended(x);
            digest.Add(r.c);
            digest.Add(r.s);
        }
        EXPECT_EQ(digest.Value(), set.digest) << set.name << std::hex << " 0x" << digest.Value();
    }
}
