#!/usr/bin/env bash
# Times a full regeneration of the stand-in data script (fit, cut, writer),
# into a temporary directory: the committed asset is not touched. Needs the
# Swiss Ephemeris library (libswe-dev, swe-basic-data).
# Run: bash bench/kernel_regen.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build="${VK_KERNEL_BUILD:-build-regen}"
tests_off=()
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# A new build directory leaves the tests out (they need test packages); an
# existing one keeps its own setting.
[ -f "$build/CMakeCache.txt" ] || tests_off=(-DVK_BUILD_TESTS=OFF)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release "${tests_off[@]}" -DVK_KERNEL_FIT=ON >/dev/null
cmake --build "$build" -j2 --target kernel_fit kernel_cut kernel_datajs >/dev/null
tools="$build/tools/kernel"

since() { awk -v a="$1" -v b="$EPOCHREALTIME" 'BEGIN { printf "%7.2f s", b - a }'; }
step() {
  local name="$1" t0="$EPOCHREALTIME"; shift
  "$@" >/dev/null
  printf '%-8s %s\n' "$name" "$(since "$t0")"
}
t_start="$EPOCHREALTIME"
step fit "$tools/kernel_fit" "$tmp/fit.bsp" --date 2026-12-15
step cut "$tools/kernel_cut" "$tmp/fit.bsp" "$tmp/cut.bsp" --name "SWISS EPHEMERIS DE431 FIT, DE440S LAYOUT 2026-2076"
step writer "$tools/kernel_datajs" "$tmp/cut.bsp" "$tmp/de440s-data.js"
printf '%-8s %s\n' total "$(since "$t_start")"
if cmp -s "$tmp/de440s-data.js" web/data/de440s-data.js; then
  echo "output identical to the committed web/data/de440s-data.js"
else
  echo "output differs from the committed web/data/de440s-data.js"
fi
