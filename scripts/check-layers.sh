#!/usr/bin/env bash
# Checks every include of the code against the folders it may use. The table of the
# application's folders in app/README.md is the one truth of that: each row names, in its last
# column, the folders the row's folder uses (in backticks; "every area" for the composition
# root), each of which must stand above it in the table. A file belongs to the longest folder
# of the table its path starts with and may include its own folder, the folders its row names,
# and base/ and platform/. Below the application: base/ includes base/ alone, platform/ base/
# and platform/, and the command-line programs (tools/) base/ and tools/. Tests and benchmarks
# may use everything. Prints each offending include; fails if there is one.
#
# With --table it checks nothing and prints the table as the build reads it
# (cmake/IncludeScopes.cmake), one row a line: the folder, a colon, and the folders it uses
# separated by spaces, or "*" for every area. The build and this check thus read the table
# the same way.
set -euo pipefail
cd "$(dirname "$0")/.."

exec python3 - "$@" <<'PYTHON'
import re
import subprocess
import sys

table = "app/README.md"
rows = {}  # folder (relative to app/) -> set of folders it may use, or None for every area
order = []
for number, line in enumerate(open(table, encoding="utf-8"), 1):
    cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
    if len(cells) < 3 or not re.fullmatch(r"`[a-z/]+/`", cells[0]):
        continue
    folder = cells[0].strip("`").rstrip("/")
    uses_text = cells[-1]
    if uses_text == "every area":
        uses = None
    else:
        # The folders a row names are its backticked words; `tools/core` reaches outside app/.
        uses = set(re.findall(r"`([a-z/]+)`", uses_text))
        for used in sorted(uses):
            if used.startswith("tools/"):
                continue
            if used not in order:
                sys.exit(f"{table}:{number}: {folder}/ uses {used}/, which is not a row above it")
    rows[folder] = uses
    order.append(folder)
if not rows:
    sys.exit(f"{table}: no table of folders found")
if sys.argv[1:] == ["--table"]:
    for folder in order:
        uses = rows[folder]
        print(f"{folder}: {'*' if uses is None else ' '.join(sorted(uses))}")
    sys.exit(0)


def folder_of(path):
    """The table's folder a path under app/ lies in: the longest that it starts with."""
    relative = path[len("app/"):]
    best = None
    for folder in rows:
        if relative.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


files = subprocess.run(["git", "ls-files", "--", "base", "platform", "tools", "app"],
                       check=True, capture_output=True, text=True).stdout.split()
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
failures = 0
for path in files:
    if not path.endswith((".h", ".cpp", ".inc")):
        continue
    top = path.split("/", 1)[0]
    own = folder_of(path) if top == "app" else None
    if top == "app" and own is None:
        print(f"{path}: lies in no folder of the table in {table}", file=sys.stderr)
        failures += 1
        continue
    with open(path, encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = include.match(line)
            if not match:
                continue
            included = match.group(1)
            target = included.split("/", 1)[0]
            if target not in ("base", "platform", "tools", "app"):
                continue  # a header beside the file, or a generated one
            problem = None
            if top == "base":
                if target != "base":
                    problem = "base/ uses base/ alone"
            elif top == "platform":
                if target not in ("base", "platform"):
                    problem = "platform/ uses base/ alone besides itself"
            elif top == "tools":
                if target not in ("base", "tools"):
                    problem = "the command-line programs use base/ alone"
            elif target == "app":
                other = folder_of(included)
                uses = rows[own]
                if other is not None and other != own and uses is not None and other not in uses:
                    problem = f"{own}/ may not use {other}/ (its row in {table} does not name it)"
            elif target == "tools":
                uses = rows[own]
                if uses is not None and not any(included.startswith(used + "/") for used in uses):
                    problem = f"{own}/ may not use {included.rsplit('/', 1)[0]}/ (its row in {table} does not name it)"
            if problem:
                print(f"{path}:{number}: includes {included}: {problem}", file=sys.stderr)
                failures += 1

if failures:
    print(f"{failures} include(s) reach a folder their own may not use; see the table in {table}.",
          file=sys.stderr)
    sys.exit(1)
print("Layers: every include is of its own folder or one its row in app/README.md names.", file=sys.stderr)
PYTHON
