#!/bin/sh
# Runs the command given as arguments with a terminal as its standard streams, through
# script(1), which takes one command line: each argument is quoted for the shell.
line=""
for arg; do
    line="$line '$(printf '%s' "$arg" | sed "s/'/'\\\\''/g")'"
done
exec script -qec "$line" /dev/null
