#!/usr/bin/env bash
# run.sh SECONDS [SEED]: runs every fuzzer of the sanitize build side by side for that long.
# Each run starts afresh, and the default seed makes it the same run; seed 0 explores. An input that breaks a fuzzer
# is left in build/fuzz/, and "build/sanitize/bin/NAME FILE" plays it again.
set -uo pipefail
cd "$(dirname "$0")/../.."

mkdir -p build/fuzz
# A fuzzer's world lives until its process ends, and leaves its folders behind: they all go with this one.
scratch=$(mktemp -d "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/galeborne-fuzz-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
declare -A fuzzers
for source in tests/fuzz/*Fuzz.cpp; do
    name=$(basename "$source" .cpp)
    "build/sanitize/bin/$name" -max_total_time="$1" -seed="${2:-1}" -timeout=120 -max_len=2048 \
        -artifact_prefix="build/fuzz/$name-" >"build/fuzz/$name.log" 2>&1 &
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
