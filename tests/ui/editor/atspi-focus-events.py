#!/usr/bin/env python3
# Prints one line "NAME<TAB>ROLE" for each object of the process with the given id that a screen
# reader is told has gained the focus (object:state-changed:focused with detail 1), flushing each;
# "ready" first, once the listener is registered. Ends after the given number of seconds.
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def main():
    pid, seconds = int(sys.argv[1]), float(sys.argv[2])

    def on_event(event):
        try:
            source = event.source
            if event.detail1 != 1 or source is None or source.get_process_id() != pid:
                return
            print(f"{source.get_name() or ''}\t{source.get_role_name() or ''}", flush=True)
        except GLib.Error:
            pass

    listener = Atspi.EventListener.new(on_event)
    listener.register("object:state-changed:focused")
    print("ready", flush=True)
    GLib.timeout_add(int(seconds * 1000), lambda: Atspi.event_quit() or False)
    Atspi.event_main()
    return 0


if __name__ == "__main__":
    sys.exit(main())
