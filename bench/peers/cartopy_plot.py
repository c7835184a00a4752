#!/usr/bin/python3
"""The peer of `galeplot-tool plot` in the benchmark: matplotlib with cartopy
draws a storm's track coloured by category on GSHHS coarse coastlines (the
offline data of Debian's python-cartopy-data), Mercator, with gridlines,
legend and title, as a 1200x900 PNG (or a 12x9 inch PDF or SVG, by OUT's name).

usage: cartopy_plot.py TRACK.xyw W/E/S/N OUT.png|OUT.pdf|OUT.svg
TRACK.xyw holds one fix a line: longitude east, latitude north, wind in knots.
"""
import sys

import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
import cartopy.crs as ccrs
import cartopy.feature as cfeature

BANDS = [(137, "#ff6060", "Category 5"), (113, "#ff8f20", "Category 4"),
         (96, "#ffc140", "Category 3"), (83, "#ffe775", "Category 2"),
         (64, "#ffffcc", "Category 1"), (34, "#00faf4", "Tropical storm"),
         (-1, "#5ebaff", "Tropical depression")]

def colour(wind):
    for low, c, _ in BANDS:
        if wind >= low:
            return c
    return "#b0b0b0"

def main():
    track, region, out = sys.argv[1], sys.argv[2], sys.argv[3]
    fixes = [tuple(float(v) for v in line.split()) for line in open(track) if line.strip()]
    w, e, s, n = (float(v) for v in region.split("/"))
    fig = plt.figure(figsize=(12, 9), dpi=100)
    ax = plt.axes(projection=ccrs.Mercator())
    ax.set_extent([w, e, s, n], crs=ccrs.PlateCarree())
    ax.set_facecolor("#182e48")
    ax.add_feature(cfeature.GSHHSFeature(scale="coarse", facecolor="#4a5642",
                                         edgecolor="#788670", linewidth=0.5))
    gl = ax.gridlines(draw_labels=True, linewidth=0.5, color="white", alpha=0.3)
    gl.top_labels = gl.right_labels = False
    lons = [f[0] for f in fixes]
    lats = [f[1] for f in fixes]
    for i in range(len(fixes) - 1):
        ax.plot(lons[i:i + 2], lats[i:i + 2], color=colour(fixes[i][2]), linewidth=3,
                transform=ccrs.PlateCarree())
    ax.scatter(lons, lats, c=[colour(f[2]) for f in fixes], s=30, edgecolors="black",
               linewidths=0.8, zorder=3, transform=ccrs.PlateCarree())
    for low, c, name in BANDS:
        ax.scatter([], [], c=c, edgecolors="black", label=name)
    ax.legend(loc="upper right")
    ax.set_title("Hurricane ANDREW 1992")
    fig.savefig(out)

main()
