#!/usr/bin/env bash
# Builds the Debian package from the build in build/ (scripts/setup.sh) and
# checks it as a distribution would: lintian finds no error, the menu entry
# and the AppStream metadata validate, and apt resolves its dependencies on a
# system with no package installed yet, as on a fresh Debian 12.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
    echo "package check: $*" >&2
    exit 1
}

rm -f build/package/divodo_*.deb
(cd build && cpack -G DEB >/dev/null)
debs=(build/package/divodo_*.deb)
deb="$(pwd)/${debs[0]}"
echo "Package: $deb"

lintian --fail-on error "$deb" || fail "lintian found errors"

content="$(mktemp -d "${TMPDIR:-/tmp}/divodo-deb.XXXXXX")"
trap 'rm -rf "$content"' EXIT
dpkg-deb -x "$deb" "$content"
desktop-file-validate "$content"/usr/share/applications/*.desktop || fail "bad menu entry"
appstreamcli validate --no-net "$content"/usr/share/metainfo/*.metainfo.xml ||
    fail "bad AppStream metadata"

# apt needs package lists to resolve against; a machine set up long ago may
# have none.
apt-cache show libqt6core6 >/dev/null 2>&1 || apt-get update -qq
: >"$content/empty-status"
apt-get install --simulate -o Dir::State::status="$content/empty-status" "$deb" >/dev/null ||
    fail "apt cannot install $deb on a fresh system"
echo "Package checked: lintian, desktop-file-validate, appstreamcli, dependencies"
