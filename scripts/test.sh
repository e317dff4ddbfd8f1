#!/usr/bin/env bash
# Builds everything and runs every suite through CTest: C++, JavaScript,
# browser, the Windows executable under Wine, and the C++ format check.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
scripts/build.sh -DVK_BUILD_TESTS=ON
cd build
ctest --output-on-failure -j"$(nproc)"
