#!/usr/bin/env bash
# The headless runner's script language: each bad line stops the run with status 2
# and writes nothing, and a script's names never reach outside the shots folder. The
# program refuses what is not a script or not a package, stops cleanly on SIGTERM and
# SIGINT, and a file it cannot write is an error.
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
expect 0 $'settle\nsettle 0.5\nsettle 0\nquit'
for line in "jump 1 2" "frames" "frames x" "frames 1e20" "frames 100000001" "frames 2.5" "wait -1" "tap 1" \
            "tap 1 2 3" "settle x" "settle -1" "settle 1 2" "settle 1x" "key home" "shot ../escaped" "tree /tmp/escaped" "store .hidden" "shot a/b" "quit now"; do
    expect 2 "$line"
done
expect 2 "frames 1 $(head -c 70000 /dev/zero | tr '\0' ' ')x"

# Called with what is not a script, not a package or not a settings file.
mkdir -p "$work/empty-package"
printf '{"contentServerUrl": "http://127.0.0.1:9/"}\n' >"$work/settings.json"
printf 'quit\n' >"$work/quit.txt"
while IFS='|' read -r status what args; do
    # shellcheck disable=SC2086
    "$program" --headless --data "$work/data" --shots "$work/shots" $args 2>"$work/program.log"
    got=$?
    if [ "$got" -ne "$status" ]; then
        echo "$what ended with $got, $status expected; the program said:"
        tail -n 5 "$work/program.log"
        failures=$((failures + 1))
    fi
done <<EOF_CASES
2|a folder as the script|--package $package --script $work
2|an endless device as the script|--package $package --script /dev/zero
2|a missing package|--package $work/no-such-package --script $work/quit.txt
2|an empty package|--package $work/empty-package --script $work/quit.txt
2|a settings file that is missing|--package $package --settings $work/none.json --script $work/quit.txt
0|a settings file|--package $package --settings $work/settings.json --script $work/quit.txt
EOF_CASES

# SIGTERM and SIGINT end the game with 128 + the signal, also while it waits for a line.
mkfifo "$work/fifo"
for signal in TERM INT; do
    want=$((128 + $(kill -l "$signal")))
    for how in frames reading; do
        "$program" --headless --package "$package" --data "$work/data" --shots "$work/shots" \
            --script "$work/fifo" 2>"$work/program.log" &
        game=$!
        exec 3>"$work/fifo"
        if [ "$how" = frames ]; then printf 'frames 100000000\n' >&3; else printf 'frames 1\n' >&3; fi
        sleep 2
        kill -s "$signal" "$game"
        wait "$game"
        got=$?
        exec 3>&-
        if [ "$got" -ne "$want" ]; then
            echo "SIG$signal while $how ended with $got, $want expected"
            failures=$((failures + 1))
        fi
    done
done

# A shot that cannot be written whole (the disk is full) fails and leaves no file.
(
    trap '' XFSZ
    ulimit -f 16
    printf 'frames 1\nshot cut\n' | run
)
got=$?
if [ "$got" -ne 2 ] || [ -e "$work/shots/cut.png" ]; then
    echo "a shot on a full disk ended with $got and left $(ls "$work/shots" | grep -c cut) file(s)"
    failures=$((failures + 1))
fi

# A stored number that JSON cannot write (NaN, infinity) still gives a JSON dump.
/usr/bin/python3 - "$work/data/settings.sqlite" <<'EOF_STORE'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value TEXT NOT NULL)")
db.executemany("INSERT OR REPLACE INTO entries VALUES(?, 3, ?)", [("odd_nan", "nan"), ("odd_inf", "-inf")])
# Text that is not UTF-8 (a name from a hostile leaderboard, say) still gives a JSON dump.
db.execute("INSERT OR REPLACE INTO entries VALUES(CAST(? AS TEXT), 4, CAST(? AS TEXT))", (b"odd_\xff\xfe", b"Sara\xc3\x28\xed\xa0\x80"))
db.commit()
EOF_STORE
expect 0 $'store odd'
if ! /usr/bin/python3 -c 'import json, sys
def refuse(name): raise ValueError(name)
json.load(open(sys.argv[1], encoding="utf-8"), parse_constant=refuse)' "$work/shots/odd.json"; then
    echo "the store dump of NaN, infinity and malformed text is not JSON"
    failures=$((failures + 1))
fi
for name in ok.png ok.json; do
    [ -f "$work/shots/$name" ] || { echo "the good script wrote no $name"; failures=$((failures + 1)); }
done
if [ -n "$(find "$work" -name 'escaped*' -o -name '.hidden*')" ]; then
    echo "a script name reached outside the shots folder"
    failures=$((failures + 1))
fi
exit $((failures > 0))
