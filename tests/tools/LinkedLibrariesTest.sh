#!/bin/sh
# The command-line programs start on every agent request, so what they load at start is
# kept in check: libvips alone pulls in over a hundred shared libraries, and libcrypto and
# libsystemd (with its six compression and crypto libraries) cost quillarbor-hook more than
# the rest of a run. Reads each program's dynamic section with every library it needs in
# turn (ldd resolves DT_NEEDED recursively) and fails when LIBRARY is among them. WITNESS is
# a file that does need LIBRARY, so a check that can no longer see it fails too.
#
# Usage: LinkedLibrariesTest.sh LIBRARY WITNESS PROGRAM...
#   LIBRARY: the library's file name up to ".so", for example libvips
set -eu
library=$1
witness=$2
shift 2

needed() {
  # "not found" lines name a library all the same; the loader would still try to load it.
  ldd "$1" | awk '{ print $1 }'
}

if ! needed "$witness" | grep -q "^$library\.so"; then
  echo "FAIL: $witness does not need $library; this check cannot see it" >&2
  exit 1
fi
status=0
for program in "$@"; do
  if loaded=$(needed "$program" | grep "^$library\.so"); then
    echo "FAIL: $program loads $loaded at start" >&2
    needed "$program" | tr '\n' ' ' >&2
    echo >&2
    status=1
  else
    echo "ok: $program ($(needed "$program" | wc -l) shared libraries, no $library)"
  fi
done
exit $status
