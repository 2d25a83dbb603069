#!/usr/bin/env bash
# Installs every Debian 12 package that building, testing and running the client needs.
# Non-interactive and idempotent: safe to run on every build.
set -euo pipefail

PACKAGES=(
  build-essential g++ cmake ninja-build ccache mold pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6svg6-dev qt6-svg-dev qt6-httpserver-dev
  qt6-multimedia-dev qt6-positioning-dev qt6-tools-dev-tools qt6-translations-l10n libgl-dev
  qcoro-qt6-dev nlohmann-json3-dev qtkeychain-qt6-dev libssl-dev
  libquazip1-qt6-dev libxlsxwriter-dev libqrencode-dev libcups2-dev libqpdf-dev qt6-pdf-dev
  libmicrohttpd-dev
  cups poppler-utils
  libgtest-dev libgmock-dev libbenchmark-dev valgrind
  g++-mingw-w64-x86-64 wine64
  clang-14 libclang-rt-14-dev llvm-14
  xvfb xauth x11-utils fonts-inter fonts-dejavu-core fonts-noto-color-emoji python3
  libqt6svg6 qt6-qpa-plugins dbus-daemon
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
