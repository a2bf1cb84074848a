#!/usr/bin/env bash
# Builds the Debian package from the build tree, unpacks it into a temporary root, runs the
# programs from there and lets lintian judge the package.
#   check_package.sh BUILD_DIR PLAN
set -euo pipefail
build=$1
plan=$2
for tool in cpack dpkg-deb lintian; do
    if ! command -v $tool >/dev/null; then
        echo "$tool is not installed (scripts/setup.sh installs it)"
        exit 77
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Reproducible: the same tree packed twice at the same SOURCE_DATE_EPOCH gives the same bytes.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1765584000}
for out in out again; do
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/$out" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log"; exit 1; }
done
deb=$(ls "$work"/out/*.deb)
echo "package: $(basename "$deb")"
[[ $(sha256sum <"$deb") == $(sha256sum <"$(ls "$work"/again/*.deb)") ]] ||
    { echo "FAIL: two packages of the same tree differ"; exit 1; }
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

root="$work/root"
dpkg-deb -x "$deb" "$root"
fail() { echo "FAIL: $*"; exit 1; }

# The programs run from the unpacked tree and find their libraries there, not in the build.
[[ $("$root/usr/bin/tavixcli" --version) == "tavixcli (Quenta Pro) "* ]] || fail "tavixcli --version"
[[ $("$root/usr/bin/tavixplan" --version) == "tavixplan (Quenta Pro) "* ]] || fail "tavixplan --version"
"$root/usr/bin/tavixplan" --help | grep -q "Usage: tavixplan" || fail "tavixplan --help"
for program in tavixcli tavixplan; do
    libs=$(ldd "$root/usr/bin/$program" | grep libtavix || true)
    [[ -n $libs ]] || fail "$program links no private library"
    if grep -v -- "=> $root/" <<<"$libs"; then
        fail "$program takes a private library from outside the package"
    fi
done
installed=$("$root/usr/bin/tavixcli" payoff "$plan" --pledge 150)
built=$("$build/cli/tavixcli" payoff "$plan" --pledge 150)
[[ $installed == "$built" ]] || fail "the installed tavixcli computes another payoff"
grep -q '"accelMonths"' <<<"$installed" || fail "payoff output"

# The rest of a desktop installation.
for f in usr/share/applications/com.brenlow.quentapro.desktop \
    usr/share/metainfo/com.brenlow.quentapro.metainfo.xml \
    usr/share/mime/packages/com.brenlow.quentapro.xml \
    usr/share/icons/hicolor/scalable/apps/com.brenlow.quentapro.svg \
    usr/share/icons/hicolor/48x48/apps/com.brenlow.quentapro.png \
    usr/share/icons/hicolor/scalable/mimetypes/application-x-quenta-plan.svg \
    usr/share/quenta-pro/tavixpro.html \
    usr/share/man/man1/tavixplan.1.gz usr/share/man/man1/tavixcli.1.gz \
    usr/share/doc/quenta-pro/copyright; do
    [[ -f $root/$f ]] || fail "missing /$f"
done
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' || fail "computed dependencies"

# lintian: no error or warning; what is accepted on purpose is in the package's overrides.
# Its hardening notes (no stack protector, fortify, relro, PIE) are only informational, so
# they are failed here by name; so is a compiler's version note left behind.
lintian --fail-on error,warning --display-info "$deb" | tee "$work/lintian.log"
if grep -E "hardening-no-|binary-has-unneeded-section" "$work/lintian.log"; then
    fail "the programs and libraries are not hardened and stripped as Debian's are"
fi
echo "package: all checks passed"
