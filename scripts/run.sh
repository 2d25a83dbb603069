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
# The demo's settings (InstaPay, the top-up handles, the QR poster's photos) are the ones the tests
# and screenshot programs use, printed by the demo service.
demo_settings="$("$bin/kivo_fake_service" --client-config "$address")"
python3 - "$config" "$demo_settings" <<'PY'
import json, sys
path, demo = sys.argv[1], json.loads(sys.argv[2])
try:
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
except (OSError, ValueError):
    data = {}
for key, value in demo.items():
    # The payment switches keep the bundled ones the demo does not name.
    if key == "payments" and isinstance(value, dict) and isinstance(data.get(key), dict):
        data[key].update(value)
    else:
        data[key] = value
with open(path, "w", encoding="utf-8") as f:
    json.dump(data, f, ensure_ascii=False, indent=2)
PY

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "no display found: running under Xvfb"
  xvfb-run -a -s "-screen 0 1920x1080x24" "$bin/kivo_app"
else
  "$bin/kivo_app"
fi
