"""Reads the expression the program shows, from a picture of its line.

The five labels stand end to end: number, sign, number, sign, number. The
signs are written with a blank on either side, so that the picture splits
into five runs of ink at the blanks. The numbers (with their parentheses)
are read by tesseract; the signs by their shape, which four shapes tell
apart: two dots (":"), a flat bar ("-"), a bar crossed upright ("+"), or
neither ("x").
"""
import subprocess
import tempfile
import os

# Columns without ink that separate two runs: a blank is wider.
GAP = 6


def read_pgm(data):
    """Width, height and rows of grey levels of a binary PGM (P5)."""
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos:pos + width * height]
    return width, height, [pixels[y * width:(y + 1) * width] for y in range(height)]


def ink(png, region):
    """Rows of booleans, True where the picture is darker than its light
    background (the thin strokes of a sign are grey), in region (x, y, w, h)."""
    x, y, w, h = region
    pgm = subprocess.run(["convert", png, "+repage", "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-colorspace", "Gray",
                          "-depth", "8", "pgm:-"], check=True, capture_output=True).stdout
    _, _, rows = read_pgm(pgm)
    return [[v < 200 for v in row] for row in rows]


def runs(mask):
    """(first, last) columns of the runs of ink, split at GAP blank columns or more."""
    width = len(mask[0]) if mask else 0
    inked = [any(row[x] for row in mask) for x in range(width)]
    found, start, blank = [], None, 0
    for x, dark in enumerate(inked):
        if dark:
            if start is None:
                start = x
            blank = 0
            last = x
        elif start is not None:
            blank += 1
            if blank >= GAP:
                found.append((start, last))
                start = None
    if start is not None:
        found.append((start, last))
    return found


def box(mask, first, last):
    """The part of mask in columns first..last, cut to its inked rows."""
    part = [row[first:last + 1] for row in mask]
    rows = [y for y, row in enumerate(part) if any(row)]
    return part[rows[0]:rows[-1] + 1] if rows else []


def components(part):
    """How many groups of touching dark pixels part holds."""
    seen, count = set(), 0
    for y, row in enumerate(part):
        for x, dark in enumerate(row):
            if dark and (x, y) not in seen:
                count += 1
                todo = [(x, y)]
                seen.add((x, y))
                while todo:
                    cx, cy = todo.pop()
                    for nx in range(cx - 1, cx + 2):
                        for ny in range(cy - 1, cy + 2):
                            if (0 <= ny < len(part) and 0 <= nx < len(part[0]) and part[ny][nx]
                                    and (nx, ny) not in seen):
                                seen.add((nx, ny))
                                todo.append((nx, ny))
    return count


def sign(part):
    """The sign character a run of ink shows."""
    height, width = len(part), len(part[0])
    if components(part) == 2:
        return ":"
    if height * 2 < width:
        return "-"
    upright = any(all(part[y][x] for y in range(height)) for x in range(width))
    across = any(all(row) for row in part)
    return "+" if upright and across else "x"


def number(png, region, first, last):
    """The text of a number run, parentheses included, by tesseract."""
    x, y, w, h = region
    with tempfile.TemporaryDirectory() as work:
        crop = os.path.join(work, "n.png")
        subprocess.run(["convert", png, "+repage", "-crop", f"{last - first + 9}x{h}+{x + first - 4}+{y}", "+repage",
                        "-colorspace", "Gray", "-resize", "400%", "-threshold", "60%",
                        "-bordercolor", "white", "-border", "20", crop], check=True)
        out = subprocess.run(["tesseract", crop, "stdout", "--psm", "7", "-c",
                              "tessedit_char_whitelist=0123456789()"],
                             check=True, capture_output=True, text=True).stdout
    return "".join(out.split())


def read(png, region):
    """The five texts of the expression in region of png, or None when the
    picture does not split into five runs. Also the middle column of each
    sign run, where a click reaches the sign."""
    mask = ink(png, region)
    found = runs(mask)
    if len(found) != 5:
        return None
    texts, signs_at = [], []
    for i, (first, last) in enumerate(found):
        if i % 2:
            texts.append(sign(box(mask, first, last)))
            signs_at.append(region[0] + (first + last) // 2)
        else:
            texts.append(number(png, region, first, last))
    return texts, signs_at
