#!/usr/bin/env bash
# Builds the application (installing what is missing) and starts it.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/setup.sh" "$ROOT/build"
exec "$ROOT/build/App/OstrelTolv/OstrelTolv" "$@"
