#!/usr/bin/env bash
# Installs what is needed, builds the program and runs it.
#   scripts/run.sh                      starts the local demo service and uses it
#   scripts/run.sh https://host/api     uses the given service address instead
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
source scripts/ccache_env.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target kivo_app kivo_fake_service

bin=build/default/bin
config="$bin/data/kivo_assets/assets/config.json"
service_pid=""
cleanup() { [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null || true; }
trap cleanup EXIT

address="${1:-}"
if [ -z "$address" ]; then
  fifo="$(mktemp -u)"
  mkfifo "$fifo"
  "$bin/kivo_fake_service" --port 0 --print-address --print-queues >"$fifo" &
  service_pid=$!
  { read -r address; read -r cups_socket; } <"$fifo"
  rm -f "$fifo"
  echo "demo service: $address"
  # Receipts and tickets print on the demo service's private queues, never the machine's printers.
  if [ -n "$cups_socket" ]; then
    export CUPS_SERVER="$cups_socket"
    echo "demo print queues: $cups_socket"
  fi
fi

# This run's own configuration, inside the built bundle: the repository's assets stay untouched.
python3 - "$config" "$address" <<'PY'
import json, sys
path, address = sys.argv[1], sys.argv[2]
try:
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
except (OSError, ValueError):
    data = {}
data["apiBaseUrl"] = address
# The demo service takes InstaPay orders and shows their transfer details.
payments = data.get("payments") if isinstance(data.get("payments"), dict) else {}
payments["insta"] = True
data["payments"] = payments
# Where the demo store pays its wallet top-ups by transfer.
data["sellerTopup"] = {"instapayAddress": "kivo.demo@instapay", "walletNumber": "01000000000"}
# Where the demo delivery worker pays wallet top-ups by transfer.
data["deliveryTopup"] = {"instapayAddress": "kivo.delivery@instapay", "walletNumber": "01011112222"}
# The store QR poster's photos come from the demo service's own pictures, so it draws offline.
pictures = address.rstrip("/")
if pictures.endswith("/api"):
    pictures = pictures[:-4]
pictures += "/storage/demo/products/"
def qr_set(*names):
    return [pictures + name + ".svg" for name in names]
data["storeQrPhotos"] = {
    "food": qr_set("1101", "1102", "1104", "1105"),
    "perfume": qr_set("3003", "3002", "3001", "1006"),
    "pharmacy": qr_set("3001", "3002", "3003", "1003"),
    "grocery": qr_set("1002", "1003", "1004", "1005"),
    "general": qr_set("2001", "2002", "2003", "1103"),
}
with open(path, "w", encoding="utf-8") as f:
    json.dump(data, f, ensure_ascii=False, indent=2)
PY

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "no display found: running under Xvfb"
  xvfb-run -a -s "-screen 0 1920x1080x24" "$bin/kivo_app"
else
  "$bin/kivo_app"
fi
