#!/usr/bin/env bash
# Cross-builds the Windows executable dist/main.exe with Debian's MinGW-w64: a
# windowed program (no console), the C++ runtime linked in, the three assets in
# its image. Installs its build packages first if missing; safe to run again.
# Extra arguments go to the CMake configure step.
set -euo pipefail
cd "$(dirname "$0")/.."

pkgs=(cmake make g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 libboost1.81-dev)
missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build build-win -j"$(nproc)" --target main
mkdir -p dist
# The runtime libraries bring their debug sections along; the user needs none.
x86_64-w64-mingw32-strip -o dist/main.exe build-win/launcher/main.exe
echo "built dist/main.exe ($(stat -c %s dist/main.exe) bytes)"
