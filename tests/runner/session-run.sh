#!/bin/sh
# Runners in one session on the loopback: a host and joiners play the same days and print the
# same digest every day. With "kill", the last joiner is killed after its second day: the host
# and the other joiner still finish, with the same digests.
# usage: session-run.sh RUNNER PORT JOINERS DAYS [kill]
runner=$1
port=$2
joiners=$3
days=$4
mode=${5:-}
players=$((joiners + 1))
tags="FRA GER HOL"
export XDG_DATA_HOME=$PWD/home/data XDG_CONFIG_HOME=$PWD/home/config XDG_CACHE_HOME=$PWD/home/cache
# The host takes its port at once; one that another build's test holds makes it stop with
# "cannot be hosted", and a port further on is tried.
tries=0
while :; do
  "$runner" --host "$port" --players "$players" --days "$days" --country ENG >host.txt 2>host.err &
  host=$!
  waited=0
  while [ $waited -lt 15 ] && kill -0 $host 2>/dev/null; do
    sleep 0.2
    waited=$((waited + 1))
  done
  kill -0 $host 2>/dev/null && break
  grep -q 'cannot be hosted' host.err host.txt || break
  wait $host
  tries=$((tries + 1))
  [ $tries -lt 20 ] || { echo "no port for the host"; cat host.err; exit 1; }
  port=$((port + 11))
done
i=1
pids=""
for tag in $tags; do
  [ $i -le "$joiners" ] || break
  "$runner" --join "127.0.0.1:$port" --days "$days" --country "$tag" >joiner$i.txt 2>joiner$i.err &
  pids="$pids $!"
  i=$((i + 1))
done
last=$(echo $pids | awk '{print $NF}')
if [ "$mode" = kill ]; then
  # The last joiner goes once it has printed its second day.
  tries=0
  until grep -q '^day 2 ' joiner$joiners.txt 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -lt 600 ] || { echo "the last joiner never reached day 2"; kill $host $pids; exit 1; }
    sleep 0.2
  done
  kill -9 "$last"
fi
failed=0
wait $host || { echo "the host failed"; failed=1; }
for pid in $pids; do
  if [ "$mode" = kill ] && [ "$pid" = "$last" ]; then wait $pid; continue; fi
  wait $pid || { echo "a joiner failed"; failed=1; }
done
for f in host joiner*; do
  case $f in *.txt) ;; *) continue ;; esac
  echo "== $f"; cat "$f"
done
for f in *.err; do echo "== $f"; tail -20 "$f"; done
[ $failed -eq 0 ] || exit 1
grep '^day ' host.txt >host.days
[ "$(wc -l <host.days)" -eq "$days" ] || { echo "the host did not play $days days"; exit 1; }
i=1
while [ $i -le "$joiners" ]; do
  grep '^day ' joiner$i.txt >joiner$i.days
  if [ "$mode" = kill ] && [ $i -eq "$joiners" ]; then
    # The kill came mid-run, and what the killed joiner printed agrees with the host so far.
    [ "$(wc -l <joiner$i.days)" -lt "$days" ] || { echo "the joiner was killed after its end"; exit 1; }
    head -n "$(wc -l <joiner$i.days)" host.days | cmp -s - joiner$i.days ||
      { echo "joiner $i differed before it was killed"; diff host.days joiner$i.days; exit 1; }
  else
    cmp -s host.days joiner$i.days || { echo "joiner $i differs"; diff host.days joiner$i.days; exit 1; }
  fi
  i=$((i + 1))
done
exit 0
