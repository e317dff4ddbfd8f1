#!/usr/bin/env bash
# Regenerates the ephemeris data script web/data/de440s-data.js.
#
#   tools/kernel/regenerate.sh [--date YYYY-MM-DD]
#       The stand-in: fit to the Swiss Ephemeris (needs libswe-dev and
#       swe-basic-data), cut to 2026-2076, write the data script. The date goes
#       into the kernel's comment; the committed asset's date reproduces it
#       byte for byte.
#   tools/kernel/regenerate.sh --published path/to/de440s.bsp
#       The real asset: cut JPL's de440s.bsp and write the data script, after
#       checking that the cut kernel is the expected one.
set -euo pipefail
cd "$(dirname "$0")/../.."

published=""
date_arg=()
while [ $# -gt 0 ]; do
  case "$1" in
    --published) published="$2"; shift 2 ;;
    --date) date_arg=(--date "$2"); shift 2 ;;
    *) echo "usage: $0 [--date YYYY-MM-DD] | --published de440s.bsp" >&2; exit 2 ;;
  esac
done

out="web/data/de440s-data.js"
published_sha="2fd8ca43c76bfd4482620d44390878a0a717bee838d8c25a46b34924472ccf6b"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

. tools/kernel/build-tools.sh
targets=(kernel_cut kernel_datajs)
[ -z "$published" ] && targets+=(kernel_fit)
build_kernel_tools "${targets[@]}"

if [ -n "$published" ]; then
  "$tools/kernel_cut" "$published" "$tmp/cut.bsp"
  sha="$(sha256sum "$tmp/cut.bsp" | cut -d' ' -f1)"
  if [ "$sha" != "$published_sha" ]; then
    echo "the cut kernel's SHA-256 is $sha, not $published_sha: is $published the published de440s.bsp?" >&2
    exit 1
  fi
else
  "$tools/kernel_fit" "$tmp/fit.bsp" "${date_arg[@]}"
  "$tools/kernel_cut" "$tmp/fit.bsp" "$tmp/cut.bsp" --stand-in
fi
"$tools/kernel_datajs" "$tmp/cut.bsp" "$out"
echo "wrote $out ($(wc -c <"$out") bytes): $(head -n 1 "$out")"

if [ -z "$published" ] && /usr/bin/python3 -c 'import jplephem' 2>/dev/null; then
  /usr/bin/python3 tests/oracle/spk_accuracy.py "$tools/kernel_fit" "$out"
fi
