#!/usr/bin/env bash
# scripts/check-shaders over the files in shader-includes/: the nested pieces of Good.glsl go in
# once and compile; a missing include, a cycle and a compile error in an included file fail with
# the file and line they are in.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
output="$("$here/../../scripts/check-shaders" "$here/shader-includes")"
status=$?
failed=0
expect() {
  if ! grep -qxF -- "$1" <<<"$output"; then
    echo "missing line: $1"
    failed=1
  fi
}
expect 'check-shaders: 8 compiles, 4 failed (4 files)'
expect '  Missing.glsl:3: no shader file "Nowhere.glsli" to include'
expect '  LoopB.glsli:1: including "LoopA.glsli" makes a cycle: Cycle.glsl -> LoopA.glsli -> LoopB.glsli -> LoopA.glsli'
expect '  source strings: 0 Broken.glsl 1 BrokenPart.glsli'
expect "  ERROR: 1:2: 'missingValue' : undeclared identifier "
if grep -q 'Good.glsl' <<<"$output"; then
  echo "Good.glsl failed"
  failed=1
fi
if [ "$status" -eq 0 ]; then
  echo "check-shaders passed files that fail"
  failed=1
fi
if [ "$failed" -ne 0 ]; then
  printf 'check-shaders said:\n%s\n' "$output"
  exit 1
fi
echo "check-shaders include handling: ok"
