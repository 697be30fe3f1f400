#!/bin/sh
# Programs that start often must not load heavy libraries they do not need at start:
# libvips alone pulls in over a hundred shared libraries, Qt WebEngine and Qt PDF pull in Qt
# Quick, Qml and the OpenGL stack, and libcrypto and libsystemd (with its six compression and
# crypto libraries) cost quillarbor-hook more than the rest of a run. Reads each program's
# dynamic section with every library it needs in turn (ldd resolves DT_NEEDED recursively)
# and fails when a library matching PATTERN (an extended regular expression on the library's
# name) is among them. WITNESS is a file that does need such a library, so a check that can
# no longer see them fails too.
#
# Usage: LinkedLibrariesTest.sh WITNESS PATTERN PROGRAM...
set -eu
module=$1
pattern=$2
shift 2

needed() {
  # "not found" lines name a library all the same; the loader would still try to load it.
  ldd "$1" | awk '{ print $1 }'
}

if ! needed "$module" | grep -Eq "$pattern"; then
  echo "FAIL: $module needs no library matching $pattern; this check cannot see them" >&2
  exit 1
fi
status=0
for program in "$@"; do
  if loaded=$(needed "$program" | grep -E "$pattern"); then
    echo "FAIL: $program loads at start:" $loaded >&2
    needed "$program" | tr '\n' ' ' >&2
    echo >&2
    status=1
  else
    echo "ok: $program ($(needed "$program" | wc -l) shared libraries, none matching $pattern)"
  fi
done
exit $status
