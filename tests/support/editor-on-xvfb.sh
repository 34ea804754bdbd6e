# What the end-to-end scripts that drive the editor on a virtual X server
# share; sourced, not run:
#
#   source tests/support/editor-on-xvfb.sh
#   start_xvfb 1280x800x24 || fail "no X server to test on"
#   (cd "$work" && exec "$tasquelo" ...) & editor_pid=$!
#
# It gives a scratch folder, $work; need_tools PROGRAM..., which exits 77
# (skipped) when one of them is missing; fail MESSAGE, which says FAIL and
# exits 1; wait_for; and, on exit, stops the editor started as $editor_pid and the
# X server, and removes $work.
# shellcheck source-path=SCRIPTDIR/../.. source=scripts/xvfb-display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb-display.sh"
# shellcheck source-path=SCRIPTDIR source=wait-for.sh
source "$(dirname "${BASH_SOURCE[0]}")/wait-for.sh"
# shellcheck source-path=SCRIPTDIR source=need-tools.sh
source "$(dirname "${BASH_SOURCE[0]}")/need-tools.sh"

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
