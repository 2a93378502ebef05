#!/usr/bin/env bash
# The Debian package of a build: made with CPack in a scratch directory,
# unpacked, and looked at as a user and Debian's tools would: the programs
# answer, the manual pages render without a warning, the desktop entry is
# valid, the control fields hold the computed dependencies, lintian finds no
# error or warning, and `cmake --install` puts the same files in place.
#   debian_package_test.sh BUILD_DIRECTORY VERSION
set -euo pipefail

build=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# expect_equal WHAT ACTUAL EXPECTED
expect_equal() {
  [ "$2" = "$3" ] || fail "$1: got '$2', expected '$3'"
}

if ! cpack --config "$build/CPackConfig.cmake" -B "$scratch/cpack" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  exit 1
fi
arch=$(dpkg --print-architecture)
deb="$scratch/cpack/tafelino_${version}_${arch}.deb"
[ -f "$deb" ] || { echo "FAIL: no $(basename "$deb") in $(ls "$scratch/cpack")" >&2; exit 1; }
root="$scratch/root"
dpkg-deb -x "$deb" "$root"

# The files, and the binaries stripped.
for file in usr/bin/tafelino usr/bin/tafelino-escp2pdf usr/bin/tafelino-export \
  usr/share/man/man1/tafelino.1.gz usr/share/man/man1/tafelino-escp2pdf.1.gz usr/share/man/man1/tafelino-export.1.gz \
  usr/share/doc/tafelino/README.md usr/share/doc/tafelino/copyright usr/share/doc/tafelino/changelog.gz \
  usr/share/applications/tafelino.desktop "usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tafelino/tafelino-printers.so"; do
  [ -f "$root/$file" ] || fail "missing /$file"
done
# The program finds the printer module from its own directory.
grep -aq "\.\./lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tafelino" "$root/usr/bin/tafelino" ||
  fail "tafelino does not look for its printer module where the package puts it"
for program in tafelino tafelino-escp2pdf tafelino-export; do
  if readelf -S "$root/usr/bin/$program" | grep -q '\.symtab'; then fail "$program is not stripped"; fi
  expect_equal "$program --version" "$("$root/usr/bin/$program" --version)" "$program $version"
  "$root/usr/bin/$program" --help | head -1 | grep -q "^Usage: $program" || fail "$program --help gives no usage"
done

# The manual pages as man renders them, warnings on.
for page in tafelino tafelino-escp2pdf tafelino-export; do
  rendered=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" \
    2>"$scratch/man.err")
  [ -s "$scratch/man.err" ] && fail "man $page: $(cat "$scratch/man.err")"
  grep -q '^EXIT STATUS' <<<"$rendered" || fail "man $page has no EXIT STATUS"
done

desktop="$root/usr/share/applications/tafelino.desktop"
if ! validation=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$validation" ]; then
  fail "desktop-file-validate: $validation"
fi
grep -qx 'Exec=tafelino' "$desktop" || fail "the desktop entry does not run tafelino"
grep -qx 'Terminal=true' "$desktop" || fail "the desktop entry does not ask for a terminal"

head -1 "$root/usr/share/doc/tafelino/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
zcat "$root/usr/share/doc/tafelino/changelog.gz" | head -1 | grep -q "^tafelino ($version) " ||
  fail "the changelog's latest entry is not version $version"

expect_equal Package "$(dpkg-deb -f "$deb" Package)" tafelino
expect_equal Version "$(dpkg-deb -f "$deb" Version)" "$version"
expect_equal Architecture "$(dpkg-deb -f "$deb" Architecture)" "$arch"
depends=$(dpkg-deb -f "$deb" Depends)
for dependency in fonts-dejavu-core libc6 libncursesw6 libcups2 libcairo2 libpangocairo-1.0-0; do
  grep -Eq "(^|, )$dependency( |,|$)" <<<"$depends" || fail "Depends lacks $dependency: $depends"
done

if ! lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1; then
  fail "lintian: $(grep -v 'root privileges' "$scratch/lintian.log")"
fi

# make install's step, into a scratch root: the files of the package.
DESTDIR="$scratch/installed" cmake --install "$build" --prefix /usr >/dev/null
packaged=$(cd "$root" && find . -type f | sort)
installed=$(cd "$scratch/installed" && find . -type f | sort)
expect_equal "installed files" "$installed" "$packaged"

exit $((failures > 0))
