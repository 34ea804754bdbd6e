# wait_for for the shell tests; sourced, not run.
#
# wait_for SECONDS COMMAND...: retries COMMAND until it succeeds, for at most
# about SECONDS seconds; fails when it never does.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  while ((SECONDS <= deadline)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
