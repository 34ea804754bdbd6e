# need_tools PROGRAM...: exits 77, which CTest counts as skipped, when one of
# the programs is missing. For the shell tests; sourced, not run.
need_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
      exit 77
    fi
  done
}
