#!/usr/bin/env bash
# The program's exit status: scripts and CI rely on it alone to know that a run with a report or a
# script went wrong. Usage: exit-status.sh PROGRAM
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SHATTERWORLD_DATA_DIR="$work/data"
printf 'wait 2\nui PlanetButton\nwait 2\n' >"$work/good.txt"
printf 'wait 2\nui NoSuchButton\nwait 2\n' >"$work/bad.txt"
printf 'wait 2\nplanet Rock\nwait 2\n' >"$work/wrong-scene.txt"

failed=0
expect() {
  local want=$1
  shift
  "$program" --headless --seed 1 --scene MainMenu "$@" >"$work/out.log" 2>&1
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "exit status $got, expected $want: $*"
    cat "$work/out.log"
    failed=1
  fi
}

expect 0 --frames 3 --report "$work/report.json"
expect 0 --script "$work/good.txt"
expect 1 --script "$work/bad.txt"
expect 1 --script "$work/wrong-scene.txt" --report "$work/report.json"
grep -q '"script_failures": 1' "$work/report.json" || { echo "report: $(cat "$work/report.json")"; failed=1; }
expect 2 --script "$work/missing.txt"
expect 2 --script "$work"
# An unknown scene is a usage error, and the run still ends cleanly (the settings it stores on
# the way out go to preferences that are still alive).
SHATTERWORLD_DATA_DIR="$work/fresh" expect 2 --scene Nope
exit $failed
