#!/usr/bin/env bash
# Runs `tasquelo-readings --check` on small tables and compares what it prints
# and its exit status with what a table author should see.
# Usage: check_cli.sh PATH/TO/tasquelo-readings FIXTURE_FOLDER
set -uo pipefail

program=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0

# expect STATUS EXPECTED_OUTPUT ARGS...: runs the program in $work and
# compares its exit status and its standard output.
expect() {
  local status=$1 expected=$2
  shift 2
  local output actual
  output=$(cd "$work" && "$program" "$@" 2>"$work/stderr")
  actual=$?
  if [[ $actual != "$status" || $output != "$expected" ]]; then
    echo "FAIL: tasquelo-readings $*"
    echo "  status $actual, expected $status"
    echo "  output:"; printf '%s\n' "$output" | sed 's/^/    /'
    echo "  expected:"; printf '%s\n' "$expected" | sed 's/^/    /'
    echo "  stderr:"; sed 's/^/    /' "$work/stderr"
    failures=$((failures + 1))
  fi
}

# expect_usage_error ARGS...: bad usage exits with 2 and says why on stderr.
expect_usage_error() {
  (cd "$work" && "$program" "$@" >/dev/null 2>"$work/stderr")
  local actual=$?
  if [[ $actual != 2 || ! -s $work/stderr ]]; then
    echo "FAIL: tasquelo-readings $* gave status $actual, expected 2 with a reason"
    failures=$((failures + 1))
  fi
}

cp "$fixtures"/*.txt "$work"/

# Each load failure: the editor's message, then the line and what is wrong.
expect 1 $'Invalid content in table.txt\nline 2: no second TAB' --check no-second-tab.txt
expect 1 $'Invalid content in table.txt\nline 3: \'x1Z\' is not a number' --check not-a-number.txt
expect 1 $'Table file format error\nline 1: no byte-order mark' --check no-mark.txt
expect 1 $'Table file access error\ncannot read missing.txt' --check missing.txt
{
  printf '\xef\xbb\xbf'
  for _ in $(seq 301); do printf 'a\t\xe3\x82\xa2\t1\r\n'; done
} >"$work/too-long.txt"
expect 1 $'Too much elements on table.txt\nline 301: more than 300 rules' --check too-long.txt
# Failures stay failures without --strict and with it.
expect 1 $'Invalid content in table.txt\nline 2: no second TAB' --check --strict no-second-tab.txt

# A table that loads: one warning per fault, with its line.
faulty_report="line 2: never matches: the pattern 'c' on line 1 matches first
line 3: upper-case 'Ñ' in the pattern 'Ñ': lines are lower-cased before reading, so it never matches
line 4: advance 3 consumes 1 character more than the pattern 'qu' looks at
line 5: duplicate pattern 'c' (first on line 1): this rule never matches
line 6: accented 'é' in the pattern 'ré': acute accents are folded before reading, so it never matches"
expect 0 "$faulty_report"$'\nfaulty.txt: 6 rules, 5 warnings' --check faulty.txt
expect 1 "$faulty_report"$'\nfaulty.txt: 6 rules, 5 warnings' --check --strict faulty.txt
expect 1 "$faulty_report"$'\nfaulty.txt: 6 rules, 5 warnings' --strict --table faulty.txt --check
expect 0 'sound.txt: 3 rules, no warnings' --check --strict sound.txt
expect 0 'sound.txt: 3 rules, no warnings' --check --table=sound.txt

# Without a name the check reads table.txt in the current folder, as the editor does.
cp "$work/sound.txt" "$work/table.txt"
expect 0 'table.txt: 3 rules, no warnings' --check --strict
printf '' >"$work/table.txt"
expect 0 'table.txt: 0 rules, no warnings' --check --strict

expect_usage_error --strict sound.txt
expect_usage_error --check sound.txt faulty.txt
expect_usage_error --check --table sound.txt faulty.txt

if ((failures > 0)); then
  echo "$failures case(s) failed"
  exit 1
fi
