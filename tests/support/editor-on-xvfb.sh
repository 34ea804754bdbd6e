# What the end-to-end scripts that drive the editor on a virtual X server
# share; sourced, not run:
#
#   source tests/support/editor-on-xvfb.sh
#   start_xvfb 1280x800x24 || fail "no X server to test on"
#   (cd "$work" && exec "$tasquelo" ...) & editor_pid=$!
#
# It gives a scratch folder, $work; skip_without TOOL..., which exits 77
# (skipped) when one of the programs is missing; fail MESSAGE, which says
# FAIL and exits 1; wait_for; and, on exit, stops the editor started as $editor_pid and the
# X server, and removes $work.
# shellcheck source-path=SCRIPTDIR/../.. source=scripts/xvfb-display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb-display.sh"
# shellcheck source-path=SCRIPTDIR source=wait-for.sh
source "$(dirname "${BASH_SOURCE[0]}")/wait-for.sh"

work=$(mktemp -d)
editor_pid=
stop_editor_and_xvfb() {
  if [[ -n $editor_pid ]] && kill -0 "$editor_pid" 2>/dev/null; then
    kill "$editor_pid" 2>/dev/null
    wait "$editor_pid" 2>/dev/null
  fi
  stop_xvfb
  rm -rf "$work"
}
trap stop_editor_and_xvfb EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

skip_without() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed"
      exit 77
    fi
  done
}
