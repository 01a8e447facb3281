#!/usr/bin/env bash
# Builds the exchange-file samples from their UTF-8 source: one in code page 932 without a
# byte-order mark, one in UTF-8 with a mark, both with CR LF line ends.
set -euo pipefail
cd "$(dirname "$0")"
src=exchange_sample.src.txt
sed 's/$/\r/' "$src" | iconv -f UTF-8 -t CP932 > exchange_sample_932.txt
{ printf '\xEF\xBB\xBF'; sed 's/$/\r/' "$src"; } > exchange_sample_utf8.txt
