#!/usr/bin/env bash
# The installation puts the shipped templates over missing files, placeholders and the files an
# earlier installation put there, and never over a template the user changed.
#   template_install_test.sh BUILD_FOLDER
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
set10="$prefix/data/10"
mkdir -p "$set10"
fail() { echo "$1" >&2; exit 1; }

: > "$set10/schet.xls"           # an earlier version's placeholder
echo mine > "$set10/act.xls"     # a template of the user's own under a shipped name
cmake --install "$build" --prefix "$prefix" >/dev/null
cmp -s "$build/templates/10/schet.xls" "$set10/schet.xls" || fail "the placeholder was not replaced"
cmp -s "$build/templates/01/dog_1sum.doc" "$prefix/data/01/dog_1sum.doc" || fail "a missing file was not installed"
[ "$(cat "$set10/act.xls")" = mine ] || fail "the user's own template was replaced"

printf 'older' > "$set10/nalog.xls"  # what an earlier installation shipped
sha256sum "$set10/nalog.xls" | cut -d' ' -f1 > "$set10/.nalog.xls.shipped"
echo changed >> "$set10/rashod.xls"  # changed by the user since
cmake --install "$build" --prefix "$prefix" >/dev/null
cmp -s "$build/templates/10/nalog.xls" "$set10/nalog.xls" || fail "an earlier shipped file was not replaced"
[ "$(tail -c 8 "$set10/rashod.xls")" = changed ] || fail "a template the user changed was replaced"
echo "passed"
