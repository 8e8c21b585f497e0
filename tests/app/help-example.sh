#!/bin/sh
# The worked example that "divodo encipher --help" shows deciphers to the
# text it says it prints, and its trace begins with the line it shows.
set -eu
divodo=$1
help=$("$divodo" encipher --help)
cipher=$(printf '%s\n' "$help" | sed -n 's/^  echo \([A-Z]*\) |$/\1/p')
command=$(printf '%s\n' "$help" | sed -n '/^  divodo encipher --machine/,/^prints$/p' | sed '$d' |
    sed 's/\\$//' | tr '\n' ' ')
expected=$(printf '%s\n' "$help" | sed -n '/^prints$/,/^$/p' | sed '1d; /^$/d; s/^  //')
got=$(printf '%s\n' "$cipher" | eval "\"\$divodo\" ${command#*divodo }")
if [ -z "$cipher" ] || [ "$got" != "$expected" ]; then
    printf 'the example printed\n%s\ninstead of\n%s\n' "$got" "$expected" >&2
    exit 1
fi
traced=$(printf '%s\n' "$help" | sed -n '/The first line is$/{n;s/^  //p;}')
command=$(printf '%s\n' "${command#*divodo }" | sed 's/--groups 5/--trace/')
got=$(printf '%s\n' "$cipher" | eval "\"\$divodo\" $command" | sed -n 1p)
if [ -z "$traced" ] || [ "$got" != "$traced" ]; then
    printf 'the trace began with\n%s\ninstead of\n%s\n' "$got" "$traced" >&2
    exit 1
fi
