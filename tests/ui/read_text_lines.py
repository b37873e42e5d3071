# SPDX-License-Identifier: MIT
"""Reads text objects of a running program through AT-SPI, as a screen reader does.

Usage: read_text_lines.py PID NAME...

For each accessible object named NAME in the program PID that has a text interface, walks its
lines with getTextAtOffset by line start from offset 0, and splits each line into the runs of
its text attributes by getAttributeRun, moving from run end to run end as Orca does. Prints one
JSON object: {NAME: {"count": n, "lines": [{"start", "end", "text", "runs": [{"start", "end",
"attributes"}]}]}}. A run that does not move past its offset ends the line's walk there.
"""
import json
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# The program registers with the bus a moment after its window is shown.
FIND_ATTEMPTS = 300
FIND_PAUSE_S = 0.1


def find_named(node, name):
    if node.get_name() == name and "Text" in node.get_interfaces():
        return node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            found = find_named(child, name)
            if found is not None:
                return found
    return None


def find_in_program(pid, name):
    for _ in range(FIND_ATTEMPTS):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == pid:
                found = find_named(app, name)
                if found is not None:
                    return found
        time.sleep(FIND_PAUSE_S)
    raise SystemExit(f"no text object named {name!r} in process {pid}")


def read_runs(text, start, end):
    runs = []
    offset = start
    while offset < end:
        attributes, run_start, run_end = Atspi.Text.get_attribute_run(text, offset, True)
        runs.append({"start": run_start, "end": run_end, "attributes": dict(attributes)})
        if run_end <= offset:
            break
        offset = run_end
    return runs


def read_lines(text):
    count = Atspi.Text.get_character_count(text)
    lines = []
    offset = 0
    while offset < count:
        line = Atspi.Text.get_text_at_offset(text, offset, Atspi.TextBoundaryType.LINE_START)
        lines.append({"start": line.start_offset, "end": line.end_offset, "text": line.content,
                      "runs": read_runs(text, line.start_offset, line.end_offset)})
        if line.end_offset <= offset:
            break
        offset = line.end_offset
    return {"count": count, "lines": lines}


def main():
    # getTextAtOffset is what Qt answers; its newer replacement is not served by every Qt.
    warnings.simplefilter("ignore", DeprecationWarning)
    pid = int(sys.argv[1])
    result = {name: read_lines(find_in_program(pid, name)) for name in sys.argv[2:]}
    json.dump(result, sys.stdout)


if __name__ == "__main__":
    main()
