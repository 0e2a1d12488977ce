#!/usr/bin/env bash
# Measures what a player waits for (Benchmarks/AppFeltSpeedBenchmark.cpp) in a Release build on a virtual
# display (Xvfb, the xcb platform, with a session bus as on a desktop) and prints one table: the median wall
# and CPU milliseconds of every action against its target. With a second build folder the two builds run
# benchmark by benchmark in turn, so both columns see the same load. After the launch rows it times the same
# launches directly, as a shell starts them, in alternating rounds, so the two can be checked against each
# other.
# Usage: scripts/felt-speed.sh [build folder] [comparison build folder]
#   FELT_FILTER=regex   only the benchmarks whose name matches
#   FELT_ROUNDS=n       run each benchmark n times per build and keep the median of the runs' medians
#   FELT_DIRECT=n       rounds of the direct launch timing (7; 0 leaves it out)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="$(realpath "${1:-$ROOT/build}")"
BEFORE_DIR="${2:+$(realpath "$2")}"

if [[ -z "${FELT_UNDER_XVFB:-}" ]]; then
  for dir in "$BUILD_DIR" ${BEFORE_DIR:+"$BEFORE_DIR"}; do
    if ! grep -q "OSTREL_BUILD_BENCHMARKS:BOOL=ON" "$dir/CMakeCache.txt" 2>/dev/null; then
      cmake -S "$(grep '^CMAKE_HOME_DIRECTORY' "$dir/CMakeCache.txt" | cut -d= -f2)" -B "$dir" \
        -DOSTREL_BUILD_BENCHMARKS=ON >/dev/null
    fi
    cmake --build "$dir" --target AppFeltSpeedBenchmark OstrelTolv gamedata_art gamedata_symbols -j3 >/dev/null
  done
  # -noreset: a display server resets itself whenever its last client leaves, and the next client waits for
  # the reset. A desktop's server never does, so neither does this one: otherwise each launch would carry the
  # reset its predecessor caused, unless some other client (the benchmark's own application object, present
  # only in the rows that build a save) happened to hold the display.
  # A desktop has a session bus too. Without one, every Qt program (the bare window as well) has the bus
  # library look for a way to start one as its accessibility bridge connects, and the library forks the
  # whole process to do so: every page the program writes after that takes a fault to be copied. The runs
  # share one bus, where the system has one to start.
  session=()
  if command -v dbus-run-session >/dev/null; then
    session=(dbus-run-session --)
  else
    echo "felt-speed: no dbus-run-session; measuring without a session bus" >&2
  fi
  exec env FELT_UNDER_XVFB=1 xvfb-run -a -s "-noreset -screen 0 1600x1000x24" "${session[@]}" "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb
ROUNDS="${FELT_ROUNDS:-1}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
BENCH="$BUILD_DIR/Benchmarks/AppFeltSpeedBenchmark"
mapfile -t NAMES < <("$BENCH" --benchmark_list_tests | sed 's|/.*||' | grep -E "${FELT_FILTER:-.}")

# The comparison build's application: its launches are timed by this build's harness, so a launch row
# measured in one build is measured the same way in the other (and rows it lacks still get both columns).
BEFORE_APP=""
if [[ -n "$BEFORE_DIR" && -x "$BEFORE_DIR/App/OstrelTolv/OstrelTolv" ]]; then
  BEFORE_APP="$BEFORE_DIR/App/OstrelTolv/OstrelTolv"
fi

# The saves the launch rows open, kept for the direct timing.
SAVES="$WORK/saves"
mkdir -p "$SAVES"

# Runs one benchmark of one build and appends "name wall cpu" to $WORK/<label>.
run() {
  local label=$1 binary=$2 name=$3
  local app=(env "FELT_SAVES_DIR=$SAVES")
  if [[ $label == before && -n "$BEFORE_APP" && ($name == Launch_* || $name == Floor_*) ]]; then
    binary="$BENCH"
    app+=("FELT_APP=$BEFORE_APP")
  fi
  "${app[@]}" "$binary" --benchmark_filter="^${name}/" --benchmark_format=csv 2>/dev/null |
    awk -F, -v name="$name" '
      /^name,/ { for (i = 1; i <= NF; i++) { h = $i; gsub(/"/, "", h); col[h] = i }; next }
      index($0, "\"" name "/") == 1 && ("wall_ms" in col) {
        wall = $(col["wall_ms"]); cpu = $(col["cpu_ms"])
        if (wall != "") print name, wall, cpu
      }' >>"$WORK/$label" || true
}

# Direct timing of the same launches: each program started as a shell starts it and timed by bash (wall, and
# the user and system CPU of the process), round by round in alternating order after one untimed round, in a
# home of their own kept across rounds (as each launch row keeps one across its iterations). The rows above
# should lie within a tenth of these figures. Run right after the launch rows, so both see the same load.
DIRECT_ROUNDS="${FELT_DIRECT:-7}"
DIRECT_DONE=""
direct_launches() {
  local label dir app save name i k r
  DIRECT_DONE=1
  ((DIRECT_ROUNDS > 0)) && [[ -s "$WORK/after" ]] || return 0
  HOME_DIR="$WORK/home"
  mkdir -p "$HOME_DIR" && chmod 700 "$HOME_DIR"
  labels=("Floor_BareWindow")
  commands=("$BUILD_DIR/Benchmarks/OstrelBareWindow")
  for label in ${BEFORE_DIR:+before} after; do
    dir="$BUILD_DIR"
    [[ $label == before ]] && dir="$BEFORE_DIR"
    app="$dir/App/OstrelTolv/OstrelTolv"
    [[ -x "$app" ]] || continue
    labels+=("$label Launch_NoSave")
    commands+=("$app --quit-after-first-paint")
    for save in "$SAVES"/*.sav; do
      [[ -f "$save" ]] || continue
      name="$(basename "$save" .sav)"
      labels+=("$label Launch_${name^}")
      commands+=("$app --quit-after-first-paint $save")
    done
  done
  # Prints "wall cpu" in milliseconds for one start of the command.
  time_once() {
    local TIMEFORMAT='%3R %3U %3S' out
    # shellcheck disable=SC2086 # the command is split into its words on purpose
    out="$({ time env HOME="$HOME_DIR" XDG_CONFIG_HOME="$HOME_DIR/config" XDG_DATA_HOME="$HOME_DIR/data" \
      XDG_CACHE_HOME="$HOME_DIR/cache" XDG_RUNTIME_DIR="$HOME_DIR" $1 >/dev/null 2>&1 || true; } 2>&1)"
    awk '{ printf "%.1f %.1f\n", $1 * 1000, ($2 + $3) * 1000 }' <<<"$out"
  }
  for ((i = 0; i < ${#commands[@]}; i++)); do time_once "${commands[i]}" >/dev/null; done
  for ((r = 0; r < DIRECT_ROUNDS; r++)); do
    for ((k = 0; k < ${#commands[@]}; k++)); do
      i=$k
      ((r % 2)) && i=$((${#commands[@]} - 1 - k))
      echo "${labels[i]// /:} $(time_once "${commands[i]}")" >>"$WORK/direct"
    done
  done
}

LOAD_START="$(cut -d' ' -f1-3 /proc/loadavg)"
for name in "${NAMES[@]}"; do
  [[ -z "$DIRECT_DONE" && $name != Launch_* && $name != Floor_* ]] && direct_launches
  for ((r = 0; r < ROUNDS; r++)); do
    # The order alternates between rounds and benchmarks, so neither build always goes first.
    if [[ -n "$BEFORE_DIR" && $(((r + ${#name}) % 2)) -eq 0 ]]; then
      run before "$BEFORE_DIR/Benchmarks/AppFeltSpeedBenchmark" "$name"
      run after "$BENCH" "$name"
    else
      run after "$BENCH" "$name"
      [[ -n "$BEFORE_DIR" ]] && run before "$BEFORE_DIR/Benchmarks/AppFeltSpeedBenchmark" "$name"
    fi
  done
done
[[ -z "$DIRECT_DONE" ]] && direct_launches
LOAD_END="$(cut -d' ' -f1-3 /proc/loadavg)"

target() {
  case "$1" in
  Launch_NoSave) echo 80 ;;
  Launch_*) echo 150 ;;
  OpenFromMenu_*) echo 100 ;;
  TabSwitch_*) echo 100 ;;
  Keystroke_*) echo 16 ;;
  Select_*) echo 50 ;;
  RecordsRepaint_*) echo 16 ;;
  LiveResize_*) echo 16 ;;
  *) echo - ;;
  esac
}

# The median of a build's runs of one benchmark: "wall cpu", or "- -".
medians() {
  local file="$WORK/$1"
  [[ -f "$file" ]] || { echo "- -"; return; }
  awk -v name="$2" '$1 == name { w[++n] = $2; c[n] = $3 }
    function med(a, n,   i, j, t) {
      for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j-1] > a[j]; j--) { t = a[j]; a[j] = a[j-1]; a[j-1] = t }
      return n % 2 ? a[(n+1)/2] : (a[n/2] + a[n/2+1]) / 2
    }
    END { if (n) printf "%.1f %.1f\n", med(w, n), med(c, n); else print "- -" }' "$file"
}

echo "Wall and CPU time in ms, medians; load average $LOAD_START at the start, $LOAD_END at the end."
if [[ -n "$BEFORE_DIR" ]]; then
  printf '%-32s %7s | %9s %9s | %9s %9s\n' action target "before" "cpu" "after" "cpu"
else
  printf '%-32s %7s | %9s %9s\n' action target wall cpu
fi
for name in "${NAMES[@]}"; do
  read -r wall cpu < <(medians after "$name")
  if [[ -n "$BEFORE_DIR" ]]; then
    read -r bwall bcpu < <(medians before "$name")
    printf '%-32s %7s | %9s %9s | %9s %9s\n' "$name" "$(target "$name")" "$bwall" "$bcpu" "$wall" "$cpu"
  else
    printf '%-32s %7s | %9s %9s\n' "$name" "$(target "$name")" "$wall" "$cpu"
  fi
done

# The launch ratios of each build: without a save against the floor (this build's bare window, the same for
# both), and with each save against without one.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a != "-" && b != "-" && b > 0) printf "%.2f", a / b; else printf "-" }'; }
read -r floor _ < <(medians after Floor_BareWindow)
if [[ $floor != - ]]; then
  echo
  echo "Launch ratios (wall): without a save to the floor (target 1.6), with a save to without (target 1.4)."
  for label in ${BEFORE_DIR:+before} after; do
    read -r nosave _ < <(medians "$label" Launch_NoSave)
    line="$(printf '%-7s NoSave/Floor %s' "$label" "$(ratio "$nosave" "$floor")")"
    for name in "${NAMES[@]}"; do
      [[ $name == Launch_* && $name != Launch_NoSave ]] || continue
      read -r wall _ < <(medians "$label" "$name")
      line+="$(printf '  %s/NoSave %s' "${name#Launch_}" "$(ratio "$wall" "$nosave")")"
    done
    echo "$line"
  done
fi

if [[ -s "$WORK/direct" ]]; then
  echo
  echo "Direct launches, $DIRECT_ROUNDS alternating rounds: wall and CPU in ms, medians, beside the rows above."
  printf '%-32s | %9s %9s | %9s %9s\n' launch direct cpu row cpu
  for ((i = 0; i < ${#labels[@]}; i++)); do
    read -r wall cpu < <(medians direct "${labels[i]// /:}")
    label="${labels[i]% *}"
    name="${labels[i]#* }"
    [[ $label == "$name" ]] && label=after
    read -r rwall rcpu < <(medians "$label" "$name")
    printf '%-32s | %9s %9s | %9s %9s\n' "${labels[i]}" "$wall" "$cpu" "$rwall" "$rcpu"
  done
  echo "Direct launch ratios (wall): without a save to the floor (target 1.6), with a save to without (target 1.4)."
  read -r dfloor _ < <(medians direct Floor_BareWindow)
  for label in ${BEFORE_DIR:+before} after; do
    read -r nosave _ < <(medians direct "$label:Launch_NoSave")
    [[ $nosave != - ]] || continue
    line="$(printf '%-7s NoSave/Floor %s' "$label" "$(ratio "$nosave" "$dfloor")")"
    for ((i = 0; i < ${#labels[@]}; i++)); do
      [[ ${labels[i]} == "$label Launch_"* && ${labels[i]} != *Launch_NoSave ]] || continue
      read -r wall _ < <(medians direct "${labels[i]// /:}")
      line+="$(printf '  %s/NoSave %s' "${labels[i]#*Launch_}" "$(ratio "$wall" "$nosave")")"
    done
    echo "$line"
  done
fi
