#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, then configures and builds.
# Usage: scripts/setup.sh <build-dir> [extra cmake args...]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${1:-$ROOT/build}"
shift || true

PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev libsqlite3-dev sqlite3
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libutf8proc-dev
  libsodium-dev libarchive-dev openssl fonts-inter fonts-dejavu-core xvfb xauth)
# Node.js may come from another channel that bundles npm; only ask apt when the commands are absent.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  PACKAGES+=(nodejs npm)
fi
# clang and its sanitizer runtimes build the fuzzers and the sanitized suite.
if [[ "${OSTREL_FUZZ:-0}" == "1" || "${OSTREL_SANITIZE:-0}" == "1" || "${CI:-}" == "true" ]]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi
if [[ "${CI:-}" == "true" ]]; then
  PACKAGES+=(lld)
fi

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Release at -O2: GCC 12's -O3 inlining raises false -Wrestrict/-Warray-bounds warnings inside libstdc++.
CMAKE_ARGS=(-G Ninja -DCMAKE_BUILD_TYPE="${OSTREL_BUILD_TYPE:-Release}" "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG")
# CI builds each afresh: they compile the files of a folder together (unity builds), precompile the widget
# code's common headers, compile the tests' own sources without optimisation, run each test suite as one
# process (see CMakeLists.txt and Tests/OstrelTests.cmake) and link with lld.
if [[ "${CI:-}" == "true" ]]; then
  CMAKE_ARGS+=(-DOSTREL_WERROR=ON -DCMAKE_UNITY_BUILD=ON -DOSTREL_PRECOMPILE_HEADERS=ON -DOSTREL_TESTS_UNOPTIMIZED=ON
    -DOSTREL_TESTS_BY_SUITE=ON
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_MODULE_LINKER_FLAGS=-fuse-ld=lld)
else
  CMAKE_ARGS+=(-DCMAKE_UNITY_BUILD=OFF -DOSTREL_PRECOMPILE_HEADERS=OFF -DOSTREL_TESTS_UNOPTIMIZED=OFF
    -DOSTREL_TESTS_BY_SUITE=OFF)
fi
# A compiler cache, when one is installed, speeds rebuilds; nothing depends on it (OSTREL_CCACHE=0 turns it off).
if [[ "${OSTREL_CCACHE:-1}" != "0" ]] && command -v ccache >/dev/null; then
  CMAKE_ARGS+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
else
  CMAKE_ARGS+=(-DCMAKE_C_COMPILER_LAUNCHER= -DCMAKE_CXX_COMPILER_LAUNCHER=)
fi
cmake -S "$ROOT" -B "$BUILD_DIR" "${CMAKE_ARGS[@]}" "$@" >/dev/null
# OSTREL_BUILD_TARGET builds one target instead of everything.
cmake --build "$BUILD_DIR" --parallel "$(nproc)" ${OSTREL_BUILD_TARGET:+--target "$OSTREL_BUILD_TARGET"}
