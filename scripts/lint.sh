#!/usr/bin/env bash
# The checks that are not tests of behaviour, over what the repository
# tracks (git ls-files):
#   1. formatting: clang-format --dry-run --Werror with the repository's
#      .clang-format over every C and C++ source and header (generated and
#      third-party files and fuzz corpora left out);
#   2. shellcheck over every shell script (by name *.sh or by a shell #!);
#   3. the symbol check (scripts/check_symbols.sh) of BUILD_DIR's archives.
# Every check runs; the script fails at the end naming those that failed.
# It fixes nothing: `clang-format -i FILE` rewrites a file it lists.
#
# usage: scripts/lint.sh [BUILD_DIR]     (default: build/default, built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}

failed=()
missing() { echo "lint: FAIL: '$1' is missing (scripts/deps.sh installs it)" >&2; exit 1; }
for tool in git clang-format shellcheck; do
  command -v "$tool" >/dev/null || missing "$tool"
done

# Files git tracks, minus those nobody formats by hand.
tracked() {
  git ls-files -z -- "$@" |
    grep -zvE '^(fuzz/corpus/|third_party/|build/)|(^|/)generated/|\.generated\.' |
    tr '\0' '\n'
}

echo "== lint: formatting ($(clang-format --version | sed 's/ *(.*//'), .clang-format)"
mapfile -t sources < <(tracked '*.c' '*.cc' '*.cpp' '*.cxx' '*.h' '*.hh' '*.hpp')
echo "   ${#sources[@]} C and C++ files"
unformatted=()
for file in "${sources[@]}"; do
  clang-format --style=file --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if ((${#unformatted[@]})); then
  echo "   clang-format would change ${#unformatted[@]} files:"
  printf '     %s\n' "${unformatted[@]}"
  echo "   (see one with: clang-format --dry-run FILE; fix with: clang-format -i FILE)"
  failed+=("formatting")
else
  echo "   ok"
fi

echo "== lint: shellcheck ($(shellcheck --version | sed -n 's/^version: /version /p'))"
scripts=()
while IFS= read -r file; do
  if [[ $file == *.sh ]] || head -n 1 -- "$file" | grep -qE '^#!.*\b(ba|da|k)?sh\b'; then
    scripts+=("$file")
  fi
done < <(tracked)
echo "   ${#scripts[@]} shell scripts: ${scripts[*]}"
if shellcheck --external-sources -- "${scripts[@]}"; then
  echo "   ok"
else
  failed+=("shellcheck")
fi

echo "== lint: symbols of $build"
if bash scripts/check_symbols.sh "$build"; then :; else failed+=("symbols"); fi

if ((${#failed[@]})); then
  echo "lint: FAIL: ${failed[*]} (listed above)" >&2
  exit 1
fi
echo "lint: ok"
