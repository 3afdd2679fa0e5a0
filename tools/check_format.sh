#!/usr/bin/env bash
# Fails, naming the files, when a C++ file of the tree is not in the house format (.clang-format).
# Test fixtures are left as they are: their lines are what the tests read.
#   tools/check_format.sh          check
#   tools/check_format.sh --fix    rewrite the files that are not
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "format: clang-format is not installed (scripts/setup installs it)" >&2; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.inl' | grep -v '/fixtures/')
else
  mapfile -t files < <(find src tests bench fuzz tools \( -name '*.cpp' -o -name '*.h' -o -name '*.inl' \) -not -path '*/fixtures/*')
fi
if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 40 -P "$(nproc)" clang-format -i
  exit 0
fi
bad=$(printf '%s\0' "${files[@]}" | xargs -0 -n 40 -P "$(nproc)" clang-format --dry-run 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  echo "format: these files are not in the house format (tools/check_format.sh --fix):"
  echo "$bad"
  exit 1
fi
echo "format: ${#files[@]} files in the house format"
