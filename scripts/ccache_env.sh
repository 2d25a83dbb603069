# Sourced by the build scripts. The compiler cache lives outside the clone, so a later clone of the
# same sources on this machine finds it. Paths below the source root are hashed relative to it; the
# precompiled headers need the sloppiness.
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/kivo-ccache}"
export CCACHE_BASEDIR="$PWD"
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
