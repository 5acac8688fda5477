#!/bin/sh
# Runs a program under valgrind's memcheck: any error or block not freed fails the run.
# CTest names valgrind and the suppressions in the environment, so that no path is quoted.
exec "$STRCRYPT_VALGRIND" -q --error-exitcode=99 --leak-check=full --show-leak-kinds=all \
    --errors-for-leak-kinds=all "--suppressions=$STRCRYPT_VALGRIND_SUPPRESSIONS" "$@"
