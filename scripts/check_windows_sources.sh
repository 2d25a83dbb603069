#!/usr/bin/env bash
# Compiles every Qt-free Windows-only source (the windows/ folders) with MinGW-w64, warnings as
# errors. The README's table of platform facilities must name every source of the windows/ and
# linux/ folders. The Windows sources it marks "(needs Qt)" cannot be compiled for Windows here,
# where there is no Qt for Windows; they hold Qt code only (their Win32 calls go through Qt-free
# sources), so this system's compiler and Qt check them instead.
set -euo pipefail
cd "$(dirname "$0")/.."

compiler=x86_64-w64-mingw32-g++
table=README.md
out="${TMPDIR:-/tmp}/kivo-mingw-check"
mkdir -p "$out"
status=0
count=0
needing_qt=0
qt_flags=(-fPIC -I /usr/include/qcoro6 -I /usr/include/qcoro6/qcoro $(pkg-config --cflags Qt6Core Qt6Gui Qt6Widgets Qt6Network))

in_table() { grep -qF "\`$1\`" "$table"; }
needs_qt() { grep -qF "\`$1\` (needs Qt)" "$table"; }

while IFS= read -r -d '' source; do
  if ! in_table "$source"; then
    echo "Not in the README's table of platform facilities: $source"
    status=1
    continue
  fi
  if needs_qt "$source"; then
    needing_qt=$((needing_qt + 1))
    if ! "${CXX:-g++}" -std=c++20 -Wall -Wextra -Werror -fsyntax-only -I . -I src -I engine/include \
        "${qt_flags[@]}" "$source"; then
      echo "Compile against this system's Qt failed: $source"
      status=1
    fi
    continue
  fi
  count=$((count + 1))
  if ! "$compiler" -std=c++20 -Wall -Wextra -Werror -I . -I src -I engine/include -c "$source" \
      -o "$out/$(echo "$source" | tr '/' '_').o"; then
    echo "MinGW compile failed: $source"
    status=1
  fi
done < <(find host src engine -path '*/windows/*' -name '*.cpp' -print0 | sort -z)

while IFS= read -r -d '' source; do
  if ! in_table "$source"; then
    echo "Not in the README's table of platform facilities: $source"
    status=1
  fi
done < <(find host src engine -path '*/linux/*' -name '*.cpp' -print0 | sort -z)

echo "MinGW-w64 compiled $count Qt-free Windows-only sources; $needing_qt that need Qt were checked against this system's Qt"
exit $status
