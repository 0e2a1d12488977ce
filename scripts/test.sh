#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test through CTest.
# OSTREL_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ (the library
# and its suites only with OSTREL_SANITIZE_APP=0), where each test suite runs as one process.
# OSTREL_SANITIZE=thread builds with ThreadSanitizer in build-tsan/ only what the tests of the launch and its
# first frame need (the libraries, the application and the test executables of THREAD_TESTS below) and runs
# those tests; any report fails its test, and so does a missing executable of THREAD_TESTS.
# A run that would run no test (none registered, or every one excluded) fails.
# OSTREL_GAMEDATA_FROM=<build folder> copies that folder's generated game data and art instead of generating
# them again. OSTREL_TEST_STEP=build only builds; OSTREL_TEST_STEP=test only runs the tests of a built folder.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="$ROOT/build"
EXTRA=(-DOSTREL_GAMEDATA_FROM="${OSTREL_GAMEDATA_FROM:-}")
CTEST_EXCLUDE=""
THREAD_TESTS=""
# The sanitized builds use clang, which compiles the instrumented code in about half the time GCC takes (and so
# CI builds the code with a second compiler), at -O1, as usual under the sanitizers: it compiles much faster
# than -O2 and finds the same faults. ThreadSanitizer's build is compiled at -O0, which costs its tests nothing
# measurable and its build less. Each test suite runs as one process.
sanitized_build() {
  BUILD_DIR="$ROOT/$1"
  local level="$2"
  export CC=clang CXX=clang++
  if [[ -f "$BUILD_DIR/CMakeCache.txt" ]] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang' "$BUILD_DIR/CMakeCache.txt"; then
    # A folder configured with another compiler is configured afresh.
    rm -rf "$BUILD_DIR/CMakeCache.txt" "$BUILD_DIR/CMakeFiles"
  fi
  EXTRA+=(-DOSTREL_SANITIZE=ON "-DCMAKE_CXX_FLAGS_RELEASE=$level -DNDEBUG" -DOSTREL_TESTS_BY_SUITE=ON)
}
if [[ "${OSTREL_SANITIZE:-0}" == "1" ]]; then
  sanitized_build build-asan -O1
  # OSTREL_SANITIZE_APP=0 leaves the Qt application and its suites out of the sanitized build.
  if [[ "${OSTREL_SANITIZE_APP:-1}" == "0" ]]; then EXTRA+=(-DOSTREL_BUILD_APP=OFF); else EXTRA+=(-DOSTREL_BUILD_APP=ON); fi
  # Any report fails its test: undefined behaviour stops the process (it is also built not to recover),
  # and so do memory errors and leaks.
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
  export ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
elif [[ "${OSTREL_SANITIZE:-0}" == "thread" ]]; then
  sanitized_build build-tsan -O0
  # The launch and its first frame: the shell's start, root view and hand-off (a Generation III save's
  # legality tables read on the pool while its workbench is built among them), and the backdrop, the chrome
  # drawn on the pool and the staged sections of the design tests. Every job the application hands to the
  # pool goes through PoolTask, whose users these suites start.
  THREAD_TESTS="AppShellTests;AppDesignTests"
  EXTRA+=(-DOSTREL_SANITIZERS=thread -DOSTREL_BUILD_APP=ON "-DOSTREL_TEST_EXECUTABLES=$THREAD_TESTS")
  export OSTREL_BUILD_TARGET=selected_tests OSTREL_FUZZ=0
  # The process stops at the first report; the suppressions name only races inside Qt's own code.
  export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$ROOT/Tests/thread-sanitizer.supp${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
  # Not the smoke test: ThreadSanitizer's runtime (clang 14) fails its own check when Qt starts a process
  # (QProcess forks through clone); the shell's start-up tests launch the application in the test process.
  CTEST_EXCLUDE='^Smoke$'
fi
STEP="${OSTREL_TEST_STEP:-all}"
if [[ "$STEP" != "test" ]]; then
  "$ROOT/scripts/setup.sh" "$BUILD_DIR" "${EXTRA[@]}"
fi
[[ "$STEP" == "build" ]] && exit 0
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
# OSTREL_SKIP_LABEL=<label> leaves out the tests with that label (CI's first lane: "application").
selection=(${CTEST_EXCLUDE:+--exclude-regex "$CTEST_EXCLUDE"} ${OSTREL_SKIP_LABEL:+--label-exclude "^${OSTREL_SKIP_LABEL}\$"})
# A run of no test fails, whether none is registered or the exclusions leave none: ctest passes it unless told
# otherwise (--no-tests=error, below as well).
listing="$(ctest --show-only -V "${selection[@]}")"
count="$(sed -n 's/^Total Tests: \([0-9]*\)$/\1/p' <<<"$listing")"
# The test executables' tests are counted on their own as well: the game-data lint alone is no run of the suite.
binary_dir="$(sed -n 's/^CMAKE_CACHEFILE_DIR:INTERNAL=//p' CMakeCache.txt)"
suite_count="$(grep -cF -e "Test command: $binary_dir/Tests/" -e "Test command: \"$binary_dir/Tests/" <<<"$listing" || true)"
without="${OSTREL_SKIP_LABEL:+ without the label $OSTREL_SKIP_LABEL}"
if [[ -z "$count" || "$count" -eq 0 ]]; then
  echo "test: no test to run in $BUILD_DIR$without" >&2
  exit 1
fi
if ((suite_count == 0)); then
  echo "test: no test of the test executables to run in $BUILD_DIR$without" >&2
  exit 1
fi
echo "test: $count tests, $suite_count of them from the test executables$without"
# Each executable the thread-checked build was asked for is built and runs tests: a name that matches no
# target builds nothing and would leave its tests out without a word.
for name in ${THREAD_TESTS//;/ }; do
  if [[ -z "$(find "$BUILD_DIR/" -name '*_autogen' -prune -o -type f -perm -u+x -name "$name" -print -quit)" ]]; then
    echo "test: the test executable $name was not built in $BUILD_DIR" >&2
    exit 1
  fi
  if ! grep -Eq "Test command: \"?([^ ]*/)?$name(\"| |\$)" <<<"$listing"; then
    echo "test: no test of $name is registered in $BUILD_DIR" >&2
    exit 1
  fi
done
# Every fuzzer runs for a short, fixed time beside the suite when clang can build fuzzers here. OSTREL_FUZZ=1,
# and CI (CI=true), require them, installing what is missing: then a fuzzer that cannot be built or run fails
# the tests. OSTREL_FUZZ=0 skips them.
clang_builds_fuzzers() {
  local probe
  probe="$(mktemp)"
  command -v clang++ >/dev/null &&
    printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' |
    clang++ -x c++ -fsanitize=fuzzer - -o "$probe" 2>/dev/null
  local status=$?
  rm -f "$probe"
  return "$status"
}
fuzz="${OSTREL_FUZZ:-}"
[[ -z "$fuzz" && "${CI:-}" == "true" ]] && fuzz=1
fuzz_pid=""
FUZZ_LOG="$BUILD_DIR/fuzz.log"
if [[ "$fuzz" == "1" ]] || { [[ "$fuzz" != "0" ]] && clang_builds_fuzzers; }; then
  jobs=$(($(nproc) / 2))
  ((jobs < 1)) && jobs=1
  ((jobs > 4)) && jobs=4
  FUZZ_SECONDS="${FUZZ_SECONDS:-15}" FUZZ_JOBS="$jobs" "$ROOT/scripts/fuzz.sh" >"$FUZZ_LOG" 2>&1 &
  fuzz_pid=$!
fi
status=0
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 --no-tests=error "${selection[@]}" || status=$?
if [[ -n "$fuzz_pid" ]]; then
  fuzz_status=0
  wait "$fuzz_pid" || fuzz_status=$?
  cat "$FUZZ_LOG"
  ((fuzz_status == 0)) || { echo "test: the fuzzers failed (exit $fuzz_status)" >&2; status=1; }
fi
exit "$status"
