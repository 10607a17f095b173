#!/usr/bin/env bash
# Builds the web page: the glyph strips with a native build (their generator
# runs on this machine), then the WebAssembly module with emscripten, into a
# static site folder that any plain web server can serve.
#
# usage: web/build.sh [BUILD_DIR]     (default: build/web)
# The site ends up in BUILD_DIR/site.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/web}
mkdir -p "$build"
build=$(cd "$build" && pwd)

die() { echo "web/build.sh: $*" >&2; exit 1; }
for tool in cmake emcmake em++ node; do
  command -v "$tool" >/dev/null || die "'$tool' is missing (scripts/deps.sh installs it)"
done
# Debian's emscripten runs its JavaScript tools with a node that does not
# look in the folder where Debian installs their modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

jobs=${KEXTBAR_JOBS:-2}

echo "== glyph strips (native)"
cmake -S "$root" -B "$build/native" -DCMAKE_BUILD_TYPE=Release \
  -DKEXTBAR_TESTS=OFF -DKEXTBAR_BENCH=OFF >"$build/native-configure.log" 2>&1 ||
  { cat "$build/native-configure.log" >&2; die "native configure failed"; }
cmake --build "$build/native" --target kextbar_assets -j "$jobs"

echo "== WebAssembly module and page"
emcmake cmake -S "$root/web" -B "$build/wasm" -DCMAKE_BUILD_TYPE=Release \
  -DKEXTBAR_ASSET_DIR="$build/native/assets" -DKEXTBAR_SITE_DIR="$build/site" \
  >"$build/wasm-configure.log" 2>&1 ||
  { cat "$build/wasm-configure.log" >&2; die "emscripten configure failed"; }
cmake --build "$build/wasm" -j "$jobs"

for file in index.html page.js page.css kextbar.js kextbar.wasm; do
  [[ -s "$build/site/$file" ]] || die "the site has no $file"
done
echo "site: $build/site"
