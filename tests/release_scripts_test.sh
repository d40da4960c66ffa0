#!/usr/bin/env bash
# The release scripts must fail, not pass, when something is wrong, and for
# that reason:
# - the checksum check, on a small folder of stand-in artifacts: a changed
#   byte, an artifact that SHA256SUMS leaves out, a file that is not an
#   artifact, and a missing artifact;
# - the package checks, on small stand-in packages: a .deb or a .zip with a
#   file too many or too few, and an i386 .deb whose program uses SSE2 but
#   does not pre-depend on sse2-support;
# - tools/dist, run from a copy of the release scripts in a scratch git
#   checkout, with a stand-in cmake that records each call: given a folder
#   with something in it, a file, a work tree with uncommitted changes, no
#   maintainer, or a folder that is not a git checkout, it refuses with its
#   own message and makes and deletes nothing; otherwise it goes on to build,
#   in a build folder of that run's own, outside the checkout;
# - .ci/dist-checks without the browser test's npm tools, or with one that
#   lacks a package it needs: one line naming npm ci, not a stack trace.
# Cases that need a package this host lacks (python3 for the .zip files, git
# for tools/dist) are not run; once the others pass, the test then exits 77,
# which ctest reports as skipped, naming the packages.
#
#   release_scripts_test.sh SOURCE-DIRECTORY
set -uo pipefail
source_dir=$1
scratch=$(mktemp -d /tmp/integrate-release-scripts-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
# shellcheck source=.ci/lib.sh
. "$source_dir/.ci/lib.sh"
# shellcheck source=tools/dist-artifacts
. "$source_dir/tools/dist-artifacts"
status=0
lacking=()

# lacks COMMAND PACKAGE CASES: whether COMMAND is missing; if so, says that
# the CASES are not run and notes PACKAGE.
lacks() {
  command -v "$1" >/dev/null && return 1
  echo "$3: not run, without $1 (package $2)"
  lacking+=("$2")
}

# finish: exits with the status of the cases run, or with 77 where all of
# those passed but some were not run.
finish() {
  if [ "$status" -eq 0 ] && [ ${#lacking[@]} -gt 0 ]; then
    echo "skipped: some cases need what this host lacks; install it: sudo apt-get install ${lacking[*]}"
    exit 77
  fi
  exit "$status"
}

# The checksum check, on stand-in artifacts of version 9.8.7.
fresh_dist() {
  rm -rf "$scratch/dist"
  mkdir "$scratch/dist"
  dist_files 9.8.7 | while read -r file; do echo "$file" >"$scratch/dist/$file"; done
  (cd "$scratch/dist" && dist_files 9.8.7 | xargs sha256sum -- >SHA256SUMS)
}
fresh_dist
check "every artifact listed and matching" verify_checksums "$scratch/dist" 9.8.7
fresh_dist
printf x >>"$scratch/dist/$(artifact_file amd64 9.8.7)"
check "one byte appended to the amd64 .deb: refused" \
  fails_saying "an artifact does not match SHA256SUMS" verify_checksums "$scratch/dist" 9.8.7
fresh_dist
sed -i '/tar\.gz$/d' "$scratch/dist/SHA256SUMS"
check "the source archive left out of SHA256SUMS: refused" \
  fails_saying "SHA256SUMS does not list exactly the artifacts" verify_checksums "$scratch/dist" 9.8.7
fresh_dist
echo old >"$scratch/dist/$(artifact_file amd64 9.8.6)"
check "an older version's .deb beside the artifacts: refused" \
  fails_saying "does not hold exactly the artifacts and SHA256SUMS" verify_checksums "$scratch/dist" 9.8.7
fresh_dist
rm "$scratch/dist/$(artifact_file win32 9.8.7)"
check "the win32 .zip missing: refused" \
  fails_saying "does not hold exactly the artifacts and SHA256SUMS" verify_checksums "$scratch/dist" 9.8.7

# stand_in_deb NAME ARCHITECTURE PRE-DEPENDS PROGRAM FILE...: a .deb of the
# FILEs (deb_files' paths), empty but for usr/bin/integrate, a copy of PROGRAM.
stand_in_deb() {
  local root=$scratch/$1 path
  rm -rf "$root"
  mkdir -p "$root/DEBIAN"
  printf 'Package: integrate\nVersion: 9.8.7\nArchitecture: %s\nMaintainer: T <t@t.invalid>\nDescription: t\n' \
    "$2" >"$root/DEBIAN/control"
  [ -z "$3" ] || echo "Pre-Depends: $3" >>"$root/DEBIAN/control"
  for path in "${@:5}"; do
    [ -n "$path" ] || continue
    mkdir -p "$(dirname "$root/$path")"
    : >"$root/$path"
  done
  cp "$4" "$root/usr/bin/integrate"
  dpkg-deb --root-owner-group --build "$root" "$root.deb" >/dev/null
}

# stand_in_zip NAME FILE...: a .zip of the FILEs (zip_files' paths), under NAME/.
stand_in_zip() {
  local path
  rm -rf "${scratch:?}/$1" "$scratch/$1.zip"
  for path in "${@:2}"; do
    mkdir -p "$(dirname "$scratch/$1/$path")"
    : >"$scratch/$1/$path"
  done
  (cd "$scratch" && python3 -m zipfile -c "$1.zip" "$1")
}

if command -v dpkg-deb >/dev/null; then
  echo program >"$scratch/program"
  stand_in_deb exact amd64 "" "$scratch/program" "${deb_files[@]}"
  check "a .deb of exactly its files" deb_holds_exactly "$scratch/exact.deb"
  stand_in_deb extra amd64 "" "$scratch/program" "${deb_files[@]}" ./usr/share/doc/integrate/LICENSE
  check "a .deb with LICENSE too: refused" \
    fails_saying "does not hold exactly the files it should" deb_holds_exactly "$scratch/extra.deb"
  stand_in_deb short amd64 "" "$scratch/program" "${deb_files[@]/*changelog.gz/}"
  check "a .deb without its changelog: refused" \
    fails_saying "does not hold exactly the files it should" deb_holds_exactly "$scratch/short.deb"
else
  echo "the .deb cases: not run, without dpkg-deb"
fi
if ! lacks python3 python3 "the .zip cases"; then
  stand_in_zip integrate-9.8.7-win64 "${zip_files[@]}"
  check "a .zip of exactly its files" zip_holds_exactly "$scratch/integrate-9.8.7-win64.zip" integrate-9.8.7-win64
  stand_in_zip integrate-9.8.7-win64 "${zip_files[@]}" README.md
  check "a .zip with the developers' README too: refused" \
    fails_saying "does not hold exactly the files it should" \
    zip_holds_exactly "$scratch/integrate-9.8.7-win64.zip" integrate-9.8.7-win64
fi

# An i386 program with SSE2 arithmetic and one with the x87's, as objects of
# a 32-bit x86 assembler, where there is one.
assembler=""
for candidate in "i686-linux-gnu-as" "as --32"; do
  # shellcheck disable=SC2086 # the command and its option
  if printf 'addsd %%xmm1, %%xmm0\n' | $candidate -o "$scratch/sse2.o" 2>/dev/null; then
    assembler=$candidate
    break
  fi
done
if [ -n "$assembler" ] && command -v dpkg-deb >/dev/null; then
  # shellcheck disable=SC2086
  printf 'fldl 4(%%esp)\nfaddp\n' | $assembler -o "$scratch/x87.o"
  stand_in_deb sse2-declared i386 "sse2-support" "$scratch/sse2.o" "${deb_files[@]}"
  check "an i386 .deb with SSE2 code that pre-depends on sse2-support" \
    declares_sse2_where_used "$scratch/sse2-declared.deb"
  stand_in_deb sse2-undeclared i386 "" "$scratch/sse2.o" "${deb_files[@]}"
  check "an i386 .deb with SSE2 code that does not say so: refused" \
    fails_saying "does not pre-depend on sse2-support" declares_sse2_where_used "$scratch/sse2-undeclared.deb"
  stand_in_deb x87 i386 "" "$scratch/x87.o" "${deb_files[@]}"
  check "an i386 .deb with x87 code alone, which needs no SSE2" declares_sse2_where_used "$scratch/x87.deb"
else
  echo "the SSE2 cases: not run, without a 32-bit x86 assembler or dpkg-deb"
fi

# .ci/dist-checks, from a copy of it and of the browser test's scripts
# without their npm tools, or with one that lacks a package it needs: it
# fails at once, in one line that names the fix, not in a stack trace.
# one_line_naming_the_fix COMMAND...: COMMAND fails saying so in one line.
one_line_naming_the_fix() {
  local output
  if output=$("$@" 2>&1); then
    printf 'it succeeded:\n%s\n' "$output"
    return 1
  fi
  [ "$(wc -l <<<"$output")" -eq 1 ] && [[ $output == *"npm ci --prefix tests/web"* ]] && return 0
  printf 'it failed without one line that names npm ci --prefix tests/web:\n%s\n' "$output"
  return 1
}
if ! lacks node nodejs "the browser tools cases"; then
  checks=$scratch/checks
  mkdir -p "$checks/.ci" "$checks/tools" "$checks/tests/web" "$scratch/empty-dist"
  cp "$source_dir/.ci/dist-checks" "$source_dir/.ci/lib.sh" "$checks/.ci/"
  cp "$source_dir/tools/dist-artifacts" "$checks/tools/"
  cp "$source_dir/CMakeLists.txt" "$checks/"
  cp "$source_dir"/tests/web/*.js "$source_dir/tests/web/package.json" "$checks/tests/web/"
  check ".ci/dist-checks without the browser test's tools: refused in one line" \
    one_line_naming_the_fix env NODE_PATH= "$checks/.ci/dist-checks" "$scratch/empty-dist"
  stand_in=$checks/tests/web/node_modules/puppeteer-core
  mkdir -p "$stand_in"
  echo '{ "name": "puppeteer-core", "main": "index.js" }' >"$stand_in/package.json"
  echo 'require("a-package-it-needs");' >"$stand_in/index.js"
  check ".ci/dist-checks with puppeteer-core lacking a package it needs: refused in one line" \
    one_line_naming_the_fix env NODE_PATH= "$checks/.ci/dist-checks" "$scratch/empty-dist"
fi

lacks git git "the tools/dist cases" && finish
# tools/dist, from a scratch git checkout of the release scripts, with
# stand-in cmake and cpack that record their calls and fail, and a scratch
# folder for temporary files.
tree=$scratch/tree
mkdir -p "$tree/tools" "$tree/.ci" "$scratch/bin" "$scratch/tmp"
cp "$source_dir/tools/dist" "$source_dir/tools/dist-artifacts" "$tree/tools/"
cp "$source_dir/.ci/lib.sh" "$tree/.ci/"
cp "$source_dir/CMakeLists.txt" "$tree/"
git -C "$tree" init -q
git -C "$tree" add .
git -C "$tree" -c user.name=test -c user.email=test@test.invalid commit -q -m "the release scripts"
for tool in cmake cpack; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\nexit 1\n' "$tool" "$scratch" >"$scratch/bin/$tool"
  chmod +x "$scratch/bin/$tool"
done
export PATH=$scratch/bin:$PATH TMPDIR=$scratch/tmp
export INTEGRATE_PACKAGE_MAINTAINER="Release Test <release-test@test.invalid>"

# snapshot: every path under the scratch folder, with its size.
snapshot() { (cd "$scratch" && find . -printf '%p %s\n' | LC_ALL=C sort); }

# refuses MESSAGE COMMAND...: COMMAND fails saying MESSAGE, and makes,
# changes and deletes nothing in the scratch folder: no build is started.
refuses() {
  local before
  before=$(snapshot)
  fails_saying "$@" || return 1
  [ "$(snapshot)" = "$before" ] && return 0
  echo "it changed the scratch folder (< before, > after):"
  diff <(echo "$before") <(snapshot)
  return 1
}

mkdir "$scratch/folder"
echo keep >"$scratch/folder/keep"
check "tools/dist . in a folder with a file: refused" \
  refuses "exists and is not an empty folder" bash -c 'cd "$1" && "$2/tools/dist" .' _ "$scratch/folder" "$tree"
check "tools/dist naming a file: refused" \
  refuses "exists and is not an empty folder" "$tree/tools/dist" "$scratch/folder/keep"
echo "# changed" >>"$tree/CMakeLists.txt"
check "tools/dist with a tracked file changed: refused" \
  refuses "the work tree has uncommitted changes" "$tree/tools/dist" "$scratch/out"
git -C "$tree" checkout -q CMakeLists.txt
check "tools/dist with no maintainer named: refused" \
  refuses "name the .deb files' maintainer" env -u INTEGRATE_PACKAGE_MAINTAINER "$tree/tools/dist" "$scratch/out"
cp -r "$tree" "$scratch/not-git"
rm -rf "$scratch/not-git/.git"
check "tools/dist outside a git checkout: refused" \
  refuses "git status fails" "$scratch/not-git/tools/dist" "$scratch/out"
rm -rf "$scratch/not-git"

# Where nothing is wrong, it goes on to its first build, which the stand-in
# cmake fails; two runs build in folders of their own, outside the checkout.
# build_folders: the folders that the recorded cmake calls built in.
build_folders() { sed -n 's/^cmake --preset .* -B \([^ ]*\) .*/\1/p' "$scratch/calls"; }
goes_on_to_build() {
  local first second
  rm -f "$scratch/calls"
  "$tree/tools/dist" "$scratch/out-1" && return 1
  "$tree/tools/dist" "$scratch/out-2" && return 1
  first=$(build_folders | sed -n 1p) second=$(build_folders | sed -n 2p)
  echo "the build folders: $first and $second"
  [ -n "$first" ] && [ -n "$second" ] && [ "$first" != "$second" ] &&
    [[ $first != "$tree"/* && $second != "$tree"/* ]]
}
check "tools/dist with nothing wrong: goes on to build, each run in a folder of its own" goes_on_to_build
finish
