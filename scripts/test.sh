#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test through CTest.
# OSTREL_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/.
# OSTREL_FUZZ=1 then also runs every fuzzer for 15 seconds (scripts/fuzz.sh).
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
if [[ "${OSTREL_FUZZ:-0}" == "1" ]]; then
  FUZZ_SECONDS=15 "$ROOT/scripts/fuzz.sh"
fi
