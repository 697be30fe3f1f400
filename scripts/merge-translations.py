#!/usr/bin/env python3
"""Merges the texts lupdate extracted from the code into the translation catalogues.

lupdate names each text's context after the class it was found in; the application looks
every text up by its English key alone, so all texts go into the one context "Quillarbor"
here, each key once. Translations already in a catalogue are kept; a key the code no longer
uses stays, marked "vanished", so that its translation can still be copied from in Qt Linguist,
until --no-obsolete drops it. A key with a "%lld" is filled with counts (localizedFormat), so it
is a numerus entry with one form per plural form of the language. Prints, per catalogue, what
is still to translate.

Usage: merge-translations.py EXTRACTED_TS CATALOGUE_FOLDER [--no-obsolete]
"""

import os
import sys
import xml.etree.ElementTree as ElementTree

CONTEXT = "Quillarbor"

# The catalogues: the file's language tag (the "appLanguage" raw value) and the language and
# the number of plural forms as Qt Linguist and lrelease know them.
LANGUAGES = [
    ("zh-Hans", "zh_Hans", 1),
    ("zh-Hant", "zh_Hant", 1),
    ("ja", "ja", 1),
    ("de", "de", 2),
    ("fr", "fr", 2),
    ("ko", "ko", 1),
    ("es", "es", 2),
    ("pt-BR", "pt_BR", 2),
]


def is_numerus(key):
    return "%lld" in key


class Entry:
    def __init__(self, kind=None, text="", forms=None):
        # None (finished), "unfinished", "vanished" or "obsolete".
        self.kind = kind
        self.text = text
        self.forms = forms


def read_catalogue(path):
    """The entries of a catalogue by key, from every context it has."""
    entries = {}
    if not os.path.exists(path):
        return entries
    root = ElementTree.parse(path).getroot()
    for message in root.iter("message"):
        source = message.findtext("source", default="")
        translation = message.find("translation")
        entry = Entry()
        if translation is not None:
            entry.kind = translation.get("type")
            forms = translation.findall("numerusform")
            if message.get("numerus") == "yes":
                entry.forms = [form.text or "" for form in forms]
            else:
                entry.text = translation.text or ""
        entries.setdefault(source, entry)
    return entries


def extracted_keys(path):
    root = ElementTree.parse(path).getroot()
    return sorted({message.findtext("source", default="") for message in root.iter("message")})


def protect(text):
    """The text as lupdate and Qt Linguist write it, so that either tool leaves it alone."""
    result = []
    for character in text:
        if character == "&":
            result.append("&amp;")
        elif character == "<":
            result.append("&lt;")
        elif character == ">":
            result.append("&gt;")
        elif character == '"':
            result.append("&quot;")
        elif character == "'":
            result.append("&apos;")
        elif ord(character) < 0x20 and character not in "\n\t\r":
            result.append('<byte value="x%x"/>' % ord(character))
        else:
            result.append(character)
    return "".join(result)


def merged(key, old, plural_forms):
    """The entry of a key the code uses, from its entry in the catalogue if it had one."""
    entry = Entry("unfinished", "", [""] * plural_forms if is_numerus(key) else None)
    if old is None:
        return entry
    kind = None if old.kind in ("vanished", "obsolete") else old.kind
    if is_numerus(key):
        forms = old.forms if old.forms is not None else [old.text] * plural_forms
        forms = (forms + [""] * plural_forms)[:plural_forms]
        # A text that turned into a counted one needs its plural forms looked at, where the
        # language has more than one.
        if (old.forms is None and plural_forms > 1) or any(not form for form in forms):
            kind = "unfinished"
        return Entry(kind, forms=forms)
    text = old.text if old.forms is None else (old.forms[0] if old.forms else "")
    if old.forms is not None or not text:
        kind = "unfinished"
    return Entry(kind, text)


def write_catalogue(path, language, entries):
    lines = [
        '<?xml version="1.0" encoding="utf-8"?>',
        "<!DOCTYPE TS>",
        '<TS version="2.1" language="%s" sourcelanguage="en">' % language,
        "<context>",
        "    <name>%s</name>" % CONTEXT,
    ]
    for key, entry in entries:
        kind = ' type="%s"' % entry.kind if entry.kind else ""
        if entry.forms is not None:
            lines.append('    <message numerus="yes">')
            lines.append("        <source>%s</source>" % protect(key))
            lines.append("        <translation%s>" % kind)
            for form in entry.forms:
                lines.append("            <numerusform>%s</numerusform>" % protect(form))
            lines.append("        </translation>")
        else:
            lines.append("    <message>")
            lines.append("        <source>%s</source>" % protect(key))
            lines.append("        <translation%s>%s</translation>" % (kind, protect(entry.text)))
        lines.append("    </message>")
    lines += ["</context>", "</TS>", ""]
    with open(path, "w", encoding="utf-8") as file:
        file.write("\n".join(lines))


def main(arguments):
    drop_vanished = "--no-obsolete" in arguments
    arguments = [argument for argument in arguments if argument != "--no-obsolete"]
    if len(arguments) != 2:
        sys.exit(__doc__)
    keys = extracted_keys(arguments[0])
    folder = arguments[1]
    print("%d texts to translate" % len(keys))
    for tag, language, plural_forms in LANGUAGES:
        path = os.path.join(folder, "quillarbor_%s.ts" % tag)
        old = read_catalogue(path)
        entries = [(key, merged(key, old.get(key), plural_forms)) for key in keys]
        used = set(keys)
        vanished = sorted(key for key in old if key not in used)
        if not drop_vanished:
            for key in vanished:
                entry = old[key]
                if entry.forms is None and is_numerus(key):
                    entry.forms = [entry.text] * plural_forms
                entry.kind = "vanished"
                entries.append((key, entry))
            entries.sort(key=lambda item: item[0])
        write_catalogue(path, language, entries)
        unfinished = sum(1 for _, entry in entries if entry.kind == "unfinished")
        note = "%s: %d of %d untranslated" % (os.path.basename(path), unfinished, len(keys))
        if vanished:
            note += ", %d no longer used%s" % (len(vanished), " (dropped)" if drop_vanished else "")
        print(note)


if __name__ == "__main__":
    main(sys.argv[1:])
