#!/usr/bin/env bash
# End-to-end check that reading aloud makes sound: the real editor on a real
# X server (Xvfb), speaking through Qt's speech-dispatcher plugin and the
# espeak-ng voices into a PulseAudio null sink whose monitor is recorded.
# F3 on a line must give speech (a level well above silence, for a plausible
# time); Shift+F3 on the same line must take clearly longer; closing must ask
# nothing and leave the document as it was.
#
# Usage: voice.sh TASQUELO CLOSE_REQUEST TABLE DOCUMENT
#
# Everything runs in a folder of its own, with its own XDG_RUNTIME_DIR, so
# that the sound server and the speech service are this test's alone; each
# is stopped by its PID at the end. Exits 77 (skipped) when a program it
# needs is not installed (scripts/install-deps.sh installs them).
set -uo pipefail

Skip=77

for tool in Xvfb xdotool pulseaudio pactl parec sox soxi speech-dispatcher; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed"
    exit "$Skip"
  fi
done
if command -v dpkg-query >/dev/null; then
  for package in qt6-speech-speechd-plugin speech-dispatcher-espeak-ng; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
      echo "SKIP: $package is not installed"
      exit "$Skip"
    fi
  done
fi
# shellcheck source-path=SCRIPTDIR/../.. source=scripts/xvfb-display.sh
source "$(dirname "$0")/../../scripts/xvfb-display.sh"

tasquelo=$(realpath "$1")
close_request=$2
table=$3
document=$4

MainCaption="Morelvi v1.02"
Sink=tasquelo_voice
work=$(mktemp -d)
pulse_pid=
speechd_pid=
editor_pid=
recorder_pid=

stop_pid() {
  if [[ -n $1 ]] && kill -0 "$1" 2>/dev/null; then
    kill "$1" 2>/dev/null
    wait "$1" 2>/dev/null
  fi
}
cleanup() {
  stop_pid "$recorder_pid"
  stop_pid "$editor_pid"
  stop_pid "$speechd_pid"
  stop_pid "$pulse_pid"
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  for log in pulse speechd editor; do
    if [[ -s $work/$log.log ]]; then
      echo "  $log.log:"
      tail -n 20 "$work/$log.log" | sed 's/^/    /'
    fi
  done
  exit 1
}

source "$(dirname "$0")/../support/wait-for.sh"

# The sound server and the speech service find each other, and the editor
# finds the speech service, through this folder only. HOME and the
# configuration folder are the test's too: no user settings come in.
export XDG_RUNTIME_DIR=$work/run HOME=$work/home XDG_CONFIG_HOME=$work/config
mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$HOME" "$XDG_CONFIG_HOME"
unset PULSE_SERVER PULSE_SINK SPEECHD_ADDRESS

# 1. PulseAudio with one null sink. -n loads no default modules; CI runs as
#    root, where it wants --system=false to be said.
pulseaudio --system=false -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  --load="module-native-protocol-unix" --load="module-null-sink sink_name=$Sink rate=22050 channels=1" \
  >"$work/pulse.log" 2>&1 &
pulse_pid=$!
pulse_up() { pactl info >/dev/null 2>&1; }
wait_for 10 pulse_up || fail "PulseAudio did not start"
pactl set-default-sink "$Sink" || fail "cannot make $Sink the default sink"
echo "ok: PulseAudio with the null sink $Sink"

# 2. speech-dispatcher in the foreground (-s), so that its PID is known, and
#    never ending for lack of clients (-t 0); it plays through PulseAudio.
speech-dispatcher -s -t 0 >"$work/speechd.log" 2>&1 &
speechd_pid=$!
speechd_up() { [[ -S $XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock ]]; }
wait_for 10 speechd_up || fail "speech-dispatcher did not open its socket"
echo "ok: speech-dispatcher listening"

start_xvfb 1024x600x24 || fail "no X server to test on"

cp "$table" "$work/table.txt"
cp "$document" "$work/linea.txt"
(cd "$work" && exec "$tasquelo" linea.txt) >"$work/editor.log" 2>&1 &
editor_pid=$!

visible_window_named() {
  xdotool search --all --onlyvisible --pid "$editor_pid" --name "$1" 2>/dev/null | head -n 1
}
window=
find_main_window() { window=$(visible_window_named "$MainCaption"); [[ -n $window ]]; }
wait_for 20 find_main_window || fail "no window titled '... - $MainCaption' appeared"
xdotool windowfocus --sync "$window" || fail "cannot focus the window"
sleep 0.3
# The caret is at the start of the document, on its one Spanish line.

# record NAME KEY SECONDS: records the sink for SECONDS while KEY is read
# aloud, then cuts the silence at both ends; prints "LENGTH RMS" of what is
# left (LENGTH 0 when it is all silence).
record() {
  local name=$1 key=$2 seconds=$3
  parec -d "$Sink.monitor" --format=s16le --rate=22050 --channels=1 --file-format=wav "$work/$name.wav" &
  recorder_pid=$!
  sleep 0.5
  xdotool key --clearmodifiers "$key"
  sleep "$seconds"
  stop_pid "$recorder_pid"
  recorder_pid=
  # Silence: below 1 % of full scale for 0.3 s at the start and at the end.
  sox "$work/$name.wav" "$work/$name-speech.wav" silence 1 0.05 1% reverse silence 1 0.05 1% reverse 2>/dev/null ||
    fail "sox cannot read the $name recording"
  local length rms
  length=$(soxi -D "$work/$name-speech.wav" 2>/dev/null || echo 0)
  rms=0
  if [[ $length != 0 && $length != 0.000000 ]]; then
    rms=$(sox "$work/$name-speech.wav" -n stat 2>&1 | awk '/^RMS +amplitude/ { print $3 }')
  fi
  echo "$length $rms"
}

no_voice_box() {
  [[ -n $(visible_window_named '^Tasquelo$') ]] && fail "the editor says it has no Spanish voice"
}

# 3. F3: speech, long and loud enough to be the line.
# The first reading starts the speech service's voice: on a busy machine that
# takes seconds, so each recording leaves ample room around the speech.
read -r normal_length normal_rms < <(record normal F3 15)
echo "normal reading: ${normal_length} s, RMS ${normal_rms}"
no_voice_box
awk -v l="$normal_length" 'BEGIN { exit !(l >= 1.0 && l <= 6.5) }' ||
  fail "the normal reading lasts ${normal_length} s, not the 1 to 6.5 s the line takes"
awk -v r="$normal_rms" 'BEGIN { exit !(r >= 0.02) }' ||
  fail "the normal reading's RMS level is ${normal_rms}, not speech (0.02 or more)"
echo "ok: F3 reads the line aloud"

# 4. Shift+F3 on the same line: the same words, clearly slower.
read -r slow_length slow_rms < <(record slow shift+F3 15)
echo "slow reading: ${slow_length} s, RMS ${slow_rms}"
awk -v r="$slow_rms" 'BEGIN { exit !(r >= 0.02) }' ||
  fail "the slow reading's RMS level is ${slow_rms}, not speech"
awk -v s="$slow_length" -v n="$normal_length" 'BEGIN { exit !(s >= 1.25 * n && s <= 9.5) }' ||
  fail "the slow reading lasts ${slow_length} s against ${normal_length} s: not clearly slower"
echo "ok: Shift+F3 reads it slower"

# 5. Closing asks nothing (reading aloud changed nothing) and the file is as
#    it was.
"$close_request" "$window" || fail "cannot send the close request"
editor_gone() { ! kill -0 "$editor_pid" 2>/dev/null; }
if ! wait_for 10 editor_gone; then
  [[ -n $(visible_window_named '^確認$') ]] && fail "closing asks about unsaved changes after reading aloud"
  fail "the editor did not close"
fi
wait "$editor_pid" 2>/dev/null
editor_pid=
cmp -s "$document" "$work/linea.txt" || fail "the document changed on disk"
echo "ok: closing asks nothing, the document is unchanged"
