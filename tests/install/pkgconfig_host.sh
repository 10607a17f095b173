#!/bin/sh
# Builds the C host the way the documentation tells hosts to, with
# pkg-config against the installed tree only, and runs it with the path of
# the installed main.bmp (pkg-config's glyphdir) as its argument.
set -eu
prefix=$1 libdir=$2 cc=$3 source=$4 program=$5
PKG_CONFIG_LIBDIR="$prefix/$libdir/pkgconfig"
export PKG_CONFIG_LIBDIR
# shellcheck disable=SC2046 # the flags are meant to split into words
"$cc" -std=c99 -Wall -Wextra -Werror -o "$program" "$source" $(pkg-config --cflags --libs kextbar)
"$program" "$(pkg-config --variable=glyphdir kextbar)/main.bmp"
