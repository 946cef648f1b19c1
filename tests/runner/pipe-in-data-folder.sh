#!/bin/sh
# The runner on a copy of the data folder with a pipe in place of one file: it must end (the test's
# own time limit stops a run that waits on the pipe), with the message naming the file when one is
# given, or run its day as usual when the file is one the game rebuilds.
# usage: pipe-in-data-folder.sh RUNNER DATAFOLDER FILE [MESSAGE]
runner=$1
data=$2
file=$3
message=${4:-}
mkdir bin home || exit 1
# Hard links: a copy of the folder without copying its bytes; the pipe replaces only the link.
cp -al "$data" "bin/Veltara2 Data Files" || exit 1
ln "$runner" bin/runner 2>/dev/null || cp "$runner" bin/runner || exit 1
rm -f "bin/Veltara2 Data Files/$file"
mkfifo "bin/Veltara2 Data Files/$file" || exit 1
XDG_DATA_HOME=$PWD/home/data XDG_CONFIG_HOME=$PWD/home/config XDG_CACHE_HOME=$PWD/home/cache \
  bin/runner --days 1 >out.txt 2>&1
status=$?
cat out.txt
if [ -n "$message" ]; then
  [ $status -ne 0 ] || { echo "the runner did not refuse the pipe"; exit 1; }
  grep -F -- "$message" out.txt >/dev/null || { echo "no message naming $message"; exit 1; }
else
  [ $status -eq 0 ] || { echo "the runner failed on a file it rebuilds"; exit 1; }
fi
exit 0
