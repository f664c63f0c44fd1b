#!/usr/bin/env bash
# Shows the program maximised under openbox on the common screens of the README
# and saves each as docs/screen-<width>x<height>-<percent>.png (built first).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

program="$build_dir/bin/courseware"
[ -x "$program" ] || build_project
allow_engine_as_root
seconds=${SCREENSHOT_DELAY:-10}
for screen in 1366x768:1 1366x768:1.25 1920x1080:1.5 1280x800:2; do
    size=${screen%%:*} scale=${screen##*:}
    percent=$(python3 -c "print(round($scale * 100))")
    shot="$project_root/docs/screen-$size-$percent.png"
    xvfb-run -a -s "-screen 0 ${size}x24" bash -c '
        openbox & wm_pid=$!
        sleep 1
        QT_SCALE_FACTOR="$2" "$1" & program_pid=$!
        sleep "$3"
        import -window root "$4"
        kill "$program_pid" "$wm_pid"; wait 2>/dev/null || true
    ' _ "$program" "$scale" "$seconds" "$shot"
    # Fewer colours: a tenth of the bytes, the text as sharp.
    convert "$shot" -strip -colors 256 "$shot"
    echo "Screenshot: $shot"
done
