#!/usr/bin/env bash
# scripts/rebuild-count over a tiny tree built by ninja: the objects of src/ that read the
# header are counted, directly or through a staged link to it; objects of tests/ and one
# whose source is gone are not.
#   rebuild_count_test.sh SOURCE_TREE
set -uo pipefail
count="$1/scripts/rebuild-count"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
mkdir -p src/a src/b tests out/staged-include/mi_a/a
echo '#pragma once' >src/a/A.h
echo '#pragma once' >src/a/Other.h
ln -s "$tmp/src/a/A.h" out/staged-include/mi_a/a/A.h
echo '#include "a/A.h"' >src/a/A.cpp
echo '#include "a/Other.h"' >src/b/B.cpp
echo '#include "a/A.h"' >src/b/Staged.cpp
echo '#include "a/A.h"' >src/b/Gone.cpp
echo '#include "a/A.h"' >tests/ATest.cpp
cat >out/build.ninja <<NINJA
rule cc
  command = /usr/bin/c++ -MD -MF \$out.d -I$tmp/src -c \$in -o \$out
  depfile = \$out.d
  deps = gcc
rule staged
  command = /usr/bin/c++ -MD -MF \$out.d -I$tmp/out/staged-include/mi_a -I$tmp/src -c \$in -o \$out
  depfile = \$out.d
  deps = gcc
build src/CMakeFiles/mi_a.dir/a/A.cpp.o: cc $tmp/src/a/A.cpp
build src/CMakeFiles/mi_b.dir/b/B.cpp.o: cc $tmp/src/b/B.cpp
build src/CMakeFiles/mi_b.dir/b/Staged.cpp.o: staged $tmp/src/b/Staged.cpp
build src/CMakeFiles/mi_b.dir/b/Gone.cpp.o: cc $tmp/src/b/Gone.cpp
build tests/CMakeFiles/test.dir/ATest.cpp.o: cc $tmp/tests/ATest.cpp
NINJA
ninja -C out -j1 >/dev/null || { echo "FAIL: the tiny tree does not build"; exit 1; }
rm src/b/Gone.cpp

failures=0
expect() {  # header, expected first line
  local got
  got="$("$count" "$1" out | head -1)"
  [[ "$got" == "$2" ]] || { echo "FAIL: $1: '$got', expected '$2'"; "$count" "$1" out --list; failures=$((failures + 1)); }
}
expect src/a/A.h "2 of 3"
expect a/A.h "2 of 3"
expect src/a/Other.h "1 of 3"
"$count" src/a/Missing.h out 2>/dev/null && { echo "FAIL: a header that is not there is counted"; failures=$((failures + 1)); }
mkdir empty && "$count" src/a/A.h empty 2>/dev/null && { echo "FAIL: a folder never built is counted"; failures=$((failures + 1)); }
exit $((failures > 0))
