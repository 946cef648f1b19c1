#!/bin/sh
# The runner loads the full-size world's scenario and plays three days on it: every country of
# the table and the rebels, every land province owned, a digest at the end.
# usage: full-world-run.sh RUNNER DATA_FOLDER
runner=$1
folder=$2
"$runner" --data "$folder" --scenario 'scenarios\1936full.vxg' --days 3 --digest-every 3 >out.txt 2>err.txt
status=$?
grep -v "not built yet" err.txt
cat out.txt
[ $status -eq 0 ] || { echo "the runner failed ($status)"; exit 1; }
# 182 countries own land (1-184 but 163 and 164), and the rebels are made at the start; the
# world has 2,607 provinces, of them 640 sea zones and 24 lakes.
grep -q '^loaded scenarios\\1936full.vxg: 183 countries, 1943 provinces owned, ' out.txt ||
  { echo "the full scenario did not load whole"; exit 1; }
grep -q '^day 3 1936-01-04 [0-9a-f]\{16\}$' out.txt || { echo "three days were not played"; exit 1; }
exit 0
