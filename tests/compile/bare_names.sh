#!/bin/sh
# usage: bare_names.sh CXX SOURCE_DIR KIND
# Compiles tests/compile/bare_names.cpp against the real headers: as written (every form
# with the register's names) it must compile; with the line after any comment
# `// bare KIND: X` replaced by X (the same form with a bare number) it must not. Prints
# "refused N" when every such line was refused.
set -u
cxx=$1 src=$2 kind=$3
file=$src/tests/compile/bare_names.cpp
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
compile() { "$cxx" -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I"$src" -x c++ "$1" 2>"$work/err"; }
if ! compile "$file"; then
    cat "$work/err"
    echo "the named forms do not compile"
    exit 1
fi
refused=0
failed=0
for marker in $(grep -n "^[[:space:]]*// bare $kind: " "$file" | cut -d: -f1); do
    line=$((marker + 1))
    bare=$(sed -n "${marker}s#^[[:space:]]*// bare $kind: ##p" "$file")
    awk -v n="$line" -v text="$bare" 'NR == n { print text; next } { print }' "$file" >"$work/probe.cpp"
    if compile "$work/probe.cpp"; then
        echo "line $line compiles with a bare number: $(sed -n "${line}p" "$work/probe.cpp")"
        failed=1
    else
        refused=$((refused + 1))
    fi
done
[ "$refused" -gt 0 ] || { echo "no probe of kind $kind"; exit 1; }
[ "$failed" -eq 0 ] || exit 1
echo "refused $refused"
