#!/usr/bin/env bash
# Configures and builds everything into build/ (or $CV_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${CV_BUILD_DIR:-$root/build}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths relative to the checkout, so that another clone hits the same cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
# The test programs' precompiled headers: a header made in this build is
# newer than the compilation that uses it.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${CV_BUILD_TYPE:-RelWithDebInfo}"
fi
# CV_BUILD_JOBS caps the parallel compiler runs (default: ninja's own);
# CV_BUILD_TARGETS builds only these targets (e.g. "CvAudience cvdevserver
# cv_run_folder tests/room/all"), default everything.
# shellcheck disable=SC2086
cmake --build "$build" ${CV_BUILD_TARGETS:+--target $CV_BUILD_TARGETS} -- -k 0 ${CV_BUILD_JOBS:+-j "$CV_BUILD_JOBS"}
