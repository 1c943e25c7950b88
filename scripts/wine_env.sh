# Sourced by the scripts that run Windows programs: the project's own Wine prefix, quiet, no
# Mono or Gecko prompts.
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# ORLENDIS_WINEPREFIX names another prefix, for tests that need a session of their own.
export WINEPREFIX="${ORLENDIS_WINEPREFIX:-$repo_root/build/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
