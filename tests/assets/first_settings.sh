#!/usr/bin/env bash
# The build's first settings file: written into a folder without one and over the files that earlier
# builds shipped (nobody chose those), while a file holding what an operator chose is kept.
# Usage: first_settings.sh MAKE_DEFAULT_SETTINGS
set -euo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file=$work/Kv40Settings.dat

# Writes bytes (given as octal escapes) into the file at an offset: put OFFSET BYTES
put() { printf "$2" | dd of="$file" bs=1 seek="$1" conv=notrunc status=none; }
# The starting method fields: FormulaOneStart (bytes 90-91), then InstantStart (92-93).
method() { od -An -tx1 -j90 -N4 "$file" | tr -d ' \n'; }

"$tool" "$file"
[ "$(stat -c %s "$file")" = 102 ] || { echo "the first settings file is not a whole record"; exit 1; }
[ "$(method)" = ffff0000 ] || { echo "the first settings file chooses the starting methods $(method)"; exit 1; }
cp "$file" "$work/shipped"

# What each earlier build shipped, made from the current file: neither starting method chosen; then also
# the first lap at position 0 and a dark orange eighth row colour; then also a minimum lap time of 0.
earlier=(
    "90 \\000\\000"
    "90 \\000\\000;26 \\000\\000;56 \\377\\240\\100\\000"
    "90 \\000\\000;26 \\000\\000;56 \\377\\240\\100\\000;10 \\000\\000\\000\\000"
)
for patches in "${earlier[@]}"; do
    cp "$work/shipped" "$file"
    IFS=';' read -ra list <<< "$patches"
    for p in "${list[@]}"; do put "${p%% *}" "${p#* }"; done
    cmp -s "$file" "$work/shipped" && { echo "no change made for: $patches"; exit 1; }
    "$tool" "$file"
    cmp -s "$file" "$work/shipped" || { echo "a file an earlier build shipped was kept: $patches"; exit 1; }
done

# An operator's choices stay: the instant start, and the Formula 1 start with a start delay of 10 s.
operator=(
    "90 \\000\\000\\377\\377"
    "16 \\012\\000"
)
for patches in "${operator[@]}"; do
    cp "$work/shipped" "$file"
    IFS=';' read -ra list <<< "$patches"
    for p in "${list[@]}"; do put "${p%% *}" "${p#* }"; done
    cp "$file" "$work/chosen"
    "$tool" "$file"
    cmp -s "$file" "$work/chosen" || { echo "the operator's settings were written over: $patches"; exit 1; }
done
echo "first settings file: written, earlier ones replaced, chosen ones kept"
