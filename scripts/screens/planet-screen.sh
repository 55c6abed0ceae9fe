#!/usr/bin/env bash
# The planet screen's pictures: at rest, with a weapon tab open, with a customisation window open
# and with the planet list open, at each screen size given (default: a 16:9 desktop and a phone's
# portrait), written as <out>/planet-screen-<state>-<W>x<H>.png.
# Usage: scripts/screens/planet-screen.sh [program] [out-folder] [WxH...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="${1:-build/release/app/shatterworld}"
out="${2:-docs/screenshots}"
shift $(($# < 2 ? $# : 2))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1280x720 1080x2340)
mkdir -p "$out"
# Fresh preferences: no language, sound or graphics choice of an earlier run shows.
SHATTERWORLD_DATA_DIR=$(mktemp -d)
export SHATTERWORLD_DATA_DIR
trap 'rm -rf "$SHATTERWORLD_DATA_DIR"' EXIT
for size in "${sizes[@]}"; do
  for state in rest weapons customise list; do
    "$program" --headless --scene Planet --script "$here/planet-$state.txt" --frames 130 \
      --size "$size" --screenshot "$out/planet-screen-$state-$size.png"
  done
done
