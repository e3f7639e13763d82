"""A large cemetery made of N copies of a record folder side by side, for
measuring the viewer at scale (gendata.py --scale N --out DIR).

Copy c keeps every stone and person of the source; its rows are moved along
the survey x axis by c times a step wider than the whole plan, so no two
copies' stones meet, and its stone keys and person numbers are made unique:
keys get "-c<c>" (copy 0 keeps its own), numbers grow by c times the
source's largest. Family names repeat across copies, so the dictionaries
stay the source's; the landmarks and cemetery.tsv are copied once.
"""

import math
import os
import shutil

FILES = ("directions.tsv", "rows.tsv", "stones.tsv", "people.tsv", "landmarks.tsv",
         "cemetery.tsv")


def read_rows(path):
    """The header and the records (lists of fields) of a record file."""
    with open(path, "r", encoding="ascii", newline="\n") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    header = lines[0]
    rows = [ln.split("\t") for ln in lines[1:] if ln and not ln.startswith("#")]
    return header, rows


def survey_step(rows, stones, landmarks):
    """A shift along survey x larger than the plan's extent along it: stone
    centres, a stone's reach from its centre and the landmarks."""
    xs = []
    for s in stones:
        # The centre lies `position` along its row, whichever way the row runs.
        x0 = rows[int(s[1])][0]
        along = abs(int(s[4]))
        xs += [x0 - along, x0 + along]
    xs += [x for x, _ in landmarks]
    reach = 512  # corners, circles and label offsets, as the viewer reckons
    return int(math.ceil(max(xs) - min(xs))) + 2 * reach + 1000


def write(path, header, lines):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(header + "\n")
        for ln in lines:
            f.write(ln + "\n")


def scale(source, out, copies):
    if copies < 1:
        raise ValueError("--scale takes 1 or more copies")
    os.makedirs(out, exist_ok=True)
    row_header, row_rows = read_rows(os.path.join(source, "rows.tsv"))
    rows = [(int(r[1]), int(r[2]), int(r[3])) for r in row_rows]
    stone_header, stones = read_rows(os.path.join(source, "stones.tsv"))
    people_header, people = read_rows(os.path.join(source, "people.tsv"))
    land_header, land_rows = read_rows(os.path.join(source, "landmarks.tsv"))
    landmarks = [(int(r[1]), int(r[2])) for r in land_rows]

    step = survey_step(rows, stones, landmarks)
    numbers = max(int(p[0]) for p in people)
    row_count = len(rows)

    def key(k, c):
        return k if c == 0 else "%s-c%d" % (k, c)

    write(os.path.join(out, "rows.tsv"), row_header,
          ("%d\t%d\t%d\t%d" % (c * row_count + i, x0 + c * step, y0, d)
           for c in range(copies) for i, (x0, y0, d) in enumerate(rows)))
    write(os.path.join(out, "stones.tsv"), stone_header,
          ("\t".join([key(s[0], c), str(int(s[1]) + c * row_count)] + s[2:])
           for c in range(copies) for s in stones))
    # People in order of family, then given name (byte order), as the
    # source; copies of one person follow each other.
    ordered = sorted(((p[1].encode(), p[2].encode(), c, i)
                      for c in range(copies) for i, p in enumerate(people)))
    lines = []
    for _, _, c, i in ordered:
        p = people[i]
        stone = p[13] if p[13] == "-" else key(p[13], c)
        lines.append("\t".join([str(int(p[0]) + c * numbers)] + p[1:13] + [stone]))
    write(os.path.join(out, "people.tsv"), people_header, lines)
    for name in ("directions.tsv", "landmarks.tsv", "cemetery.tsv"):
        shutil.copyfile(os.path.join(source, name), os.path.join(out, name))
    return len(stones) * copies, len(people) * copies
