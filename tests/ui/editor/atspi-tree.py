#!/usr/bin/env python3
# Prints, as JSON, what a screen reader finds in one window of a running program: the window named
# by the second argument in the application with the process id of the first, each node with its
# name, role, description, states, labelled-by names, text (for text fields), value with its bounds
# (for those that have one) and children.
# Waits up to 30 seconds for the window to appear on the accessibility bus; exit 1 when it does not.
import json
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def find_window(pid, title):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None:
            continue
        try:
            if app.get_process_id() != pid:
                continue
        except gi.repository.GLib.Error:
            continue
        for j in range(app.get_child_count()):
            window = app.get_child_at_index(j)
            if window is not None and window.get_name() == title:
                return window
    return None


def node(acc):
    states = acc.get_state_set()
    entry = {
        "name": acc.get_name() or "",
        "role": acc.get_role_name() or "",
        "description": acc.get_description() or "",
        "states": sorted(s.value_nick for s in Atspi.StateType.__enum_values__.values() if states.contains(s)),
        "labelledBy": [],
        "children": [],
    }
    for relation in acc.get_relation_set() or []:
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            for k in range(relation.get_n_targets()):
                entry["labelledBy"].append(relation.get_target(k).get_name() or "")
    text = acc.get_text_iface()
    if text is not None and entry["role"] in ("text", "entry", "password text"):
        entry["text"] = Atspi.Text.get_text(acc, 0, Atspi.Text.get_character_count(acc))
    value = acc.get_value_iface()
    if value is not None:
        entry["value"] = [
            Atspi.Value.get_current_value(acc),
            Atspi.Value.get_minimum_value(acc),
            Atspi.Value.get_maximum_value(acc),
        ]
    for i in range(acc.get_child_count()):
        child = acc.get_child_at_index(i)
        if child is not None:
            entry["children"].append(node(child))
    return entry


def main():
    pid, title = int(sys.argv[1]), sys.argv[2]
    deadline = time.monotonic() + 30
    while True:
        window = find_window(pid, title)
        if window is not None:
            break
        if time.monotonic() > deadline:
            print(f"atspi-tree: no window {title!r} of process {pid} on the accessibility bus", file=sys.stderr)
            return 1
        time.sleep(0.1)
    json.dump(node(window), sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
