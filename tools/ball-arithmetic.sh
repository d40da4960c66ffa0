# What tools/fetch-ball-arithmetic-sources and tools/build-ball-arithmetic-wasm
# share, sourced by both: the cache folder and the pinned source files.
# shellcheck shell=bash
# shellcheck disable=SC2034  # the variables are for the scripts that source this

# The cache: one per machine and user, outside every build folder, so that
# every preset, the release and CI share one download and one build.
ball_cache=${INTEGRATE_BALL_ARITHMETIC_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/integrate/ball-arithmetic}
ball_sources=$ball_cache/sources
ball_pins=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/ball-arithmetic-sources

# The source packages in the order they are built: "package=version" each.
ball_packages() {
  awk '!/^#/ && NF == 4 && !seen[$1 "=" $2]++ { print $1 "=" $2 }' "$ball_pins"
}

# The pinned files in sha256sum's format, for `sha256sum --check`.
ball_checksums() {
  awk '!/^#/ && NF == 4 { print $4 "  " $3 }' "$ball_pins"
}

# The .dsc file of a package=version, as apt-get source names it.
ball_dsc() {
  local package=${1%%=*} version=${1#*=}
  version=${version#*:}  # a file name has no epoch
  echo "${package}_${version}.dsc"
}

# Succeeds when every pinned file is in FOLDER with its pinned SHA-256;
# otherwise names each one that is missing or differs.
ball_verify() {
  local output
  output=$(cd "$1" && ball_checksums | sha256sum --check --quiet --strict - 2>&1) && return 0
  printf '%s\n' "$output" | sed 's/^/  /' >&2
  return 1
}
