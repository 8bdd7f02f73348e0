#!/usr/bin/env python3
"""Packs files into a zip that is the same, byte for byte, whenever the files
are: every entry gets one fixed time and fixed permissions, the entries come
in the order given, and no owner or extra field goes in.

    make_zip.py OUTPUT.zip FOLDER_NAME FILE...

Each FILE is stored as FOLDER_NAME/<its base name>. The time is that of
SOURCE_DATE_EPOCH when it is set, otherwise 1 January 2000, 00:00.
"""

import os
import sys
import time
import zipfile

DEFAULT_TIME = (2000, 1, 1, 0, 0, 0)


def entry_time():
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if not epoch:
        return DEFAULT_TIME
    # Zip times are local calendar times from 1980 on, in steps of 2 s.
    moment = time.gmtime(max(int(epoch), 315532800))
    return moment[:5] + (moment[5] // 2 * 2,)


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    output, folder, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    stamp = entry_time()
    partial = output + ".part"
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for path in files:
            entry = zipfile.ZipInfo("%s/%s" % (folder, os.path.basename(path)), stamp)
            entry.create_system = 0            # made on MS-DOS: no Unix owner or mode
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as source:
                archive.writestr(entry, source.read(), compresslevel=9)
    os.replace(partial, output)


if __name__ == "__main__":
    main()
