#!/usr/bin/env bash
# Compiles every Windows-only source (the windows/ folders: Qt-free Win32 code) with MinGW-w64.
set -euo pipefail
cd "$(dirname "$0")/.."

compiler=x86_64-w64-mingw32-g++
out="${TMPDIR:-/tmp}/kivo-mingw-check"
mkdir -p "$out"
status=0
count=0
while IFS= read -r -d '' source; do
  count=$((count + 1))
  if ! "$compiler" -std=c++20 -Wall -Wextra -Werror -I . -I src -I engine/include -c "$source" \
      -o "$out/$(echo "$source" | tr '/' '_').o"; then
    echo "MinGW compile failed: $source"
    status=1
  fi
done < <(find host src engine -path '*/windows/*' -name '*.cpp' -print0 | sort -z)
echo "MinGW-w64 compiled $count Windows-only sources"
exit $status
