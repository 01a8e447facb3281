// Dumps the Windows code page 932 conversions (MultiByteToWideChar and WideCharToMultiByte,
// flags 0: the system's ANSI conversion) as text, for generate_cp932_table.py. Windows only.
//
//   D <bytes hex> <units hex, '-' for none> <valid: 1 if MB_ERR_INVALID_CHARS accepts it>
//       every byte alone; every lead byte 0x81-0x9F/0xE0-0xFC with every byte after it
//   E <unit hex> <bytes hex, '-' for none> <used the default char: 1/0>
//       every UTF-16 code unit alone, then a few surrogate pairs
//   L <byte hex> <IsDBCSLeadByteEx>
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Hex(const unsigned char *p, int n) {
    if (n <= 0) return "-";
    std::string s;
    char b[4];
    for (int i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, "%02X", p[i]);
        s += b;
    }
    return s;
}

std::string HexUnits(const wchar_t *p, int n) {
    if (n <= 0) return "-";
    std::string s;
    char b[8];
    for (int i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, "%s%04X", i ? "," : "", static_cast<unsigned>(p[i]));
        s += b;
    }
    return s;
}

void DumpDecode(FILE *f, const unsigned char *bytes, int n) {
    wchar_t units[8];
    const int got = MultiByteToWideChar(932, 0, reinterpret_cast<const char *>(bytes), n, units, 8);
    wchar_t strict[8];
    const int strictGot = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS,
                                              reinterpret_cast<const char *>(bytes), n, strict, 8);
    std::fprintf(f, "D %s %s %d\n", Hex(bytes, n).c_str(), HexUnits(units, got).c_str(),
                 strictGot > 0 ? 1 : 0);
}

void DumpEncode(FILE *f, const wchar_t *units, int n) {
    unsigned char bytes[16];
    BOOL usedDefault = FALSE;
    const int got = WideCharToMultiByte(932, 0, units, n, reinterpret_cast<char *>(bytes),
                                        sizeof bytes, nullptr, &usedDefault);
    std::fprintf(f, "E %s %s %d\n", HexUnits(units, n).c_str(), Hex(bytes, got).c_str(),
                 usedDefault ? 1 : 0);
}

}  // namespace

int main(int argc, char **argv) {
    FILE *f = argc > 1 ? std::fopen(argv[1], "wb") : stdout;
    if (!f) return 2;
    std::fprintf(f, "# ACP %u\n", GetACP());
    for (int b = 0; b < 256; ++b)
        std::fprintf(f, "L %02X %d\n", b, IsDBCSLeadByteEx(932, static_cast<BYTE>(b)) ? 1 : 0);
    for (int b = 0; b < 256; ++b) {
        const unsigned char one[1] = {static_cast<unsigned char>(b)};
        DumpDecode(f, one, 1);
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead > 0x9F && lead < 0xE0) continue;
        for (int trail = 0; trail < 256; ++trail) {
            const unsigned char two[2] = {static_cast<unsigned char>(lead),
                                          static_cast<unsigned char>(trail)};
            DumpDecode(f, two, 2);
        }
    }
    for (int u = 0; u < 0x10000; ++u) {
        const wchar_t one[1] = {static_cast<wchar_t>(u)};
        DumpEncode(f, one, 1);
    }
    const wchar_t pairs[][2] = {{0xD83D, 0xDE00}, {0xD840, 0xDC0B}, {0xDBFF, 0xDFFF}};
    for (const auto &p : pairs) DumpEncode(f, p, 2);
    if (f != stdout) std::fclose(f);
    return 0;
}
