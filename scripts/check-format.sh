#!/usr/bin/env bash
# Checks that the C++ sources are formatted as .clang-format says.
# check-format.sh [files...]: the given files, else every tracked C++ file.
# Exit 1 and the names of the files clang-format would change.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
tool="$(command -v clang-format-14 || command -v clang-format || true)"
if [ -z "$tool" ]; then
  echo "check-format: clang-format is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi
if [ "$#" -gt 0 ]; then
  printf '%s\n' "$@" > "${TMPDIR:-/tmp}/check-format.$$"
else
  git ls-files -- '*.cpp' '*.h' '*.hpp' '*.cc' > "${TMPDIR:-/tmp}/check-format.$$"
fi
list="${TMPDIR:-/tmp}/check-format.$$"
trap 'rm -f "$list"' EXIT
bad="$(xargs -a "$list" -d '\n' -P "$(nproc)" -n 40 "$tool" --style=file --dry-run 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)"
if [ -n "$bad" ]; then
  echo "check-format: not formatted as .clang-format says (run: $tool -i --style=file <file>):"
  echo "$bad"
  exit 1
fi
echo "check-format: $(wc -l < "$list") files formatted"
