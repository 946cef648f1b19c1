#!/bin/sh
# The generator as the first build runs it: no data folder beside it yet. It writes the folder it
# is given without a line on the error stream, the build's log stays clean.
# usage: generator-alone.sh DATAGEN
datagen=$1
mkdir bin || exit 1
# A hard link: the program finds its own folder through its path, without copying its bytes.
ln "$datagen" bin/datagen 2>/dev/null || cp "$datagen" bin/datagen || exit 1
bin/datagen "bin/Veltara2 Data Files.new" >out.txt 2>err.txt
status=$?
cat out.txt err.txt
[ $status -eq 0 ] || { echo "the generator failed ($status)"; exit 1; }
[ -f "bin/Veltara2 Data Files.new/map/navaldist.tbl" ] || { echo "no sea distances written"; exit 1; }
[ ! -s err.txt ] || { echo "the generator wrote to the error stream"; exit 1; }
exit 0
