#!/usr/bin/env bash
# Checks that no source file includes a folder above its own: the layers of the code, bottom
# to top, are the one table below (app/README.md says what each holds). A file belongs to the
# longest folder of the table that its path starts with; it may include its own folder and any
# folder listed before it. The command-line programs (tools/) use the foundation alone.
# Tests and benchmarks may use everything. Prints each offending include; fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(
  base
  platform
  tools
  app/localization
  app/entry
  app/history
  app/pasteboard
  app/ui
  app/imagepreview
  app/originlink
  app/model
  app/update
  app/text
  app/screenshot/document
  app/screenshot/capture
  app/screenshot/editor
  app/screenshot/canvas
  app/screenshot/scroll
  app/screenshot
  app/imagehosting
  app/screenshot/editor/view
  app/screenshot/previews
  app/screenshot/workspace
  app/library
  app/quickpanel
  app/quickpanel/preview
  app/settings
  app/shell
)

git ls-files -- base platform tools app \
  | grep -E '\.(h|cpp|inc)$' \
  | xargs grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' \
  | sed -E 's/^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1:\2:\3/' \
  | awk -F: -v table="${layers[*]}" '
      BEGIN { count = split(table, layers, " ") }
      # The layer of a path: the index of the longest folder of the table it lies in, or 0.
      function layer(path,    best, length_, i) {
        best = 0; length_ = 0
        for (i = 1; i <= count; i++) {
          if (index(path, layers[i] "/") == 1 && length(layers[i]) > length_) {
            best = i; length_ = length(layers[i])
          }
        }
        return best
      }
      {
        own = layer($1); included = layer($3)
        if (own == 0 || included == 0) next
        if ($1 ~ /^tools\// && $3 !~ /^(base|tools)\//) {
          printf "%s:%s: includes %s: the command-line programs use base/ alone\n", $1, $2, $3
          failures++
        } else if (included > own) {
          printf "%s:%s: includes %s, which lies above %s/\n", $1, $2, $3, layers[own]
          failures++
        }
      }
      END {
        if (failures > 0) {
          printf "%d include(s) reach above their layer; see the table in scripts/check-layers.sh.\n", failures
          exit 1
        }
        print "Layers: every include points at its own layer or one below."
      }' >&2
