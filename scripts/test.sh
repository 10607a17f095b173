#!/usr/bin/env bash
# Installs what is needed, then builds and runs every test under the
# presets: the optimised build, the sanitizer build, and release builds with
# clang and with GCC (every warning an error in each); packs the GCC release
# build as the Debian package and builds a host against the installed
# package (scripts/deb-test.sh); then the lint (formatting, shellcheck, the
# archives' symbols: scripts/lint.sh); then builds the web page and runs its
# browser test. A lint failure still lets the browser test run, and fails
# the whole at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake --workflow --preset default
cmake --workflow --preset asan
cmake --workflow --preset clang-release
cmake --workflow --preset gcc-release
bash scripts/deb-test.sh build/gcc-release
lint=0
bash scripts/lint.sh build/default || lint=$?
bash scripts/web-test.sh
if ((lint != 0)); then
  echo "test: FAIL: the lint failed (scripts/lint.sh build/default, output above)" >&2
  exit "$lint"
fi
