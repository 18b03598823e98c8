#!/usr/bin/env bash
# The layer check on small planted trees: each wrong-way include is refused and named, the allowed
# ones pass. Usage: layercheck_test.sh PATH_TO_LAYERCHECK
set -uo pipefail
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# plant NAME FILE INCLUDE...: a fresh tree holding FILE with those include lines.
plant() {
  local tree="$work/$1" file="$2"
  shift 2
  rm -rf "$tree"
  mkdir -p "$tree/$(dirname "$file")"
  printf '%s\n' "$@" > "$tree/$file"
  echo "$tree"
}

expect() {
  local want="$1" name="$2" tree="$3" pattern="${4:-}" out rc
  out="$("$check" "$tree" 2>&1)"
  rc=$?
  if [[ "$want" == pass && $rc -ne 0 ]]; then
    echo "FAIL $name: refused a tree that is in order: $out"; failures=$((failures + 1))
  elif [[ "$want" == fail && $rc -ne 1 ]]; then
    echo "FAIL $name: passed (rc $rc) a tree with a wrong-way include"; failures=$((failures + 1))
  elif [[ -n "$pattern" && "$out" != *"$pattern"* ]]; then
    echo "FAIL $name: the message does not name \"$pattern\": $out"; failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

expect fail "data includes the main window" \
  "$(plant a data/x.cpp '#include "platform/db/statement.h"' '#include "mainwindow/kvxmainform.h"')" \
  'src/data/x.cpp:2: data/ may not include "mainwindow/kvxmainform.h"'
expect fail "forms includes a reference book" \
  "$(plant b forms/savehelper.h '#include "refbooks/firmform.h"')" 'forms/ may not include "refbooks/firmform.h"'
expect fail "platform includes common" "$(plant c platform/ui/x.cpp '  #  include "common/checks.h"')" "common/ is above it"
expect fail "a reference book includes an editor" \
  "$(plant d refbooks/x.cpp '#include "documents/schetform.h"')" 'refbooks/ may not include "documents/schetform.h"'
expect fail "data includes a widget" "$(plant e data/x.cpp '#include <QPushButton>')" "<QPushButton>"
expect fail "data includes a widget by its module" "$(plant f data/x.h '#include <QtWidgets/QWidget>')" "<QtWidgets/QWidget>"
expect fail "data includes a control of our own" "$(plant g data/x.h '#include "platform/ui/datagrid.h"')" "platform/ui/datagrid.h"
expect fail "an exception belongs to its file only" "$(plant h data/other.cpp '#include <QComboBox>')" "<QComboBox>"
expect fail "a folder that is no layer" "$(plant i widgets/x.cpp '#include "data/dockinds.h"')" "src/widgets"

expect pass "each layer includes those below it" "$(plant j documents/x.cpp '#include "refbooks/y.h"' \
  '#include "printing/p.h"' '#include "forms/f.h"' '#include "data/d.h"' '#include "common/c.h"' \
  '#include "platform/ui/datagrid.h"' '#include <QWidget>' '#include "x.h"')"
expect pass "rows of one level include each other" "$(plant k printing/x.cpp '#include "reports/r.h"')"
expect pass "data takes strings, messages and its own controls' routines" \
  "$(plant l data/dbdatamodule_open.cpp '#include <QString>' '#include <QComboBox>' '#include "platform/ui/messages.h"')"

exit $((failures > 0))
