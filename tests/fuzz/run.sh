#!/usr/bin/env bash
# run.sh SECONDS: runs every fuzzer of the sanitize build side by side for that long.
# What they learn stays in build/fuzz/ for the next run, and so does any input that breaks one.
set -uo pipefail
cd "$(dirname "$0")/../.."

declare -A fuzzers
for source in tests/fuzz/*Fuzz.cpp; do
    name=$(basename "$source" .cpp)
    mkdir -p "build/fuzz/$name"
    "build/sanitize/bin/$name" -max_total_time="$1" -timeout=120 -max_len=2048 -artifact_prefix="build/fuzz/$name-" \
        "build/fuzz/$name" >"build/fuzz/$name.log" 2>&1 &
    fuzzers[$name]=$!
done

failed=0
for name in "${!fuzzers[@]}"; do
    if wait "${fuzzers[$name]}"; then
        echo "$name: $(grep '^Done' "build/fuzz/$name.log")"
    else
        tail -n 60 "build/fuzz/$name.log"
        failed=$((failed + 1))
    fi
done
echo "fuzzers: $((${#fuzzers[@]} - failed)) passed, $failed failed"
[ $failed = 0 ]
