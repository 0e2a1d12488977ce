#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer (installing
# clang when missing) and runs every fuzzer for a fixed time. Fails on any finding; the crashing input is
# kept under <build>/Tests/Fuzz/artifacts/<fuzzer>/ and the log under .../logs/.
#   FUZZ_SECONDS    seconds per fuzzer (default 15)
#   FUZZ_JOBS       fuzzers run at the same time (default 1)
#   FUZZERS         space-separated subset of the fuzzer names (default: all of them)
#   FUZZ_SANITIZERS sanitizers (default address,undefined); "undefined" gives the fast lane for long reading
#                   runs, with the standard library's bounds checks in place of AddressSanitizer
#   FUZZ_BUILD_DIR  build folder (default build-fuzz, or build-fuzz-<sanitizers> for other sanitizers)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SANITIZERS="${FUZZ_SANITIZERS:-address,undefined}"
if [[ ! "$SANITIZERS" =~ ^[a-z,]+$ ]]; then
  echo "fuzz: FUZZ_SANITIZERS must be a comma-separated list of sanitizer names" >&2
  exit 2
fi
DEFAULT_DIR="$ROOT/build-fuzz"
[[ "$SANITIZERS" == "address,undefined" ]] || DEFAULT_DIR="$ROOT/build-fuzz-${SANITIZERS//,/-}"
BUILD_DIR="${FUZZ_BUILD_DIR:-$DEFAULT_DIR}"
SECONDS_EACH="${FUZZ_SECONDS:-15}"
JOBS="${FUZZ_JOBS:-1}"

# The compiler of a build folder is fixed when it is first configured.
if [[ -f "$BUILD_DIR/CMakeCache.txt" ]] && ! grep -q '^CMAKE_CXX_COMPILER_ID:.*Clang\|^CMAKE_CXX_COMPILER:[A-Z]*=.*clang' \
  "$BUILD_DIR/CMakeCache.txt"; then
  echo "fuzz: $BUILD_DIR was configured with another compiler; remove it or set FUZZ_BUILD_DIR" >&2
  exit 2
fi
export CC=clang CXX=clang++
OSTREL_FUZZ=1 OSTREL_BUILD_TARGET=fuzzers "$ROOT/scripts/setup.sh" "$BUILD_DIR" -DOSTREL_FUZZ=ON -DOSTREL_BUILD_APP=OFF \
  -DOSTREL_BUILD_GAMEDATA=OFF -DOSTREL_SANITIZERS="$SANITIZERS"

# AddressSanitizer clears the shadow of a large block with memset instead of handing its pages back to the
# system, so the half-megabyte images that every input allocates do not fault their shadow in afresh each
# time. It changes no check.
export ASAN_OPTIONS="clear_shadow_mmap_threshold=16777216${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

FUZZ_DIR="$BUILD_DIR/Tests/Fuzz"
names=()
if [[ -n "${FUZZERS:-}" ]]; then
  read -r -a names <<<"$FUZZERS"
elif [[ -f "$FUZZ_DIR/fuzzers.txt" ]]; then
  mapfile -t names < <(grep . "$FUZZ_DIR/fuzzers.txt")
fi
# A build without fuzzers passes nothing: it fails.
if ((${#names[@]} == 0)); then
  echo "fuzz: $BUILD_DIR has no fuzzers to run" >&2
  exit 1
fi

# Largest input worth trying: the family's biggest accepted file and a little more.
max_len() {
  case "$1" in
    gen1_save | gen2_save) echo 33300 ;;
    gen3_save | gen3_save_edit) echo 131600 ;;
    gen4_save | gen4_save_edit) echo 524300 ;;
    gen5_save | gen5_save_edit) echo 524420 ;;
    pk3_import | pk4_import | pk5_import) echo 300 ;;
    *) echo 65536 ;;
  esac
}

run_one() {
  local name="$1"
  local corpus="$FUZZ_DIR/corpus/$name" artifacts="$FUZZ_DIR/artifacts/$name" log="$FUZZ_DIR/logs/$name.log"
  mkdir -p "$corpus" "$artifacts" "$FUZZ_DIR/logs"
  local status=0 dict=()
  [[ -f "$ROOT/Tests/Fuzz/$name.dict" ]] && dict=(-dict="$ROOT/Tests/Fuzz/$name.dict")
  "$FUZZ_DIR/fuzz_$name" "$corpus" "$FUZZ_DIR/seeds/${name%_edit}" -max_total_time="$SECONDS_EACH" -timeout=10 \
    -rss_limit_mb=2048 -max_len="$(max_len "$name")" "${dict[@]}" -artifact_prefix="$artifacts/" -print_final_stats=1 \
    >"$log" 2>&1 || status=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  if ((status == 0)) && [[ ! "$runs" =~ ^[1-9][0-9]*$ ]]; then
    # A fuzzer that ends without running an input has tested nothing.
    echo "fuzz: $name: ran no input (exit 0); see $log" >&2
    status=1
  elif ((status == 0)); then
    echo "fuzz: $name: ${runs} executions, no finding"
  else
    echo "fuzz: $name: FINDING (exit $status) after ${runs} executions; see $log and $artifacts/" >&2
    grep -m1 -E 'ERROR: |precondition failed|invariant failed|runtime error|differ from' "$log" >&2 || true
  fi
  return "$status"
}

failed=0
pids=()
for name in "${names[@]}"; do
  [[ -x "$FUZZ_DIR/fuzz_$name" ]] || { echo "fuzz: no fuzzer named $name" >&2; failed=1; continue; }
  run_one "$name" &
  pids+=($!)
  if ((${#pids[@]} >= JOBS)); then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done
exit "$failed"
