#!/usr/bin/env bash
# Starts the application from an empty folder with the loader's search reported: every file it tries for a
# shared library has an absolute path, so no library is ever taken from the folder it is started from.
set -euo pipefail
APP="$1"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/ostreltolv-search.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
TRIED="$(env QT_QPA_PLATFORM=offscreen LD_DEBUG=libs "$APP" --version 2>&1 >/dev/null |
  sed -n 's/.*trying file=\(.*\)$/\1/p')"
if [[ -z "$TRIED" ]]; then
  echo "the loader reported no search" >&2
  exit 1
fi
if RELATIVE="$(grep -v '^/' <<<"$TRIED")"; then
  echo "libraries looked for relative to the working folder:" >&2
  head -n 5 <<<"$RELATIVE" >&2
  exit 1
fi
echo "ok: $(wc -l <<<"$TRIED") tries, all absolute"
