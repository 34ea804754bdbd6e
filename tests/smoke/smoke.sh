#!/usr/bin/env bash
# End-to-end check of the editor on a real X server (Xvfb): what offscreen
# tests cannot see - the window title, the character Ctrl+R really delivers,
# the real clipboard, the question a real close request brings up, and the
# keys that answer it: Return answers the focused button, also after Tab;
# and the command line as the system gives it (names that are not UTF-8, Qt's
# own options).
#
# Usage: smoke.sh TASQUELO TASQUELO_READINGS CLOSE_REQUEST TABLE DOCUMENT
#
# Exits 77 (skipped) when Xvfb, xdotool or xclip is missing.
#
# The clipboard must hold, byte for byte, what tasquelo-readings writes for
# the same document without its byte-order mark: the editor copies its text as
# it holds it, with CR LF line ends, and the mark belongs to the file, not to
# the text.
set -uo pipefail

# shellcheck source-path=SCRIPTDIR/.. source=../support/editor-on-xvfb.sh
source "$(dirname "$0")/../support/editor-on-xvfb.sh"
need_tools Xvfb xdotool xclip

tasquelo=$1
readings=$2
close_request=$3
table=$4
document=$5

MainCaption="Morelvi v1.02"

start_xvfb 1280x800x24 || fail "no X server to test on"

visible_window_named() {
  xdotool search --all --onlyvisible --pid "$editor_pid" --name "$1" 2>/dev/null | head -n 1
}

cp "$table" "$work/table.txt"
cp "$document" "$work/cuento.txt"

# The editor reads table.txt from its current folder.
(cd "$work" && exec "$tasquelo" cuento.txt) >"$work/editor.log" 2>&1 &
editor_pid=$!

# 1. The window shows the document's name in its title.
window=
find_main_window() { window=$(visible_window_named "$MainCaption"); [[ -n $window ]]; }
if ! wait_for 20 find_main_window; then
  cat "$work/editor.log"
  fail "no window titled '... - $MainCaption' appeared"
fi
title=$(xdotool getwindowname "$window")
[[ $title == "cuento.txt - $MainCaption" ]] || fail "window title is '$title', expected 'cuento.txt - $MainCaption'"
echo "ok: window title '$title'"

# There is no window manager, so the window is given the focus directly.
xdotool windowfocus --sync "$window" || fail "cannot focus the window"
sleep 0.3

# 2. Tab and Shift+Tab put nothing into the text (the window has no other
#    widget to take the focus), nor do the zoom keys, which change only the
#    look; then Ctrl+R, Ctrl+A, Ctrl+C: the clipboard holds the document with
#    its readings.
xdotool key --clearmodifiers Tab shift+Tab
sleep 0.3
xdotool key --clearmodifiers ctrl+plus ctrl+equal ctrl+minus ctrl+KP_Add ctrl+KP_Subtract ctrl+0
sleep 0.3
xdotool key --clearmodifiers ctrl+r
sleep 0.3
xdotool key --clearmodifiers ctrl+a
sleep 0.3
: >"$work/clipboard"
xdotool key --clearmodifiers ctrl+c
clipboard_changed() {
  xclip -selection clipboard -o >"$work/clipboard" 2>/dev/null && [[ -s $work/clipboard ]] &&
    ! cmp -s "$work/clipboard" <(tail -c +4 "$document")
}
wait_for 5 clipboard_changed || fail "the clipboard does not hold the editor's new text after Ctrl+C"

(cd "$work" && "$readings" cuento.txt) >"$work/readings" || fail "tasquelo-readings failed on the document"
tail -c +4 "$work/readings" >"$work/expected"
if ! cmp -s "$work/expected" "$work/clipboard"; then
  # Shown with the line ends made visible.
  diff -u <(cat -A "$work/expected") <(cat -A "$work/clipboard") | sed 's/^/    /'
  fail "the clipboard (+) differs from tasquelo-readings without its mark (-)"
fi
echo "ok: Ctrl+R, Ctrl+A, Ctrl+C copied what tasquelo-readings gives ($(wc -l <"$work/clipboard") lines)"

# 3. Closing with unsaved changes asks first; Escape keeps the window open.
"$close_request" "$window" || fail "cannot send the close request"
question=
# Stops waiting as soon as the editor is gone.
find_question() {
  question=$(visible_window_named '^確認$')
  [[ -n $question ]] || ! kill -0 "$editor_pid" 2>/dev/null
}
if ! wait_for 10 find_question || [[ -z $question ]]; then
  kill -0 "$editor_pid" 2>/dev/null || fail "the editor closed without asking about the unsaved changes"
  fail "no question titled '確認' appeared on closing with unsaved changes"
fi
echo "ok: closing asks first (window '確認')"
xdotool windowfocus --sync "$question" 2>/dev/null
sleep 0.3
xdotool key Escape
question_gone() { [[ -z $(visible_window_named '^確認$') ]]; }
wait_for 5 question_gone || fail "Escape did not close the question"
sleep 0.5
kill -0 "$editor_pid" 2>/dev/null || fail "Escape on the question closed the editor"
[[ -n $(visible_window_named "$MainCaption") ]] || fail "the main window is gone after Escape"
echo "ok: Escape keeps the window open"

# 4. The focused button answers Return. Closing again: Return on the first
#    button (Yes) opens the save dialog at the document, Return there picks
#    cuento.txt, and the overwrite question comes up; Tab moves to No and
#    Return must answer No: the file on disk stays as it was and the window
#    stays open.
answer_question() { # TEXT-FOR-MESSAGES KEYS...
  local what=$1
  shift
  question=
  wait_for 10 find_question && [[ -n $question ]] || fail "no question titled '確認' appeared ($what)"
  xdotool windowfocus --sync "$question" 2>/dev/null
  sleep 0.3
  xdotool key "$@"
  wait_for 5 question_gone || fail "the keys $* did not answer the question ($what)"
}
save_dialog_return() {
  local dialog=
  find_dialog() { dialog=$(visible_window_named '^Save file as$'); [[ -n $dialog ]]; }
  wait_for 10 find_dialog || fail "no save dialog appeared"
  xdotool windowfocus --sync "$dialog" 2>/dev/null
  sleep 0.5
  xdotool key Return
  dialog_gone() { [[ -z $(visible_window_named '^Save file as$') ]]; }
  wait_for 5 dialog_gone || fail "Return did not accept the save dialog"
}

"$close_request" "$window" || fail "cannot send the close request"
answer_question "save before closing" Return
save_dialog_return
answer_question "overwrite, Tab to No" Tab Return
sleep 0.5
kill -0 "$editor_pid" 2>/dev/null || fail "the editor closed after the overwrite question was answered No"
cmp -s "$document" "$work/cuento.txt" || fail "Tab + Return on the overwrite question wrote the file"
echo "ok: Tab + Return answers No to the overwrite question; the file is untouched"

# 5. The same road with Return on Yes writes the file and ends the program.
"$close_request" "$window" || fail "cannot send the close request"
answer_question "save before closing" Return
save_dialog_return
answer_question "overwrite, Return on Yes" Return
editor_gone() { ! kill -0 "$editor_pid" 2>/dev/null; }
wait_for 10 editor_gone || fail "the editor did not end after the save"
wait "$editor_pid"
status=$?
editor_pid=
((status == 0)) || fail "the editor ended with status $status"
cmp -s "$work/readings" "$work/cuento.txt" || fail "the saved file is not the document with its readings"
echo "ok: Return answers Yes; the saved file holds the document with its readings"

# 6. What the command line names, as the system gives it: a name that is not
#    UTF-8 opens (its title shows U+FFFD for the byte), one Qt option alone is
#    the document, and a Qt option beside a document makes two arguments,
#    which open nothing.
cp "$document" "$work/"$'na\xffme.txt'
cp "$document" "$work/-reverse"
title_for() { # EXPECTED-TITLE ARGUMENTS...
  local expected=$1
  shift
  (cd "$work" && exec "$tasquelo" "$@") >"$work/editor.log" 2>&1 &
  editor_pid=$!
  window=
  wait_for 20 find_main_window || { cat "$work/editor.log"; fail "no window for: tasquelo $*"; }
  title=$(xdotool getwindowname "$window")
  [[ $title == "$expected" ]] || fail "tasquelo $*: the title is '$title', expected '$expected'"
  kill "$editor_pid"
  wait "$editor_pid" 2>/dev/null
  editor_pid=
  echo "ok: tasquelo $* shows '$title'"
}
title_for $'na\xef\xbf\xbdme.txt'" - $MainCaption" $'na\xffme.txt'
title_for "-reverse - $MainCaption" -reverse
title_for "$MainCaption" cuento.txt -style fusion

# 7. A relative name that is not UTF-8 saves back to itself: Ctrl+R, then the
#    close request, Yes, Return in the save dialog: the dialog gives back the
#    name's own bytes, so the overwrite question comes up, and Yes rewrites
#    that file rather than a new one named with U+FFFD.
(cd "$work" && exec "$tasquelo" $'na\xffme.txt') >"$work/editor.log" 2>&1 &
editor_pid=$!
window=
wait_for 20 find_main_window || { cat "$work/editor.log"; fail "no window for: tasquelo na?me.txt"; }
xdotool windowfocus --sync "$window" || fail "cannot focus the window"
sleep 0.3
xdotool key --clearmodifiers ctrl+r
sleep 0.3
"$close_request" "$window" || fail "cannot send the close request"
answer_question "save before closing" Return
save_dialog_return
answer_question "overwrite the name that is not UTF-8" Return
wait_for 10 editor_gone || fail "the editor did not end after the save"
wait "$editor_pid"
editor_pid=
[[ ! -e $work/$'na\xef\xbf\xbdme.txt' ]] || fail "the save wrote a new file named with U+FFFD"
cmp -s "$work/readings" "$work/"$'na\xffme.txt' || fail "the file that is not UTF-8 does not hold its readings"
echo "ok: a relative name that is not UTF-8 is asked about and saved back to itself"
