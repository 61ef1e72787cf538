#!/bin/sh
# usage: bare_names.sh CXX SOURCE_DIR KIND...
# Compiles tests/compile/bare_names.cpp against the real headers: as written (every form
# with the register's names) it must compile; with the line after any comment
# `// bare KIND: X` replaced by X (the same form with a bare number) it must not. Prints
# "KIND refused N" for each kind, and "refused all" when every probe was refused.
#
# Every probe is written into one copy of the file, compiled once: a probe is refused
# when the compiler reports an error on its own line, other than one that only follows
# from another line (a name left undeclared or unused). A probe without such an error
# is compiled alone, so that a miss is never reported from the shared copy.
set -u
cxx=$1 src=$2
shift 2
file=$src/tests/compile/bare_names.cpp
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Every error reported, whichever compiler (GCC and clang name the limit apart).
case $("$cxx" --version 2>/dev/null) in
    *clang*) nolimit=-ferror-limit=0 ;;
    *) nolimit=-fmax-errors=0 ;;
esac
compile() { "$cxx" -std=c++20 -fsyntax-only -Wall -Wextra -Werror $nolimit -I"$src" -x c++ "$1" 2>"$2"; }
if ! compile "$file" "$work/err"; then
    cat "$work/err"
    echo "the named forms do not compile"
    exit 1
fi
# The copy with every probe of the kinds asked, and their lines ("KIND LINE").
kinds=" $* "
awk -v kinds="$kinds" -v list="$work/probes" '
    match($0, /^[[:space:]]*\/\/ bare [a-z]+: /) {
        kind = $0; sub(/^[[:space:]]*\/\/ bare /, "", kind); sub(/:.*/, "", kind)
        if (index(kinds, " " kind " ")) {
            text = $0; sub(/^[[:space:]]*\/\/ bare [a-z]+: /, "", text)
            print; getline; print text; print kind, NR >list; next
        }
    }
    { print }' "$file" >"$work/all.cpp"
touch "$work/probes"
compile "$work/all.cpp" "$work/all.err"
failed=0
for kind in "$@"; do
    lines=$(awk -v k="$kind" '$1 == k { print $2 }' "$work/probes")
    if [ -z "$lines" ]; then
        echo "no probe of kind $kind"
        failed=1
        continue
    fi
    refused=0
    for line in $lines; do
        if grep "^$work/all.cpp:$line:[0-9]*: error: " "$work/all.err" |
            grep -qv "was not declared\|unused variable\|does not name a type"; then
            refused=$((refused + 1))
            continue
        fi
        bare=$(sed -n "$((line - 1))s#^[[:space:]]*// bare $kind: ##p" "$file")
        awk -v n="$line" -v text="$bare" 'NR == n { print text; next } { print }' "$file" >"$work/one.cpp"
        if compile "$work/one.cpp" "$work/one.err"; then
            echo "$kind: line $line compiles with a bare number: $(sed -n "${line}p" "$work/one.cpp")"
            failed=1
        else
            refused=$((refused + 1))
        fi
    done
    echo "$kind refused $refused"
done
[ "$failed" -eq 0 ] || exit 1
echo "refused all"
