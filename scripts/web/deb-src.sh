#!/usr/bin/env bash
# Adds source lines beside each Debian binary list that has none, so `apt-get source` finds the
# libraries the web build compiles. Runs as root (scripts/setup calls it through its as_root).
set -euo pipefail
list=/etc/apt/sources.list.d/thumparo-deb-src.sources
[ -e "$list" ] && exit 0
{
  # deb822 lists: each "Types: deb" stanza again as deb-src, the same URIs, suites and keys.
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -e "$file" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb-src/ { next }
         /(^|\n)Types:[ \t]*deb([ \t]|\n|$)/ && /debian/ {
           sub(/(^|\n)Types:[ \t]*deb/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$file"
  done
  # one-line lists
  if [ -e /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | grep debian | while read -r _ rest; do
      set -- $rest
      opts=""
      if [[ "$1" == \[* ]]; then opts="$1"; shift; fi
      uri=$1 suite=$2; shift 2
      printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n' \
        "$uri" "$suite" "$*"
    done
  fi
} > "$list.new"
mv "$list.new" "$list"
apt-get update
