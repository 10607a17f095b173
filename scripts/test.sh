#!/usr/bin/env bash
# Installs what is needed, then builds and runs every test under both
# presets: the optimised build and the sanitizer build; then the lint
# (formatting, shellcheck, the archives' symbols: scripts/lint.sh); then
# builds the web page and runs its browser test. A lint failure still lets
# the browser test run, and fails the whole at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake --workflow --preset default
cmake --workflow --preset asan
lint=0
bash scripts/lint.sh build/default || lint=$?
bash scripts/web-test.sh
if ((lint != 0)); then
  echo "test: FAIL: the lint failed (scripts/lint.sh build/default, output above)" >&2
  exit "$lint"
fi
