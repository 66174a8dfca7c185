#!/usr/bin/env bash
# Runs a command in a glibc locale. One the system lacks is made with
# localedef into KOMAYUKI_LOCALE_DIR (default: build/locale in this tree)
# and found there through LOCPATH; the system's locales stay as they are.
# usage: in-locale.sh LOCALE COMMAND [ARGS...]
set -euo pipefail
name=$1
shift
normal=$(sed 's/UTF-8/utf8/' <<<"$name")
if env -u LOCPATH locale -a 2>/dev/null | grep -qx -e "$name" -e "$normal"; then
  unset LOCPATH
else
  folder=${KOMAYUKI_LOCALE_DIR:-$(cd "$(dirname "$0")/.." && pwd)/build/locale}
  if [ ! -d "$folder/$name" ]; then
    mkdir -p "$folder"
    # Made aside and moved in whole: runs side by side never see half of it.
    localedef -i "${name%%.*}" -f "${name#*.}" "$folder/$name.tmp$$" ||
      { echo "in-locale: localedef could not make $name" >&2; exit 1; }
    mv -T "$folder/$name.tmp$$" "$folder/$name" 2>/dev/null || rm -rf "$folder/$name.tmp$$"
  fi
  export LOCPATH=$folder
fi
exec env LANG="$name" LC_ALL="$name" "$@"
