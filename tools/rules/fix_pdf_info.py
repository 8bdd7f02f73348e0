#!/usr/bin/env python3
"""Gives a PDF printed by Chromium a fixed information dictionary.

Chromium writes the time of printing and its own version into the PDF's
/Info dictionary; everything else it writes depends on the source alone. With
the information fixed, the same HTML gives the same bytes on every run.

    fix_pdf_info.py FILE.pdf     rewrites the file in place

Only classic cross-reference tables are handled (what Chromium's PDF writer
makes); offsets after the dictionary are moved by the change in its length.
"""
import re
import sys

CREATOR = b"tools/make-rules-pdf"
PRODUCER = b"Chromium"
# A date of no meaning: the document's history is in git.
DATE = b"D:20260101000000+00'00'"

LITERAL = rb"\((?:\\.|[^\\()])*\)"


def info_object(pdf):
    trailer = pdf.rfind(b"trailer")
    match = re.search(rb"/Info (\d+) 0 R", pdf[trailer:])
    if trailer < 0 or not match:
        raise SystemExit("fix_pdf_info: no /Info in the trailer")
    number = match.group(1)
    start = re.search(rb"(?m)^" + number + rb" 0 obj\s*", pdf)
    end = pdf.find(b"endobj", start.end())
    return start.end(), end


def fixed_info(old):
    title = re.search(rb"/Title\s*(" + LITERAL + rb")", old)
    parts = [b"<<"]
    if title:
        parts.append(b"/Title " + title.group(1) + b"\n")
    parts.append(b"/Creator (" + CREATOR + b")\n/Producer (" + PRODUCER + b")\n")
    parts.append(b"/CreationDate (" + DATE + b")\n/ModDate (" + DATE + b")>>\n")
    return b"".join(parts)


def move_offsets(pdf, after, delta):
    xref = pdf.rfind(b"\nxref\n") + 1
    out = bytearray(pdf[:xref])
    table, rest = pdf[xref:].split(b"trailer", 1)

    def moved(entry):
        offset = int(entry.group(1))
        if offset > after:
            offset += delta
        return b"%010d %s n" % (offset, entry.group(2))

    out += re.sub(rb"(\d{10}) (\d{5}) n", moved, table)
    out += b"trailer"
    out += re.sub(rb"startxref\s+(\d+)",
                  lambda m: b"startxref\n%d" % (int(m.group(1)) + delta), rest)
    return bytes(out)


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    path = sys.argv[1]
    with open(path, "rb") as file:
        pdf = file.read()
    start, end = info_object(pdf)
    new = fixed_info(pdf[start:end])
    pdf = pdf[:start] + new + pdf[end:]
    pdf = move_offsets(pdf, start, len(new) - (end - start))
    with open(path, "wb") as file:
        file.write(pdf)


if __name__ == "__main__":
    main()
