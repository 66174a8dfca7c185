#!/usr/bin/env bash
# Runs a command in a glibc locale, generated with localedef into FOLDER
# when the system does not have it.
# usage: in_locale.sh LOCALE FOLDER COMMAND [ARGS...]
set -euo pipefail
name=$1
folder=$2
shift 2
normal=$(sed 's/UTF-8/utf8/' <<<"$name")
if ! locale -a 2>/dev/null | grep -qx -e "$name" -e "$normal"; then
  if [ ! -d "$folder/$name" ]; then
    mkdir -p "$folder"
    # A private copy, in the build tree; the system's locales stay as they are.
    localedef -i "${name%%.*}" -f "${name#*.}" "$folder/$name.tmp$$" ||
      { echo "FAIL: localedef could not make $name" >&2; exit 1; }
    mv "$folder/$name.tmp$$" "$folder/$name" 2>/dev/null || rm -rf "$folder/$name.tmp$$"
  fi
  export LOCPATH=$folder
fi
exec env LANG="$name" LC_ALL="$name" "$@"
