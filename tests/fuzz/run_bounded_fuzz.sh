#!/usr/bin/env bash
# A bounded run of the game dialog's fuzz target on the seed corpus: a fixed
# number of inputs from a fixed seed. What it finds goes to FOUND (new inputs
# in FOUND/corpus, a crashing input as FOUND/crash-*), never into the
# checked-in corpus.
#
#   run_bounded_fuzz.sh FUZZER SEED_CORPUS FOUND [RUNS]
set -euo pipefail
# The target works in a folder of its own: every path absolute.
fuzzer=$(realpath "$1")
seeds=$(realpath "$2")
found=$(realpath -m "$3")
runs=${4:-${KIVORA_FUZZ_RUNS:-5000}}

rm -rf "$found"
mkdir -p "$found/corpus"
# The target's own lines (assertions, missing files) would flood the log;
# libFuzzer keeps its statistics and crash reports on a stderr of its own.
exec "$fuzzer" -runs="$runs" -seed=1 -max_len=4096 -timeout=30 -rss_limit_mb=4096 \
  -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$found/" \
  "$found/corpus" "$seeds"
