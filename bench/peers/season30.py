#!/usr/bin/python3
"""Writes a HURDAT2 season of thirty storms for the plot benchmark: the whole
best tracks of Hugo 1989, Andrew 1992 and Katrina 2005, each ten times, moved
about the basin and renumbered as storms of 2005.

usage: season30.py FIXTURES_DIR OUT
"""
import sys

def storms(path):
    lines = [l.rstrip("\n") for l in open(path) if l.strip()]
    return lines[1:]

def main():
    fixtures, out = sys.argv[1], sys.argv[2]
    sources = [storms(f"{fixtures}/{n}") for n in
               ("hugo1989.hurdat2", "andrew1992-whole.hurdat2", "katrina2005.hurdat2")]
    text = []
    for i in range(30):
        rows = sources[i % 3]
        dlon, dlat = (i % 5) * 3.0 - 6.0, (i // 5) * 1.5 - 4.0
        text.append("AL%02d2005, %18s, %6d," % (i + 1, "STORM%02d" % (i + 1), len(rows)))
        for row in rows:
            f = [x.strip() for x in row.split(",")]
            lat = float(f[4][:-1]) * (1 if f[4][-1] == "N" else -1) + dlat
            lon = float(f[5][:-1]) * (-1 if f[5][-1] == "W" else 1) + dlon
            date = "2005" + f[0][4:]
            f[0] = date
            f[4] = "%4.1f%s" % (abs(lat), "N" if lat >= 0 else "S")
            f[5] = "%5.1f%s" % (abs(lon), "W" if lon < 0 else "E")
            text.append(", ".join(f))
    open(out, "w").write("\n".join(text) + "\n")

main()
