#!/bin/sh
# Runs every bench_* program of a build (each in a temporary folder of its own), then prints each
# benchmark beside its baseline with the ratio of their CPU times.
#   tools/run-benchmarks.sh <folder of the programs> [extra Google Benchmark options]
# A baseline is named <Family>_Baseline<What>[/args]; it is the yardstick of every other benchmark
# <Family>_<Variant>[/args] of its program with the same arguments (or of the whole family when the
# baseline takes none).
set -u
bin=${1:?usage: run-benchmarks.sh <folder of the bench_* programs> [options]}
shift
bin=$(cd "$bin" && pwd) || exit 1
here=$(cd "$(dirname "$0")/.." && pwd)
results=$(mktemp -d "${TMPDIR:-/tmp}/veltara-bench.XXXXXXXX") || exit 1
trap 'rm -rf "$results"' EXIT
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 MESA_SHADER_CACHE_DISABLE=true
status=0
found=0
for program in "$bin"/bench_*; do
  [ -x "$program" ] || continue
  found=1
  name=$(basename "$program")
  echo "== $name"
  # JSON, not CSV: the CSV writer stops the program when a counter is set in some runs only.
  # A benchmark repeats the game's code thousands of times, and with it every log line: each
  # line is shown once, with how often it came.
  if ! sh "$here/cmake/in-temp-folder.sh" "$program" --benchmark_out="$results/$name.json" \
      --benchmark_out_format=json "$@" 2>"$results/$name.log"; then
    echo "$name failed" >&2
    status=1
  fi
  awk '{ if (!($0 in count)) order[++n] = $0; count[$0]++ }
       END { for (i = 1; i <= n; i++)
               if (count[order[i]] > 1) printf "%s   (%d times)\n", order[i], count[order[i]]
               else print order[i] }' "$results/$name.log" >&2
done
[ "$found" = 1 ] || { echo "no bench_* programs in $bin" >&2; exit 1; }

echo
echo "== Ratios to the baselines (CPU time; below 1 is faster than the baseline)"
for json in "$results"/*.json; do
  [ -f "$json" ] || continue
  # The writer puts one field per line; a run ends with its closing brace.
  awk -v program="$(basename "$json" .json)" '
    function ns(t, unit) {
      if (unit == "ms") return t * 1e6
      if (unit == "us") return t * 1e3
      if (unit == "s") return t * 1e9
      return t
    }
    function text(line) { sub(/^[^:]*: *"/, "", line); sub(/",? *$/, "", line); return line }
    function number(line) { sub(/^[^:]*: */, "", line); sub(/,? *$/, "", line); return line + 0 }
    /"benchmarks": \[/ { inside = 1; next }
    !inside { next }
    /^ *"name": / { name = text($0); cpu = ""; unit = "ns"; kind = "iteration"; failed = 0; next }
    /^ *"run_type": / { kind = text($0); next }
    /^ *"error_occurred": true/ { failed = 1; next }
    /^ *"cpu_time": / { cpu = number($0); next }
    /^ *"time_unit": / { unit = text($0); next }
    /^ *}/ {
      if (name == "" || cpu == "" || kind != "iteration" || failed) { name = ""; next }
      base = name; args = ""
      slash = index(name, "/")
      if (slash) { base = substr(name, 1, slash - 1); args = substr(name, slash) }
      # Run settings in the name are no arguments.
      gsub(/\/(iterations|repeats|threads|min_time|min_warmup_time):[^\/]*|\/(real_time|manual_time|process_time)/, "", args)
      under = index(base, "_")
      t = ns(cpu, unit); current = name; name = ""
      if (!under) next
      family = substr(base, 1, under - 1); variant = substr(base, under + 1)
      if (variant ~ /^Baseline/) { baseline[family args] = current; btime[family args] = t; next }
      n++; names[n] = current; keys[n] = family args; fams[n] = family; times[n] = t
    }
    END {
      for (i = 1; i <= n; i++) {
        k = keys[i]
        if (!(k in baseline)) k = fams[i]
        if (!(k in baseline)) { printf "%-44s %12.1f ns   (no baseline)\n", names[i], times[i]; continue }
        printf "%-44s %12.1f ns   %-40s %12.1f ns   ratio %6.2f\n", names[i], times[i], baseline[k], btime[k], times[i] / btime[k]
      }
    }' "$json"
done
exit $status
