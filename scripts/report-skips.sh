#!/usr/bin/env bash
# Prints how many test cases a run skipped and why, and fails when one was skipped for a reason
# that tests/expected-skips.txt does not list: a skip is a test that did not run, and one whose
# reason is not a known fact of the machines CI runs on (a missing tool, a display that did not
# start) hides a fault behind a pass.
#   scripts/report-skips.sh REPORT   (the file the test programs wrote through QUILLARBOR_SKIP_REPORT)
set -euo pipefail
report=${1:?usage: report-skips.sh REPORT}
expected="$(dirname "$0")/../tests/expected-skips.txt"

if [ ! -s "$report" ]; then
  echo "::: skipped test cases: 0"
  exit 0
fi
patterns=$(grep -v -e '^#' -e '^[[:space:]]*$' "$expected" || true)

total=$(wc -l < "$report")
echo "::: skipped test cases: $total"
# Each reason once, with how many cases gave it and one of them.
sort -t $'\t' -k3,3 -k2,2 "$report" | awk -F'\t' '
  { count[$3]++; if (!($3 in example)) example[$3] = $1 " " $2 }
  END { for (reason in count) printf "  %4d  %s  (e.g. %s)\n", count[reason], reason, example[reason] }' | sort -k2

if [ -n "$patterns" ]; then
  unexpected=$(cut -f3 "$report" | sort -u | grep -v -E -f <(printf '%s\n' "$patterns") || true)
else
  unexpected=$(cut -f3 "$report" | sort -u)
fi
if [ -n "$unexpected" ]; then
  echo "::: skips for reasons that tests/expected-skips.txt does not list:" >&2
  while IFS= read -r reason; do
    awk -F'\t' -v reason="$reason" '$3 == reason { printf "  %s %s: %s\n", $1, $2, $3 }' "$report" >&2
  done <<< "$unexpected"
  exit 1
fi
