#!/usr/bin/env bash
# Sets the machine up, builds, and runs every test under a virtual display.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${CV_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"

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

jobs="${CV_TEST_JOBS:-$(nproc)}"
cd "$build"
# All GUI tests share one virtual display. -noreset keeps the server up when
# its last client disconnects: a reset under a running test aborts it.
xvfb-run -a -s "-noreset -screen 0 1920x1080x24" \
  ctest --output-on-failure --no-tests=error -j "$jobs" "$@"
