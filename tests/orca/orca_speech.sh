#!/bin/bash
# What a blind reader hears: the program run under the real Orca, on a private session
# bus, with the screen reader's speech written to a file by a speech-dispatcher module
# that prints instead of speaking. Each step presses keys and waits, a few seconds at
# most, for the phrases expected; every step and phrase failing is reported.
# Usage: orca_speech.sh PROGRAM   (on an X display; exit 77 when a tool is missing)
set -u
program=${1:?the program to run}

if [ "${ORCA_SPEECH_INSIDE:-}" != 1 ]; then
    for tool in orca speech-dispatcher dbus-run-session openbox xdotool; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
    [ -n "${DISPLAY:-}" ] || { echo "SKIP: no X display"; exit 77; }
    ORCA_SPEECH_INSIDE=1 exec timeout -k 5 200 dbus-run-session -- bash "$0" "$program"
fi

work=$(mktemp -d)
speech=$work/speech.txt
: >"$speech"
# Private homes for everything the reader and its speech server read or write.
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AudioOutputMethod "libao"
AddModule "capture" "sd_generic" "capture.conf"
DefaultModule capture
DefaultLanguage "zh"
CONF
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/capture.conf" <<CONF
GenericExecuteSynth "echo \\'\$DATA\\' >> $speech"
GenericLanguage "zh" "zh" "utf-8"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "c" "c" "utf-8"
AddVoice "zh" "MALE1" "zh"
AddVoice "en" "MALE1" "en"
CONF
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1

# The program in a folder of the test's own, its pages copied beside it and one lesson
# added that asks the page's question.
mkdir -p "$work/program"
cp "$program" "$work/program/"
cp -r "$(dirname "$program")/data" "$work/program/"
cat >"$work/program/data/课程/[模块一] 第3章—教师观.htm" <<'PAGE'
<!doctype html><html lang="zh"><head><meta charset="utf-8"><title>第3章 提示</title></head>
<body><h1>第3章 提示</h1><button onclick="alert('你好')">提示按钮</button> <a href="讲义.doc">下载讲义</a></body></html>
PAGE
echo "not a page the pane shows" >"$work/program/data/课程/讲义.doc"
program=$work/program/$(basename "$program")

pids=()
cleanup() {
    if [ "${failures:-1}" -ne 0 ]; then
        echo "--- everything spoken ---"; cat "$speech"
    fi
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for _ in $(seq 25); do
        local alive=0
        for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
        [ "$alive" -eq 1 ] || break
        sleep 0.2
    done
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

# Waits up to a few seconds for each phrase to be spoken after line $1 of the speech.
# Prints the phrases still missing.
spoken_after() {
    local from=$1; shift
    local missing=("$@") deadline=$((SECONDS + ${STEP_SECONDS:-8}))
    while [ ${#missing[@]} -gt 0 ] && [ $SECONDS -lt $deadline ]; do
        local still=()
        for phrase in "${missing[@]}"; do
            # Orca 43 says "push button" where later ones say "button".
            tail -n +"$((from + 1))" "$speech" | sed 's/ push button/ button/g' | grep -qF -- "$phrase" \
                || still+=("$phrase")
        done
        missing=("${still[@]}")
        [ ${#missing[@]} -eq 0 ] || sleep 0.2
    done
    printf '%s\n' "${missing[@]}"
}

openbox >/dev/null 2>&1 & pids+=($!)
orca --replace >"$work/orca.out" 2>&1 & pids+=($!)
[ -z "$(spoken_after 0 "Screen reader on")" ] || { echo "FAIL: Orca did not start"; exit 1; }

failures=0
differences=0
orca_major=$(orca --version 2>/dev/null | grep -oE '[0-9]+' | head -n 1)
# step name | keys pressed (none for the first) | phrases then spoken, separated by ';'
# ("!" before a phrase: one that must not be spoken in the step).
# A phrase marked "43:" is said by Orca 43 (Debian 12) only: entering the tree where an
# entry is selected, Orca 48 (Debian 13) goes to that entry and names no tree; there it
# is reported, not failed.
# Announcements are matched by their text alone: Orca 43 says "notification" before
# them, a reader with Qt 6.8's announcements does not.
steps=(
    "start, in the tree on its current entry, the start page named||课程目录 tree;辅导课程和复习资料精选;课程资料"
    "the control menu, opened from its orb, speaks its first command|shift+Tab Return|控制菜单 button;还原(R)"
    "the window restored from the maximise orb|Escape shift+Tab shift+Tab Return|还原 button;已还原"
    "the window maximised again|Return|已最大化"
    "Tab from the last orb back to the tree|Tab Tab Tab|课程目录 tree"
    "Tab into the start page: its first link named|Tab|课程资料 document web;第1章 教育观 link"
    "Tab to the next link|Tab|儿童观 link"
    "Shift+Tab back through the page to the tree|shift+Tab shift+Tab|课程目录 tree"
    "a group of the tree, with its state|Down|精讲班视频课程 expanded"
    "the group closed and opened again|Left Right|已折叠;已展开"
    "a lesson of the tree: its level, no state|Down|[模块一] 第1章—教育观,第 2 级."
    "the lesson opened from the tree, announced by its title|Return|[模块一] 第1章—教育观"
    "another lesson from the tree|Down Down Return|第3章 提示"
    "its button|Tab|提示按钮 button"
    "the page's dialog|Return|你好;确定 button"
    "the dialog closed: the focus back on the button, spoken|Return|提示按钮 button"
    "a link to a file the pane cannot show|Tab|下载讲义 link"
    "the save dialog it opens|Return|保存文件"
    "the save dialog cancelled: the focus back on the link, spoken|Escape|下载讲义 link"
    "Shift+Tab from the page's first element to the tree, on its selected lesson|shift+Tab shift+Tab|43:课程目录 tree;[模块一] 第3章—教师观;![模块一] 第1章—教育观"
    "the first lesson again|Up Up Return|[模块一] 第1章—教育观"
    "the lesson's first link, Tab from the tree|Tab|返回课程资料 link"
    "the find bar opened|ctrl+f|查找"
    "a search with matches|1|第 1 个"
    "the next match|Return|第 2 个"
    "a search without a match|q q q|无结果"
    "the find bar closed, the page spoken again|Escape|[模块一] 第1章—教育观 document web"
    # The engine's pages expose no text to read whole; Orca's flat review reads them
    # line by line as shown, from the line under the focus (the page's first or second,
    # as Orca places it). The keypad's keys are sent by their Num Lock off names:
    # xdotool sends KP_8 with Num Lock, a digit to Orca 48.
    "the lesson read line by line (flat review)|KP_Up KP_Page_Up KP_Page_Up KP_Page_Up KP_Page_Up KP_Page_Up KP_Page_Up KP_Page_Up KP_Page_Up KP_Page_Up KP_Page_Up KP_Page_Up KP_Page_Up KP_Page_Up KP_Page_Up|核心是;一、素质教育的内涵;实施素质教育"
    # Keypad + twice: all the lines shown, from the top of the window.
    "the lesson's lines shown read in one go (flat review)|KP_Add KP_Add|最小化;返回课程资料;核心是;实施素质教育;四句话要记牢;素质教育与应试教育的比较"
)
for step in "${steps[@]}"; do
    IFS='|' read -r name keys phrases <<<"$step"
    from=$(wc -l <"$speech")
    if [ -z "$keys" ]; then
        # A home of its own: where the save dialog starts.
        mkdir -p "$work/home"
        HOME=$work/home "$program" >"$work/program.out" 2>&1 & pids+=($!)
    else
        # shellcheck disable=SC2086 # one key a word
        xdotool key --delay 300 $keys
    fi
    IFS=';' read -r -a phrases <<<"$phrases"
    expected=() unexpected=()
    for phrase in "${phrases[@]}"; do
        case $phrase in
            '!'*) unexpected+=("${phrase#!}") ;;
            *) expected+=("$phrase") ;;
        esac
    done
    failed=() differed=()
    while IFS= read -r phrase; do
        [ -n "$phrase" ] || continue
        if [ "${orca_major:-0}" -gt 43 ] && printf '%s\n' "${expected[@]}" | grep -qxF -- "43:$phrase"; then
            differed+=("$phrase")
        else
            failed+=("not spoken: $phrase")
        fi
    done <<<"$(spoken_after "$from" "${expected[@]#43:}")"
    sleep 1 # lets the reader finish the step before the next keys
    for phrase in "${unexpected[@]}"; do
        ! tail -n +"$((from + 1))" "$speech" | grep -qF -- "$phrase" || failed+=("spoken: $phrase")
    done
    if [ ${#failed[@]} -gt 0 ]; then
        echo "FAIL: $name: ${failed[*]}"
        failures=$((failures + 1))
    elif [ ${#differed[@]} -gt 0 ]; then
        echo "DIFFERS on Orca $orca_major: $name: not spoken: ${differed[*]}"
        differences=$((differences + 1))
    else
        echo "PASS: $name"
    fi
done
echo "$failures of ${#steps[@]} steps failed ($differences spoken otherwise by Orca $orca_major, as known)"
[ "$failures" -eq 0 ]
