#!/usr/bin/env bash
# Installs what is needed, then builds and runs every test under both
# presets: the optimised build and the sanitizer build; then builds the web
# page and runs its browser test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake --workflow --preset default
cmake --workflow --preset asan
bash scripts/web-test.sh
