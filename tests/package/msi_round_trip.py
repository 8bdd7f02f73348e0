#!/usr/bin/env python3
"""Installs the Windows Installer package under Wine as a user would
(msiexec /i ... /qn), checks the files, the Start-menu shortcut and the
"Apps" entry and plays the installed game from the shortcut's working
folder; then installs a rebuild of the same version, an upgrade to the
next version and, over that, the first package again; then uninstalls
(msiexec /x ... /qn) and checks that nothing is left.

    msi_round_trip.py --msi PACKAGE.msi --zip PACKAGE.zip --version X.Y.Z
                      --stage DIR --cmake CMAKE --wixl WIXL --artifacts DIR
                      [--deadline SECONDS] [--plant fail|terminate|interrupt|kill]

--stage is the folder of the shipped files that the package was made from;
the rebuild and the upgrade are made from copies of it with cmake and wixl
(packaging/BuildInstaller.cmake). --plant stops the run just after the
first install, in the way named, to show that the prefix is cleaned.

However the run ends (a failure, an exception, SIGTERM, Ctrl-C, its own
deadline, which comes before the test's timeout), Zarnith is uninstalled
from the prefix before it exits. A run that could not (killed, or the
uninstall failed) leaves a note in the prefix, and the next run cleans up
after it before it starts. Zarnith found in the prefix without that note is
a failure: something else installed it.

Needs DISPLAY and WINEPREFIX (scripts/wine-session provides both).
"""

import argparse
import json
import os
import shutil
import signal
import struct
import subprocess
import sys
import time
import traceback
import zipfile

sys.dont_write_bytecode = True   # no cache files beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import play_zarnith  # noqa: E402
from desktop import Failure  # noqa: E402
from package_files import msi_table  # noqa: E402

WINE = "/usr/lib/wine/wine64" if os.access("/usr/lib/wine/wine64", os.X_OK) else "wine"
PUBLISHER = "The Zarnith developers"
UNINSTALL_KEYS = (r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall",
                  r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall")
GAME_KEY = r"HKCU\Software\Zarnith"
# The note of a run that has installed and not yet cleaned up, in the prefix.
UNFINISHED_RUN_NOTE = "zarnith-msi-round-trip.unfinished"
# No Wine command here takes more than a few seconds when all is well.
WINE_COMMAND_TIMEOUT = 120
# What the cleaning may take once the run has ended, however it ended.
CLEANING_TIMEOUT = 45
PLANTS = ("fail", "terminate", "interrupt", "kill")


class Interrupted(Exception):
    """The run was told to stop (SIGTERM, SIGHUP) or ran out of time."""


def wine_environment():
    environment = dict(os.environ)
    # No menu entries on the Linux desktop for the shortcut Wine creates.
    environment["WINEDLLOVERRIDES"] = "mscoree,mshtml=;winemenubuilder.exe=d"
    return environment


def wine(*args, check=True):
    return wine_run(*args, check=check).stdout.decode(errors="replace").replace("\r", "")


def wine_run(*args, check=True):
    result = subprocess.run([WINE] + list(args), stdin=subprocess.DEVNULL,
                            capture_output=True, env=wine_environment(),
                            timeout=WINE_COMMAND_TIMEOUT)
    if check and result.returncode != 0:
        raise Failure("wine %s failed with %d: %s"
                      % (" ".join(args), result.returncode, result.stderr.decode(errors="replace")))
    return result


def msiexec(*args, check=True):
    print("msiexec %s" % " ".join(args), flush=True)
    return wine_run("msiexec", *args, check=check).returncode


def unix_path(windows_path):
    return subprocess.run(["winepath", "-u", windows_path], check=True, capture_output=True,
                          text=True, env=wine_environment(),
                          timeout=WINE_COMMAND_TIMEOUT).stdout.strip()


def windows_path(path):
    return subprocess.run(["winepath", "-w", path], check=True, capture_output=True,
                          text=True, env=wine_environment(),
                          timeout=WINE_COMMAND_TIMEOUT).stdout.strip()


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


def product_code(msi):
    return next(row["Value"] for row in msi_table(msi, "Property")
                if row["Property"] == "ProductCode")


def next_version(version):
    parts = version.split(".")
    return ".".join(parts[:-1] + [str(int(parts[-1]) + 1)])


class Prefix:
    """Where the package puts Zarnith in the prefix, what of it is there,
    and the cleaning up."""

    def __init__(self):
        self.programs = unix_path(folder_of_user("LOCALAPPDATA")) + "/Programs"
        self.folder = self.programs + "/Zarnith"
        start_menu = unix_path(folder_of_user("APPDATA")) + "/Microsoft/Windows/Start Menu/Programs"
        self.shortcut = start_menu + "/Zarnith.lnk"
        self.note = os.path.join(os.environ["WINEPREFIX"], UNFINISHED_RUN_NOTE)
        # Whether the user's programs folder was there before any run
        # installed Zarnith: then it stays when Zarnith goes. A run that did
        # not finish noted it.
        self.programs_existed = os.path.isdir(self.programs)
        if os.path.exists(self.note):
            with open(self.note) as note:
                self.programs_existed = json.load(note)["programs existed"]

    def leftovers(self):
        """What of Zarnith is in the prefix: files, folders, shortcut,
        "Apps" entries, registry values."""
        left = [path for path in (self.folder, self.shortcut) if os.path.exists(path)]
        if os.path.isdir(self.programs) and not self.programs_existed:
            left.append(self.programs)
        left += ['the "Apps" entry %s' % key for key in uninstall_entries()]
        if wine_run("reg", "query", GAME_KEY, check=False).returncode == 0:
            left.append(GAME_KEY)
        return left

    def take_over(self):
        """Makes sure the prefix holds no Zarnith before the run installs,
        cleaning up after an earlier run that could not, and notes that this
        run is about to install."""
        if os.path.exists(self.note):
            print("an earlier run ended before it cleaned up: cleaning up after it", flush=True)
            left = self.clean()
            if left:
                raise Failure("could not clean up after an earlier run: %s" % ", ".join(left))
        else:
            left = self.leftovers()
            if left:
                raise Failure("Zarnith is installed in this prefix before the test: %s"
                              % ", ".join(left))
        with open(self.note + ".new", "w") as note:
            json.dump({"programs existed": self.programs_existed}, note)
        os.replace(self.note + ".new", self.note)

    def clean(self):
        """Uninstalls every version of Zarnith in the prefix, removes what a
        broken install may have left beside them, and says what is still
        there. The note goes once nothing is."""
        for key in uninstall_entries():
            msiexec("/x", key.rsplit("\\", 1)[-1], "/qn", check=False)
        shutil.rmtree(self.folder, ignore_errors=True)
        if os.path.exists(self.shortcut):
            os.remove(self.shortcut)
        if not self.programs_existed and os.path.isdir(self.programs) \
                and not os.listdir(self.programs):
            os.rmdir(self.programs)
        wine_run("reg", "delete", GAME_KEY, "/f", check=False)
        left = self.leftovers()
        if not left and os.path.exists(self.note):
            os.remove(self.note)
        return left


def shipped_files(zip_path):
    with zipfile.ZipFile(zip_path) as archive:
        return {os.path.basename(name): archive.read(name) for name in archive.namelist()}


def build_package(args, version, files, folder):
    """The installer of this version holding these files ({name: bytes}),
    made as the build makes it; its path."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as copy:
            copy.write(data)
    msi = os.path.join(folder, "zarnith-%s-win64.msi" % version)
    subprocess.run([args.cmake, "-DWIXL=" + args.wixl, "-DVERSION=" + version,
                    "-DFILES=" + folder, "-DOUTPUT=" + msi, "-P", args.builder],
                   check=True, capture_output=True, timeout=WINE_COMMAND_TIMEOUT)
    return msi


def check_installed(prefix, files, version, code):
    """Zarnith of this version and product code is installed once, with
    these files, its shortcut and its "Apps" entry."""
    installed = sorted(os.listdir(prefix.folder)) if os.path.isdir(prefix.folder) else []
    if installed != sorted(files):
        raise Failure("installed folder holds %s, expected %s" % (installed, sorted(files)))
    for name, data in files.items():
        with open(os.path.join(prefix.folder, name), "rb") as copy:
            if copy.read() != data:
                raise Failure("installed %s is not the one of the package of %s" % (name, version))

    if not os.path.isfile(prefix.shortcut):
        raise Failure("no Start-menu shortcut at %s" % prefix.shortcut)
    link = shortcut_strings(prefix.shortcut)
    game_folder = windows_path(prefix.folder).rstrip("\\")
    if link.get("target", "").lower() != (game_folder + "\\zarnith.exe").lower():
        raise Failure("the shortcut starts %r, expected %s\\zarnith.exe"
                      % (link.get("target"), game_folder))
    if link.get("working folder", "").rstrip("\\").lower() != game_folder.lower():
        raise Failure("the shortcut's working folder is %r, expected %s"
                      % (link.get("working folder"), game_folder))

    entries = uninstall_entries()
    if len(entries) != 1:
        raise Failure("%d \"Apps\" entries for Zarnith, expected 1: %s"
                      % (len(entries), ", ".join(entries)))
    key, entry = next(iter(entries.items()))
    print("Apps entry: %s, version %s" % (key, entry.get("DisplayVersion")), flush=True)
    if not key.upper().endswith("\\" + code.upper()):
        raise Failure("the Apps entry %s is not that of product %s" % (key, code))
    if (entry.get("DisplayVersion"), entry.get("Publisher")) != (version, PUBLISHER):
        raise Failure("the Apps entry shows version %r and publisher %r, expected %r and %r"
                      % (entry.get("DisplayVersion"), entry.get("Publisher"), version, PUBLISHER))
    return link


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


def plant(kind):
    """Ends the run in the way named, as a fault or an outside stop would."""
    print("planted: %s" % kind, flush=True)
    if kind == "fail":
        raise Failure("planted failure after the first install")
    os.kill(os.getpid(), {"terminate": signal.SIGTERM, "interrupt": signal.SIGINT,
                          "kill": signal.SIGKILL}[kind])
    time.sleep(10)   # the signal's handler raises in here
    raise Failure("the planted signal had no effect")


def round_trip(args, prefix):
    version = args.version
    first = shipped_files(args.zip)
    code = product_code(args.msi)
    installer = windows_path(os.path.abspath(args.msi))

    msiexec("/i", installer, "/qn")
    link = check_installed(prefix, first, version, code)
    if args.plant:
        plant(args.plant)
    play(unix_path(link["working folder"]), args.artifacts)

    # A rebuild of the installed version, with a file of its own: the same
    # product. Installed as a user would, it adds nothing; installed to
    # reinstall, it puts its files in place of the installed ones.
    rebuilt = dict(first, **{"LICENSE.txt": first["LICENSE.txt"] + b"\r\nRebuilt.\r\n"})
    rebuild = build_package(args, version, rebuilt, os.path.join(args.artifacts, "rebuild"))
    if product_code(rebuild) != code:
        raise Failure("a rebuild of %s has product code %s, the first build %s"
                      % (version, product_code(rebuild), code))
    rebuild = windows_path(rebuild)
    msiexec("/i", rebuild, "/qn", check=False)
    check_installed(prefix, first, version, code)
    msiexec("/i", rebuild, "REINSTALL=ALL", "REINSTALLMODE=vomus", "/qn")
    check_installed(prefix, rebuilt, version, code)

    # The next version replaces it: one product, the new files.
    later = next_version(version)
    upgraded = dict(first, **{"LICENSE.txt": first["LICENSE.txt"] + b"\r\nUpgraded.\r\n"})
    upgrade = build_package(args, later, upgraded, os.path.join(args.artifacts, "upgrade"))
    later_code = product_code(upgrade)
    if later_code == code:
        raise Failure("versions %s and %s have one product code, %s" % (version, later, code))
    upgrade = windows_path(upgrade)
    msiexec("/i", upgrade, "/qn")
    check_installed(prefix, upgraded, later, later_code)

    # The earlier version refuses to go over it.
    if msiexec("/i", installer, "/qn", check=False) == 0:
        raise Failure("installing %s over %s succeeded" % (version, later))
    check_installed(prefix, upgraded, later, later_code)

    msiexec("/x", upgrade, "/qn")
    left = prefix.leftovers()
    if left:
        raise Failure("left after uninstalling: %s" % ", ".join(left))


def stop_on_signal(number, _frame):
    raise Interrupted("stopped by signal %d" % number)


def out_of_time(_number, _frame):
    raise Interrupted("still running after its deadline")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--msi", required=True)
    parser.add_argument("--zip", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--stage", required=True)
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--wixl", required=True)
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("--deadline", type=int, default=240)
    parser.add_argument("--plant", choices=PLANTS)
    args = parser.parse_args()
    args.builder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "packaging", "BuildInstaller.cmake")
    shutil.rmtree(args.artifacts, ignore_errors=True)
    os.makedirs(args.artifacts)
    for variable in ("DISPLAY", "WINEPREFIX"):
        if not os.environ.get(variable):
            print("FAILED: %s is not set: run the tests inside scripts/wine-session" % variable,
                  file=sys.stderr)
            return 1
    signal.signal(signal.SIGTERM, stop_on_signal)
    signal.signal(signal.SIGHUP, stop_on_signal)
    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(args.deadline)

    status = 1
    try:
        prefix = Prefix()
        prefix.take_over()
    except BaseException as error:
        # Nothing of this run is installed: nothing to clean.
        report(error, args)
        return 1
    try:
        round_trip(args, prefix)
        status = 0
    except BaseException as error:
        report(error, args)
    finally:
        # However the run ended, it leaves no Zarnith; if a second signal or
        # the end of this time stops the cleaning, the note stays for the
        # next run.
        signal.alarm(CLEANING_TIMEOUT)
        try:
            left = prefix.clean()
            if left:
                print("could not clean the prefix, the next run tries again: %s"
                      % ", ".join(left), file=sys.stderr)
                status = 1
        except BaseException as error:
            print("cleaning the prefix failed, the next run tries again: %s" % error,
                  file=sys.stderr)
            status = 1
        signal.alarm(0)
    if status == 0:
        shutil.rmtree(args.artifacts, ignore_errors=True)
        print("passed: installed, played, rebuilt, upgraded, refused the downgrade, uninstalled")
    return status


def report(error, args):
    if not isinstance(error, (Failure, Interrupted, KeyboardInterrupt)):
        traceback.print_exc()
    print("FAILED: %s" % (error if not isinstance(error, KeyboardInterrupt) else "interrupted"),
          file=sys.stderr, flush=True)
    print("screenshots and Wine's log: %s" % os.path.abspath(args.artifacts), file=sys.stderr)


if __name__ == "__main__":
    sys.exit(main())
