#!/usr/bin/env python3
"""Builds the portable zip a second time, in a build tree of its own, and
checks that it is the same, byte for byte, as the one given: one commit
always makes the same package.

    check_reproducible.py --source DIR --build DIR --toolchain FILE --build-type TYPE
                          --zip PACKAGE.zip
"""

import argparse
import os
import shutil
import subprocess
import sys
import zipfile


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--toolchain", required=True)
    parser.add_argument("--build-type", required=True)
    parser.add_argument("--zip", required=True)
    args = parser.parse_args()

    shutil.rmtree(args.build, ignore_errors=True)
    subprocess.run(["cmake", "-S", args.source, "-B", args.build, "-G", "Ninja",
                    "-DCMAKE_TOOLCHAIN_FILE=" + args.toolchain, "-DCMAKE_BUILD_TYPE=" + args.build_type,
                    "-DZARNITH_BUILD_TESTS=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", args.build, "--target", "package_zip", "-j", "4"],
                   check=True, stdout=subprocess.DEVNULL)
    again = os.path.join(args.build, "packages", os.path.basename(args.zip))
    with open(args.zip, "rb") as first, open(again, "rb") as second:
        if first.read() == second.read():
            shutil.rmtree(args.build, ignore_errors=True)
            print("the second build made the same %s" % os.path.basename(args.zip))
            return 0
    with zipfile.ZipFile(args.zip) as first, zipfile.ZipFile(again) as second:
        for one, other in zip(first.infolist(), second.infolist()):
            if (one.filename, one.CRC, one.date_time) != (other.filename, other.CRC, other.date_time):
                print("differs: %s (%08x %s) and %s (%08x %s)"
                      % (one.filename, one.CRC, one.date_time,
                         other.filename, other.CRC, other.date_time), file=sys.stderr)
    print("FAILED: %s and %s differ" % (args.zip, again), file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
