#!/usr/bin/env python3
"""Installs the Windows Installer package under Wine as a user would
(msiexec /i ... /qn), checks the files, the Start-menu shortcut and the
"Apps" entry, plays the installed game from the shortcut's working folder,
then uninstalls (msiexec /x ... /qn) and checks that nothing is left.

    msi_round_trip.py --msi PACKAGE.msi --zip PACKAGE.zip --version X.Y.Z --artifacts DIR

Needs DISPLAY and WINEPREFIX (scripts/wine-session provides both).
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import traceback
import zipfile

sys.dont_write_bytecode = True   # no cache files beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import play_zarnith  # noqa: E402
from desktop import Failure  # noqa: E402

WINE = "/usr/lib/wine/wine64" if os.access("/usr/lib/wine/wine64", os.X_OK) else "wine"
PUBLISHER = "The Zarnith developers"
UNINSTALL_KEYS = (r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall",
                  r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall")


def wine_environment():
    environment = dict(os.environ)
    # No menu entries on the Linux desktop for the shortcut Wine creates.
    environment["WINEDLLOVERRIDES"] = "mscoree,mshtml=;winemenubuilder.exe=d"
    return environment


def wine(*args, check=True):
    return wine_run(*args, check=check).stdout.decode(errors="replace").replace("\r", "")


def wine_run(*args, check=True):
    result = subprocess.run([WINE] + list(args), stdin=subprocess.DEVNULL,
                            capture_output=True, env=wine_environment())
    if check and result.returncode != 0:
        raise Failure("wine %s failed with %d: %s"
                      % (" ".join(args), result.returncode, result.stderr.decode(errors="replace")))
    return result


def unix_path(windows_path):
    return subprocess.run(["winepath", "-u", windows_path], check=True, capture_output=True,
                          text=True, env=wine_environment()).stdout.strip()


def windows_path(path):
    return subprocess.run(["winepath", "-w", path], check=True, capture_output=True,
                          text=True, env=wine_environment()).stdout.strip()


def folder_of_user(variable):
    return wine("cmd", "/c", "echo", "%" + variable + "%").strip()


def shortcut_strings(path):
    """Target, working folder and the other strings of a shell link (.lnk):
    {"target": ..., "working folder": ..., ...} as far as present."""
    with open(path, "rb") as link:
        data = link.read()
    if struct.unpack_from("<I", data, 0)[0] != 0x4C:
        raise Failure("%s is not a shell link" % path)
    flags = struct.unpack_from("<I", data, 0x14)[0]
    offset = 0x4C
    found = {}
    if flags & 0x01:   # an item ID list comes first
        offset += 2 + struct.unpack_from("<H", data, offset)[0]
    if flags & 0x02:   # link info: where the target is, with its local path
        info = offset
        size, header_size, info_flags, _, local_base = struct.unpack_from("<IIIII", data, info)
        if info_flags & 0x01:
            end = data.index(b"\0", info + local_base)
            found["target"] = data[info + local_base:end].decode("mbcs" if os.name == "nt"
                                                                 else "latin-1")
        offset += size
    unicode = flags & 0x80
    for flag, name in ((0x04, "description"), (0x08, "relative path"),
                       (0x10, "working folder"), (0x20, "arguments"), (0x40, "icon")):
        if flags & flag:
            count = struct.unpack_from("<H", data, offset)[0]
            size = count * (2 if unicode else 1)
            text = data[offset + 2:offset + 2 + size]
            # Some writers count the string's terminating null too.
            found[name] = text.decode("utf-16-le" if unicode else "latin-1").rstrip("\0")
            offset += 2 + size
    return found


def uninstall_entries():
    """The "Apps" entries that name Zarnith: {key: {value: data}}."""
    entries = {}
    for root in UNINSTALL_KEYS:
        output = wine("reg", "query", root, "/s", check=False)
        key = None
        for line in output.splitlines():
            if line.startswith("HKEY_"):
                key, values = line, {}
                entries[key] = values
            elif key and line.startswith("    "):
                parts = line.strip().split(None, 2)
                values[parts[0]] = parts[2] if len(parts) == 3 else ""
    return {key: values for key, values in entries.items()
            if values.get("DisplayName") == "Zarnith"}


def play(folder, artifacts):
    """Starts the installed game in its folder and plays a first move."""
    session = play_zarnith.Session(folder, artifacts)
    try:
        session.start()
        dialog = session.open_new_game()
        dialog.click(play_zarnith.P2_HUMAN, "Player 2 Human")
        dialog.click(play_zarnith.OK_BUTTON, "OK")
        session.wait_window_gone(dialog.window, "the New Game dialog to close")
        session.wait_first_board()
        session.click_square(6, 5, 2, 1)
        session.wait_board(6, 5, {(2, 1): "R..."}, "first move")
        session.exit_game(leave=True)
    except Exception:
        try:
            session.screenshot("at-failure")
        except Exception:
            pass
        raise
    finally:
        session.stop()


def round_trip(args):
    installer = windows_path(os.path.abspath(args.msi))
    programs = unix_path(folder_of_user("LOCALAPPDATA")) + "/Programs"
    folder = programs + "/Zarnith"
    start_menu = unix_path(folder_of_user("APPDATA")) + "/Microsoft/Windows/Start Menu/Programs"
    shortcut = start_menu + "/Zarnith.lnk"
    programs_existed = os.path.isdir(programs)
    if os.path.exists(folder) or os.path.exists(shortcut) or uninstall_entries():
        raise Failure("Zarnith is installed in this prefix before the test")

    print("install: msiexec /i %s /qn" % installer, flush=True)
    wine("msiexec", "/i", installer, "/qn")
    with zipfile.ZipFile(args.zip) as archive:
        shipped = {os.path.basename(name): archive.read(name) for name in archive.namelist()}
    installed = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
    if installed != sorted(shipped):
        raise Failure("installed folder holds %s, expected %s" % (installed, sorted(shipped)))
    for name, data in shipped.items():
        with open(os.path.join(folder, name), "rb") as copy:
            if copy.read() != data:
                raise Failure("installed %s differs from the one in the zip" % name)

    if not os.path.isfile(shortcut):
        raise Failure("no Start-menu shortcut at %s" % shortcut)
    link = shortcut_strings(shortcut)
    print("shortcut: %s" % link, flush=True)
    game_folder = windows_path(folder).rstrip("\\")
    if link.get("target", "").lower() != (game_folder + "\\zarnith.exe").lower():
        raise Failure("the shortcut starts %r, expected %s\\zarnith.exe"
                      % (link.get("target"), game_folder))
    if link.get("working folder", "").rstrip("\\").lower() != game_folder.lower():
        raise Failure("the shortcut's working folder is %r, expected %s"
                      % (link.get("working folder"), game_folder))

    entries = uninstall_entries()
    if len(entries) != 1:
        raise Failure("%d \"Apps\" entries for Zarnith, expected 1" % len(entries))
    entry = next(iter(entries.values()))
    print("Apps entry: %s" % next(iter(entries)), flush=True)
    if (entry.get("DisplayVersion"), entry.get("Publisher")) != (args.version, PUBLISHER):
        raise Failure("the Apps entry shows version %r and publisher %r"
                      % (entry.get("DisplayVersion"), entry.get("Publisher")))

    play(unix_path(link["working folder"]), args.artifacts)

    print("uninstall: msiexec /x %s /qn" % installer, flush=True)
    wine("msiexec", "/x", installer, "/qn")
    left = [path for path in (folder, shortcut) if os.path.exists(path)]
    if os.path.isdir(programs) and not programs_existed:
        left.append(programs)
    if left:
        raise Failure("left after uninstalling: %s" % ", ".join(left))
    if uninstall_entries():
        raise Failure("the Apps entry is still there after uninstalling")
    if wine_run("reg", "query", r"HKCU\Software\Zarnith", check=False).returncode == 0:
        raise Failure(r"HKCU\Software\Zarnith is still there after uninstalling")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--msi", required=True)
    parser.add_argument("--zip", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--artifacts", required=True)
    args = parser.parse_args()
    shutil.rmtree(args.artifacts, ignore_errors=True)
    os.makedirs(args.artifacts)
    try:
        for variable in ("DISPLAY", "WINEPREFIX"):
            if not os.environ.get(variable):
                raise Failure("%s is not set: run the tests inside scripts/wine-session" % variable)
        round_trip(args)
    except Exception as error:
        if not isinstance(error, Failure):
            traceback.print_exc()
        print("FAILED: %s" % error, file=sys.stderr)
        print("screenshots and Wine's log: %s" % os.path.abspath(args.artifacts), file=sys.stderr)
        # Leave the prefix as it was for the tests that follow.
        wine("msiexec", "/x", windows_path(os.path.abspath(args.msi)), "/qn", check=False)
        return 1
    shutil.rmtree(args.artifacts, ignore_errors=True)
    print("passed: installed, played and uninstalled")
    return 0


if __name__ == "__main__":
    sys.exit(main())
