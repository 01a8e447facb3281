#!/usr/bin/env python3
"""Generates platform/CodePage932Table.cpp from a dump of the Windows conversions.

Make the dump on Windows, or under wine with the Japanese locale (scripts/setup-windows):

  x86_64-w64-mingw32-g++-posix -O2 -static -o dump_cp932.exe scripts/cp932/dump_cp932.cpp
  WINEPREFIX=/tmp/wine-cp932 WINEDEBUG=-all LANG=ja_JP.UTF-8 wine dump_cp932.exe > dump.txt
  scripts/cp932/generate_cp932_table.py dump.txt platform/CodePage932Table.cpp

Tables (see CodePage932Table.h):
- kSingleByte: the character of each byte alone, 0 for a lead byte.
- kLeadRows / kDoubleByte: per lead byte the trail bytes from first to last that the system
  accepts with MB_ERR_INVALID_CHARS, packed one row after the other; 0 inside a row marks a
  trail the system rejects.
- kEncodeIndex / kEncodeBlocks: per block of 64 code units an offset into the shared
  blocks (identical blocks stored once); an entry is the single byte (below 0x100) or the
  lead and trail bytes of the system's flags-0 result, 0 where the system writes its
  default character "?".
"""
import sys

BLOCK_BITS = 6
BLOCK = 1 << BLOCK_BITS


def parse(path):
    acp = None
    lead = [False] * 256
    single = {}
    pairs = {}
    encode = {}
    for line in open(path, encoding="ascii"):
        parts = line.split()
        if not parts:
            continue
        if parts[0] == "#" and parts[1] == "ACP":
            acp = int(parts[2])
        elif parts[0] == "L":
            lead[int(parts[1], 16)] = parts[2] == "1"
        elif parts[0] == "D":
            seq = bytes.fromhex(parts[1])
            units = [] if parts[2] == "-" else [int(u, 16) for u in parts[2].split(",")]
            entry = (units, parts[3] == "1")
            if len(seq) == 1:
                single[seq[0]] = entry
            else:
                pairs[(seq[0], seq[1])] = entry
        elif parts[0] == "E" and "," not in parts[1]:
            encode[int(parts[1], 16)] = (
                b"" if parts[2] == "-" else bytes.fromhex(parts[2]),
                parts[3] == "1",
            )
    if acp != 932:
        sys.exit(f"the dump was made with ANSI code page {acp}, not 932")
    if len(single) != 256 or len(encode) != 0x10000:
        sys.exit("incomplete dump")
    return lead, single, pairs, encode


def build(lead, single, pairs, encode):
    single_table = []
    for b in range(256):
        units, _ = single[b]
        if lead[b]:
            assert units == [0x30FB], (b, units)  # a lone lead byte: the default character
            single_table.append(0)
        else:
            assert len(units) == 1 and (b >= 0x80 or units[0] == b), (b, units)
            single_table.append(units[0])

    rows = []  # (offset, first, count) per byte
    packed = []
    for b in range(256):
        valid = sorted(t for (l, t), (_, ok) in pairs.items() if l == b and ok)
        if not lead[b] or not valid:
            rows.append((0, 0, 0))
            continue
        first, last = valid[0], valid[-1]
        rows.append((len(packed), first, last - first + 1))
        for t in range(first, last + 1):
            units, ok = pairs[(b, t)]
            if ok:
                assert len(units) == 1 and units[0] != 0, (b, t, units)
                packed.append(units[0])
            else:
                assert units[:1] == [0x30FB], (b, t, units)
                packed.append(0)
    for (l, t), (units, ok) in pairs.items():
        if not ok:
            assert units[:1] == [0x30FB], (l, t, units)
    assert len(packed) < 0x10000

    values = []
    for u in range(0x10000):
        out, used_default = encode[u]
        if used_default:
            assert out == b"?", (u, out)
            values.append(0)
        else:
            assert 1 <= len(out) <= 2, (u, out)
            if u < 0x80:
                assert out == bytes([u]), (u, out)
            v = out[0] if len(out) == 1 else (out[0] << 8) | out[1]
            assert v != 0 or u == 0
            values.append(v)
    index = []
    blocks = []
    seen = {}
    for hi in range(0x10000 >> BLOCK_BITS):
        block = tuple(values[hi * BLOCK:(hi + 1) * BLOCK])
        if block not in seen:
            seen[block] = len(blocks)
            blocks.extend(block)
        index.append(seen[block])
    assert len(blocks) < 0x10000
    return single_table, rows, packed, index, blocks, values


def best_fits(single_table, rows, packed, values):
    """Code units written as bytes that read back as another character."""
    def decode(v):
        if v < 0x100:
            return single_table[v]
        off, first, count = rows[v >> 8]
        i = (v & 0xFF) - first
        return packed[off + i] if 0 <= i < count else 0
    return [u for u in range(0x10000) if values[u] and u and decode(values[u]) != u]


def array(name, ctype, items, per_line, width):
    assert all(0 <= v < 1 << (4 * width) for v in items), name
    lines = [f"const {ctype} {name}[{len(items)}] = {{"]
    for i in range(0, len(items), per_line):
        chunk = items[i:i + per_line]
        lines.append("    " + " ".join(f"0x{v:0{width}X}," for v in chunk))
    lines.append("};")
    return "\n".join(lines)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: generate_cp932_table.py DUMP OUTPUT.cpp")
    single_table, rows, packed, index, blocks, values = build(*parse(sys.argv[1]))
    fits = best_fits(single_table, rows, packed, values)
    row_lines = ["const Cp932LeadRow kLeadRows[256] = {"]
    for b, (off, first, count) in enumerate(rows):
        if count:
            row_lines.append(f"    {{{off}, 0x{first:02X}, {count}}},  // 0x{b:02X}")
        else:
            row_lines.append(f"    {{0, 0, 0}},  // 0x{b:02X}")
    row_lines.append("};")
    text = f"""// Generated by scripts/cp932/generate_cp932_table.py from a dump of the system's code page
// 932 conversions (MultiByteToWideChar, WideCharToMultiByte, flags 0). Do not edit.
// {sum(1 for v in packed if v)} double-byte characters; {len(fits)} code units written by best fit.
#include "platform/CodePage932Table.h"

namespace cp932 {{

// clang-format off
{array("kSingleByte", "char16_t", single_table, 12, 4)}

{chr(10).join(row_lines)}

{array("kDoubleByte", "char16_t", packed, 12, 4)}

{array("kEncodeIndex", "uint16_t", index, 12, 4)}

{array("kEncodeBlocks", "uint16_t", blocks, 12, 4)}
// clang-format on

}}  // namespace cp932
"""
    with open(sys.argv[2], "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    print(f"double-byte entries {len(packed)}, encode blocks {len(blocks) // BLOCK}, "
          f"best fits {len(fits)}: "
          + " ".join(f"{u:04X}>{values[u]:X}" for u in fits), file=sys.stderr)


if __name__ == "__main__":
    main()
