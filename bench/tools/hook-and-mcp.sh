#!/bin/sh
# Whole-process timings of the agent-facing programs against a stand-in application:
#   - quillarbor-mcp from process start to its initialize answer (one initialize line on
#     standard input, which then ends, so the process exits right after answering);
#   - quillarbor-hook for no attachment, 1 and 5 attachments of 12 MP (4000 x 3000), from
#     start to exit, beside a minimal C++ program (bench/programs/MinimalProgram.cpp).
#
# Usage: bench/tools/hook-and-mcp.sh BUILD_DIR [png|jpeg] [TIMER...]
# TIMER is the command that times one command line and repeats it (default:
# "/usr/bin/time -f %e"). Build the programs and hook_bench_fixture in BUILD_DIR first,
# preferably a Release build.
set -eu
build=$1
format=${2:-png}
shift $(( $# >= 2 ? 2 : 1 ))
if [ $# -eq 0 ]; then set -- /usr/bin/time -f '%e s'; fi

helpers="$build/libexec/quillarbor"
variables=$(mktemp)
fifo=$(mktemp -u)
mkfifo "$fifo"
"$build/bench/tools/hook_bench_fixture" "$variables" 4000 3000 5 "$format" <"$fifo" >"$variables.log" &
fixture=$!
exec 3>"$fifo"
until grep -q ready "$variables.log" 2>/dev/null; do
  kill -0 "$fixture" 2>/dev/null || { echo "fixture failed" >&2; exit 1; }
  sleep 0.2
done
. "$variables"
export QUILLARBOR_TESTING=1 QUILLARBOR_APP_SUPPORT="$BENCH_BASE"
identity="--agent $BENCH_AGENT --client-id $BENCH_CLIENT_ID --credential-file $BENCH_CREDENTIAL"

echo "== quillarbor-mcp: start to initialize answer"
"$@" sh -c "exec '$helpers/quillarbor-mcp' serve $identity <'$BENCH_BASE/initialize.jsonl'"
echo "== a minimal C++ program"
"$@" "$build/bench/programs/minimal_program"
for events in 0 1 all; do
  echo "== quillarbor-hook: event-$events ($format)"
  "$@" sh -c "exec '$helpers/quillarbor-hook' $identity <'$BENCH_BASE/event-$events.json'"
done
echo "== one hook answer (event-all)"
sh -c "exec '$helpers/quillarbor-hook' $identity <'$BENCH_BASE/event-all.json'" | head -c 600; echo

exec 3>&-
wait "$fixture"
rm -f "$fifo" "$variables" "$variables.log"
