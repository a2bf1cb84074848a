"""The planner's windows carry the window class that its desktop entry names (StartupWMClass),
so that a task bar or dock shows them under the menu entry and its icon.

Run by run_atspi.sh (virtual display):  window_class.py PROGRAM DESKTOP_ENTRY"""
import configparser
import subprocess
import sys
import time


def window_class_of_entry(path):
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str  # keys are case-sensitive
    entry.read(path, encoding="utf-8")
    return entry["Desktop Entry"]["StartupWMClass"]


def windows(*criteria):
    found = subprocess.run(["xdotool", "search", *criteria], capture_output=True, text=True)
    return set(found.stdout.split())


def main():
    program, desktop_entry = sys.argv[1], sys.argv[2]
    wanted = window_class_of_entry(desktop_entry)
    planner = subprocess.Popen([program])
    try:
        end = time.monotonic() + 60
        main_window = set()
        while not main_window and time.monotonic() < end:
            main_window = windows("--onlyvisible", "--pid", str(planner.pid), "--name",
                                  "^Quenta Pro - Main Screen$")
            time.sleep(0.2)
        if not main_window:
            sys.exit("FAIL: the main screen did not open")
        # xdotool matches --class against the class part of WM_CLASS, --classname against
        # the instance part; the entry's StartupWMClass names the class.
        pattern = "^" + wanted.replace(".", "[.]") + "$"
        if not main_window & windows("--class", pattern):
            sys.exit(f"FAIL: the main screen's window class is not {wanted!r}")
        print(f"window class: {wanted}")
    finally:
        planner.terminate()
        planner.wait(timeout=30)


if __name__ == "__main__":
    main()
