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
  if ! sh "$here/cmake/in-temp-folder.sh" "$program" --benchmark_out="$results/$name.csv" \
      --benchmark_out_format=csv "$@"; then
    echo "$name failed" >&2
    status=1
  fi
done
[ "$found" = 1 ] || { echo "no bench_* programs in $bin" >&2; exit 1; }

echo
echo "== Ratios to the baselines (CPU time; below 1 is faster than the baseline)"
for csv in "$results"/*.csv; do
  [ -f "$csv" ] || continue
  awk -F, -v program="$(basename "$csv" .csv)" '
    function ns(t, unit) {
      if (unit == "ms") return t * 1e6
      if (unit == "us") return t * 1e3
      if (unit == "s") return t * 1e9
      return t
    }
    /^"/ && NF >= 5 {
      name = $1; gsub(/"/, "", name)
      if ($9 == "true" || $4 == "") next
      base = name; args = ""
      slash = index(name, "/")
      if (slash) { base = substr(name, 1, slash - 1); args = substr(name, slash) }
      # Run settings in the name are no arguments.
      gsub(/\/(iterations|repeats|threads|min_time|min_warmup_time):[^\/]*|\/(real_time|manual_time|process_time)/, "", args)
      under = index(base, "_")
      if (!under) next
      family = substr(base, 1, under - 1); variant = substr(base, under + 1)
      t = ns($4 + 0, $5)
      if (variant ~ /^Baseline/) { baseline[family args] = name; btime[family args] = t; next }
      n++; names[n] = name; keys[n] = family args; fams[n] = family; times[n] = t
    }
    END {
      for (i = 1; i <= n; i++) {
        k = keys[i]
        if (!(k in baseline)) k = fams[i]
        if (!(k in baseline)) { printf "%-44s %12.1f ns   (no baseline)\n", names[i], times[i]; continue }
        printf "%-44s %12.1f ns   %-40s %12.1f ns   ratio %6.2f\n", names[i], times[i], baseline[k], btime[k], times[i] / btime[k]
      }
    }' "$csv"
done
exit $status
