#!/usr/bin/env bash
# Builds the Windows test program with MinGW-w64 from the Qt-free Windows sources (those of the
# README's table of platform facilities not marked "(needs Qt)"), the Qt-free code they stand on and
# the cases in this folder, then runs it under Wine in a fresh prefix of its own, on an Xvfb display.
# Prints the cases, the program's closing "N passed, N failed" and what each step took; fails when a
# case fails or the program does not run.
set -euo pipefail
cd "$(dirname "$0")/../.."

wine="$(command -v wine64 || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver || echo /usr/lib/wine/wineserver)"
work="$(mktemp -d "${TMPDIR:-/tmp}/kivo-wine.XXXXXX")"
xvfb_pid=""
cleanup() {
  if [ -d "$work/prefix" ]; then WINEPREFIX="$work/prefix" "$wineserver" -k 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The Windows sources, and the shared Qt-free code they need: the argument quoting, the window's
# geometry, and the taskbar badge's channel with the engine's codec.
sources=()
while IFS= read -r -d '' source; do
  grep -qF "\`$source\` (needs Qt)" README.md || sources+=("$source")
done < <(find host src engine -path '*/windows/*' -name '*.cpp' -print0 | sort -z)
sources+=(src/core/app_update/windows_command_line.cpp host/window_geometry.cpp host/taskbar_badge.cpp
  engine/src/client/method_channel.cpp engine/src/client/standard_codec.cpp engine/src/client/encodable_value.cpp
  tests/windows/*.cpp)

build_start=$(date +%s)
# Each source once, in parallel (through the compiler cache when there is one).
export KIVO_CCACHE="$(command -v ccache || true)"
compile='exec $KIVO_CCACHE x86_64-w64-mingw32-g++ -std=c++20 -Wall -Wextra -Werror -I . -I src -I engine/include -c "$1" -o "$2/$(echo "$1" | tr / _).o"'
if ! printf '%s\0' "${sources[@]}" | xargs -0 -P "$(nproc)" -I{} sh -c "$compile" _ {} "$work"; then
  echo "MinGW compile of the Windows test program failed"
  exit 1
fi
x86_64-w64-mingw32-g++ -static -o "$work/kivo_windows_tests.exe" "$work"/*.o \
  -lcrypt32 -lwintrust -lwinspool -lshcore -ldwmapi -lole32 -luuid -lshell32 -lgdi32 -luser32 -ladvapi32
echo "== Windows test program built with MinGW-w64 from ${#sources[@]} sources: $(($(date +%s) - build_start)) s"

# A display for the windows, the notification area and the drawing: Xvfb on a free display number,
# large enough for the window at 144 DPI (a window is never made larger than its desktop).
# Xvfb writes the number it took to a pipe of ours.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 2560x1600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 10 display <&"$display_fd" || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$display"

# A fresh prefix; no Mono or Gecko is looked for (nothing here needs .NET or a browser engine).
# Wine names files on the Linux side in the locale's character set: without a UTF-8 one (a bare
# root has no locale at all) it cannot make a file whose name is not ASCII, which Windows can.
export LC_ALL=C.UTF-8
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
prefix_start=$(date +%s)
if ! "$wine" wineboot --init >"$work/wineboot.log" 2>&1; then
  cat "$work/wineboot.log"
  echo "Wine could not make a prefix"
  exit 1
fi
# One virtual desktop holds every window, with the shell's taskbar and notification area as on
# Windows; outside it, on the bare Xvfb screen with no window manager, each icon taken out of the
# notification area cost 2 s.
"$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
"$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 2560x1600 /f >/dev/null 2>&1
# The desktop is chosen when its process starts: the prefix's start-up processes end now (left
# alone, they linger for seconds); the server writes the registry out as it stops.
"$wineserver" -k
"$wineserver" -w
echo "== fresh Wine prefix: $(($(date +%s) - prefix_start)) s"

run_start=$(date +%s)
status=0
timeout 300 "$wine" "$work/kivo_windows_tests.exe" 2>"$work/wine.log" || status=$?
echo "== Windows test program under Wine: $(($(date +%s) - run_start)) s"
if [ "$status" -ne 0 ]; then
  echo "Wine's messages:"
  tail -n 20 "$work/wine.log"
  echo "the Windows test program failed (exit code $status)"
fi
exit "$status"
