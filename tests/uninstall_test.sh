#!/usr/bin/env bash
# tools/uninstall after a real install into a prefix whose path has spaces,
# where some folders were there before, under umask 077: the folders the
# install makes are rwxr-xr-x all the same; every installed file and every
# folder the install made must go, the folders that were there stay, and a second
# run fails, saying why.
#
#   uninstall_test.sh CMAKE BUILD-DIRECTORY UNINSTALL
#
# The install is of the component "program", whose manifest and folder list
# (install_manifest_program.txt, install_folders_program.txt) are not the
# build's own install_manifest.txt; they are copied to a folder of the test's
# under the names tools/uninstall reads, and removed from the build.
set -uo pipefail
cmake=$1 build=$2 uninstall=$3

scratch=$(mktemp -d "/tmp/integrate uninstall XXXXXX")
trap 'rm -rf "$scratch" "$build/install_manifest_program.txt" "$build/install_folders_program.txt"' EXIT
status=0
failed() { echo "FAILED: $*"; status=1; }

prefix="$scratch/a prefix"
mkdir -p "$prefix/bin" "$prefix/share/man/man1"
echo keep >"$prefix/bin/other"
rm -f "$build/install_folders_program.txt"  # only this install's folders
(umask 077 && "$cmake" --install "$build" --component program --prefix "$prefix") >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; exit 1; }
mkdir "$scratch/build"
cp "$build/install_manifest_program.txt" "$scratch/build/install_manifest.txt"
cp "$build/install_folders_program.txt" "$scratch/build/install_folders.txt"
mapfile -t installed <"$scratch/build/install_manifest.txt"
[ "${#installed[@]}" -ge 5 ] || failed "the install listed ${#installed[@]} files"
mapfile -t made <"$scratch/build/install_folders.txt"
[ "${#made[@]}" -ge 3 ] || failed "the install listed ${#made[@]} folders it made"
for folder in "${made[@]}"; do
  [ "$(stat -c %a "$folder")" = 755 ] || failed "$folder, made under umask 077, is $(stat -c %A "$folder")"
done

if "$uninstall" "$scratch/build" >"$scratch/out" 2>&1; then
  echo "the first run passes, as it must"
else
  failed "the first run failed:"; cat "$scratch/out"
fi
for file in "${installed[@]}"; do
  [ ! -e "$file" ] || failed "$file is still there"
done
for made in "$prefix/share/doc/integrate/docs" "$prefix/share/doc/integrate" "$prefix/share/doc"; do
  [ ! -e "$made" ] || failed "the install made $made, and it is still there"
done
[ "$(cat "$prefix/bin/other")" = keep ] || failed "a file the install did not make is gone"
[ -d "$prefix/share/man/man1" ] || failed "an empty folder that was there before the install is gone"
echo "every installed file and made folder is gone; what was there before stays"

if "$uninstall" "$scratch/build" >"$scratch/out" 2>&1; then
  failed "a second run passed, having removed nothing"
elif ! grep -q "nothing to remove" "$scratch/out"; then
  failed "a second run failed without saying that there was nothing to remove:"; cat "$scratch/out"
else
  echo "a second run fails, as it must: $(tail -n 1 "$scratch/out")"
fi
exit $status
