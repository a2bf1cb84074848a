#!/usr/bin/env bash
# Runs an accessibility check (a Python script using AT-SPI) against a program on a virtual
# X display, inside its own D-Bus session with the accessibility bus started.
#   run_atspi.sh PROGRAM SCRIPT [ARGUMENT...]   (the script is given PROGRAM ARGUMENT...)
set -euo pipefail
program=$1
script=$2
shift 2
for tool in Xvfb dbus-run-session xdotool; do
    command -v $tool >/dev/null || { echo "$tool is not installed"; exit 77; }
done
launcher=/usr/libexec/at-spi-bus-launcher
[[ -x $launcher ]] || { echo "at-spi2-core is not installed"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi is not installed"; exit 77; }

work=$(mktemp -d)
xvfb=
cleanup() {
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# Xvfb picks a free display number and writes it to fd 3 once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
[[ -s $work/display ]] || { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
mkdir -m 700 "$work/run" "$work/data"
export XDG_RUNTIME_DIR=$work/run XDG_DATA_HOME=$work/data
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
export NO_AT_BRIDGE=0

dbus-run-session -- bash -c '
    "$0" --launch-immediately &
    bus=$!
    trap "kill $bus 2>/dev/null" EXIT
    # A program started before the accessibility bus is there does not join it.
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null |
            grep -q "boolean true" && break
        sleep 0.1
    done
    sleep 1
    /usr/bin/python3 "$@"
' "$launcher" "$script" "$program" "$@"
