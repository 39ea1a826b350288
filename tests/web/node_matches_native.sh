#!/usr/bin/env bash
# The wasm game headless under Node against the native program: the bot's run lines of a few
# levels (both styles) and of the whole game from a first launch must be the same, byte for byte.
#   node_matches_native.sh NATIVE NODE_PROGRAM ASSETS WORK
# Exit 77 (skipped) when there is no web build, except under CI.
set -u
native=$1 program=$2 assets=$3 work=$4
if [ ! -e "$program" ]; then
  echo "no web build at $program (scripts/setup web makes it)"
  [ -n "${CI:-}" ] && exit 1
  exit 77
fi
rm -rf "$work" && mkdir -p "$work"
status=0
compare() {  # NAME ARGS...: one run of each, on fresh saved progress
  local name=$1
  shift
  "$native" "$@" --assets "$assets" --prefs "$work/$name.native.db" >"$work/$name.native.txt" 2>&1
  echo "exit $?" >>"$work/$name.native.txt"
  node --no-experimental-fetch "$program" "$@" --assets "$assets" --prefs "$work/$name.node.db" \
    >"$work/$name.node.txt" 2>&1
  echo "exit $?" >>"$work/$name.node.txt"
  if cmp -s "$work/$name.native.txt" "$work/$name.node.txt"; then
    echo "same: $name ($(grep -c '' "$work/$name.node.txt") lines)"
  else
    echo "DIFFERENT: $name; the first difference:"
    diff "$work/$name.native.txt" "$work/$name.node.txt" | head -6
    status=1
  fi
}
for level in 1 2 7 13 27 40 59; do
  compare "level$level" --headless --scene "$level" --autoplay
done
compare level5-careless --headless --scene 5 --autoplay careless
compare whole12 --headless --autoplay --levels 12
exit $status
