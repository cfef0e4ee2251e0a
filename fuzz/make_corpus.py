#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the hand-made seeds of the fuzz targets into fuzz/corpus/<target>/.

The files are kept in the repository, so CI and the fuzz runs need no Python. Besides
these named seeds, each folder holds inputs found by long fuzz runs (named by their
SHA-1), added with libFuzzer's merge, which keeps only inputs that reach something new:

    build-fuzz/fuzz/fuzz_mapfile -merge=1 fuzz/corpus/mapfile build-fuzz/corpus/mapfile

Running this script again rewrites the named seeds and leaves the found inputs alone.
Every input is small: the whole corpus stays far below 1 MB.
"""
import json
import os
import random
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
CORPUS = os.path.join(HERE, "corpus")


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# --- maps ---------------------------------------------------------------------------

def map_text(width, height, folder, cell, eol=b"\r\n"):
    """A map file: magic, sizes, folder line, then 74 lines a hex, column by column."""
    lines = [b"QOR_3", str(width).encode(), str(height).encode(), folder]
    for col in range(1, width + 1):
        for row in range(1, height + 1):
            level, ground, tag, feature, zones, roads = cell(col, row)
            lines += [str(level).encode(), str(ground).encode(), b"TRUE" if tag else b"FALSE",
                      str(feature).encode()]
            for k in range(10):
                lines.append(b"TRUE" if zones[k] else b"FALSE")
                for s in range(6):
                    lines.append(b"TRUE" if roads[k][s] else b"FALSE")
    return eol.join(lines) + eol


def plain(col, row):
    return 100, 0, False, 255, [False] * 10, [[False] * 6 for _ in range(10)]


def busy(seed, grounds=3, features=7, zones=2, road_sets=2):
    rnd = random.Random(seed)

    def cell(col, row):
        return (rnd.randint(50, 150), rnd.randrange(grounds), rnd.random() < 0.3,
                rnd.randrange(features) if rnd.random() < 0.5 else 255,
                [k + 1 < zones and rnd.random() < 0.4 for k in range(10)],
                [[k < road_sets and rnd.random() < 0.2 for _ in range(6)] for k in range(10)])
    return cell


def wild(seed):
    """Values past every limit: levels 0 to 255, sets no tileset has."""
    rnd = random.Random(seed)

    def cell(col, row):
        return (rnd.randrange(256), rnd.randrange(300), rnd.random() < 0.5, rnd.randrange(300),
                [rnd.random() < 0.5 for _ in range(10)],
                [[rnd.random() < 0.5 for _ in range(6)] for _ in range(10)])
    return cell


def maps():
    write("mapfile", "plain-1x1.qor", map_text(1, 1, b"graphics\\", plain))
    write("mapfile", "busy-3x2.qor", map_text(3, 2, b"graphics\\", busy(1)))
    write("mapfile", "busy-4x4-lf.qor", map_text(4, 4, b"/usr/share/qor/graphics/", busy(2), b"\n"))
    write("mapfile", "wild-2x3.qor", map_text(2, 3, b"t\xe9l\xe9\\", wild(3)))
    write("mapfile", "empty-0x5.qor", map_text(0, 5, b"", plain))
    cut = map_text(5, 5, b"graphics\\", busy(4))
    write("mapfile", "cut-5x5.qor", cut[:2000])
    # Sizes past 255 are taken modulo 256; a number with text after it; a bad number.
    write("mapfile", "modulo-257.qor", b"QOR_3\r\n257\r\n258 rows\r\ngraphics\\\r\n101\r\n")
    write("mapfile", "not-a-number.qor", b"QOR_3\r\n2\r\nmany\r\ngraphics\\\r\n")
    write("mapfile", "negative.qor", map_text(1, 2, b"-", lambda c, r: (-5, -1, True, -2,
          [True] * 10, [[True] * 6 for _ in range(10)])))
    write("mapfile", "not-a-map.qor", b"QOR_2\r\n1\r\n1\r\n")
    # Sections after the last hex: hexsides (good lines, either hex's view, bad lines, a
    # set no tileset has, the same edge twice), a section kept unread, stray lines, and a
    # section that runs to the end without [END].
    walled = map_text(3, 3, b"graphics\\", busy(5))
    write("mapfile", "sections-3x3.qor", walled + b"[HEXSIDES]\r\n1,1,2,0\r\n2,1,4,1\r\n"
          b"2,2,1,3\r\n3,3,6,200\r\n1,1,7,0\r\nwall\r\n9,9,1,0\r\n[END]\r\n\r\n"
          b"[LATER]\r\nkept, as it stands\r\n\r\n[END]\r\njunk\r\n[UNENDED]\r\n1,2,3\r\n")
    write("mapfile", "hexsides-lf-2x2.qor", map_text(2, 2, b"g/", plain, b"\n") +
          b"[HEXSIDES]\n1,1,1,0\n1,1,5,1\n2,2,4,2\n2,2,2,3\n[END]\n")
    # Texts: every field, escaped words (separators, percent, line ends, control
    # characters, right-to-left and CJK letters), bad records of every kind, a record
    # off the map, LF line ends, and texts after hexsides and before a kept section.
    texts = [
        b"120.5,80.25,-30,18,1,0,#202020,1,#ffffff,C,DejaVu Sans,Hill 112",
        b"10,20,180,4,0,1,#80ff0000,0,#00ffffff,L,Font%2C with %25,a%2Cb%0D%0Ac%0Ad%09e%7F",
        "30.015625,40,359.5,400,1,1,#000000,1,#fefefe,R,F,שלום "
        "東京 🏰".encode(),
        b"1e2,2.5E1,-0,16,0,0,#000000,1,#ffffff,C,F,%5BEND%5D",
        b"10,20,0,16,0,0,#000000,1,#ffffff,C,too few",
        b"10,20,nan,16,0,0,#000000,1,#ffffff,C,F,w",
        b"10,20,0,3,0,0,#000000,1,#ffffff,C,F,w",
        b"10,20,0,16,2,0,red,1,#ffffff,X,F,w",
        b"10,20,0,16,0,0,#000000,1,#ffffff,C,F,",
        b"10,20,0,16,0,0,#000000,1,#ffffff,C,F,50%",
        b"10,20,0,16,0,0,#000000,1,#ffffff,C,%C3,w",
        b"9999,20,0,16,0,0,#000000,1,#ffffff,C,F,off the map",
    ]
    write("mapfile", "texts-3x3.qor", walled + b"[HEXSIDES]\r\n1,1,2,0\r\n[END]\r\n[TEXTS]\r\n" +
          b"\r\n".join(texts) + b"\r\n[END]\r\n[LATER]\r\nkept\r\n[END]\r\n")
    write("mapfile", "texts-lf-2x2.qor", map_text(2, 2, b"g/", plain, b"\n") +
          b"[TEXTS]\n" + b"\n".join(texts[:4]) + b"\n[END]\n[TEXTS]\n" + texts[0] + b"\n")
    # The sample map shipped with the editor, cut after 2,000 bytes.
    with open(os.path.join(ROOT, "examples", "sample.qor"), "rb") as f:
        write("mapfile", "sample-cut.qor", f.read(2000))


# --- clipboard texts ------------------------------------------------------------------

def clipboard_text(width, height, parity, present, cell, sides=None, texts=None):
    """A block on the clipboard: magic, parity, presence and base zone lines, the cells as
    a map file, then the hexsides (lines of the block's own grid) and the texts ("column,
    row," and a text record each) when given."""
    places = width * height
    head = [b"QOR_HEXES", parity, present[:places], b"1" * places]
    text = b"\r\n".join(head) + b"\r\n" + map_text(width, height, b"", cell)
    if sides is not None:
        text += b"[HEXSIDES]\r\n" + b"".join(s + b"\r\n" for s in sides) + b"[END]\r\n"
    if texts is not None:
        text += b"[BLOCKTEXTS]\r\n" + b"".join(t + b"\r\n" for t in texts) + b"[END]\r\n"
    return text


def clipboards():
    write("clipboard", "odd-plain", clipboard_text(2, 2, b"ODD", b"1111", busy(11)))
    write("clipboard", "odd-walls", clipboard_text(
        3, 2, b"ODD", b"110111", busy(12),
        [b"1,1,1,0", b"1,1,5,3", b"2,1,2,1", b"2,2,4,1", b"3,2,3,200"]))
    write("clipboard", "even-walls", clipboard_text(
        2, 3, b"EVEN", b"111110", busy(13),
        [b"1,1,2,4", b"2,1,1,0", b"2,2,6,2", b"3,3,4,9", b"3,1,3,1"]))
    write("clipboard", "one-hex-even", clipboard_text(
        1, 1, b"EVEN", b"1", plain, [b"2,1,1,2", b"2,1,5,200"]))
    write("clipboard", "bad-hexside-lines", clipboard_text(
        2, 2, b"ODD", b"1011", busy(14),
        [b"1,1,1", b"x,y,z,w", b"9,9,1,1", b"1,1,7,1", b"1,1,1,255", b"1,2,1,2", b"1,2,1,3"]))
    write("clipboard", "unended-and-kept", clipboard_text(2, 1, b"ODD", b"11", busy(15))
          + b"[LATER]\r\nsomething\r\n[END]\r\n[HEXSIDES]\r\n1,1,2,3\r\n")
    # Texts: good records over cells of the block, a far offset, a cell outside, junk.
    record = b"0,0,-5.5,3.25,30,16,0,0,#000000,1,#ffffff,C,DejaVu Sans,Hill 112"
    texts = [record, b"2,1,0,0,0,12,1,1,#80ff0000,0,#00ffffff,R,F%2Cx,a%2Cb%0D%0Ac",
             b"1,1,9999,0,0,16,0,0,#000000,1,#ffffff,C,F,far",
             b"3,0,0,0,0,16,0,0,#000000,1,#ffffff,C,F,outside", b"0,junk", b"x,y," + record[4:]]
    write("clipboard", "texts-3x2", clipboard_text(3, 2, b"EVEN", b"110111", busy(17),
                                                   texts=texts))
    write("clipboard", "walls-and-texts", clipboard_text(
        2, 2, b"ODD", b"1111", busy(18), [b"1,1,1,0", b"2,2,4,1"], [record, texts[1]]))
    write("clipboard", "cut-short", clipboard_text(2, 2, b"EVEN", b"1111", busy(16))[:-300])


# --- map to export --------------------------------------------------------------------

def export_input(width, height, options, water, bands, cells, edges=b""):
    """Header bytes (sizes, options, water level, band rows), 13 bytes a hex, then a byte
    an edge (0 none, else the set plus one)."""
    return bytes([width - 1, height - 1, options, water + 50, bands]) + b"".join(cells) + edges


def export_cell(level, ground, feature, tag, zones, roads):
    flags = int(tag) | sum(1 << (1 + k) for k in zones)
    road_bits = sum(1 << ((r - 1) * 6 + (s - 1)) for r, s in roads)
    return bytes([level, ground, feature]) + struct.pack("<HQ", flags, road_bits)


def exports():
    write("export", "plain-1x1", export_input(1, 1, 0, 0, 0, [export_cell(100, 0, 255, False, [], [])]))
    rnd = random.Random(5)
    cells = [export_cell(rnd.randint(95, 105), rnd.randrange(3), rnd.choice([0, 1, 255]),
                         rnd.random() < 0.3, [k for k in range(3) if rnd.random() < 0.4],
                         [(r, s) for r in (1, 2) for s in range(1, 7) if rnd.random() < 0.3])
             for _ in range(9)]
    write("export", "busy-3x3-numbers", export_input(3, 3, 1, 0, 7, cells))
    write("export", "busy-3x3-png-water", export_input(3, 3, 8 | 2, 3, 0, cells))
    wild_cells = [bytes(rnd.randrange(256) for _ in range(13)) for _ in range(36)]
    write("export", "wild-6x6-bands", export_input(6, 6, 7, -20, 1, wild_cells))
    # Hexsides on about half the edges of a 4 by 4 map: both sets, lower-side pieces
    # between levels, a set the tileset lacks, under water on some hexes.
    hill_cells = [export_cell(rnd.randint(98, 103), rnd.randrange(3), rnd.choice([1, 255]),
                              False, [], []) for _ in range(16)]
    edges = bytes(rnd.choice([0, 0, 1, 2, 3, 200]) for _ in range(64))
    write("export", "hexsides-4x4", export_input(4, 4, 0, 1, 9, hill_cells, edges))
    write("export", "hexsides-4x4-png-roads", export_input(4, 4, 8 | 4, 1, 0, hill_cells, edges))


# --- bitmaps --------------------------------------------------------------------------

def bmp(width, height, bits, rows, palette=b"", compression=0, info=None, top_down=False,
        masks=b""):
    """A Windows bitmap from its packed pixel rows (bottom row first unless top_down)."""
    data = b"".join(rows)
    if info is None:
        info = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, bits,
                           compression, len(data), 2835, 2835, len(palette) // 4, 0) + masks
    offset = 14 + len(info) + len(palette)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + info + palette + data


def pad(row):
    return row + b"\0" * (-len(row) % 4)


def grey_palette(count):
    return b"".join(bytes([i * 255 // max(count - 1, 1)] * 3 + [0]) for i in range(count))


def rows(width, height, pixel, row_pad=True):
    """Packed rows from pixel(x, y) -> bytes, each padded to whole 32-bit words."""
    out = []
    for y in range(height):
        row = b"".join(pixel(x, y) for x in range(width))
        out.append(pad(row) if row_pad else row)
    return out


def bitmaps():
    w, h = 5, 3  # odd sizes: every 24-bit and 16-bit row needs padding
    rgb = rows(w, h, lambda x, y: bytes((x * 40, y * 80, 200)))
    write("bitmap", "rgb24.bmp", bmp(w, h, 24, rgb))
    write("bitmap", "rgb24-topdown.bmp", bmp(w, h, 24, rgb, top_down=True))
    write("bitmap", "rgb32.bmp", bmp(w, h, 32, rows(w, h, lambda x, y: bytes((x * 40, y * 80, 7, 0)))))
    write("bitmap", "rgb16-555.bmp",
          bmp(w, h, 16, rows(w, h, lambda x, y: struct.pack("<H", (x << 10) | (y << 5) | 31))))
    # 16 bits with 5-6-5 masks, and 32 bits with an alpha mask in a V4 header.
    write("bitmap", "bitfields565.bmp",
          bmp(w, h, 16, rows(w, h, lambda x, y: struct.pack("<H", (x << 11) | (y << 5))),
              compression=3, masks=struct.pack("<III", 0xF800, 0x07E0, 0x001F)))
    v4 = struct.pack("<IiiHHIIiiIIIIII", 108, w, h, 1, 32, 3, w * h * 4, 2835, 2835, 0, 0,
                     0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000) + b"BGRs" + b"\0" * 48
    write("bitmap", "argb32-v4.bmp",
          bmp(w, h, 32, rows(w, h, lambda x, y: bytes((x * 40, y * 80, 9, 128))), info=v4))
    write("bitmap", "indexed8.bmp",
          bmp(w, h, 8, rows(w, h, lambda x, y: bytes([(x + y * w) % 16])), palette=grey_palette(16)))
    write("bitmap", "indexed4.bmp",
          bmp(w, h, 4, [pad(bytes([0x12, 0x34, 0x50])) for _ in range(h)], palette=grey_palette(16)))
    write("bitmap", "mono1.bmp",
          bmp(w, h, 1, [pad(bytes([0b10101000 >> y])) for y in range(h)], palette=grey_palette(2)))
    # Run-length: runs, an absolute run, a delta that skips pixels, end of line and bitmap.
    rle8 = [bytes([3, 1, 0, 3, 2, 3, 4, 0, 0, 0]), bytes([0, 2, 2, 1, 2, 5, 0, 0]), bytes([5, 7, 0, 1])]
    write("bitmap", "rle8.bmp", bmp(w, h, 8, rle8, palette=grey_palette(16), compression=1))
    rle4 = [bytes([5, 0x12, 0, 0]), bytes([0, 3, 0x34, 0x50, 0, 0]), bytes([2, 0x77, 0, 1])]
    write("bitmap", "rle4.bmp", bmp(w, h, 4, rle4, palette=grey_palette(16), compression=2))
    core = struct.pack("<IHHHH", 12, w, h, 1, 24)
    write("bitmap", "core-header24.bmp", bmp(w, h, 24, rgb, info=core))
    # A hex picture of the tileset's own size.
    write("bitmap", "hex59x51.bmp", bmp(59, 51, 24, rows(59, 51, lambda x, y: bytes((x, y, 99)))))
    write("bitmap", "cut-short.bmp", bmp(w, h, 24, rgb)[:-6])
    write("bitmap", "png-named-bmp.bmp", bytes.fromhex(
        "89504e470d0a1a0a0000000d4948445200000001000000010802000000907753de"
        "0000000c4944415408d763f8cfc000000301010018dd8db00000000049454e44ae426082"))
    huge = bytearray(bmp(1, 1, 24, [pad(bytes(3))]))
    struct.pack_into("<ii", huge, 18, 70000, 1)
    write("bitmap", "too-wide.bmp", bytes(huge))


# --- tileset information files --------------------------------------------------------

def record(header, base, name):
    return [header, base, name]


def zone_record(z, sheets=True, ground=0, water=0, hills=0, default_on=0):
    return record("[ZONE]", "zone%d" % z if sheets else "-", "Zone %d" % z) + [
        "zoneicon%d" % z, str(ground), str(water), str(hills), str(default_on)]


def info(grounds=3, features=7, hills=1, zones=2, roads=2, hexsides=0, extra=()):
    lines = ["# tiny synthetic tileset for tests"]
    for k in range(grounds):
        lines += record("[GROUND]", "ground%d" % k, "Ground %d" % k)
    for k in range(features):
        lines += record("[FEATURE]", "feature%d" % k, "Feature %d" % k)
    for k in range(hills):
        lines += record("[HILL]", "hill%d" % k, "Hill %d" % k)
    for z in range(zones):
        lines += zone_record(z, sheets=z > 0, default_on=int(z == 0))
    for r in range(roads):
        lines += record("[ROAD]", "road%d" % r, "Road %d" % r)
    for e in range(hexsides):
        lines += record("[HEXSIDE]", "hexside%d" % e, "Hexside %d" % e)
    lines += list(extra)
    return lines


def crlf(lines):
    return ("\r\n".join(lines) + "\r\n").encode("latin-1")


def tilesets():
    write("tileset", "tiny.inf", crlf(info()))
    write("tileset", "limits.inf", crlf(info(hills=2, zones=12, roads=11)))
    # Comments and blank lines between records, LF line ends inside lines, Ctrl-Z.
    mixed = info(extra=["", "# trailing comment"]) + ["\x1a", "[GROUND]", "ground0", "after"]
    write("tileset", "comments-eof.inf", crlf(mixed).replace(b"\r\n[FEATURE]", b"\r\n\r\n# f\r\n[FEATURE]"))
    write("tileset", "lf-only.inf", "\n".join(info()).encode())
    bad_index = info(zones=1) + zone_record(1, ground=7, water=300, hills=2, default_on=1)
    write("tileset", "bad-index.inf", crlf(bad_index))
    write("tileset", "small-pictures.inf", crlf(info(extra=record("[FEATURE]", "small", "Small") +
                                                     record("[HILL]", "small", "Small sheet") +
                                                     record("[ROAD]", "small", "Small road"))))
    write("tileset", "missing-picture.inf", crlf(info(extra=record("[GROUND]", "nowhere", "None"))))
    write("tileset", "text-picture.inf", crlf(["[GROUND]", "text", "Text"]))
    # Hexside sets after the roads (hexside1 has lower-side sheets), one named before
    # the roads, one past the limit of 255, and one whose lower-side sheet is broken.
    write("tileset", "hexsides.inf", crlf(record("[HEXSIDE]", "hexside2", "First") +
                                          info(hexsides=3)))
    write("tileset", "hexsides-past-limit.inf",
          crlf(info(extra=sum((record("[HEXSIDE]", "hexside%d" % (e % 3), "H%d" % e)
                               for e in range(256)), []))))
    write("tileset", "hexside-broken-low.inf",
          crlf(info(hexsides=1, extra=record("[HEXSIDE]", "small", "Small, broken low"))))
    write("tileset", "paths.inf", crlf(["[GROUND]", "..\\sprites\\GROUND0", "Up and back",
                                        "[GROUND]", "sub/../ground1", "Slashes"]))


# --- tileset terrain files --------------------------------------------------------------

def terrain_files():
    with open(os.path.join(ROOT, "build", "graphics", "QORterrain.inf"), "rb") as f:
        default = f.read()
    write("terrainfile", "default.inf", default)
    write("terrainfile", "every-kind.inf", crlf([
        "# heights", "", "[GROUND]", "Built-up: height = 1.5", "[feature]",
        "  Light Woods :height=1", "Heavy Woods: height = 2.25", "woods: height = 1",
        "WOODS: height = 3", "set 4: height = 0.5", "Odd: Name: height = 1",
        "[ HEXSIDE ]", "Stone Wall: height = 0.5", "Cliff: height = crest", "Hedge: height = 1"]))
    write("terrainfile", "latin1.inf", b"[FEATURE]\nFor\xeat: height = 2\n")
    write("terrainfile", "bad-lines.inf", b"\n".join([
        b"Woods: height = 1", b"[ROADS]", b"Road: height = 1", b"[FEATURE", b"[FEATURE]",
        b"Woods height 1", b": height = 1", b"Woods: height", b"Woods: height = 1,",
        b"Woods: passable = no, height = 1", b"Woods: height = 1.255", b"Woods: height = -1",
        b"Woods: height = 100.01", b"Woods: height = crest", b"set 99: height = 1",
        b"Heavy Wods: height = 2", b"[HEXSIDE]", b"Cliff: height = high"]))
    write("terrainfile", "mixed-ends.inf", b"[FEATURE]\r\nWoods: height = 1\rBad\nHeavy Woods: height = 2")
    write("terrainfile", "roles.inf", crlf([
        "[GROUND]", "Water: water = yes, passable = no", "Clear: wet = TRUE, step = 1",
        "[FEATURE]", "Heavy Woods: building = yes, passable = no", "[ZONE]", "Blue: setup = yes",
        "red on hill: setup = yes", "[ROAD]", "River: river = yes", "set 1: river = no",
        "[HEXSIDE]", "Cliff: height = crest, role = cliff, passable = no", "Hedge: role = none"]))
    write("terrainfile", "bad-roles.inf", b"\n".join([
        b"[GROUND]", b"Clear: step = 1.5", b"Clear: step = 101", b"Water: water = maybe",
        b"Clear: setup = yes", b"[ZONE]", b"Blue: height = 1", b"Green: setup = yes",
        b"[ROAD]", b"River: river = yes", b"River: river = no", b"[HEXSIDE]",
        b"Hedge: role = wall"]))
    write("terrainfile", "rules.inf", crlf([
        "[RULES]", "# FEATURES on GROUNDS: severity: why",
        "Light Woods, Heavy Woods on Water, Built-up: warning: no woods there",
        "woods on Clear: ERROR", "Odd: Name on set 2: note: a colon: kept", "set 0 on Clear",
        "Light Woods on Clear, Clear"]))
    write("terrainfile", "bad-rules.inf", b"\n".join([
        b"[RULES]", b"Light Woods on Nowhere", b"Light Woods Clear", b"Clear on Light Woods",
        b"Light Woods on Clear: fatal", b"Light Woods, on Clear", b"on", b": :", b"set 9 on set 9"]))


# --- checks files beside maps -------------------------------------------------------------

def checks(**fields):
    return json.dumps(fields, indent=4, sort_keys=True).encode("utf-8") + b"\n"


def checks_files():
    write("checks", "two-off.json", checks(format="qor-checks", version=1,
                                           off=["link-dead-end", "zone-parts"]))
    write("checks", "none-off.json", b'{"format": "qor-checks", "version": 1}')
    write("checks", "all-off.json", checks(format="qor-checks", version=1, note="every check", off=[
        "link-one-sided", "link-dead-end", "level-step", "cliff-flat", "hidden-under-water",
        "feature-on-water", "unknown-set", "zone-parts", "setup-unreachable", "bridge-no-water",
        "bridge-no-road", "tileset-rule"]))
    write("checks", "unknown-check.json", checks(format="qor-checks", version=1, off=["zone-part"]))
    write("checks", "odd-version.json", b'{"format": "qor-checks", "version": 1.5, "off": []}')
    write("checks", "not-text.json", b'{"format": "qor-checks", "version": 1, "off": [7, null]}')
    write("checks", "array.json", b'[{"format": "qor-checks"}]')
    write("checks", "cut-short.json",
          b'{"format": "qor-checks", "version": 1, "off": ["zone-parts", "zone-parts"]')


# --- command lines --------------------------------------------------------------------

def command(existing, options, *args):
    """Byte 0: which arguments exist (bit i: argument i, i + 8, ...); byte 1: bit 0
    UTF-16 arguments, bit 1 the tileset dialog answers; then NUL-separated arguments."""
    return bytes([existing, options]) + b"\0".join(a.encode("utf-8") for a in args)


def command_lines():
    write("commandline", "map", command(0, 0, "map.qor"))
    write("commandline", "new-map-in-tmp", command(0, 0, "/tmp/new.qor"))
    write("commandline", "existing-map", command(1, 0, "/tmp/old.QOR"))
    write("commandline", "slash-t", command(0, 0, "/tgraphics", "/t/usr/share/tiles/", "m.qor"))
    write("commandline", "long-tileset", command(0, 0, "--tileset", "dir", "--tileset=d2/"))
    write("commandline", "choose", command(0, 2, "/c", "--choose-tileset", "/x/QORtiles.inf"))
    write("commandline", "choose-cancel", command(0, 0, "/c"))
    write("commandline", "help", command(0, 0, "--help", "--version", "-h"))
    write("commandline", "utf16", bytes([0, 1]) + "/tkarte\0x.qor".encode("utf-16-le"))
    write("commandline", "dangling-tileset", command(0, 0, "--tileset"))
    write("commandline", "trace-help", command(0, 0, "--trace", "scan.png", "--help"))


# --- underlay files -------------------------------------------------------------------

def underlay(**fields):
    """An underlay file: the fields given, in the order given, as JSON."""
    import json
    return json.dumps(fields, indent=4).encode()


def underlays():
    good = dict(format="qor-underlay", version=1, image="scans/board.png",
                transform=[0.8, 0.02, 12.5, -0.03, 0.81, -7.25], opacity=50, shown=True,
                points=[dict(column=1, row=1, x=40.5, y=30.5),
                        dict(column=15, row=1, x=600.0, y=20.0),
                        dict(column=1, row=17, x=45.0, y=720.5),
                        dict(column=15, row=17, x=610.25, y=715.0)])
    write("underlay", "aligned", underlay(**good))
    write("underlay", "minimal", underlay(format="qor-underlay", version=1, image="b.jpg",
                                          transform=[1, 0, 0, 0, 1, 0]))
    write("underlay", "absolute-image", underlay(**dict(good, image="/home/u/scan.tif",
                                                        shown=False, opacity=25)))
    write("underlay", "parent-folder", underlay(**dict(good, image="../../scans/x y.png")))
    # Found by fuzzing: a name starting with ":" is a file, not one of Qt's resources.
    write("underlay", "colon-image", underlay(**dict(good, image=":home/u/scan.tif")))
    write("underlay", "newer-version", underlay(**dict(good, version=2)))
    write("underlay", "mirrored", underlay(**dict(good, transform=[-1, 0, 0, 0, 1, 0])))
    write("underlay", "flat", underlay(**dict(good, transform=[1, 2, 0, 2, 4, 0])))
    write("underlay", "five-numbers", underlay(**dict(good, transform=[1, 0, 0, 1, 0])))
    write("underlay", "huge-number", underlay(**dict(good, transform=[1e300, 0, 0, 0, 1, 0])))
    write("underlay", "odd-opacity", underlay(**dict(good, opacity=60)))
    write("underlay", "shown-text", underlay(**dict(good, shown="yes")))
    write("underlay", "hex-off-map", underlay(**dict(good, points=[dict(column=256, row=1,
                                                                         x=1, y=1)])))
    write("underlay", "half-hex", underlay(**dict(good, points=[dict(column=1.5, row=1,
                                                                      x=1, y=1)])))
    write("underlay", "point-text", underlay(**dict(good, points=["0304"])))
    write("underlay", "no-image", underlay(**dict(good, image="")))
    write("underlay", "other-format", underlay(**dict(good, format="tiled")))
    write("underlay", "list", b"[1, 2, 3]")
    write("underlay", "not-json", b"image=board.png\ntransform=1 0 0 0 1 0\n")
    write("underlay", "cut", underlay(**good)[:120])
    write("underlay", "empty", b"")


def main():
    maps()
    clipboards()
    exports()
    bitmaps()
    tilesets()
    terrain_files()
    checks_files()
    command_lines()
    clipboards()
    underlays()


if __name__ == "__main__":
    main()
