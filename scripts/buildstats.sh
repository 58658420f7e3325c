#!/usr/bin/env bash
# Build figures.
#   scripts/buildstats.sh [jobs]      clean build without the compiler cache;
#       prints CPU seconds, wall time and CPU seconds per 1,000 lines of C++
#       (tests included). Build folder: $CV_BUILD_DIR or build-stats/.
#   scripts/buildstats.sh --two-core  a fresh clone of HEAD set up, built
#       without the compiler cache and tested, pinned to two cores
#       (taskset -c ${CV_TWO_CORES:-0,1}); prints its wall time, CPU seconds,
#       the build tree's size and the suite's test-seconds. The clone is
#       removed afterwards unless it failed; its log is kept.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

if [ "${1:-}" = --two-core ]; then
  clone="$(mktemp -d "${TMPDIR:-/tmp}/cv-two-core.XXXXXX")"
  git clone -q "$root" "$clone"
  times="$clone.time"
  start=$(date +%s)
  status=0
  (cd "$clone" && CCACHE_DISABLE=1 /usr/bin/time -f '%U %S' -o "$times" \
    taskset -c "${CV_TWO_CORES:-0,1}" scripts/test.sh) >"$clone.log" 2>&1 || status=$?
  wall=$(( $(date +%s) - start ))
  printf 'two-core fresh clone: setup, build and suite in %d min %02d s (exit %d)\n' \
    $((wall / 60)) $((wall % 60)) "$status"
  if [ -s "$times" ]; then
    read -r user sys <"$times"
    awk -v u="$user" -v s="$sys" 'BEGIN { printf "CPU seconds:         %.0f (user %.0f, system %.0f)\n", u + s, u, s }'
  fi
  printf 'build tree:          %s\n' "$(du -sh "$clone/build" | cut -f1)"
  printf 'test programs:       %s\n' "$(du -sh "$clone/build/tests/bin" 2>/dev/null | cut -f1)"
  # ctest's lines: "  3/437 Test  #12: name .....   Passed   12.34 sec"
  awk '/ Test +#[0-9]+: / && / sec$/ { n++; t += $(NF-1) }
       END { printf "suite:               %d entries, %.0f test-seconds\n", n, t }' "$clone.log"
  grep -E '^[0-9]+% tests passed|^Total Test time' "$clone.log" || true
  rm -f "$times"
  if [ "$status" -eq 0 ]; then
    rm -rf "$clone"
    echo "log kept: $clone.log"
  else
    echo "clone and log kept: $clone, $clone.log"
  fi
  exit "$status"
fi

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
