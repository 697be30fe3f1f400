#!/usr/bin/env bash
# Brings the translation catalogues (data/translations/quillarbor_<language>.ts, one per
# interface language, Qt Linguist's format) up to date with the code: lupdate extracts every
# text handed to the localized lookup, and each catalogue gains the new ones as untranslated,
# keeps its translations and marks those of texts no longer used as vanished.
#
#   scripts/update-translations.sh                 update the catalogues in place
#   scripts/update-translations.sh --no-obsolete   and drop the texts no longer used
#   scripts/update-translations.sh --into FOLDER   write the updated catalogues to FOLDER instead
#                                                  (a copy of the current ones, updated there)
#
# lupdate sees a text where it is the first argument of one of the lookups below, or of
# localizable(), which marks a text that reaches the lookup later (a table's titles, a key
# handed on). The command-line programs' lookup (tools/core/HelperTexts.h) has the same names,
# so their texts are found in tools/ alike and land in the same catalogues. It needs the class or namespace around the call for its own bookkeeping: in a
# function outside every namespace, call quillarbor::localized(...).
set -euo pipefail
cd "$(dirname "$0")/.."

lookups=(localized localizedFormat localizedText localizedWithText localizedFormatText)
markers=(localizable)

into=""
merge_options=()
while (($#)); do
  case "$1" in
    --into) into="$2"; shift 2 ;;
    --no-obsolete) merge_options+=(--no-obsolete); shift ;;
    *) echo "update-translations: unknown option $1" >&2; exit 2 ;;
  esac
done

lupdate=""
for candidate in /usr/lib/qt6/bin/lupdate "$(command -v lupdate6 || true)"; do
  if [[ -n "$candidate" && -x "$candidate" ]]; then lupdate="$candidate"; break; fi
done
if [[ -z "$lupdate" ]]; then
  echo "update-translations: Qt 6's lupdate is missing (Debian: qt6-l10n-tools, scripts/install-deps.sh)" >&2
  exit 1
fi

aliases=""
for name in "${lookups[@]}"; do aliases+="${aliases:+,}tr+=$name"; done
for name in "${markers[@]}"; do aliases+=",QT_TR_NOOP+=$name"; done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$lupdate" -silent -no-ui-lines -locations none -extensions cpp,h,inc \
  -tr-function-alias "$aliases" app platform tools -ts "$work/extracted.ts" 2> "$work/warnings"

# lupdate drops a text it cannot place in a class or namespace; everything else it says is
# about its own bookkeeping of contexts, which the merge replaces with the one context.
if grep -E "cannot be called without context|Cannot invoke|Unterminated|Unbalanced" "$work/warnings" >&2; then
  echo "update-translations: lupdate could not take the texts above; nothing was changed" >&2
  exit 1
fi

folder=data/translations
if [[ -n "$into" ]]; then
  mkdir -p "$into"
  cp data/translations/quillarbor_*.ts "$into"/ 2>/dev/null || true
  folder="$into"
fi
mkdir -p "$folder"
python3 scripts/merge-translations.py "$work/extracted.ts" "$folder" "${merge_options[@]}"
