#!/usr/bin/env bash
# Saving onto a full disk and into a read-only folder, in a private mount namespace.
# Exits 77 (skipped) where namespaces or mounts are not allowed.
set -u
tests=$1
plan=$2
if ! unshare -m true 2>/dev/null; then
    echo "no mount namespaces here"
    exit 77
fi
exec unshare -m bash -s "$tests" "$plan" <<'INNER'
set -eu
tests=$1
plan=$2
work=$(mktemp -d)
trap 'umount "$work/full" "$work/ro" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/full" "$work/ro"
mount -t tmpfs -o size=8k tmpfs "$work/full" || exit 77
cp "$plan" "$work/full/old.qnta"
# Fill what is left of the tiny disk.
dd if=/dev/zero of="$work/full/filler" bs=1k count=64 2>/dev/null || true
cp "$plan" "$work/ro/old.qnta"
mount --bind "$work/ro" "$work/ro" && mount -o remount,bind,ro "$work/ro" || exit 77
for dir in "$work/full" "$work/ro"; do
    QUENTA_FAULT_DIR=$dir "$tests" --gtest_filter='DiskFaults.*' --gtest_brief=1
done
INNER
