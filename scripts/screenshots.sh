#!/usr/bin/env bash
# Renders the application's views to build/screenshots/*.png with the offscreen platform, for review without
# a display. Usage: scripts/screenshots.sh [scene names...] (all scenes when none are given).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${OSTREL_BUILD_DIR:-$ROOT/build}"
if [[ ! -f "$BUILD_DIR/build.ninja" ]]; then
  OSTREL_BUILD_TARGET=OstrelScreenshots "$ROOT/scripts/setup.sh" "$BUILD_DIR"
fi
# The pictures need the sprites and symbol icons of the build tree as well as the renderer.
cmake --build "$BUILD_DIR" --target OstrelScreenshots gamedata_art gamedata_symbols
OUT="$BUILD_DIR/screenshots"
mkdir -p "$OUT"
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/Tools/screenshots/OstrelScreenshots" "$OUT" "$@"
