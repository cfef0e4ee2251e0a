#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The layer check passes on the project's own src/ and fails, naming the file and the
# line, on a copy with one include that runs the wrong way planted in it.
set -euo pipefail
checker="$1"
src="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$checker" "$src" > "$work/clean.log" || { cat "$work/clean.log"; echo "FAIL: the tree itself"; exit 1; }

plant() { # layer file, the include line, what the report must say
  rm -rf "$work/src"
  cp -r "$src" "$work/src"
  printf '%s\n' "$2" >> "$work/src/$1"
  if "$checker" "$work/src" > "$work/out.log" 2>&1; then
    echo "FAIL: planted '$2' in $1 passed the check"; exit 1
  fi
  grep -q -- "$3" "$work/out.log" || { cat "$work/out.log"; echo "FAIL: no '$3'"; exit 1; }
}

plant edit/tool.cpp '#include "view/mapcompose.h"' "edit/tool.cpp:.*edit includes view"
plant view/mapscene.h '#include "edit/mapdocument.h"' "view/mapscene.h:.*view includes edit"
plant model/hexmap.h '#include "view/mapscene.h"' "model/hexmap.h:.*model includes view"
plant tileset/tileset.h '#include "model/hexmap.h"' "tileset/tileset.h:.*tileset includes model"
plant edit/tool.h '#include "app/mapview.h"' "edit/tool.h:.*edit includes app"
plant view/mapcompose.cpp '#include <QWidget>' "view/mapcompose.cpp:.*Qt Widgets header <QWidget>"
plant model/hexmap.h '#include <QtWidgets/QLabel>' "model/hexmap.h:.*Qt Widgets header <QLabel>"
echo "PASS: the layer check holds and catches every planted include"
