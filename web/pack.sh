#!/usr/bin/env bash
# Builds the site (web/build.sh), in which the web component lands as the npm
# package "kextbar" (SITE/kextbar), and packs that folder with npm pack into
# BUILD_DIR/kextbar-<version>.tgz, checking that every file the package
# lists is in the tarball and that it has no dependencies.
#
# usage: web/pack.sh [BUILD_DIR]     (default: build/web)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/web}
mkdir -p "$build"
build=$(cd "$build" && pwd)

die() { echo "web/pack.sh: $*" >&2; exit 1; }
for tool in node npm tar; do
  command -v "$tool" >/dev/null || die "'$tool' is missing (scripts/deps.sh installs it)"
done

bash "$root/web/build.sh" "$build"

echo "== npm package"
package=$build/site/kextbar
# What the package says of itself: its version, then each file it lists,
# then its dependencies (none expected).
mapfile -t facts < <(node -e '
  const p = require(process.argv[1]);
  console.log(p.version);
  for (const f of p.files) console.log(f);
  console.log(Object.keys({...p.dependencies, ...p.peerDependencies}).join(" ") || "-");
' "$package/package.json")
version=${facts[0]}
listed=("${facts[@]:1:${#facts[@]}-2}")
dependencies=${facts[-1]}
[[ $dependencies == - ]] || die "the package has dependencies: $dependencies"

rm -f "$build"/kextbar-*.tgz
# npm keeps its cache and logs in the build folder.
(cd "$package" && npm_config_cache="$build/npm-cache" npm pack --silent \
  --pack-destination "$build" >/dev/null) || die "npm pack failed"
tarball=$build/kextbar-$version.tgz
[[ -s $tarball ]] || die "npm pack made no $tarball"
contents=$(tar -tzf "$tarball")
for file in "${listed[@]}" package.json README.md; do
  grep -qx "package/$file" <<<"$contents" || die "$tarball has no $file"
done
echo "package: $tarball"
