# A virtual X server (Xvfb) for a script's own use; sourced, not run.
#
#   source scripts/xvfb-display.sh
#   trap stop_xvfb EXIT      (or call stop_xvfb from the script's own trap)
#   start_xvfb 1280x800x24 || exit 1
#
# start_xvfb lets the server choose a free display itself and tell its number
# through a pipe (-displayfd), then exports DISPLAY. Picking a number first,
# as xvfb-run -a does, races with any other X server starting meanwhile: the
# loser's clients then cannot connect. The server's PID is kept in xvfb_pid,
# and stop_xvfb stops that server and no other.

xvfb_pid=

# start_xvfb SCREEN: SCREEN as Xvfb's -screen takes it, WIDTHxHEIGHTxDEPTH.
start_xvfb() {
  local screen=$1 folder display=
  folder=$(mktemp -d) || return 1
  mkfifo "$folder/display" || { rm -rf "$folder"; return 1; }
  # The server writes the number, then a line end, once it takes clients; if
  # it dies first, the pipe closes and the read below gets nothing.
  # -noreset: by default the server resets when its last client leaves,
  # and refuses the clients that come meanwhile, such as an editor started
  # just after the one before ended.
  Xvfb -displayfd 3 -noreset -screen 0 "$screen" 3>"$folder/display" >"$folder/log" 2>&1 &
  xvfb_pid=$!
  read -r display <"$folder/display" || true
  if [[ ! $display =~ ^[0-9]+$ ]]; then
    echo "Xvfb did not start:" >&2
    sed 's/^/    /' "$folder/log" >&2
    rm -rf "$folder"
    stop_xvfb
    return 1
  fi
  rm -rf "$folder"
  export DISPLAY=":$display"
}

stop_xvfb() {
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  fi
  return 0
}
