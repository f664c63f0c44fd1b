#!/bin/bash
# Draws the sample lecture clip shipped in data/课程/视频/: 8 seconds, a title card with a
# running clock and progress bar, a quiet tone; WebM with VP9 and Opus, which every build
# of the engine plays. Authoring only (needs ffmpeg and Noto Sans CJK); the build never runs it.
# Encoded at the pixel size its page shows it (the <video>'s width and height), 15 frames a
# second as a slide lecture needs: the engine then draws every frame without scaling it.
set -euo pipefail
cd "$(dirname "$0")/.."
size=640x360
page="data/课程/[模块一] 第2章—儿童观.htm"
if ! grep -q "width=\"${size%x*}\" height=\"${size#*x}\"" "$page"; then
    echo "make_sample_lecture.sh: the <video> in $page must be ${size%x*}×${size#*x}, the size the clip is drawn at" >&2
    exit 1
fi
font=$(fc-match -f '%{file}' "Noto Sans CJK SC:bold")
ffmpeg -v error -y \
    -f lavfi -i "color=c=0x1f4e79:s=$size:r=15:d=8" \
    -f lavfi -i "color=c=0xf2b134:s=640x8:r=15:d=8" \
    -f lavfi -i "sine=frequency=330:sample_rate=48000:duration=8" \
    -filter_complex "[0:v]drawbox=x=0:y=250:w=640:h=110:color=0x163a5c:t=fill,\
drawtext=fontfile=$font:text='[模块一] 第2章—儿童观':fontcolor=white:fontsize=34:x=(w-text_w)/2:y=90,\
drawtext=fontfile=$font:text='示例讲座 · 片段':fontcolor=0xd0e4f5:fontsize=22:x=(w-text_w)/2:y=150,\
drawtext=fontfile=$font:text='%{pts\:hms}':fontcolor=white:fontsize=18:x=40:y=268[bg];\
[bg][1:v]overlay=x='-640+t*80':y=300:shortest=1[v];[2:a]volume=0.25[a]" \
    -map "[v]" -map "[a]" -c:v libvpx-vp9 -b:v 0 -crf 42 -row-mt 1 -c:a libopus -b:a 32k -ac 1 \
    "data/课程/视频/儿童观-示例.webm"
