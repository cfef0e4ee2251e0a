#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Export equivalent maps with Tiled's tmxrasterizer and with qor --export, side by
side, and print medians, peak memory and the ratios.

For each size (50x50, 120x120, 255x255) and format (BMP, PNG) both programs run
alternately three times; each run is timed from outside and its peak resident memory
read from /usr/bin/time -v. The maps: make_tmx.py (staggered hex, axis x, odd index,
59x51 tiles, side 30, four layers) and make_qor.py (the same densities with the
default tileset). Also timed: writing as many bytes as qor's file from memory to the
same folder, the floor of any export of that picture.

Usage: run_peer.py [--qor BUILD/qor] [--tileset BUILD/graphics] [--work DIR]
                   [--runs 3] [--sizes 50,120,255]
Needs: tmxrasterizer (Debian package tiled), /usr/bin/time.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
MAKE_TMX = os.environ.get("MAKE_TMX", "/work/shared/peer/make_tmx.py")


def timed(cmd, env):
    """Seconds and peak resident megabytes of one run of cmd."""
    start = time.perf_counter()
    res = subprocess.run(["/usr/bin/time", "-v"] + cmd, env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    seconds = time.perf_counter() - start
    if res.returncode != 0:
        sys.exit("failed: %s\n%s" % (" ".join(cmd), res.stderr[-2000:]))
    peak = re.search(r"Maximum resident set size \(kbytes\): (\d+)", res.stderr)
    return seconds, int(peak.group(1)) / 1024.0 if peak else float("nan")


def raw_write(path, size):
    """Seconds to write `size` bytes from memory to a new file beside the output: the
    floor of any program that writes that picture."""
    chunk = b"\x7f" * (8 << 20)
    drop(path)
    start = time.perf_counter()
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    left = size
    while left > 0:
        left -= os.write(fd, chunk[:min(left, len(chunk))])
    os.close(fd)
    seconds = time.perf_counter() - start
    drop(path)
    return seconds


def drop(path):
    if os.path.exists(path):
        os.remove(path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.dirname(os.path.dirname(HERE))
    ap.add_argument("--qor", default=os.path.join(root, "build", "qor"))
    ap.add_argument("--tileset", default=os.path.join(root, "build", "graphics"))
    ap.add_argument("--work", default=None)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--sizes", default="50,120,255")
    args = ap.parse_args()
    if not shutil.which("tmxrasterizer"):
        sys.exit("tmxrasterizer not found: apt-get install tiled")
    work = args.work or tempfile.mkdtemp(prefix="qor-peer-")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    env.setdefault("XDG_RUNTIME_DIR", tempfile.mkdtemp(prefix="xdg-"))
    rows = []
    for n in [int(x) for x in args.sizes.split(",")]:
        tmx = os.path.join(work, "peer_%d.tmx" % n)
        qor_map = os.path.join(work, "qor_%d.qor" % n)
        subprocess.run([sys.executable, MAKE_TMX, str(n), str(n), "1", "--out-dir", work,
                        "--out", os.path.basename(tmx)], check=True, stdout=subprocess.DEVNULL)
        subprocess.run([sys.executable, os.path.join(HERE, "make_qor.py"), str(n), str(n), "1",
                        qor_map], check=True)
        for fmt in ("bmp", "png"):
            peer_out = os.path.join(work, "peer_%d.%s" % (n, fmt))
            qor_out = os.path.join(work, "qor_%d.%s" % (n, fmt))
            peer_t, peer_m, qor_t, qor_m = [], [], [], []
            for _ in range(args.runs):
                drop(peer_out)
                t, m = timed(["tmxrasterizer", tmx, peer_out], env)
                peer_t.append(t)
                peer_m.append(m)
                drop(qor_out)
                t, m = timed([args.qor, "--export", qor_out, "--tileset", args.tileset,
                              qor_map], env)
                qor_t.append(t)
                qor_m.append(m)
            row = {"size": n, "fmt": fmt,
                   "peer": statistics.median(peer_t), "qor": statistics.median(qor_t),
                   "peer_mb": max(peer_m), "qor_mb": max(qor_m),
                   "qor_bytes": os.path.getsize(qor_out), "peer_bytes": os.path.getsize(peer_out)}
            writes = []
            for _ in range(args.runs):
                writes.append(raw_write(qor_out + ".raw", row["qor_bytes"]))
            row["write"] = statistics.median(writes)
            rows.append(row)
            print("%dx%d %s: tmxrasterizer %.2f s %.0f MB, qor %.2f s %.0f MB, peer/qor %.1f"
                  % (n, n, fmt.upper(), row["peer"], row["peer_mb"], row["qor"], row["qor_mb"],
                     row["peer"] / row["qor"]), flush=True)
            drop(peer_out)
    print()
    print("| map | output | tmxrasterizer | qor | tmxrasterizer / qor | qor / raw write "
          "| peak memory tmxrasterizer, qor | file size tmxrasterizer, qor |")
    print("|---|---|---|---|---|---|---|---|")
    for r in rows:
        print("| %dx%d | %s | %.2f s | %.2f s | %.1f | %.2f (%.2f s) | %.0f MB, %.0f MB "
              "| %.1f MB, %.1f MB |"
              % (r["size"], r["size"], r["fmt"].upper(), r["peer"], r["qor"], r["peer"] / r["qor"],
                 r["qor"] / r["write"], r["write"], r["peer_mb"], r["qor_mb"],
                 r["peer_bytes"] / 1e6, r["qor_bytes"] / 1e6))
    print("work folder:", work)


if __name__ == "__main__":
    main()
