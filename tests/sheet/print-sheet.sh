# The study sheet printed the way a reader's browser prints it; sourced, not
# run, by the sheet's browser tests.
#
#   source print-sheet.sh
#   need_tools chromium pdftotext ...     exits 77 (skipped) when one is missing
#   print_sheet READINGS TABLE TEXT       the page in $work/hoja.html, printed
#                                         to $work/hoja.pdf; $work goes at exit
#   fail MESSAGE                          says so and sets status to 1

# shellcheck source-path=SCRIPTDIR source=../support/need-tools.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/need-tools.sh"

print_sheet() {
  local readings=$1 table=$2 text=$3
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  "$readings" --html --table "$table" "$text" "$work/hoja.html"
  # As root Chromium runs only without its sandbox; nothing here goes to the
  # network, and a fresh profile keeps every run the same.
  timeout 120 chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$work/profile" --no-pdf-header-footer \
    --print-to-pdf="$work/hoja.pdf" "file://$work/hoja.html" >"$work/chromium.log" 2>&1 || {
    cat "$work/chromium.log"
    echo "FAIL: chromium did not print the sheet"
    exit 1
  }
}

status=0
fail() {
  echo "FAIL: $*"
  status=1
}
