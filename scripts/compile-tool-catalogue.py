#!/usr/bin/env python3
"""Turns one translation catalogue (Qt Linguist's .ts) into the plain JSON form the
command-line programs read, which have no XML reader and no Qt.

The form: {"language": "<appLanguage raw value>", "texts": {"<English key>": "<text>", ...}}
where a counted text (numerus) holds the list of its plural forms in the catalogue's order.
It keeps what lrelease keeps in the .qm file of the same catalogue: every translation that is
not vanished or obsolete and not empty, unfinished ones included.

Usage: compile-tool-catalogue.py CATALOGUE_TS LANGUAGE OUTPUT_JSON
"""

import json
import os
import sys
import tempfile
import xml.etree.ElementTree as ElementTree


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source, language, output = sys.argv[1:]
    texts = {}
    for message in ElementTree.parse(source).getroot().iter("message"):
        key = message.findtext("source", default="")
        translation = message.find("translation")
        if not key or translation is None or translation.get("type") in ("vanished", "obsolete"):
            continue
        if message.get("numerus") == "yes":
            forms = [form.text or "" for form in translation.findall("numerusform")]
            if any(forms):
                texts[key] = forms
        elif translation.text:
            texts[key] = translation.text
    folder = os.path.dirname(os.path.abspath(output))
    os.makedirs(folder, exist_ok=True)
    # Written whole and renamed into place, so a program never reads half a catalogue.
    handle, temporary = tempfile.mkstemp(dir=folder, prefix=".catalogue-")
    with os.fdopen(handle, "w", encoding="utf-8") as file:
        json.dump({"language": language, "texts": texts}, file, ensure_ascii=False, sort_keys=True)
        file.write("\n")
    os.chmod(temporary, 0o644)
    os.replace(temporary, output)


if __name__ == "__main__":
    main()
