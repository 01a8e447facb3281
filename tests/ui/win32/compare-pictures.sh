#!/usr/bin/env bash
# The Win32 painter against rsvg-convert: the Windows program draws every picture fixture
# into a BMP under wine, the Linux build's comparer renders each fixture's SVG and compares.
# usage: compare-pictures.sh RENDER_PICTURES_EXE LINUX_BUILD_DIR
set -euo pipefail
exe=$1; linux=$2
out=$(mktemp -d); trap 'rm -rf "$out"' EXIT
timeout 300 wine "$exe" "$(winepath -w "$out")"
QT_QPA_PLATFORM=offscreen timeout 300 "$linux/tests/compare_pictures" "$out"
