#!/usr/bin/env bash
# Builds the relocatable release tree ostreltolv-<version>/ and its archive from a configured build:
#   bin/ostreltolv (RPATH $ORIGIN/../lib), bin/qt.conf, lib/ (the Qt libraries it links), plugins/ (the Qt
#   plugins it needs: platforms, image formats, icon engines, TLS), share/ (resources), release.json.
# A self-updating build therefore never depends on the distribution's Qt.
# Usage: scripts/package-release.sh [build dir] [output dir]   (defaults: build, build/release)
# OSTREL_PACKAGE_TREE_ONLY=1 leaves out the archive (the tree alone, for the packaging test).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="$(cd "${1:-$ROOT/build}" && pwd)"
OUT_DIR="${2:-$BUILD_DIR/release}"

VERSION="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")"
if [[ ! "$VERSION" =~ ^(0|[1-9][0-9]{0,8})(\.(0|[1-9][0-9]{0,8})){0,3}$ ]]; then
  echo "package-release: no usable project version in $BUILD_DIR" >&2
  exit 1
fi
case "$(uname -m)" in
  x86_64) ARCH=linux-x86_64 ;;
  aarch64) ARCH=linux-aarch64 ;;
  *) echo "package-release: unsupported machine $(uname -m)" >&2; exit 1 ;;
esac

cmake --build "$BUILD_DIR" --target OstrelTolv gamedata_art gamedata_symbols
STAGE="$(mktemp -d "${TMPDIR:-/tmp}/ostreltolv-package.XXXXXX")"
trap 'rm -rf "$STAGE"' EXIT
TREE="$STAGE/ostreltolv-$VERSION"
cmake --install "$BUILD_DIR" --prefix "$TREE" >/dev/null
mv "$TREE/bin/OstrelTolv" "$TREE/bin/ostreltolv"
rm -rf "$TREE/include" "$TREE/lib/cmake"
mkdir -p "$TREE/lib" "$TREE/plugins"

# The Qt plugins the application needs, then every Qt library the binary and those plugins link.
PLUGINS="$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/"$(uname -m)"-linux-gnu/qt6/plugins)"
for plugin in platforms/libqoffscreen.so platforms/libqxcb.so platforms/libqwayland-generic.so \
              xcbglintegrations/libqxcb-glx-integration.so imageformats/libqsvg.so imageformats/libqgif.so \
              imageformats/libqjpeg.so iconengines/libqsvgicon.so tls/libqopensslbackend.so \
              platforminputcontexts/libcomposeplatforminputcontextplugin.so; do
  if [[ -f "$PLUGINS/$plugin" ]]; then
    mkdir -p "$TREE/plugins/$(dirname "$plugin")"
    cp -L "$PLUGINS/$plugin" "$TREE/plugins/$plugin"
  fi
done
mapfile -t QT_LIBS < <(find "$TREE/bin/ostreltolv" "$TREE/plugins" -type f -print0 | xargs -0 ldd 2>/dev/null |
  awk '$1 ~ /^libQt6/ && $3 ~ /^\// { print $3 }' | sort -u)
for lib in "${QT_LIBS[@]}"; do
  cp -L "$lib" "$TREE/lib/$(basename "$lib")"
done
chmod 0644 "$TREE"/lib/* && find "$TREE/plugins" -type f -exec chmod 0644 {} +

cat > "$TREE/bin/qt.conf" <<'CONF'
[Paths]
Prefix = ..
Libraries = lib
Plugins = plugins
CONF
printf '{"identifier":"dev.morvane.ostreltolv","version":"%s"}\n' "$VERSION" > "$TREE/release.json"
# No special bits, owner-writable files only.
find "$TREE" -type d -exec chmod 0755 {} + && chmod 0755 "$TREE/bin/ostreltolv"

mkdir -p "$OUT_DIR"
rm -rf "${OUT_DIR:?}/ostreltolv-$VERSION"
cp -a "$TREE" "$OUT_DIR/"
if [[ "${OSTREL_PACKAGE_TREE_ONLY:-0}" == 1 ]]; then
  echo "$OUT_DIR/ostreltolv-$VERSION"
  exit 0
fi
ARCHIVE="$OUT_DIR/OstrelTolv-$VERSION-$ARCH.tar.xz"
tar --owner=0 --group=0 --numeric-owner --sort=name -C "$STAGE" -cJf "$ARCHIVE" "ostreltolv-$VERSION"
sha256sum "$ARCHIVE" | cut -d' ' -f1 > "$ARCHIVE.sha256"
echo "$ARCHIVE"
