#!/usr/bin/env bash
# The release scripts must fail, not pass, when something is wrong:
# - the checksum check, on a small folder of stand-in artifacts: a changed
#   byte, an artifact that SHA256SUMS leaves out, a file that is not an
#   artifact, and a missing artifact;
# - tools/dist, given a folder with something in it: it refuses before it
#   builds anything, and deletes nothing.
set -uo pipefail
source_dir=$1

scratch=$(mktemp -d /tmp/integrate-release-scripts-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
cd "$source_dir" || exit 1
# shellcheck source=tools/dist-artifacts
. tools/dist-artifacts

status=0
# verdict EXPECTED CASE COMMAND...: COMMAND must pass (0) or fail (1).
verdict() {
  local expected=$1 case=$2
  shift 2
  "$@" >"$scratch/out" 2>&1
  local got=$?
  [ "$got" -ne 0 ] && got=1
  if [ "$got" -eq "$expected" ]; then
    echo "$case: $([ "$expected" -eq 0 ] && echo passes || echo fails), as it must"
  else
    echo "FAILED: $case: the exit status was $got:"
    cat "$scratch/out"
    status=1
  fi
}

# A folder of stand-in artifacts of version 9.8.7 and their checksums.
fresh_dist() {
  rm -rf "$scratch/dist"
  mkdir "$scratch/dist"
  dist_files 9.8.7 | while read -r file; do echo "$file" >"$scratch/dist/$file"; done
  (cd "$scratch/dist" && dist_files 9.8.7 | xargs sha256sum -- >SHA256SUMS)
}

fresh_dist
verdict 0 "every artifact listed and matching" verify_checksums "$scratch/dist" 9.8.7
fresh_dist
printf x >>"$scratch/dist/$(artifact_file amd64 9.8.7)"
verdict 1 "one byte appended to the amd64 .deb" verify_checksums "$scratch/dist" 9.8.7
fresh_dist
sed -i '/tar\.gz$/d' "$scratch/dist/SHA256SUMS"
verdict 1 "the source archive left out of SHA256SUMS" verify_checksums "$scratch/dist" 9.8.7
fresh_dist
echo old >"$scratch/dist/$(artifact_file amd64 9.8.6)"
verdict 1 "an older version's .deb beside the artifacts" verify_checksums "$scratch/dist" 9.8.7
fresh_dist
rm "$scratch/dist/$(artifact_file win32 9.8.7)"
verdict 1 "the win32 .zip missing" verify_checksums "$scratch/dist" 9.8.7

mkdir "$scratch/folder"
echo keep >"$scratch/folder/keep"
verdict 1 "tools/dist . in a folder with a file" \
  bash -c 'cd "$1" && "$2/tools/dist" .' _ "$scratch/folder" "$source_dir"
verdict 1 "tools/dist naming a file" "$source_dir/tools/dist" "$scratch/folder/keep"
[ "$(cat "$scratch/folder/keep")" = keep ] || { echo "FAILED: tools/dist deleted a file it did not make"; status=1; }
[ -f "$source_dir/CMakeLists.txt" ] || { echo "FAILED: tools/dist deleted the source tree"; status=1; }
exit $status
