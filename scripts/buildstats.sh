#!/usr/bin/env bash
# Clean build without the compiler cache; prints CPU seconds, wall time and
# CPU seconds per 1,000 lines of C++ (tests included).
# Usage: scripts/buildstats.sh [jobs]   (build folder: $CV_BUILD_DIR or build-stats/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${CV_BUILD_DIR:-$root/build-stats}"
jobs="${1:-$(nproc)}"
"$root/scripts/setup.sh"
rm -rf "$build"
export CCACHE_DISABLE=1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${CV_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
times="$(mktemp)"
trap 'rm -f "$times"' EXIT
/usr/bin/time -f '%U %S %e' -o "$times" cmake --build "$build" -j "$jobs" >/dev/null
read -r user sys wall <"$times"
lines="$(cd "$root" && git ls-files -co --exclude-standard -- '*.cpp' '*.h' '*.hpp' '*.cc' \
  | grep -v '^build' | xargs cat | wc -l)"
awk -v u="$user" -v s="$sys" -v w="$wall" -v l="$lines" -v j="$jobs" 'BEGIN {
  cpu = u + s
  printf "lines of C++:        %d\n", l
  printf "CPU seconds:         %.0f (user %.0f, system %.0f)\n", cpu, u, s
  printf "wall time:           %.0f s with %d jobs\n", w, j
  printf "CPU s per 1,000 lines: %.1f\n", cpu * 1000 / l
}'
