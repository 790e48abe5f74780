#!/usr/bin/env bash
# The headless runner's script language: each bad line stops the run with status 2
# and writes nothing, and a script's names never reach outside the shots folder.
#   runner_script_errors.sh PROGRAM PACKAGE
set -u
program=$1
package=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/shots"
failures=0

run() {
    "$program" --headless --package "$package" --data "$work/data" --shots "$work/shots" --script - 2>"$work/program.log"
}

expect() {
    local status=$1 script=$2
    printf '%s\n' "$script" | run
    local got=$?
    if [ "$got" -ne "$status" ]; then
        echo "'$script' ended with $got, $status expected; the program said:"
        tail -n 20 "$work/program.log"
        failures=$((failures + 1))
    fi
}

expect 0 $'frames 2\n# a comment\n\nshot ok\nstore ok\ntree ok\nquit'
for line in "jump 1 2" "frames" "frames x" "frames 1e20" "wait -1" "tap 1" "tap 1 2 3" "key home" \
            "shot ../escaped" "tree /tmp/escaped" "store .hidden" "shot a/b" "quit now"; do
    expect 2 "$line"
done
for name in ok.png ok.json; do
    [ -f "$work/shots/$name" ] || { echo "the good script wrote no $name"; failures=$((failures + 1)); }
done
if [ -n "$(find "$work" -name 'escaped*' -o -name '.hidden*')" ]; then
    echo "a script name reached outside the shots folder"
    failures=$((failures + 1))
fi
exit $((failures > 0))
