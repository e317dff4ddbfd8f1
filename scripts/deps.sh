#!/usr/bin/env bash
# Installs what building the product needs; "tools" adds what the kernel tools
# need, "test" what the test suites need (the tools' tests among them) and
# "windows" what the cross-build of main.exe needs. Safe to run again: it only
# touches apt or npm when something is missing or out of date.
set -euo pipefail
cd "$(dirname "$0")/.."

build_pkgs=(cmake g++ make libboost1.81-dev esbuild)
tools_pkgs=(libssl-dev)
windows_pkgs=(g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64)
test_pkgs=(googletest libgtest-dev clang-format nodejs chromium python3 python3-jplephem python3-icalendar fonts-dejavu-core wine wine64 iproute2)

want=("${build_pkgs[@]}")
case "${1:-}" in
  test) want+=("${test_pkgs[@]}" "${tools_pkgs[@]}" "${windows_pkgs[@]}") ;;
  tools) want+=("${tools_pkgs[@]}") ;;
  windows) want+=("${windows_pkgs[@]}") ;;
esac

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi

if [ "${1:-}" = "test" ]; then
  # node_modules/.package-lock.json is npm's own record of the last install.
  if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund --loglevel=error
  fi
fi
