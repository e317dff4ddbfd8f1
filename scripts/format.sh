#!/usr/bin/env bash
# Formats the C++ sources with clang-format and the repository's .clang-format:
#   scripts/format.sh           rewrites the files in place
#   scripts/format.sh --check   changes nothing, lists every difference and
#                               fails if there is one (the lint.clang_format test)
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format="${CLANG_FORMAT:-clang-format}"
mapfile -t files < <(find launcher tools tests/cpp tests/windows bench \
  -type f \( -name '*.cpp' -o -name '*.hpp' \) | LC_ALL=C sort)
if [ "${1:-}" = "--check" ]; then
  exec "$clang_format" --dry-run --Werror "${files[@]}"
fi
"$clang_format" -i "${files[@]}"
