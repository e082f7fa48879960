#!/usr/bin/env bash
# The terrain editor with real pointer input in a real X server, on the demo
# map: Ctrl+T opens it, key 1 chooses 河流 and one fast drag paints a line,
# F and key 2 fill the region under a click with 雪原, Ctrl+S writes (Yes).
# The map then differs only in code bytes, each now 01 or 02, the line's
# many of them 01. Ctrl+Z in the main window takes the whole write back.
#   terrain-editor.sh PROGRAM_DIR PROBE SCREENSHOT
set -euo pipefail
program_dir=$(cd "$1" && pwd) probe=$2 screenshot=$3
title="Quarnet --- By Velloran"
editor="地形编辑"
export XVFB_SCREEN=1280x900x24

source "$(dirname "$0")/xvfb-session.sh"
source "$(dirname "$0")/typical-edit-steps.sh"
export QT_QPA_PLATFORMTHEME=

"$program_dir/quarnet-make-demo-map" "$program_dir" >/dev/null
work="$xvfb_tmp/work"
mkdir "$work"
map="$work/SANGO7.MPC"
cp "$program_dir/SANGO7.MPC" "$map"
cp "$map" "$work/original.MPC"

(cd "$work" && exec "$program_dir/quarnet") &
running=$!
p wait "$title" 30
p wait-count 1 30
open_proposed_map

p key ctrl+t
p wait "$editor" 10
p wait-count 2 10
sleep 0.5
# The window's middle is its canvas, showing the whole map.
p key 1
p drag "$editor" 380 300 640 380
p key f 2
p click "$editor" 250 200
# A fill of more than 50,000 blocks asks first.
if p wait-count 3 2 2>/dev/null; then p key Return; p wait-count 2 10; fi
sleep 0.5
p window-screenshot "$editor" "$screenshot"
[[ -z $(changes_of "$map") ]] || { echo "written before Ctrl+S"; exit 1; }

p key ctrl+s
p wait-count 3 10
p key Return
p wait-count 2 10

changes=$(changes_of "$map")
rivers=0 snow=0
for change in $changes; do
  offset=${change%%:*} new=${change##*>}
  (( (offset - 68) % 8 == 0 )) || { echo "a byte that is no code changed: $change"; exit 1; }
  case $new in
    01) rivers=$((rivers + 1)) ;;
    02) snow=$((snow + 1)) ;;
    *) echo "an unexpected code: $change"; exit 1 ;;
  esac
done
echo "written: $rivers blocks of 河流, $snow of 雪原"
(( rivers >= 100 )) || { echo "the line lost blocks"; exit 1; }
(( snow >= 1 )) || { echo "the fill wrote nothing"; exit 1; }
[[ -f "$map.bak" ]] || { echo "no backup"; exit 1; }

# The main window's undo takes the whole write back at once.
p close "$editor"
p wait-count 1 10
p click "$title" 300 440 # 图片定位: harmless, and the focus is on the main window
p key ctrl+z
for _ in $(seq 50); do
  [[ -z $(changes_of "$map") ]] && break
  sleep 0.1
done
[[ -z $(changes_of "$map") ]] || { echo "undo left: $(changes_of "$map")"; exit 1; }

p close "$title"
await_exit "$running"
echo "exit code: $code"
[[ $code -eq 0 ]] || { echo "expected exit code 0"; exit 1; }
