"""Reading the built packages: the zip's entries, the resources and headers
of a Windows exe, the tables of a Windows Installer package."""

import hashlib
import struct
import subprocess


def sha256(path):
    with open(path, "rb") as data:
        return hashlib.sha256(data.read()).hexdigest()


class PeFile:
    """The header fields of a PE image that tell whether it is stripped and
    stamped with a time."""

    def __init__(self, data):
        if data[:2] != b"MZ":
            raise ValueError("not an exe")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE header")
        (_, sections, self.time_stamp, self.symbol_table, self.symbols, optional_size,
         _) = struct.unpack_from("<HHIIIHH", data, pe + 4)
        table = pe + 24 + optional_size
        # Names longer than 8 characters (all of .debug_*) are written as
        # "/offset" into the symbol string table.
        self.section_names = [data[table + 40 * i:table + 40 * i + 8].rstrip(b"\0").decode()
                              for i in range(sections)]


def resources(windres, exe, scratch):
    """{(type, name): data} of every resource in the exe, read from the
    .res file that windres extracts (types and names as numbers)."""
    res = scratch + "/resources.res"
    subprocess.run([windres, "-i", exe, "-O", "res", "-o", res], check=True)
    with open(res, "rb") as source:
        data = source.read()
    found = {}
    offset = 0
    while offset < len(data):
        data_size, header_size = struct.unpack_from("<II", data, offset)
        fields = offset + 8
        ids = []
        for _ in range(2):   # type, then name: 0xFFFF and a number, or a string
            if struct.unpack_from("<H", data, fields)[0] == 0xFFFF:
                ids.append(struct.unpack_from("<H", data, fields + 2)[0])
                fields += 4
            else:
                end = fields
                while data[end:end + 2] != b"\0\0":
                    end += 2
                ids.append(data[fields:end].decode("utf-16-le"))
                fields = end + 2
        body = offset + header_size
        if data_size:
            found[tuple(ids)] = data[body:body + data_size]
        offset = (body + data_size + 3) & ~3
    return found


def fixed_file_version(version_resource):
    """The file version of a VERSIONINFO resource, as (major, minor, patch, build)."""
    signature = version_resource.index(struct.pack("<I", 0xFEEF04BD))
    high, low = struct.unpack_from("<II", version_resource, signature + 8)
    return (high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF)


def msi_table(msi, table):
    """The rows of one table of an installer package, as dictionaries."""
    text = subprocess.run(["msiinfo", "export", msi, table], check=True,
                          capture_output=True, text=True).stdout
    lines = text.splitlines()
    columns = lines[0].split("\t")
    # The second line gives the column types, the third the table's keys.
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:]]
