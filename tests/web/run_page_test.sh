#!/usr/bin/env bash
# Runs page_test.js once its needs are there: the page, Chromium and the locked Node module
# (scripts/setup web installs them). Exit 77 (skipped) when one is missing, except under CI.
#   run_page_test.sh WEB_DIR NATIVE SCRIPT WORK
set -u
here="$(cd "$(dirname "$0")" && pwd)"
missing=""
[ -e "$1/index.html" ] || missing="the page ($1)"
command -v chromium >/dev/null 2>&1 || missing="chromium"
[ -e "$here/node_modules/chrome-remote-interface" ] || missing="chrome-remote-interface (npm ci in tests/web)"
if [ -n "$missing" ]; then
  echo "no $missing: scripts/setup web makes it"
  [ -n "${CI:-}" ] && exit 1
  exit 77
fi
exec node "$here/page_test.js" "$@"
