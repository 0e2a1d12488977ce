#!/usr/bin/env bash
# Packages the release tree, moves it alone into an empty folder and runs it with an empty environment and
# the offscreen platform: it must answer --version from its own Qt.
set -euo pipefail
BUILD_DIR="$1"
VERSION="$2"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/ostreltolv-tree.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
TREE="$(OSTREL_PACKAGE_TREE_ONLY=1 "$ROOT/scripts/package-release.sh" "$BUILD_DIR" "$WORK/out" | tail -n 1)"
mkdir "$WORK/alone"
mv "$TREE" "$WORK/alone/"
rm -rf "$WORK/out"
ANSWER="$(env -i QT_QPA_PLATFORM=offscreen "$WORK/alone/ostreltolv-$VERSION/bin/ostreltolv" --version 2>/dev/null)"
if [[ "$ANSWER" != "Ostrel Tolv $VERSION" ]]; then
  echo "unexpected answer: '$ANSWER'" >&2
  exit 1
fi
# Every Qt library it loads comes from its own tree.
LOADED="$(env -i QT_QPA_PLATFORM=offscreen LD_DEBUG=libs "$WORK/alone/ostreltolv-$VERSION/bin/ostreltolv" --version 2>&1 |
  sed -n 's/.*calling init: \(.*libQt6[^ ]*\)$/\1/p' | sort -u)"
if [[ -z "$LOADED" ]] || grep -v "^$WORK/alone/" <<<"$LOADED"; then
  echo "Qt libraries from outside the tree:" >&2
  echo "$LOADED" >&2
  exit 1
fi
# The updater's module, which the application loads from ../lib when the updater first needs it, is in the
# tree, and every library it links is found.
MODULE="$WORK/alone/ostreltolv-$VERSION/lib/libostreltolv-updater.so"
if [[ ! -f "$MODULE" ]] || ! MISSING="$(ldd "$MODULE")" || grep "not found" <<<"$MISSING"; then
  echo "the updater's module is missing from the tree or cannot load" >&2
  exit 1
fi
echo "ok: $ANSWER"
