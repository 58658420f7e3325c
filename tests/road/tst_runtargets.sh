#!/usr/bin/env bash
# scripts/run.sh builds what it runs and nothing else: its targets, as the
# build folder's ninja resolves them, build the client and the server and no
# test or benchmark program.
#   tst_runtargets.sh <source root> <build dir>
set -euo pipefail
root="$1"
build="$2"
line="$(grep -m1 '^run_targets=' "$root/scripts/run.sh" || true)"
if [ -z "$line" ]; then
  echo "FAIL: scripts/run.sh names no run_targets: it builds every target"
  exit 1
fi
eval "$line"
# shellcheck disable=SC2154,SC2086
commands="$(ninja -C "$build" -t commands $run_targets)"
for program in CvAudience cvdevserver; do
  if ! grep -q -- "-o [^ ]*/$program\b\|-o $program\b\|/$program " <<<"$commands"; then
    echo "FAIL: the run targets do not build $program"
    exit 1
  fi
done
extra="$(grep -E -o -- '-o [^ ]*(tests|bench)/[^ ]*' <<<"$commands" | head -5 || true)"
if [ -n "$extra" ]; then
  echo "FAIL: the run targets build test or benchmark programs:"
  echo "$extra"
  exit 1
fi
echo "scripts/run.sh builds $(wc -l <<<"$commands") steps of $(ninja -C "$build" -t commands | wc -l)"
