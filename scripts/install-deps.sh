#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need. Safe to run again.
set -euo pipefail
packages=(
    g++ cmake ninja-build pkg-config          # build
    qt6-base-dev                              # window (Qt 6 Widgets) and QtCore for the core
    qt6-svg-dev                               # the window's pictures and button glyphs (SVG)
    qt6-translations-l10n                     # Qt's own dialogs and buttons in Portuguese
    firebird-dev libfbclient2                 # target database client (OO API)
    firebird3.0-server-core firebird3.0-utils # embedded engine and isql-fb for new target files
    firebird3.0-server                        # the server binary the tests start privately
    libmariadb-dev mariadb-server mariadb-client # source client library and the private server
    googletest libgtest-dev libgmock-dev      # tests
    time                                      # the benchmark's peak-memory figures
    locales                                   # a decimal-comma locale the number tests switch to
)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
# The packaged MariaDB and Firebird services must not start: the project runs its own private
# servers. A package asks /usr/sbin/policy-rc.d before it starts its service; one that is
# there already is the administrator's and decides as it stands, otherwise one of ours
# refuses every start for the length of the install.
policy=/usr/sbin/policy-rc.d
if $sudo sh -c "set -C; printf '#!/bin/sh\nexit 101\n' >$policy" 2>/dev/null; then
    trap '$sudo rm -f "$policy"' EXIT
    $sudo chmod 755 "$policy"
fi
# Passed through sudo, which drops the caller's environment: the Firebird server's package
# would otherwise ask for a SYSDBA password.
$sudo env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
# Its package also enables the service for the next boot; only a service installed here is
# disabled again.
if [[ " ${missing[*]} " == *" firebird3.0-server "* ]]; then
    $sudo update-rc.d firebird3.0 disable >/dev/null
fi
