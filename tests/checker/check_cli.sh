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

# expect STATUS EXPECTED_OUTPUT EXPECTED_ERRORS ARGS...: runs the program in
# $work and compares its exit status, its standard output and its standard
# error.
expect() {
  local status=$1 expected=$2 expected_errors=$3
  shift 3
  local output errors actual
  output=$(cd "$work" && "$program" "$@" 2>"$work/stderr")
  actual=$?
  errors=$(<"$work/stderr")
  if [[ $actual != "$status" || $output != "$expected" || $errors != "$expected_errors" ]]; then
    echo "FAIL: tasquelo-readings $*"
    echo "  status $actual, expected $status"
    echo "  output:"; printf '%s\n' "$output" | sed 's/^/    /'
    echo "  expected:"; printf '%s\n' "$expected" | sed 's/^/    /'
    echo "  errors:"; printf '%s\n' "$errors" | sed 's/^/    /'
    echo "  expected errors:"; printf '%s\n' "$expected_errors" | sed 's/^/    /'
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

# Each load failure, on standard error: the table's path, the editor's
# message, then the line and what is wrong.
expect 1 '' $'no-second-tab.txt: Invalid content in table.txt: line 2: no second TAB' --check no-second-tab.txt
expect 1 '' $'not-a-number.txt: Invalid content in table.txt: line 3: \'x1Z\' is not a number' --check not-a-number.txt
expect 1 '' $'no-mark.txt: Table file format error: line 1: no byte-order mark' --check no-mark.txt
expect 1 '' $'missing.txt: Table file access error: No such file or directory' --check missing.txt
{
  printf '\xef\xbb\xbf'
  for _ in $(seq 301); do printf 'a\t\xe3\x82\xa2\t1\r\n'; done
} >"$work/too-long.txt"
expect 1 '' $'too-long.txt: Too much elements on table.txt: line 301: more than 300 rules' --check too-long.txt
# Failures stay failures without --strict and with it.
expect 1 '' $'no-second-tab.txt: Invalid content in table.txt: line 2: no second TAB' --check --strict no-second-tab.txt

# A table that loads: one warning per fault, with its line, on standard
# error; the count on standard output.
faulty_report="faulty.txt: line 2: never matches: the pattern 'c' on line 1 matches first
faulty.txt: line 3: upper-case 'Ñ' in the pattern 'Ñ': lines are lower-cased before reading, so it never matches
faulty.txt: line 4: advance 3 consumes 1 character more than the pattern 'qu' looks at
faulty.txt: line 5: duplicate pattern 'c' (first on line 1): this rule never matches
faulty.txt: line 6: accented 'é' in the pattern 'ré': acute accents are folded before reading, so it never matches"
expect 0 'faulty.txt: 6 rules, 5 warnings' "$faulty_report" --check faulty.txt
expect 1 'faulty.txt: 6 rules, 5 warnings' "$faulty_report" --check --strict faulty.txt
expect 1 'faulty.txt: 6 rules, 5 warnings' "$faulty_report" --strict --table faulty.txt --check
expect 0 'sound.txt: 3 rules, no warnings' '' --check --strict sound.txt
expect 0 'sound.txt: 3 rules, no warnings' '' --check --table=sound.txt

# Without a name the check reads table.txt in the current folder, as the editor does.
cp "$work/sound.txt" "$work/table.txt"
expect 0 'table.txt: 3 rules, no warnings' '' --check --strict
printf '' >"$work/table.txt"
expect 0 'table.txt: 0 rules, no warnings' '' --check --strict

expect_usage_error --strict sound.txt
expect_usage_error --check sound.txt faulty.txt
expect_usage_error --check --table sound.txt faulty.txt

if ((failures > 0)); then
  echo "$failures case(s) failed"
  exit 1
fi
