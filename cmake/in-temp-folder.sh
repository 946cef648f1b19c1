#!/bin/sh
# Runs a test or benchmark program in a fresh temporary folder and removes the folder afterwards,
# so nothing the program writes lands in the source tree, the build tree or the caller's folder.
folder=$(mktemp -d "${TMPDIR:-/tmp}/veltara-run.XXXXXXXX") || exit 1
cd "$folder" || exit 1
"$@"
status=$?
cd / && rm -rf "$folder"
exit $status
