#!/usr/bin/env bash
# Builds the web page and packs the web component (web/pack.sh), then runs
# the browser tests: Debian's Chromium, headless, driven by playwright-core
# (pinned by web/package-lock.json), against the demo site and against a
# page of the package installed from its tarball, both served on 127.0.0.1.
# Screenshots of the pages land in BUILD_DIR/test-output.
#
# usage: scripts/web-test.sh [BUILD_DIR]     (default: build/web)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/web}
mkdir -p "$build"
build=$(cd "$build" && pwd)

fail() { echo "web test: FAIL: $*" >&2; exit 1; }

# Every tool is installed by scripts/deps.sh; a missing one is a failure,
# never a reason to skip the test.
chromium=${KEXTBAR_CHROMIUM:-/usr/bin/chromium}
for tool in node npm python3 cmake emcmake em++; do
  command -v "$tool" >/dev/null || fail "'$tool' is missing (scripts/deps.sh installs it)"
done
[[ -x "$chromium" ]] || fail "no browser at $chromium (scripts/deps.sh installs chromium)"

echo "== web: build and pack"
timeout --kill-after=30 1800 bash web/pack.sh "$build" ||
  fail "building the page or the package failed or took too long (exit $?)"

echo "== web: playwright-core"
(cd web && timeout --kill-after=30 600 npm ci --no-audit --no-fund) ||
  fail "npm ci in web/ failed or took too long"

echo "== web: browser test"
# Node and the libraries it runs keep their temporary files in the build
# folder; the test gives the browser a fresh scratch home of its own.
export TMPDIR="$build/tmp"
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"
echo "screenshots go to $build/test-output"
status=0
version=$(head -n 1 VERSION)
(cd web && KEXTBAR_WEB_SITE="$build/site" KEXTBAR_WEB_OUTPUT="$build/test-output" \
  KEXTBAR_WEB_PACKAGE="$build/kextbar-$version.tgz" KEXTBAR_WEB_ASSETS="$build/native/assets" \
  KEXTBAR_CHROMIUM="$chromium" \
  timeout --kill-after=30 900 node --test --test-concurrency=1 --test-reporter=spec \
    test/page.test.mjs test/component.test.mjs) || status=$?
((status == 0)) || fail "the browser test failed (exit $status)"
