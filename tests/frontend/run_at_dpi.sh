#!/usr/bin/env bash
# run_at_dpi.sh PREFIX DPI WINE PROGRAM [ARGUMENT...]: runs a Windows program
# under Wine on a display of DPI dots per inch, in a Wine prefix and an X
# display of its own (scripts/wine-session), so that the tests running
# meanwhile in the shared prefix keep the standard density.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
session="$here/../../scripts/wine-session"
prefix=$1
dpi=$2
wine=$3
shift 3

# Wine reads the density when a process starts: it is set in a session of
# its own first, so that Wine's desktop of the next session starts with it.
wanted=$(printf '"LogPixels"=dword:%08x' "$dpi")
if ! grep -qs "^$wanted" "$prefix/user.reg"; then
    "$session" "$prefix" sh -c '
        "$1" reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d "$2" /f &&
        "$1" reg add "HKLM\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts" \
            /v LogPixels /t REG_DWORD /d "$2" /f' sh "$wine" "$dpi" >/dev/null
fi
exec "$session" "$prefix" "$wine" "$@"
