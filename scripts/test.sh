#!/usr/bin/env bash
# Sets the machine up, builds, and runs every test under a virtual display.
#   scripts/test.sh [--sanitize | --stress] [ctest arguments...]
# --sanitize builds into build-sanitize/ (or $CV_SANITIZE_BUILD_DIR) with
# ASan and UBSan (cmake/CvSanitizeCache.cmake) and runs the suite there.
# --stress runs the suite on two cores (taskset -c ${CV_STRESS_CORES:-0,1},
# ctest -j2) while stress-ng loads those two cores for the whole run; the
# load stops when the run ends, fails or is interrupted.
# The tests' temporary files go to a folder of their own on /dev/shm (or
# $CV_TEST_TMPDIR), removed when the run ends.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${CV_BUILD_DIR:-$root/build}"
sanitize=0
stress=0
if [ "${1:-}" = --sanitize ]; then
  sanitize=1
  shift
  build="${CV_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
elif [ "${1:-}" = --stress ]; then
  stress=1
  shift
fi
"$root/scripts/setup.sh"
if [ "$sanitize" -eq 1 ] && [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -C "$root/cmake/CvSanitizeCache.cmake"
fi
CV_BUILD_DIR="$build" "$root/scripts/build.sh"

sanitize_args=()
if [ "$sanitize" -eq 1 ]; then
  # The leaks reported are fontconfig's, dbus's and Qt's own.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:suppressions=$root/scripts/ubsan.supp}"
  # sysprobe_node: the addon under test is loaded by node, which has no ASan
  # runtime, so an instrumented addon cannot load there.
  sanitize_args=(-E '^sysprobe_node$')
fi

# The web engine refuses its sandbox as root; keep its runtime, data and cache
# files inside the build tree so nothing lands in the home folder.
export QTWEBENGINE_DISABLE_SANDBOX=1
export QT_QUICK_BACKEND=software
export XDG_RUNTIME_DIR="$build/xdg/runtime"
export XDG_DATA_HOME="$build/xdg/data"
export XDG_CACHE_HOME="$build/xdg/cache"
export XDG_CONFIG_HOME="$build/xdg/config"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME"
chmod 0700 "$XDG_RUNTIME_DIR"

# Every login writes its data tables and gift files through temporary files;
# on ext4 each new inode after many deletions costs a scan of the inode
# bitmap (a third of a room test's CPU time). The tests' temporary folders
# live in memory when the machine has a tmpfs, and go with the run.
cleanups=()
cleanup() { for c in "${cleanups[@]}"; do eval "$c"; done; }
trap cleanup EXIT
if [ -z "${CV_TEST_TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  CV_TEST_TMPDIR="$(mktemp -d /dev/shm/cv-tests.XXXXXX)"
  cleanups+=("rm -rf '$CV_TEST_TMPDIR'")
fi
if [ -n "${CV_TEST_TMPDIR:-}" ]; then
  export TMPDIR="$CV_TEST_TMPDIR"
fi

# Two more tests than cores: the suite waits on its servers and pages more than
# it computes, and two extra runners keep the cores busy meanwhile (each test
# gets about the share of a core that --stress gives it).
jobs="${CV_TEST_JOBS:-$(( $(nproc) + 2 ))}"
pin=()
if [ "$stress" -eq 1 ]; then
  jobs=2
  cores="${CV_STRESS_CORES:-0,1}"
  pin=(taskset -c "$cores")
  # The load runs on the suite's two cores.
  taskset -c "$cores" stress-ng --cpu 2 --quiet &
  load=$!
  cleanups+=("kill $load 2>/dev/null || true; wait $load 2>/dev/null || true")
  trap 'exit 130' INT TERM
fi
cd "$build"
# Each test program starts a virtual display of its own
# (scripts/own-display.sh). A failed test's output keeps its start and its
# end (the failure and the totals) however much the test logged in between.
"${pin[@]}" ctest --output-on-failure --test-output-size-failed 1048576 --test-output-truncation middle \
  --no-tests=error -j "$jobs" "${sanitize_args[@]}" "$@"
