#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test through CTest.
# OSTREL_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="$ROOT/build"
EXTRA=()
if [[ "${OSTREL_SANITIZE:-0}" == "1" ]]; then
  BUILD_DIR="$ROOT/build-asan"
  EXTRA+=(-DOSTREL_SANITIZE=ON)
fi
"$ROOT/scripts/setup.sh" "$BUILD_DIR" "${EXTRA[@]}"
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
