#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Write a .qor map for the default tileset that matches the peer's .tmx map:
every hex has a ground, about 30% of the hexes get zone edges, about 10% a road
piece and about 20% a feature, all at level 0 without level tags.

Usage: make_qor.py W H SEED OUT.qor
"""
import random
import sys

GROUNDS = [0, 1, 3, 4, 5, 6, 7]  # every dry ground of the default tileset (2 is water)
FEATURES = 9                     # feature sets 0 to 8
EDGE_ZONE = 1                    # zone 1 (paved area) has edge pieces
ROAD_SETS = 2                    # 1 the river, 2 the road
ZONE_SHARE = 0.06                # a zone hex casts edges on its neighbours: ~30% get some


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__)
    w, h, seed, out = int(argv[1]), int(argv[2]), int(argv[3]), argv[4]
    rng = random.Random(seed)
    lines = ["QOR_3", str(w), str(h), "graphics\\"]
    for _col in range(w):
        for _row in range(h):
            lines += ["100", str(rng.choice(GROUNDS)), "FALSE"]
            lines.append(str(rng.randrange(FEATURES)) if rng.random() < 0.20 else "255")
            in_zone = rng.random() < ZONE_SHARE
            road = rng.randrange(1, ROAD_SETS + 1) if rng.random() < 0.10 else 0
            road_side = rng.randrange(1, 7)
            for k in range(1, 11):
                lines.append("TRUE" if k == EDGE_ZONE and in_zone else "FALSE")
                for s in range(1, 7):
                    lines.append("TRUE" if k == road and s == road_side else "FALSE")
    with open(out, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main(sys.argv)
