#!/usr/bin/env bash
# Runs a test program as the unprivileged user "nobody" when started as root; otherwise the
# whole suite already runs as a normal user and this is skipped.
set -euo pipefail
[ "$(id -u)" -eq 0 ] || exit 77
home=$(mktemp -d)
chmod 777 "$home"
trap 'rm -rf "$home"' EXIT
exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
  env -u FIREBIRD_LOCK HOME="$home" TMPDIR="$home" XDG_RUNTIME_DIR= "$@"
