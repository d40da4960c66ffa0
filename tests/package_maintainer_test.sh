#!/usr/bin/env bash
# A .deb names a real maintainer: cmake/DebianMaintainer.cmake accepts
# "Full Name <address>" and refuses anything else, or an address of the
# domains reserved for examples; and cpack, on this build, refuses the old
# placeholder before it packs anything, and so, naming dpkg-dev, a host
# without dpkg-shlibdeps, where the .deb could not declare its libraries;
# given a real maintainer under umask 077, it packs a .deb whose folders are
# all rwxr-xr-x.
#
#   package_maintainer_test.sh CMAKE CPACK SOURCE-DIRECTORY BUILD-DIRECTORY
set -uo pipefail
cmake=$1 cpack=$2 source_dir=$3 build=$4

scratch=$(mktemp -d /tmp/integrate-maintainer-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
status=0

# verdict EXPECTED MAINTAINER WHY: the rule passes (0) or refuses (1) it; a
# refusal names the setting.
verdict() {
  local got=0
  "$cmake" -DCPACK_GENERATOR=DEB "-DCPACK_DEBIAN_PACKAGE_MAINTAINER=$2" \
    -P "$source_dir/cmake/DebianMaintainer.cmake" >"$scratch/out" 2>&1 || got=1
  if [ "$got" -ne "$1" ]; then
    echo "FAILED: \"$2\" ($3): $([ "$1" -eq 0 ] && echo refused || echo accepted)"
    cat "$scratch/out"
    status=1
  elif [ "$got" -eq 1 ] && ! grep -q INTEGRATE_PACKAGE_MAINTAINER "$scratch/out"; then
    echo "FAILED: \"$2\" ($3): refused without naming INTEGRATE_PACKAGE_MAINTAINER"
    cat "$scratch/out"
    status=1
  else
    echo "\"$2\" ($3): $([ "$1" -eq 0 ] && echo accepted || echo refused), as it must be"
  fi
}

verdict 0 "Ann Packager <ann@packagers.invalid>" "CI's kind of test value"
verdict 0 "Ann Q. Packager <ann.packager@mail.example.net.org>" "a real domain that contains the word"
verdict 1 "" "none"
verdict 1 "ann@packagers.org" "an address without a name"
verdict 1 "Ann Packager" "a name without an address"
verdict 1 "Ann Packager <ann@localhost>" "a host that is no domain"
verdict 1 "The integrate developers <integrate@example.org>" "the old placeholder"
verdict 1 "Ann Packager <ann@Example.COM>" "an example domain, in capitals"
verdict 1 "Ann Packager <ann@lists.example.net>" "under an example domain"
verdict 1 "Ann Packager <ann@packagers.example>" "the example top-level domain"

# The rule is cpack's: given the placeholder, it stops before packing.
(cd "$scratch" && "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/packages" \
  -D "CPACK_DEBIAN_PACKAGE_MAINTAINER=The integrate developers <integrate@example.org>") >"$scratch/out" 2>&1
if grep -q "example address" "$scratch/out" && ! ls "$scratch/packages"/*.deb >/dev/null 2>&1; then
  echo "cpack refuses the placeholder, and writes no .deb"
else
  echo "FAILED: cpack did not refuse the placeholder:"
  cat "$scratch/out"
  status=1
fi
# Without dpkg-shlibdeps: every folder that holds it, of PATH and of those
# that CMake searches whatever PATH says, left out of CMake's search.
IFS=: read -ra path_dirs <<<"$PATH"
shlibdeps=$(for dir in "${path_dirs[@]}" /usr/local/bin /usr/local/sbin /usr/bin /usr/sbin /bin /sbin; do
  [ ! -e "$dir/dpkg-shlibdeps" ] || echo "$dir"
done | paste -sd ';')
if [ -n "$shlibdeps" ] && grep -q "dpkg-shlibdeps" "$build/cpack-project-config.cmake" 2>/dev/null; then
  (cd "$scratch" && "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/packages" \
    -D "CPACK_DEBIAN_PACKAGE_MAINTAINER=Ann Packager <ann@packagers.invalid>" \
    -D "CMAKE_IGNORE_PATH=$shlibdeps") >"$scratch/out" 2>&1
  if grep -q "apt-get install dpkg-dev" "$scratch/out" && ! grep -q "Install projects" "$scratch/out" &&
    ! ls "$scratch/packages"/*.deb >/dev/null 2>&1; then
    echo "cpack without dpkg-shlibdeps stops before it installs anything, naming dpkg-dev, and writes no .deb"
  else
    echo "FAILED: cpack without dpkg-shlibdeps did not stop naming dpkg-dev:"
    cat "$scratch/out"
    status=1
  fi
fi
# A real maintainer, under umask 077: every folder of the .deb rwxr-xr-x.
# The install's records that cpack leaves in the build are removed.
if [ -n "$shlibdeps" ] && [ -f "$build/console/integrate" ]; then
  (cd "$scratch" && umask 077 && "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/packed" \
    -D "CPACK_DEBIAN_PACKAGE_MAINTAINER=Ann Packager <ann@packagers.invalid>") >"$scratch/out" 2>&1
  rm -f "$build/install_manifest_program.txt" "$build/install_manifest_debian.txt" "$build/install_folders_program.txt"
  folders=$(dpkg-deb -c "$scratch"/packed/*.deb 2>&1 | awk '/^d/ { print $1, $6 }')
  if [ -n "$folders" ] && ! grep -v '^drwxr-xr-x ' <<<"$folders"; then
    echo "a .deb packed under umask 077 has every folder rwxr-xr-x"
  else
    echo "FAILED: a .deb packed under umask 077 has other folders than rwxr-xr-x, or none:"
    echo "$folders"
    cat "$scratch/out"
    status=1
  fi
fi
exit $status
