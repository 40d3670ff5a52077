#!/usr/bin/env bash
# Runs every fuzz target in BIN_DIR for SECONDS on its corpus fuzz/corpus/<name>.
#   grow  (make fuzz): the checked-in corpus and the new inputs are merged
#         into the smallest set with the same coverage (libFuzzer's -merge),
#         keeping the hand-written seeds; commit it.
#   check (CI): the corpus is only read; any crash, leak or timeout fails.
# Prints per target the executions and their rate, the coverage (edges) and
# the features, and the corpus size.
set -euo pipefail
bin_dir=$1
seconds=${2:-30}
mode=${3:-grow}
root=$(cd "$(dirname "$0")/.." && pwd)
status=0
printf '%-24s %10s %8s %8s %8s %8s\n' target execs execs/s cov ft corpus
for target in "$bin_dir"/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$root/fuzz/corpus/$name"
  mkdir -p "$corpus"
  work=$(mktemp -d)
  mkdir "$work/new"
  if ! "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$work/" "$work/new" "$corpus" >"$work/log" 2>&1; then
    echo "== $name failed:"; tail -n 40 "$work/log"; status=1
    ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* 2>/dev/null || true
    rm -rf "$work"
    continue
  fi
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$' || echo 0)
  rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$work/log" | grep -o '[0-9]*$' || echo 0)
  last=$(grep -E '^#[0-9]+' "$work/log" | tail -n 1)
  cov=$(grep -o 'cov: [0-9]*' <<<"$last" | grep -o '[0-9]*' || echo 0)
  ft=$(grep -o 'ft: [0-9]*' <<<"$last" | grep -o '[0-9]*' || echo 0)
  if [ "$mode" = grow ]; then
    # The smallest set of old and new inputs with the same coverage, plus
    # the hand-written seeds (named after what they show, not a hash).
    mkdir "$work/merged"
    if "$target" -merge=1 -rss_limit_mb=2048 "$work/merged" "$corpus" "$work/new" >"$work/merge.log" 2>&1; then
      for seed in "$corpus"/*; do
        [[ $(basename "$seed") =~ ^[0-9a-f]{40}$ ]] || cp "$seed" "$work/merged/"
      done
      find "$corpus" -mindepth 1 -delete
      cp "$work/merged"/. "$corpus"/ -r
    else
      echo "== $name: merge failed"; tail -n 20 "$work/merge.log"; status=1
    fi
  fi
  printf '%-24s %10s %8s %8s %8s %8s\n' "$name" "$execs" "$rate" "$cov" "$ft" "$(ls "$corpus" | wc -l)"
  rm -rf "$work"
done
exit $status
