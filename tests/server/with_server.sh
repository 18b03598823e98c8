#!/usr/bin/env bash
# Starts a Firebird server of its own on a loopback port, with a security database and a
# SYSDBA password made for this run, runs the given command against it, and stops the server.
# The command finds the server through KVX_TEST_SERVER ("localhost/PORT"), KVX_TEST_SERVER_PASSWORD
# and KVX_TEST_SERVER_DIR (a folder the server may create databases in).
set -euo pipefail

server_binary=/usr/sbin/firebird
engine_root=/usr/lib/x86_64-linux-gnu/firebird/3.0
if [ ! -x "$server_binary" ]; then
  echo "no Firebird server at $server_binary (package firebird3.0-server)" >&2
  exit 1
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/kvx-fbserver.XXXXXX")
server_pid=
# The server may take its time over SIGTERM, or ignore it while attachments linger: give it a
# few seconds, then end it for good.
cleanup() {
  if [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; then
    for _ in $(seq 1 50); do
      kill -0 "$server_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$root"
}
trap cleanup EXIT

for item in plugins lib UDF firebird.msg plugins.conf; do
  ln -s "$engine_root/$item" "$root/$item"
done
# The server does not load character sets through a linked folder.
mkdir "$root/intl"
cp "$engine_root/intl/libfbintl.so" "$root/intl/"
cp -L "$engine_root/intl/fbintl.conf" "$root/intl/"
port_in_use() { ss -ltn 2>/dev/null | awk '{print $4}' | grep -q ":$1\$"; }
port=$((20000 + RANDOM % 20000))
while port_in_use "$port"; do port=$((port + 1)); done
password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')

# The run's own security database, also for the embedded steps below: the system's may be open
# in another engine instance, which refuses a second one.
cat > "$root/firebird.conf" <<CONF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
ServerMode = Super
SecurityDatabase = $root/security3.fdb
CONF
echo "security.db = $root/security3.fdb" > "$root/databases.conf"
mkdir -p "$root/lock" "$root/data"

export FIREBIRD="$root" FIREBIRD_LOCK="$root/lock"
echo "CREATE DATABASE '$root/security3.fdb' USER 'SYSDBA';" | isql-fb -q
echo "CREATE OR ALTER USER SYSDBA PASSWORD '$password' USING PLUGIN Srp; COMMIT;" |
  isql-fb -q -user SYSDBA "$root/security3.fdb"
"$server_binary" >"$root/server.log" 2>&1 &
server_pid=$!
unset FIREBIRD FIREBIRD_LOCK

for _ in $(seq 1 100); do
  port_in_use "$port" && break
  sleep 0.1
done
port_in_use "$port" || { echo "the server did not start" >&2; cat "$root/server.log" >&2; exit 1; }

status=0
KVX_TEST_SERVER="localhost/$port" KVX_TEST_SERVER_PASSWORD="$password" KVX_TEST_SERVER_DIR="$root/data" "$@" || status=$?
if [ "$status" -ne 0 ] && [ -f "$root/firebird.log" ]; then
  echo "--- server log" >&2
  tail -n 40 "$root/firebird.log" >&2
fi
exit "$status"
