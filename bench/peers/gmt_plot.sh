#!/usr/bin/env bash
# The GMT 6 peer of the benchmark: the GSHHG low-resolution coastline
# (coast -Dl, Debian's gmt-gshhg-low) with country and state borders, a frame
# with degree annotations, and a track from `plot`, as a PNG of about W pixels
# wide. With a TRACK.xyw (longitude, latitude, wind in knots) the fixes are
# coloured by category; "-" draws the map alone. As a PDF the map is WIDTH_PIXELS
# at 96 to the inch wide, the page of galeplot-tool's PDF of that width.
#
# usage: gmt_plot.sh W/E/S/N WIDTH_PIXELS TRACK.xyw|- OUT_NAME [png|pdf]
#        (written as OUT_NAME.png or OUT_NAME.pdf)
set -euo pipefail
region=$1 width=$2 track=$(realpath -m "$3") out=$(realpath -m "$4") format=${5:-png}
[ "$3" = - ] && track=-
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
dpi=150 kind="png E150"
[ "$format" = pdf ] && dpi=96 kind=pdf
inches=$(awk -v w="$width" -v dpi="$dpi" 'BEGIN { printf "%.3f", w / dpi }')
cat > category.cpt <<'CPT'
-1 94/186/255 34 94/186/255
34 0/250/244 64 0/250/244
64 255/255/204 83 255/255/204
83 255/231/117 96 255/231/117
96 255/193/64 113 255/193/64
113 255/143/32 137 255/143/32
137 255/96/96 300 255/96/96
CPT
gmt begin "$out" $kind
gmt coast -R"$region" -JM"${inches}i" -Dl -G74/86/66 -S24/46/72 -W0.25p,120/134/112 \
  -N1/0.25p,150/160/142 -N2/0.25p,118/128/110 -Baf
if [ "$track" != - ]; then
  gmt plot "$track" -W3p,white
  gmt plot "$track" -Sc0.06i -Ccategory.cpt -W0.5p
fi
gmt end
