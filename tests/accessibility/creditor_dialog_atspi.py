"""A screen-reader user adds a creditor: the planner's controls are found by their accessible
names through AT-SPI, the fields are typed into and OK is pressed; the new row is then read
from the creditor table.

Run by run_atspi.sh (virtual display, D-Bus session, accessibility bus)."""
import os
import subprocess
import sys
import time

import pyatspi


def poll(find, timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            found = find()
        except Exception:  # the tree changes while it is read
            found = None
        if found:
            return found
        time.sleep(0.2)
    return None


def wait_for(what, find, timeout=60.0):
    found = poll(find, timeout)
    if not found:
        sys.exit(f"FAIL: {what} not found within {timeout:.0f} s")
    return found


def descendants(node, depth=0):
    if node is None or depth > 30:
        return
    yield node
    for i in range(node.childCount):
        yield from descendants(node.getChildAtIndex(i), depth + 1)


def named(root, role, name):
    for node in descendants(root):
        if node.getRole() == role and node.name == name:
            return node
    return None


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def focus_window(pid, title):
    """With no window manager on the virtual display, give the window the X input focus."""
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid),
                            "--name", f"^{title}$"], capture_output=True, text=True, timeout=30)
    for window in found.stdout.split():
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False, timeout=10)


def type_into(field, text):
    """Focus the field through AT-SPI and type as a user would (the field's key rules apply).
    On a busy machine a key can reach the field before its focus does: then it is typed again."""
    for attempt in range(3):
        field.queryComponent().grabFocus()
        wait_for("focus in " + field.name,
                 lambda: field.getState().contains(pyatspi.STATE_FOCUSED), 30)
        xdotool("key", "--clearmodifiers", "ctrl+a")
        xdotool("type", "--delay", "30", text)
        if poll(lambda: field.queryText().getText(0, -1) == text, 15):
            return
    sys.exit(f"FAIL: the text {text!r} did not reach {field.name}")


def start_planner(program):
    """The planner, once it has joined the accessibility bus. On a busy machine it can miss the
    registry while that starts: it is then started again."""
    for patience in (15, 30, 60):
        planner = subprocess.Popen([program], env=os.environ)
        app = poll(lambda: application(planner.pid), patience)
        if app:
            return planner, app
        print("the planner did not join the accessibility bus; starting it again", flush=True)
        stop(planner)
    sys.exit("FAIL: the planner did not join the accessibility bus")


def stop(planner):
    planner.terminate()
    try:
        planner.wait(10)
    except subprocess.TimeoutExpired:
        planner.kill()


def main():
    program = sys.argv[1]
    planner, app = start_planner(program)
    try:
        main_screen = wait_for("the main screen",
                               lambda: named(app, pyatspi.ROLE_FRAME, "Quenta Pro - Main Screen"))
        add = wait_for("the Add button",
                       lambda: named(main_screen, pyatspi.ROLE_PUSH_BUTTON, "Add..."))
        focus_window(planner.pid, "Quenta Pro - Main Screen")
        # The button opens a modal dialog, so an AT-SPI action would get no reply until the
        # dialog closes: the keyboard presses it instead.
        add.queryComponent().grabFocus()
        wait_for("focus on Add", lambda: add.getState().contains(pyatspi.STATE_FOCUSED), 30)
        xdotool("key", "space")
        dialog = wait_for("the creditor dialog",
                          lambda: named(app, pyatspi.ROLE_DIALOG, "Add Creditor Information"))
        focus_window(planner.pid, "Add Creditor Information")
        fields = {}
        for name in ("Creditor Name", "Annual Percentage Rate", "Current Balance",
                     "Monthly Payment"):
            fields[name] = wait_for(f"the field {name}",
                                    lambda n=name: named(dialog, pyatspi.ROLE_TEXT, n))
        type_into(fields["Creditor Name"], "Visa")
        type_into(fields["Annual Percentage Rate"], "18.5")
        type_into(fields["Current Balance"], "1000")
        type_into(fields["Monthly Payment"], "40")
        loan = named(dialog, pyatspi.ROLE_RADIO_BUTTON, "Loan/Mortgage")
        if loan is None or named(dialog, pyatspi.ROLE_RADIO_BUTTON, "Credit Card") is None:
            sys.exit("FAIL: the kind buttons have no names")
        ok = named(dialog, pyatspi.ROLE_PUSH_BUTTON, "OK")
        if ok is None:
            sys.exit("FAIL: no OK button")
        ok.queryAction().doAction(0)

        table = wait_for("the creditor table",
                         lambda: named(main_screen, pyatspi.ROLE_TABLE, "Creditors"))

        def new_row():
            cells = table.queryTable()
            # Amount cells are padded to the column's width, as the grid holds them.
            row = [cells.getAccessibleAt(0, c).name.strip() for c in range(1, 5)]
            return row if row[0] == "Visa" else None

        row = wait_for("the new row in the creditor table", new_row)
        print("new row:", row)
        if row != ["Visa", "18.50", "1,000.00", "40.00"]:
            sys.exit(f"FAIL: the row reads {row}")
        print("accessibility: the creditor was added through AT-SPI")
    finally:
        stop(planner)


if __name__ == "__main__":
    main()
