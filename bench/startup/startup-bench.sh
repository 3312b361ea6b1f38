#!/bin/bash
# Start-up of a program to its first painted, empty main window, against the
# floor (a bare QMainWindow with a QMdiArea) and the floor with menus,
# offscreen, in turn A B C A B C ...
# Prints the shared objects each has loaded by then, the wall time of each
# (min and median over the runs) with the ratio of the medians, and, when
# valgrind is there, the instructions each runs (the figure to trust on a
# busy machine), also against the floor with menus (startup_floor --menus).
# Each run ends at the settle point; the instructions are also given to the
# program's normal end (STARTUP_TO_EXIT), which counts what it does after its
# window has settled and its exit.
#   bash bench/startup/startup-bench.sh [build folder] [program] [runs]
set -euo pipefail
build=$(realpath "${1:-build}")
program="$build/${2:-trinel}"
runs=${3:-20}
floor="$build/bench/startup/startup_floor"
hook="$build/bench/startup/libstartup_settle.so"
for file in "$program" "$floor" "$hook"; do
    [ -e "$file" ] || { echo "startup-bench: $file is missing; build first" >&2; exit 1; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 0700 "$scratch/runtime" "$scratch/config"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/config"

run() { LD_PRELOAD="$hook" "$@" >/dev/null 2>&1; }
nanoseconds() { local start; start=$(date +%s%N); run "$@"; echo $(( $(date +%s%N) - start )); }
stats() { sort -n | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
                                              printf "%.1f %.1f\n", v[1] / 1e6, m / 1e6 }'; }

STARTUP_LIBRARIES="$scratch/program.libs" run "$program"
STARTUP_LIBRARIES="$scratch/floor.libs" run "$floor"
echo "shared objects loaded: $(basename "$program") $(wc -l < "$scratch/program.libs"), floor $(wc -l < "$scratch/floor.libs")"
echo "beyond the floor's:"
comm -23 <(sort "$scratch/program.libs") <(sort "$scratch/floor.libs") | xargs -rn1 basename | paste -sd' ' | fold -s -w 100 | sed 's/^/  /'

run "$program"; run "$floor"; run "$floor" --menus   # warm-up
for ((i = 0; i < runs; i++)); do
    nanoseconds "$program" >> "$scratch/program.times"
    nanoseconds "$floor" >> "$scratch/floor.times"
    nanoseconds "$floor" --menus >> "$scratch/menus.times"
done
read -r pmin pmed < <(stats < "$scratch/program.times")
read -r fmin fmed < <(stats < "$scratch/floor.times")
read -r mmin mmed < <(stats < "$scratch/menus.times")
printf 'wall ms over %d runs each: %s min %s median %s; floor min %s median %s; ratio of medians %.2f\n' \
    "$runs" "$(basename "$program")" "$pmin" "$pmed" "$fmin" "$fmed" "$(echo "$pmed / $fmed" | bc -l)"
printf '  floor with menus min %s median %s; ratio of medians %.2f\n' "$mmin" "$mmed" "$(echo "$pmed / $mmed" | bc -l)"

if command -v valgrind >/dev/null; then
    count() { LD_PRELOAD="$hook" valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 \
                  | sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'; }
    p=$(count "$program"); f=$(count "$floor"); m=$(count "$floor" --menus)
    printf 'instructions: %s %d M; floor %d M, ratio %.2f; floor with menus, tool bar and status line %d M, ratio %.2f\n' \
        "$(basename "$program")" $((p / 1000000)) $((f / 1000000)) "$(echo "$p / $f" | bc -l)" \
        $((m / 1000000)) "$(echo "$p / $m" | bc -l)"
    export STARTUP_TO_EXIT=1
    p=$(count "$program"); f=$(count "$floor")
    printf 'instructions to the normal end: %s %d M; floor %d M, ratio %.2f\n' \
        "$(basename "$program")" $((p / 1000000)) $((f / 1000000)) "$(echo "$p / $f" | bc -l)"
    unset STARTUP_TO_EXIT
fi
