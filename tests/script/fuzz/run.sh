#!/bin/sh
# Builds the two libFuzzer targets of the script reader and the ';' table reader with clang and
# runs each for a bounded time from the seed corpus. Fails on any crash or sanitizer report.
#   sh tests/script/fuzz/run.sh [seconds per target] [build folder]
set -eu
SECONDS_EACH=${1:-30}
ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
OUT=${2:-$ROOT/build/fuzz}
HERE=$ROOT/tests/script/fuzz
mkdir -p "$OUT/obj"
INCLUDES="-I$ROOT/WindowsSources -I$ROOT/Shared -I$ROOT"
JOBS=$(nproc)

# The game code under test, instrumented. The platform layer is built plainly with the project's
# compiler: it only serves paths, text compares and logs here.
FUZZ_FLAGS="-std=c++20 -g -O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
ls "$ROOT"/WindowsSources/script/*.cpp "$ROOT"/WindowsSources/savefiles/*.cpp "$ROOT"/WindowsSources/core/*.cpp "$ROOT"/WindowsSources/session/*.cpp |
  xargs -P "$JOBS" -I{} sh -c 'o="$1/obj/game_$(basename "$2" .cpp).o"; [ "$o" -nt "$2" ] || clang++ $3 $4 -c "$2" -o "$o"' _ "$OUT" {} "$FUZZ_FLAGS" "$INCLUDES"
ls "$ROOT"/Shared/WindowsCompat/*.cpp "$ROOT"/Shared/Elements/*.cpp |
  xargs -P "$JOBS" -I{} sh -c 'o="$1/obj/platform_$(basename "$2" .cpp).o"; [ "$o" -nt "$2" ] || g++ -std=c++20 -O1 -g $3 $(pkg-config --cflags sdl2 libplist-2.0) -c "$2" -o "$o"' _ "$OUT" {} "$INCLUDES"

status=0
for target in StatementReader TableReader; do
  clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined $INCLUDES \
    "$HERE/${target}Fuzz.cpp" "$OUT"/obj/*.o -lbz2 $(pkg-config --libs sdl2 libplist-2.0) -lpthread -o "$OUT/$target"
  corpus="$OUT/corpus/$target"
  mkdir -p "$corpus"
  cp "$HERE/seeds/$target"/* "$corpus/"
  # The readers report every over-long field they cut; only the end of the output is kept.
  (cd "$OUT" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
     "./$target" -max_total_time="$SECONDS_EACH" -max_len=4096 -timeout=10 "$corpus" 2>&1
   echo $? >"$OUT/$target.status") | grep -v 'i < inMaxLength' | tail -n 2000 >"$OUT/$target.log"
  if [ "$(cat "$OUT/$target.status")" != 0 ]; then
    echo "fuzzing $target found a fault; see $OUT/$target.log" >&2
    tail -40 "$OUT/$target.log" >&2
    status=1
  else
    echo "fuzzing $target: $(grep -o 'Done [0-9]* runs' "$OUT/$target.log"), no fault"
  fi
done
exit $status
