#!/usr/bin/env bash
# Builds the benchmarks in Release into build-bench/ (or $CV_BENCH_BUILD_DIR)
# and runs them: per path our median time, the baseline's, and the median,
# min and max of their ratio; then the rows of every benchmark run as one table.
#   scripts/bench.sh [benchmark-name-part [benchmark options...]]
# e.g. scripts/bench.sh busyroom --settle 10 --idle 20 --load 30 (a quick run).
# CV_BENCH_CORES pins the benchmark programs (not the build) to those cores,
# e.g. CV_BENCH_CORES=12-14.
set -euo pipefail
name="${1:-}"
[ $# -gt 0 ] && shift
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${CV_BENCH_BUILD_DIR:-$root/build-bench}"
"$root/scripts/setup.sh"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target cv_benchmarks -- ${CV_BENCH_JOBS:+-j "$CV_BENCH_JOBS"}
export QT_QPA_PLATFORM=offscreen
rows="$(mktemp)"
trap 'rm -f "$rows"' EXIT
# A failing benchmark is reported and the others still run; the script
# fails at the end when one did.
failed=()
for program in "$build"/bench/cvbench_*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  case "$(basename "$program")" in
    cvbench_barewindow) continue ;; # the start-up benchmark's baseline program
    *"$name"*)
      status=0
      (cd "$build" && ${CV_BENCH_CORES:+taskset -c "$CV_BENCH_CORES"} "$program" "$@") | tee -a "$rows" || status=$?
      if [ "$status" -ne 0 ]; then
        echo "bench: $(basename "$program") failed (exit $status)" >&2
        failed+=("$(basename "$program")")
      fi
      ;;
  esac
done
echo
echo "== all rows (now, then the figures of bench/before.txt), load average $(cut -d' ' -f1-3 /proc/loadavg) =="
while IFS= read -r line; do
  echo "$line"
  row="${line%%|*}"
  before="$(grep -F -- "$row|" "$root/bench/before.txt" | head -n1 || true)"
  if [ -n "$before" ]; then
    echo "  before: ${before#*|}"
  fi
done < <(grep '^row |' "$rows" | sed 's/^row | //' || true)
if [ ${#failed[@]} -gt 0 ]; then
  echo "bench: failed: ${failed[*]}" >&2
  exit 1
fi
