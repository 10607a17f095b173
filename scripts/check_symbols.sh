#!/usr/bin/env bash
# Checks what the two installed archives define for the programs that link
# them. A host in C has the whole global namespace to itself but for the
# functions of our public headers, so every other symbol of ours must be C++
# inside our own namespaces:
#
#   libkextbar.a         the functions declared in include/kextbar.h, and C++
#                        in namespace kextbar:: (or w16::, for inline code of
#                        the platform's headers emitted here)
#   platform/libw16.a    the functions declared in win16.h, w16host.h and
#                        w16test.h, and C++ in namespace w16::
#
# What the compiler emits of its own is let through as well: instantiations
# and local statics of std:: and __gnu_cxx:: templates, placement new and
# delete (inline in <new>, emitted by unoptimised builds), typeinfo of types
# without a name of ours, DW.ref.* (the personality and typeinfo references
# of exception tables), clang's __clang_call_terminate and the sanitizers'
# __odr_asan.* markers.
#
# The public function names are read from the headers by the compiler
# (gcc -aux-info), so a new function declared there needs no edit here.
# Every other defined external symbol is an offender: a data symbol in the
# global namespace (C linkage or an unmangled C++ variable), a C-linkage
# function the headers do not declare, or a C++ symbol of the global
# namespace or of a namespace not ours. Offenders are named with the object
# they come from, and the check fails.
#
# usage: scripts/check_symbols.sh BUILD_DIR     (e.g. build/default)
set -euo pipefail

if (($# != 1)); then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1

fail() {
  echo "symbol check: FAIL: $*" >&2
  exit 1
}

for tool in nm c++filt gcc; do
  command -v "$tool" >/dev/null || fail "'$tool' is missing (scripts/deps.sh installs it)"
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# header_functions HEADER...: the names of the functions each header
# declares itself (not those of the headers it includes), one a line.
header_functions() {
  local header aux
  for header in "$@"; do
    aux=$tmp/aux.txt
    gcc -fsyntax-only -std=c99 -x c -I "$root/platform/include" -aux-info "$aux" "$header" ||
      fail "cannot compile $header to read its declarations"
    # A line reads: /* FILE:LINE:NC */ extern TYPE NAME (PARAMETERS);
    grep -F "/* $header:" "$aux" |
      sed -E 's|^/\* [^*]* \*/ ||; s/^([^(]*[^A-Za-z0-9_(])?([A-Za-z_][A-Za-z0-9_]*) \([^*].*/\2/' |
      while IFS= read -r name; do
        [[ $name =~ ^[A-Za-z_][A-Za-z0-9_]*$ ]] ||
          fail "cannot read a function name in $header from: $name"
        echo "$name"
      done
  done
}

# check_archive ARCHIVE FUNCTIONS_FILE NAMESPACES HEADERS_TEXT
check_archive() {
  local archive=$1 functions=$2 namespaces=$3 headers=$4
  local count offenders=$tmp/offenders.txt
  [[ -f $archive ]] || fail "$archive is missing: build the library first"
  [[ -s $functions ]] || fail "no function found in $headers"

  LC_ALL=C nm -g --defined-only -P -A "$archive" >"$tmp/nm.txt" || fail "nm cannot read $archive"
  count=$(wc -l <"$tmp/nm.txt")
  echo "== $(basename "$archive"): $count defined external symbols;" \
    "allowed: the $(wc -l <"$functions") functions of $headers and C++ in ${namespaces// /:: or }::"

  # Lines read: ARCHIVE[MEMBER]: NAME TYPE VALUE SIZE
  LC_ALL=C awk -v namespaces="$namespaces" -v headers="$headers" '
    # The outermost scope of a mangled name (_Z...): "ns:NAME" for a nested
    # name whose first component is NAME, "global:NAME" for a name of the
    # global namespace, "std" for the standard library, "builtin" for the
    # typeinfo of a type that has no name, "?" when it cannot be told.
    function scope(m,    s, typeinfo, nested, n, id) {
      s = substr(m, 3)
      typeinfo = 0
      for (;;) {
        if (s ~ /^T[IS]/) { typeinfo = 1; s = substr(s, 3); continue }  # typeinfo, its name
        if (s ~ /^(TV|TT|GV|GR|TW|TH)/) { s = substr(s, 3); continue }  # vtable, VTT, guard...
        if (s ~ /^TC/) { s = substr(s, 3); continue }                   # construction vtable
        if (s ~ /^Th/) { s = substr(s, 3); sub(/^n?[0-9]+_/, "", s); continue }  # thunks
        if (s ~ /^Tv/) { s = substr(s, 3); sub(/^n?[0-9]+_n?[0-9]+_/, "", s); continue }
        if (s ~ /^Tc/) { s = substr(s, 3); sub(/^([hv](n?[0-9]+_)+){2}/, "", s); continue }
        if (s ~ /^Z/) { s = substr(s, 2); continue }  # a local entity: its function counts
        break
      }
      if (s ~ /^L/) s = substr(s, 2)
      nested = 0
      if (s ~ /^N/) {
        nested = 1
        s = substr(s, 2)
        sub(/^[rVK]*[RO]?/, "", s)
      } else if (typeinfo) {
        sub(/^[PKRVO]+/, "", s)
        if (s ~ /^(F|D[a-z]|[a-z])/) return "builtin"
      }
      if (s ~ /^S[tabsiod]/) return "std"
      if (match(s, /^[0-9]+/)) {
        n = substr(s, 1, RLENGTH) + 0
        id = substr(s, RLENGTH + 1, n)
        return (nested ? "ns:" : "global:") id
      }
      if (!nested && s ~ /^[a-z]/) return "global:operator"
      return "?"
    }
    FNR == NR { allowed[$1] = 1; next }
    BEGIN {
      n = split(namespaces, list, " ")
      for (i = 1; i <= n; ++i) ours["ns:" list[i]] = 1
      compilers["std"] = compilers["builtin"] = 1
      compilers["ns:__gnu_cxx"] = compilers["ns:__cxxabiv1"] = 1
    }
    {
      where = $1
      sub(/:$/, "", where)
      sub(/^.*\[/, "", where)
      sub(/\]$/, "", where)
      name = $2
      type = $3
      function_type = (type ~ /^[TWi]$/)
      if (name ~ /^DW\.ref\./ || name ~ /^__odr_asan[._]/ || name == "__clang_call_terminate") next
      if (name ~ /^_Z/) {
        s = scope(name)
        if (s in ours || s in compilers) next
        # <new> defines placement new and delete inline, in the global namespace.
        if (type == "W" && name ~ /^_Z((nw|na)[mj]Pv|(dl|da)PvS_)$/) next
        if (s ~ /^global:/) why = "C++ in the global namespace"
        else if (s ~ /^ns:/) why = "C++ under " substr(s, 4) "::, not a namespace of ours"
        else why = "C++ of a scope this check cannot read"
      } else if (function_type) {
        if (name in allowed) next
        why = "C-linkage function not declared in " headers
      } else {
        why = (name in allowed ? "declared as a function but defined as data" \
                               : "data in the global namespace (C linkage or an unmangled C++ variable)")
      }
      printf "%s\t%s\t%s\t%s\n", where, name, type, why
    }
  ' "$functions" "$tmp/nm.txt" >"$offenders"

  if [[ -s $offenders ]]; then
    # The C++ names are shown demangled after the mangled ones.
    while IFS=$'\t' read -r where name type why; do
      if [[ $name == _Z* ]]; then
        printf '  %s: %s [%s] %s\n      = %s\n' "$where" "$name" "$type" "$why" "$(c++filt "$name")"
      else
        printf '  %s: %s [%s] %s\n' "$where" "$name" "$type" "$why"
      fi
    done <"$offenders"
    echo "   $(wc -l <"$offenders") offending symbols in $(basename "$archive")"
    return 1
  fi
  echo "   ok"
}

public=("$root/include/kextbar.h")
platform=("$root/platform/include/win16.h" "$root/platform/include/w16host.h"
  "$root/platform/include/w16test.h")
header_functions "${public[@]}" >"$tmp/kextbar.functions"
header_functions "${platform[@]}" >"$tmp/w16.functions"

status=0
check_archive "$build/libkextbar.a" "$tmp/kextbar.functions" "kextbar w16" \
  "include/kextbar.h" || status=1
check_archive "$build/platform/libw16.a" "$tmp/w16.functions" "w16" \
  "win16.h, w16host.h and w16test.h" || status=1
((status == 0)) || fail "symbols outside the public functions and our namespaces (listed above)"
echo "symbol check: ok"
