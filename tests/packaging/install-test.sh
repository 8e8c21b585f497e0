#!/usr/bin/env bash
# Installs the build into a temporary root as the Debian package lays it out,
# then uses the installed programs from the PATH as a user would: the version,
# the batch mode, and the windows started by the menu entry's command line and
# from a shell, under a private X server. The window program writes ENIGMA.INI
# when it closes, so where that file appears shows the folder it ran in.
# Usage: install-test.sh BUILD_DIR
set -euo pipefail

if [ -z "${DIVODO_INSTALL_TEST_X:-}" ]; then
    export DIVODO_INSTALL_TEST_X=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

build="$(cd "$1" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/divodo-install.XXXXXX")"
trap 'rm -rf "$work"' EXIT
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_DATA_HOME

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
export PATH="$work/root/usr/bin:$PATH"
[ "$(command -v divodo)" = "$work/root/usr/bin/divodo" ] || fail "divodo is not on the PATH"

version="$(divodo --version)"
[[ "$version" =~ ^divodo\ [0-9]+\.[0-9]+ ]] || fail "divodo --version printed '$version'"
batch="$(echo HELLOWORLD | divodo encipher)"
[ "$batch" = VNACADJZRA ] || fail "divodo encipher printed '$batch'"

desktop="$work/root/usr/share/applications/org.divodo.Divodo.desktop"
menu_command="$(sed -n 's/^Exec=//p' "$desktop" | sed 's/ %[A-Za-z]//g')"
[ -n "$menu_command" ] || fail "no Exec line in $desktop"

# Runs a command line in a folder with the given environment, waits for its
# window, stops it with SIGTERM (which closes the machine window as its close
# button does) and checks that it ended well.
run_windows() {
    local folder="$1" command="$2"
    shift 2
    mkdir -p "$folder"
    # shellcheck disable=SC2086 # the command line splits into words as the menu does
    (cd "$folder" && exec env "$@" $command) &
    local pid=$!
    if ! timeout 30 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null; then
        kill -KILL "$pid" 2>/dev/null || true
        fail "'$command' showed no window"
    fi
    kill -TERM "$pid"
    local status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "'$command' ended with status $status"
}

expect_ini() {
    local case="$1" where="$2" elsewhere="$3"
    [ -f "$where/ENIGMA.INI" ] || fail "$case: no ENIGMA.INI in $where"
    [ ! -e "$elsewhere/ENIGMA.INI" ] || fail "$case: ENIGMA.INI written in $elsewhere"
}

home="$work/home"
run_windows "$work/menu1" "$menu_command" HOME="$home" XDG_DATA_HOME="$work/data"
expect_ini "menu with XDG_DATA_HOME" "$work/data/divodo" "$work/menu1"

run_windows "$work/menu2" "$menu_command" HOME="$home"
expect_ini "menu" "$home/.local/share/divodo" "$work/menu2"
[ "$(stat -c %a "$home/.local/share/divodo")" = 700 ] || fail "the data folder is not private"

run_windows "$work/shell" "divodo" HOME="$home"
expect_ini "shell" "$work/shell" "$home"

mkdir -p "$work/chosen"
run_windows "$work/shell2" "divodo --workdir $work/chosen" HOME="$home"
expect_ini "--workdir" "$work/chosen" "$work/shell2"

echo "installed programs: PATH, version, batch mode and working folders all right"
