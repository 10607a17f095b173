#!/usr/bin/env bash
# The Debian package as a host's machine gets it: packs libkextbar-dev from
# a built release tree with cpack, checks its name, version, dependencies and
# files, installs it with dpkg, then builds demo/hello.c with nothing but
# `pkg-config --cflags --libs kextbar` and runs it on the installed glyph
# strip, and builds the C host of the install tests with find_package.
# Removes the package again if it installed it.
#
# As root, dpkg installs it on this machine (CI's fresh one). Otherwise, or
# with KEXTBAR_DEB_SCRATCH=1, it is unpacked into a scratch root instead
# (dpkg-deb -x) and pkg-config and CMake are pointed there.
#
# usage: scripts/deb-test.sh [BUILD_DIR]   (default: build/gcc-release, built)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=$(cd "${1:-build/gcc-release}" && pwd)
work=$root/build/deb
version=$(head -n 1 VERSION)

fail() { echo "deb-test: FAIL: $*" >&2; exit 1; }
for tool in cpack dpkg dpkg-deb dpkg-architecture pkg-config cc cmake; do
  command -v "$tool" >/dev/null || fail "'$tool' is missing (scripts/deps.sh installs it)"
done
[[ -f $build/CPackConfig.cmake ]] || fail "$build is not a configured build"

rm -rf "$work"
mkdir -p "$work"
echo "== deb: cpack -G DEB from $build"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/out/libkextbar-dev_*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || fail "cpack made no single libkextbar-dev package"
deb=${debs[0]}
echo "package: $deb"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == libkextbar-dev ]] || fail "the package is named '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "the package's version is $(field Version), VERSION says $version"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "architecture $(field Architecture)"
depends=$(field Depends)
for dep in libc6-dev libstdc++; do
  [[ $depends == *"$dep"* ]] || fail "Depends ($depends) does not name $dep"
done
echo "Depends: $depends"

multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)
contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||')
for file in "usr/lib/$multiarch/libkextbar.a" "usr/lib/$multiarch/libw16.a" \
  usr/include/kextbar/kextbar.h usr/include/kextbar/win16.h usr/include/kextbar/w16host.h \
  usr/include/kextbar/glyphs.h usr/include/kextbar/glyphs_extra.h \
  "usr/lib/$multiarch/cmake/kextbar/kextbarConfig.cmake" \
  "usr/lib/$multiarch/cmake/kextbar/kextbarConfigVersion.cmake" \
  "usr/lib/$multiarch/cmake/kextbar/kextbarTargets.cmake" \
  "usr/lib/$multiarch/pkgconfig/kextbar.pc" \
  usr/share/kextbar/main.bmp usr/share/kextbar/extra.bmp \
  usr/share/doc/libkextbar-dev/README.md usr/share/doc/libkextbar-dev/copyright; do
  grep -qx "$file" <<<"$contents" || fail "the package has no /$file"
done
if grep -E '(^|/)(test|bench|fuzz)|gtest|kextbar-render|kextbar-demo' <<<"$contents"; then
  fail "the package holds files of the tests or the hosts (above)"
fi

installed_here=0
prefix=/usr
if [[ ${KEXTBAR_DEB_SCRATCH:-0} != 1 && $(id -u) == 0 ]]; then
  if dpkg-query -W -f='${Status}' libkextbar-dev 2>/dev/null | grep -q "install ok installed"; then
    fail "libkextbar-dev is installed already: remove it first (dpkg -r libkextbar-dev)"
  fi
  echo "== deb: dpkg -i"
  dpkg -i "$deb"
  installed_here=1
  trap 'dpkg -r libkextbar-dev >/dev/null' EXIT
  unset PKG_CONFIG_PATH PKG_CONFIG_LIBDIR
else
  echo "== deb: dpkg-deb -x into the scratch root $work/root"
  dpkg-deb -x "$deb" "$work/root"
  prefix=$work/root/usr
  export PKG_CONFIG_LIBDIR=$prefix/lib/$multiarch/pkgconfig
fi

echo "== deb: demo/hello.c built with pkg-config alone"
[[ $(pkg-config --modversion kextbar) == "$version" ]] ||
  fail "kextbar.pc says version $(pkg-config --modversion kextbar), VERSION says $version"
glyphdir=$(pkg-config --variable=glyphdir kextbar)
[[ -f $glyphdir/main.bmp ]] || fail "glyphdir ($glyphdir) has no main.bmp"
# shellcheck disable=SC2046 # the flags are meant to split into words
cc -std=c99 -Wall -Wextra -Werror -o "$work/hello" demo/hello.c $(pkg-config --cflags --libs kextbar)
output=$(cd "$work" && ./hello "$glyphdir/main.bmp")
[[ $output == "command 101" ]] || fail "hello printed '$output', expected 'command 101'"
echo "hello: $output"

echo "== deb: the install tests' C host built with find_package(kextbar 1.0 REQUIRED)"
cmake -S tests/install/consumer -B "$work/consumer" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DHOST_SOURCE="$root/tests/install/host.c" >"$work/consumer.log" 2>&1 ||
  { cat "$work/consumer.log"; fail "the host project did not configure"; }
cmake --build "$work/consumer" >>"$work/consumer.log" 2>&1 ||
  { cat "$work/consumer.log"; fail "the host project did not build"; }
"$work/consumer/host"

if ((installed_here)); then
  dpkg -r libkextbar-dev >/dev/null
  trap - EXIT
fi
echo "deb-test: ok"
