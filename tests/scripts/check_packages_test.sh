#!/usr/bin/env bash
# scripts/check-packages against a real build: it passes with the project's package list, and
# names the package when one the build needs is taken off a copy of the list, or the file
# when the build read one that no package owns (a header installed by hand).
#   check_packages_test.sh SOURCE_TREE BUILD_FOLDER
set -uo pipefail
source_tree="$1"
build="$2"
check="$source_tree/scripts/check-packages"
list="$source_tree/scripts/debian-packages.txt"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

out="$("$check" "$build" "$list")"
[[ $? -eq 0 ]] || fail "the project's own list does not cover its build:"$'\n'"$out"

# Packages the build reads from that no other listed package pulls in: the workbook readers'
# (a package like the one the list once missed), a header-only library, a linked one.
for package in liborcus-dev libcli11-dev libfreexl-dev; do
  grep -qx "$package" "$list" || { fail "$package is not in the list to take off"; continue; }
  grep -vx "$package" "$list" >"$tmp/list"
  out="$("$check" "$build" "$tmp/list")"
  code=$?
  [[ $code -eq 1 ]] || fail "without $package: exit $code, not 1"
  grep -qE "^  $package +\(e\.g\. /usr/" <<<"$out" || fail "without $package the check does not name it:"$'\n'"$out"
done

# A header outside every package, read by a real compile that ninja recorded.
mkdir -p "$tmp/hand/include" "$tmp/tiny"
: >"$tmp/hand/include/by_hand.h"
echo '#include "by_hand.h"' >"$tmp/tiny/one.c"
cat >"$tmp/tiny/build.ninja" <<NINJA
rule cc
  command = /usr/bin/cc -MD -MF \$out.d -I$tmp/hand/include -c \$in -o \$out
  depfile = \$out.d
  deps = gcc
build one.o: cc one.c
NINJA
ninja -C "$tmp/tiny" >/dev/null || fail "the tiny build does not build"
out="$("$check" "$tmp/tiny" "$list")"
code=$?
[[ $code -eq 1 ]] || fail "a header no package owns: exit $code, not 1"
grep -q "^  $tmp/hand/include/by_hand.h$" <<<"$out" || fail "the unowned header is not named:"$'\n'"$out"

# Nothing to read is no pass.
mkdir -p "$tmp/empty"
"$check" "$tmp/empty" "$list" >/dev/null
code=$?
[[ $code -eq 2 ]] || fail "a folder without a build: exit $code, not 2"

[[ $failures -eq 0 ]] && echo "check_packages: every case holds"
