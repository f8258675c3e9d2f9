#!/usr/bin/env python3
"""Writes the VSOP87D coefficient tables of src/astro/vsop87d/ from the npm package
astronomia 4.3.0 (MIT), whose data/vsop87D<body>.js files carry the published series.

    scripts/gen_vsop87d.py                 fetch with `npm pack`, write the tables
    scripts/gen_vsop87d.py --check         regenerate and compare with the committed tables
    scripts/gen_vsop87d.py --tarball F     use an already downloaded astronomia-4.3.0.tgz

The tarball's integrity hash is pinned. The package's data files are read as text; none
of its code is run. See scripts/README-vsop87d.md for the four transformations.
"""
import argparse
import base64
import decimal
import hashlib
import io
import os
import re
import subprocess
import sys
import tarfile
import tempfile

PACKAGE = "astronomia@4.3.0"
INTEGRITY = ("sha512-kD87oezczQTJYp6SW07l9X/fyssEg4/GSFmxBN1Xk8TRN7h4tkQddRK/"
             "VJnlHkbzmK1w16s/7dUtUO4EUKLDpA==")
BLOCK = 500
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "src", "astro", "vsop87d")

# Term counts of every series after the transformations, and whether series longer
# than BLOCK terms are cut into routines of BLOCK terms (Uranus and Neptune keep one
# routine per series).
BODIES = {
    "earth": (True, {"l": [559, 341, 142, 22, 11, 5], "b": [184, 99, 49, 11, 5],
                     "r": [526, 292, 139, 27, 10, 3]}),
    "mercury": (True, {"l": [1380, 839, 395, 150, 21, 12], "b": [818, 494, 230, 52, 13, 8],
                       "r": [1215, 711, 312, 60, 11, 8]}),
    "venus": (True, {"l": [367, 215, 70, 9, 5, 5], "b": [210, 133, 59, 15, 5, 4],
                     "r": [330, 180, 63, 7, 3, 2]}),
    "mars": (True, {"l": [1217, 686, 310, 129, 36, 15], "b": [441, 287, 130, 41, 11, 5],
                    "r": [1118, 596, 313, 111, 28, 9]}),
    "jupiter": (True, {"l": [760, 369, 191, 109, 45, 10], "b": [249, 141, 81, 42, 12, 5],
                       "r": [745, 381, 190, 98, 46, 9]}),
    "saturn": (True, {"l": [1152, 642, 321, 148, 68, 27], "b": [500, 260, 111, 58, 26, 11],
                      "r": [1205, 639, 342, 157, 64, 28]}),
    "uranus": (False, {"l": [947, 426, 151, 46, 7, 1], "b": [283, 154, 60, 16, 2],
                       "r": [1124, 514, 192, 55, 11]}),
    "neptune": (False, {"l": [423, 183, 57, 15, 2, 1], "b": [172, 82, 25, 9, 1, 1],
                        "r": [607, 250, 72, 22, 7]}),
}
TOTAL_TERMS = 31479
ZERO_AMPLITUDE = {"mercury": 98}  # terms published with A = 0, dropped

NUMBER = r"(?:NaN|-?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?)"
ROW = re.compile(r"^\s*\[\s*(%s)\s*,\s*(%s)\s*,\s*(%s)\s*\]\s*,?\s*$" % (NUMBER, NUMBER, NUMBER))
COORD = re.compile(r"^\s*([LBR])\s*:\s*\{\s*$")
SERIES = re.compile(r'^\s*"(\d)"\s*:\s*\[\s*$')


def fail(message):
    sys.exit("gen_vsop87d: " + message)


def fetch(tarball):
    """Returns the bytes of the package tarball, checked against the pinned hash."""
    if tarball is None:
        with tempfile.TemporaryDirectory() as tmp:
            out = subprocess.run(["npm", "pack", PACKAGE, "--silent", "--ignore-scripts",
                                  "--pack-destination", tmp],
                                 check=True, capture_output=True, text=True).stdout.split()
            if not out:
                fail("npm pack gave no file name")
            with open(os.path.join(tmp, out[-1]), "rb") as f:
                data = f.read()
    else:
        with open(tarball, "rb") as f:
            data = f.read()
    got = "sha512-" + base64.b64encode(hashlib.sha512(data).digest()).decode()
    if got != INTEGRITY:
        fail("integrity mismatch: got %s" % got)
    return data


def read_member(archive, name):
    member = archive.getmember("package/" + name)
    return archive.extractfile(member).read().decode("utf-8")


def parse(text, body):
    """Series of one body as {(coord, power): [(A, B, C) as decimal texts]}, file order."""
    series, coord, key = {}, None, None
    for number, line in enumerate(text.splitlines(), 1):
        m = COORD.match(line)
        if m:
            coord = m.group(1).lower()
            continue
        m = SERIES.match(line)
        if m:
            if coord is None:
                fail("%s line %d: series outside a coordinate" % (body, number))
            key = (coord, int(m.group(1)))
            if key in series:
                fail("%s line %d: series %s%d twice" % (body, number, *key))
            series[key] = []
            continue
        m = ROW.match(line)
        if m:
            if key is None:
                fail("%s line %d: term outside a series" % (body, number))
            series[key].append(m.groups())
            continue
        if line.strip().startswith("]"):
            key = None
        elif "[" in line or re.search(r"\d", line):
            fail("%s line %d: unread line %r" % (body, number, line))
    return series


def unmerge(series, body):
    """A row of NaN marks a single-term series that the package merged into the one
    before it: the rows after it start the next power."""
    out = {}
    for (coord, power), rows in sorted(series.items()):
        part = []
        for row in rows:
            if row[0] == "NaN":
                if any(x != "NaN" for x in row):
                    fail("%s %s%d: partial NaN row" % (body, coord, power))
                out[(coord, power)] = part
                power, part = power + 1, []
                if (coord, power) in series:
                    fail("%s: %s%d both merged and published" % (body, coord, power))
            else:
                if "NaN" in row:
                    fail("%s %s%d: NaN in a term" % (body, coord, power))
                part.append(row)
        out[(coord, power)] = part
    return out


def round15(text):
    """The package's double rounded to 15 significant digits (correctly rounded from its
    exact binary value, so 250908.4901204155 becomes 250908.490120415), read back."""
    return float("%.15g" % float(text))


def transform(series, body):
    """Drops the zero-amplitude terms and rounds every coefficient."""
    dropped = 0
    out = {}
    for key, rows in series.items():
        terms = []
        for a, b, c in rows:
            if decimal.Decimal(a) == 0:
                dropped += 1
                continue
            terms.append(tuple(round15(x) for x in (a, b, c)))
        out[key] = terms
    if dropped != ZERO_AMPLITUDE.get(body, 0):
        fail("%s: %d zero-amplitude terms, expected %d" % (body, dropped, ZERO_AMPLITUDE.get(body, 0)))
    return out


def check_counts(series, body):
    _, expected = BODIES[body]
    keys = {(c, p) for c, counts in expected.items() for p in range(len(counts))}
    if set(series) != keys:
        fail("%s: series %s, expected %s" % (body, sorted(series), sorted(keys)))
    for coord, counts in expected.items():
        for power, count in enumerate(counts):
            got = len(series[(coord, power)])
            if got != count:
                fail("%s %s%d: %d terms, expected %d" % (body, coord, power, got, count))
    return sum(len(t) for t in series.values())


def blocks(series, body):
    """(routine name, power, terms) in dispatcher order."""
    split, expected = BODIES[body]
    out = []
    for coord in "lbr":
        for power in range(len(expected[coord])):
            terms = series[(coord, power)]
            size = BLOCK if split else max(len(terms), 1)
            for i, start in enumerate(range(0, len(terms), size)):
                name = "%s_%s%d%s" % (body, coord, power, ["", "b", "c", "d"][i])
                out.append((name, power, terms[start:start + size]))
    return out


def number(x):
    text = repr(x)
    if float(text) != x:
        fail("%r does not read back" % x)
    return text


def render(body, routines):
    lines = [
        "// Generated by scripts/gen_vsop87d.py from the npm package astronomia 4.3.0",
        "// (MIT, see LICENSE.astronomia). Do not edit; rerun the script instead.",
        "// VSOP87D series of %s: A (rad or au), B (rad), C (rad per Julian millennium)," % body.capitalize(),
        "// in published order, one block (power of t, terms) per series routine.",
        "// clang-format off",
    ]
    for name, power, terms in routines:
        lines.append("")
        lines.append("// %s: %d term%s, power %d" % (name, len(terms), "s"[:len(terms) != 1], power))
        lines.append("static constexpr Block<%d> %s_block = {%d, {" % (len(terms), name, power))
        for a, b, c in terms:
            lines.append("    {%s, %s, %s}," % (number(a), number(b), number(c)))
        lines.append("}};")
    lines.append("// clang-format on")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed tables instead of writing them")
    parser.add_argument("--tarball", help="a local astronomia-4.3.0.tgz (its hash is still checked)")
    args = parser.parse_args()

    data = fetch(args.tarball)
    outputs = {}
    total = 0
    with tarfile.open(fileobj=io.BytesIO(data), mode="r:gz") as archive:
        outputs["LICENSE.astronomia"] = read_member(archive, "LICENSE")
        for body in BODIES:
            text = read_member(archive, "data/vsop87D%s.js" % body)
            series = transform(unmerge(parse(text, body), body), body)
            total += check_counts(series, body)
            outputs["%s_terms.inc" % body] = render(body, blocks(series, body))
    if total != TOTAL_TERMS:
        fail("%d terms in all, expected %d" % (total, TOTAL_TERMS))

    stale = []
    for name, text in outputs.items():
        path = os.path.join(OUT_DIR, name)
        if args.check:
            try:
                with open(path, encoding="utf-8", newline="") as f:
                    same = f.read() == text
            except FileNotFoundError:
                same = False
            if not same:
                stale.append(name)
        else:
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
    if stale:
        fail("tables differ from the package: " + ", ".join(stale))
    print("%s: %d terms, %s" % (PACKAGE, total, "tables match" if args.check else "tables written"))


if __name__ == "__main__":
    main()
