#!/usr/bin/env bash
# Builds the fuzz harnesses with clang, libFuzzer, ASan and UBSan into
# build-fuzz/ (or $CV_FUZZ_BUILD_DIR) and fuzzes one target, or every target
# in turn, for the given seconds (default 60) on a corpus under the build
# folder (<build>/fuzz/corpus/<target>) seeded from tests/fuzz/seeds/ and
# tests/fuzz/regressions/.
#   scripts/fuzz.sh [target|all] [seconds]
# Prints executions and coverage at the end; exits non-zero on a crash,
# keeping the crashing input in <build>/fuzz/crashes/<target>/.
# CV_FUZZ_NO_REGRESSIONS=1 seeds from seeds/ only (the regression inputs stop
# a run at once while the fault they show is still there).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${CV_FUZZ_BUILD_DIR:-$root/build-fuzz}"
target="${1:-all}"
seconds="${2:-60}"
fuzz_src="$root/tests/fuzz"

# Largest input per harness: pictures and archives need room, frames less.
max_len_of() {
  case "$1" in
    images|flash|unzip|picturedownload) echo 65536 ;;
    datatable) echo 131072 ;;
    *) echo 16384 ;;
  esac
}

"$root/scripts/setup.sh"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -C "$root/cmake/CvFuzzCache.cmake" >/dev/null
fi
if [ "$target" = all ]; then build_target=cv_fuzzers; else build_target="fuzz_$target"; fi
cmake --build "$build" --target "$build_target" -- -j "${CV_FUZZ_JOBS:-4}"

if [ "$target" = all ]; then
  targets=()
  for dir in "$fuzz_src"/seeds/*/; do targets+=("$(basename "$dir")"); done
else
  targets=("$target")
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen
# The web engine refuses its sandbox as root: an input that starts it must
# not end the run there.
export QTWEBENGINE_DISABLE_SANDBOX=1
status=0
for t in "${targets[@]}"; do
  program="$build/fuzz/bin/fuzz_$t"
  if [ ! -x "$program" ]; then
    echo "fuzz: no harness $t" >&2
    exit 2
  fi
  corpus="$build/fuzz/corpus/$t"
  crashes="$build/fuzz/crashes/$t"
  work="$build/fuzz/work/$t"
  mkdir -p "$corpus" "$crashes" "$work"
  # libFuzzer reads every folder given and writes new inputs to the first.
  seed_dirs=("$fuzz_src/seeds/$t")
  if [ -z "${CV_FUZZ_NO_REGRESSIONS:-}" ] && [ -d "$fuzz_src/regressions/$t" ]; then
    seed_dirs+=("$fuzz_src/regressions/$t")
  fi
  echo "=== fuzz $t for ${seconds}s (corpus $corpus)"
  set +e
  (cd "$work" && "$program" "$corpus" "${seed_dirs[@]}" \
    -max_total_time="$seconds" -max_len="$(max_len_of "$t")" -timeout=10 -rss_limit_mb=2048 \
    -malloc_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$crashes/")
  rc=$?
  set -e
  if [ "$rc" -ne 0 ]; then
    echo "fuzz: $t stopped with $rc; inputs kept in $crashes" >&2
    status=1
  fi
done
exit "$status"
