#!/bin/sh
# The command-line programs start on every agent request, so they must not load the image
# library: libvips alone pulls in over a hundred shared libraries. Reads each program's
# dynamic section with every library it needs in turn (ldd resolves DT_NEEDED recursively)
# and fails when libvips is among them. The image module is checked the other way round, so
# a check that can no longer see libvips fails too.
#
# Usage: LinkedLibrariesTest.sh IMAGE_MODULE PROGRAM...
set -eu
module=$1
shift

needed() {
  # "not found" lines name a library all the same; the loader would still try to load it.
  ldd "$1" | awk '{ print $1 }'
}

if ! needed "$module" | grep -q '^libvips\.so'; then
  echo "FAIL: $module does not need libvips; this check cannot see it" >&2
  exit 1
fi
status=0
for program in "$@"; do
  if loaded=$(needed "$program" | grep '^libvips\.so'); then
    echo "FAIL: $program loads $loaded at start" >&2
    needed "$program" | tr '\n' ' ' >&2
    echo >&2
    status=1
  else
    echo "ok: $program ($(needed "$program" | wc -l) shared libraries, no libvips)"
  fi
done
exit $status
