#!/usr/bin/env bash
# Times a full regeneration of the stand-in data script (fit, cut, writer),
# into a temporary directory: the committed asset is not touched. Needs the
# Swiss Ephemeris library (libswe-dev, swe-basic-data).
# Run: bash bench/kernel_regen.sh
set -euo pipefail
cd "$(dirname "$0")/.."
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

. tools/kernel/build-tools.sh
build_kernel_tools kernel_fit kernel_cut kernel_datajs

since() { awk -v a="$1" -v b="$EPOCHREALTIME" 'BEGIN { printf "%7.2f s", b - a }'; }
step() {
  local name="$1" t0="$EPOCHREALTIME"; shift
  "$@" >/dev/null
  printf '%-8s %s\n' "$name" "$(since "$t0")"
}
t_start="$EPOCHREALTIME"
step fit "$tools/kernel_fit" "$tmp/fit.bsp" --date 2026-12-15
step cut "$tools/kernel_cut" "$tmp/fit.bsp" "$tmp/cut.bsp" --stand-in
step writer "$tools/kernel_datajs" "$tmp/cut.bsp" "$tmp/de440s-data.js"
printf '%-8s %s\n' total "$(since "$t_start")"
if cmp -s "$tmp/de440s-data.js" web/data/de440s-data.js; then
  echo "output identical to the committed web/data/de440s-data.js"
else
  echo "output differs from the committed web/data/de440s-data.js"
fi
