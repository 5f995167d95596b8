#!/usr/bin/env bash
# A private Firebird 3 server for tests and the benchmark: the package's binaries (Debian
# package firebird3.0-server) with a root folder of our own under DIR (configuration, a
# security database, lock files), listening on 127.0.0.1 only, on a free port it picks.
# The system's own configuration and service are left alone; only the server's log goes where
# Debian's build writes it whatever the root folder, /var/log/firebird/firebird3.0.log.
#   scripts/private-firebird.sh start DIR PASSWORD   start (unless it runs already in DIR);
#                                                     prints the port and writes it to DIR/port
#   scripts/private-firebird.sh stop DIR             shut down and remove DIR
# SYSDBA's password is PASSWORD. Clients reach the server as "localhost/PORT:/path/file.fdb";
# it runs as the caller, so it opens the files the caller can.
set -euo pipefail
usage() { echo "uso: $0 start PASTA SENHA | stop PASTA" >&2; exit 2; }
[ $# -ge 2 ] || usage
action=$1
dir=$(realpath -m "$2")
server_binary=/usr/sbin/firebird

port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# Whether process PID listens on 127.0.0.1:PORT: one of its descriptors is that socket.
listens() {
    local pid=$1 port=$2 inode fd
    for inode in $(awk -v end=":$(printf '%04X' "$port")" \
        'substr($2, length($2) - 4) == end && $4 == "0A" { print $10 }' /proc/net/tcp); do
        for fd in "/proc/$pid/fd/"*; do
            [ "$(readlink "$fd" 2>/dev/null)" = "socket:[$inode]" ] && return 0
        done
    done
    return 1
}

# The server's pid while it runs; a pid file left by a server that is gone (or a pid reused
# by another program) answers nothing, so no stranger is ever signalled.
running_pid() {
    [ -f "$dir/firebird.pid" ] || return 1
    local pid
    pid=$(cat "$dir/firebird.pid")
    [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$server_binary" ] || return 1
    echo "$pid"
}

# The engine's own folder of the package: plugins, character sets, messages.
engine_folder() {
    local candidate
    for candidate in /usr/lib/*/firebird/3.0; do
        [ -f "$candidate/plugins/libEngine12.so" ] && { echo "$candidate"; return 0; }
    done
    echo "a pasta do Firebird 3.0 não foi encontrada (pacote firebird3.0-server-core)" >&2
    exit 1
}

# The root folder the server takes through FIREBIRD, and a security database in which SYSDBA
# has the caller's password, made through the embedded engine, which asks for none.
prepare() {
    local password=$1 lib
    lib=$(engine_folder)
    rm -rf "$dir"
    mkdir -p "$dir/root" "$dir/lock"
    local entry
    for entry in plugins UDF lib firebird.msg plugins.conf; do
        [ -e "$lib/$entry" ] && ln -s "$lib/$entry" "$dir/root/$entry"
    done
    # The character sets are a copy, not a link: reached through a link the engine loads
    # the module but refuses its character sets ("CHARACTER SET WIN1252 is not installed").
    mkdir -p "$dir/root/intl"
    cp -L "$lib/intl/fbintl.conf" "$lib/intl/libfbintl.so" "$dir/root/intl/"
    cat >"$dir/root/firebird.conf" <<EOF
ServerMode = Super
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $dir/security3.fdb
AuthServer = Srp
UserManager = Srp
EOF
    echo "CREATE DATABASE '$dir/security3.fdb';
          CREATE USER SYSDBA PASSWORD '${password//\'/\'\'}' USING PLUGIN Srp;
          COMMIT;" |
        FIREBIRD="$dir/root" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir" \
            isql-fb -q -bail -user SYSDBA >"$dir/setup.log" 2>&1 ||
        { cat "$dir/setup.log" >&2; exit 1; }
}

# Starts the server on `port`; fails, leaving no server behind, when another program took the
# port in the meantime (the server would go on retrying for a minute).
launch() {
    local port=$1
    sed -i '/^RemoteServicePort/d' "$dir/root/firebird.conf"
    echo "RemoteServicePort = $port" >>"$dir/root/firebird.conf"
    # Detached from the caller's session and output, so that a test runner does not wait on it.
    FIREBIRD="$dir/root" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir" \
        setsid "$server_binary" </dev/null >>"$dir/server.log" 2>&1 &
    local pid=$!
    echo "$pid" >"$dir/firebird.pid"
    for _ in $(seq 1 120); do
        kill -0 "$pid" 2>/dev/null || return 1
        listens "$pid" "$port" && return 0
        port_open "$port" && break
        sleep 0.25
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    return 1
}

start() {
    [ $# -eq 1 ] || usage
    [ -x "$server_binary" ] ||
        { echo "$server_binary não existe (pacote firebird3.0-server)" >&2; exit 1; }
    if running_pid >/dev/null && [ -f "$dir/port" ]; then
        cat "$dir/port"
        return 0
    fi
    prepare "$1"
    # Below Linux's range for outgoing connections (32768 and up), so that no client's own
    # end of a connection holds the port.
    local port
    for _ in $(seq 1 20); do
        port=$((20000 + RANDOM % 12000))
        port_open "$port" && continue
        if launch "$port"; then
            echo "$port" >"$dir/port"
            echo "$port"
            return 0
        fi
    done
    echo "o Firebird privado não iniciou:" >&2
    cat "$dir/server.log" /var/log/firebird/firebird3.0.log 2>/dev/null | tail -n 20 >&2 || true
    exit 1
}

stop() {
    [ $# -eq 0 ] || usage
    local pid
    if pid=$(running_pid); then
        kill -TERM "$pid" 2>/dev/null || true
        for _ in $(seq 1 120); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.25
        done
        if running_pid >/dev/null; then
            kill -KILL "$pid" 2>/dev/null || true
        fi
    fi
    rm -rf "$dir"
}

shift 2
case "$action" in
start) start "$@" ;;
stop) stop "$@" ;;
*) usage ;;
esac
