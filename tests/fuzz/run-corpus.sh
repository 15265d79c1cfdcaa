#!/usr/bin/env bash
# Runs the game over the corpus of bad and odd inputs in corpus.txt. Each case
# must end with the exit code it names (0 ran, 2 refused at start) and leave
# no sanitizer report; a crash, an abort or a hang fails it.
# usage: run-corpus.sh WHISKBOT_BINARY CORPUS_FOLDER
set -u
game=$1
corpus=$2
work=$(mktemp -d /tmp/whiskbot-corpus-XXXXXX)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
passed=0 failed=0 n=0
while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in '' | '#'*) continue ;; esac
    n=$((n + 1))
    want=${line%% *}
    rest=${line#"$want"}
    data="$work/data-$n"
    folder="$work/folder-$n"
    mkdir -p "$folder"
    fifo="$work/fifo-$n"
    mkfifo "$fifo"
    # Placeholders: @name is a file of the corpus, {data} the case's data
    # folder, {folder} an empty folder, {fifo} a named pipe.
    rest=${rest//@/$corpus/files/}
    rest=${rest//\{data\}/$data}
    rest=${rest//\{folder\}/$folder}
    rest=${rest//\{fifo\}/$fifo}
    eval "args=($rest)"
    timeout 120 "$game" --headless --frames 60 --seed 1 --now "2026-01-05 10:00:00" --data-dir "$data" \
        "${args[@]}" >"$work/out" 2>"$work/err" </dev/null
    code=$?
    if [ "$code" = "$want" ] && ! grep -qE 'Sanitizer|runtime error' "$work/err"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED case $n (exit $code, wanted $want): $line"
        head -c 3000 "$work/err"
    fi
done <"$corpus/corpus.txt"
echo "corpus: $passed passed, $failed failed"
[ "$failed" = 0 ] && [ "$passed" -gt 0 ]
