#!/bin/sh
# Fails when an object file of the library refers to a standard stream or to
# a function that can only print to one, except the files named by ALLOWED
# (an extended regular expression on nm's "file:" prefix). It also fails when
# the scan does not see the allowed files' own references, so that it cannot
# pass by reading nothing.
#   check-standard-streams.sh NM ALLOWED FILE...
set -u
nm=$1
allowed=$2
shift 2
streams='stdout|stderr|_IO_2_1_stdout_|_IO_2_1_stderr_|_ZSt4cout|_ZSt4cerr|_ZSt4clog|_ZSt5wcout|_ZSt5wcerr|_ZSt5wclog'
printing='printf|vprintf|puts|putchar|perror|__printf_chk|__vprintf_chk'
references=$("$nm" -A -u "$@" | grep -E " U ($streams|$printing)\$") || true
if ! printf '%s\n' "$references" | grep -qE "$allowed"; then
    echo "the scan found no reference in the allowed files ($allowed): nothing was read" >&2
    exit 1
fi
stray=$(printf '%s\n' "$references" | grep -vE "$allowed") || true
if [ -n "$stray" ]; then
    echo "library code writes to a standard stream past the message sink:" >&2
    printf '%s\n' "$stray" >&2
    exit 1
fi
echo "only the allowed files refer to a standard stream"
