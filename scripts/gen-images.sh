#!/usr/bin/env bash
# Regenerates the raster images of the resource tree from our own SVG sources
# (each resources/src/*.txt lists some). The results are committed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${CV_BUILD_DIR:-$root/build}"
"$root/scripts/build.sh" >/dev/null 2>&1 || true
cmake --build "$build" --target cv_imagegen
QT_QPA_PLATFORM=offscreen "$build/bin/cv_imagegen" "$root/resources"
