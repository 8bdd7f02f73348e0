#!/usr/bin/env python3
"""Shows that the installer's round trip leaves the prefix without Zarnith
however it ends: runs msi_round_trip.py with a fault planted just after its
first install, once for each way of ending, and looks at the prefix after
each run. A killed run cannot clean up; the run after it must, and then
fail only for its own planted fault.

    msi_cleanup.py --artifacts DIR ROUND_TRIP_OPTIONS...

ROUND_TRIP_OPTIONS are those of msi_round_trip.py, --artifacts excepted.
Needs DISPLAY and WINEPREFIX (scripts/wine-session provides both).
"""

import argparse
import os
import signal
import subprocess
import sys

sys.dont_write_bytecode = True   # no cache files beside the sources
import msi_round_trip  # noqa: E402

ROUND_TRIP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "msi_round_trip.py")
RUN_TIMEOUT = 120

# How each planted ending must end the run, what it must say, and whether
# the prefix must be clean afterwards. The killed run goes first, so that
# every later one starts from the prefix it left.
CASES = (
    ("kill", -signal.SIGKILL, "planted: kill", False),
    ("fail", 1, "FAILED: planted failure", True),
    ("terminate", 1, "FAILED: stopped by signal %d" % signal.SIGTERM, True),
    ("interrupt", 1, "FAILED: interrupted", True),
)


def run_planted(prefix, plant, status, says, clean, artifacts, round_trip_options):
    """Runs the round trip with one planted ending; what was wrong."""
    run = subprocess.run([sys.executable, ROUND_TRIP] + round_trip_options +
                         ["--artifacts", os.path.join(artifacts, plant), "--plant", plant],
                         stdin=subprocess.DEVNULL, capture_output=True, text=True,
                         timeout=RUN_TIMEOUT)
    output = run.stdout + run.stderr
    left = prefix.leftovers() + (["its note"] if os.path.exists(prefix.note) else [])
    print("--plant %s: status %d, left %s" % (plant, run.returncode, ", ".join(left) or "nothing"),
          flush=True)
    problems = []
    if run.returncode != status:
        problems.append("--plant %s ended with status %d, expected %d"
                        % (plant, run.returncode, status))
    if says not in output:
        problems.append("--plant %s did not say %r" % (plant, says))
    if "before the test" in output:
        problems.append("--plant %s refused to start after the run before it" % plant)
    if clean and left:
        problems.append("--plant %s left %s" % (plant, ", ".join(left)))
    if not clean and "its note" not in left:
        problems.append("--plant %s left no note: the plant did not stop it after installing"
                        % plant)
    if problems:
        print(output, file=sys.stderr)
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--artifacts", required=True)
    args, round_trip_options = parser.parse_known_args()
    prefix = msi_round_trip.Prefix()
    problems = []
    try:
        for plant, status, says, clean in CASES:
            problems += run_planted(prefix, plant, status, says, clean, args.artifacts,
                                    round_trip_options)
            if problems:
                break
    finally:
        # Whatever stopped this test, it leaves no Zarnith either.
        left = prefix.clean()
        if left:
            problems.append("could not clean the prefix: %s" % ", ".join(left))
    for problem in problems:
        print("FAILED: %s" % problem, file=sys.stderr)
    if not problems:
        print("passed: every planted ending left the prefix clean, or the next run cleaned it")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
