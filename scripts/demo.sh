#!/usr/bin/env bash
# Installs what is needed, builds the demo, and runs it: in a native window
# when there is a display, otherwise headless, writing the pictures and the
# trace of the bundled demo script to out/demo/.
#
# usage: bash scripts/demo.sh [--headless] [demo options, e.g. --scale 3]
set -euo pipefail
cd "$(dirname "$0")/.."

headless=0
if [[ "${1:-}" == --headless ]]; then
  headless=1
  shift
fi

bash scripts/deps.sh
cmake --preset default >/dev/null
targets=(kextbar-render)
if ((!headless)); then targets+=(kextbar-demo); fi
# The demo is left out of the build when SDL2 is missing: build what exists.
if ! cmake --build --preset default --target "${targets[@]}"; then
  cmake --build --preset default --target kextbar-render
fi

build=build/default
if ((!headless)) && [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -x $build/demo/kextbar-demo ]]; then
  # Named, so that SDL does not fall back to an invisible window.
  if [[ -z "${SDL_VIDEODRIVER:-}" ]]; then
    if [[ -n "${DISPLAY:-}" ]]; then export SDL_VIDEODRIVER=x11; else export SDL_VIDEODRIVER=wayland; fi
  fi
  echo "KEXTBAR demo: Ctrl+N, O, S, B, I, U, L, E, R, Z, Y and F1 work as the buttons do; keys 1-4 switch colour schemes, Esc quits; the trace follows."
  status=0
  "$build/demo/kextbar-demo" "$@" || status=$?
  # 3: no window could be opened; anything else is the demo's own answer.
  if ((status != 3)); then exit "$status"; fi
  echo "No window could be opened on this display: showing the demo headless instead."
fi

out=out/demo
rm -rf "$out"
echo "KEXTBAR demo, headless: playing tools/demo.script; the trace follows."
"$build/tools/kextbar-render" --out "$out" --trace "$out/trace.txt" tools/demo.script
echo
echo "Pictures and the trace are in $(pwd)/$out/:"
ls "$out"
