"""Packs files into a zip that the same files always give byte for byte: they
go into the folder FOLDER in the order given, each with the time EPOCH
(seconds since 1970, read as UTC), no extra fields. Names that are not ASCII
are stored as UTF-8 and flagged so (bit 11), which Windows' own unpacker reads.

usage: make-zip.py OUT.zip EPOCH FOLDER NAME=FILE...
"""

import os
import sys
import time
import zipfile


def main():
    if len(sys.argv) < 5:
        raise SystemExit(__doc__)
    out, epoch, folder = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    stamp = time.gmtime(epoch)[:6]
    tmp = out + ".tmp"
    with zipfile.ZipFile(tmp, "w") as archive:
        entry = zipfile.ZipInfo(folder + "/", stamp)
        entry.external_attr = (0o40755 << 16) | 0x10  # a folder, for Unix and for Windows
        archive.writestr(entry, b"")
        for pair in sys.argv[4:]:
            name, path = pair.split("=", 1)
            entry = zipfile.ZipInfo(f"{folder}/{name}", stamp)
            entry.external_attr = 0o100644 << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                archive.writestr(entry, f.read(), compresslevel=9)
    os.replace(tmp, out)


if __name__ == "__main__":
    main()
