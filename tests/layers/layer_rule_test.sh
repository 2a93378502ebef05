#!/bin/sh
# The build holds the layers: in a scratch copy of the sources, a layer
# builds as it is, and fails once one of its files includes a header of a
# layer above it, be it from a source or from a header that no source of the
# layer includes. Usage: layer_rule_test.sh SOURCE_DIR
set -eu
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for part in CMakeLists.txt cmake src man packaging README.md; do
  cp -R "$source_dir/$part" "$scratch/"
done

configure() {
  cmake -S "$scratch" -B "$scratch/build" -DCMAKE_BUILD_TYPE=Debug -DTAFELINO_TESTS=OFF >"$scratch/configure.log" 2>&1 ||
    { cat "$scratch/configure.log"; exit 1; }
}

# builds target; the log in $scratch/build.log
build() {
  cmake --build "$scratch/build" --target "$1" >"$scratch/build.log" 2>&1
}

fail() {
  echo "FAILED: $1"
  cat "$scratch/build.log"
  exit 1
}

configure
build tafelino_base || fail "the base layer does not build as it is"
build tafelino_pc || fail "the pc layer does not build as it is"

# A source of the bottom layer that includes the PC's machine.
echo '#include "pc/machine.h"' >>"$scratch/src/base/failure_cause.cpp"
if build tafelino_base; then fail "base/failure_cause.cpp included pc/machine.h and built"; fi
grep -q 'pc/machine.h' "$scratch/build.log" || fail "the failed build does not name the include"
cp "$source_dir/src/base/failure_cause.cpp" "$scratch/src/base/failure_cause.cpp"

# A header of the PC that includes the tables of the store above it.
echo '#include "store/tables.h"' >>"$scratch/src/pc/clock.h"
if build tafelino_pc; then fail "pc/clock.h included store/tables.h and built"; fi
grep -q 'store/tables.h' "$scratch/build.log" || fail "the failed build does not name the include"
echo "the layers held"
