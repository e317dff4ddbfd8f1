#!/usr/bin/env bash
# Builds the launcher and starts it: it serves the page on 127.0.0.1:8753 (or
# hands over to a running instance) and opens the default browser.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh -DVK_BUILD_TESTS=OFF
exec build/launcher/main
