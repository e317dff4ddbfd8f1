#!/usr/bin/env bash
# Cross-builds the Windows executable dist/main.exe with Debian's MinGW-w64: a
# windowed program (no console), the C++ runtime linked in, the three assets in
# its image. Installs its build packages first if missing; safe to run again.
# Extra arguments go to the CMake configure step.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh windows

cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build build-win -j"$(nproc)" --target main
mkdir -p dist
cp build-win/launcher/main.exe dist/main.exe
echo "built dist/main.exe ($(stat -c %s dist/main.exe) bytes)"
