#!/usr/bin/env bash
# Each class with Q_OBJECT in a header has its moc output included at the end of the header's
# own .cpp, so it compiles in that file's unity batch. Left to AUTOMOC, a target gains one more
# file that parses the Qt headers again (see cmake/Layout.cmake). With --fix, appends the
# missing includes.
set -euo pipefail
cd "$(dirname "$0")/.."

fix=0
if [ "${1:-}" = "--fix" ]; then fix=1; fi
missing=0
while IFS= read -r header; do
  source="${header%.h}.cpp"
  name="$(basename "${header%.h}")"
  [ -f "$source" ] || continue
  grep -q "^#include \"moc_$name.cpp\"" "$source" && continue
  if [ $fix -eq 1 ]; then
    printf '\n#include "moc_%s.cpp"\n' "$name" >>"$source"
  else
    echo "$source: add #include \"moc_$name.cpp\" at its end" >&2
    missing=1
  fi
done < <(git ls-files '*.h' | xargs grep -l '^ *Q_OBJECT')
exit $missing
