#!/usr/bin/python3
"""What a screen reader can read of the content pane's page through AT-SPI.

Finds the running program on the accessibility bus, walks the page's document
(bounded in nodes and time) and prints figures: the nodes by role, which of them
offer the Text interface and how many characters are reachable through it, the
headings with their level, the words the page's text holds. With --events N it also
listens N seconds for the events a reader relies on while the keys given by
--keys are pressed (xdotool), and counts them.

Usage, in the session where the program shows a page and a screen reader runs (Debian's
python3-gi and the Atspi typelib, which Orca brings):
    /usr/bin/python3 tools/atspi_page_report.py [--app kelvaro-courseware] [--events SECONDS] [--keys "Tab shift+Tab"]
"""
import argparse
import collections
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

MAX_NODES = 5000


def find_application(name, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(index)
            if app is not None and (app.get_name() or "") == name:
                return app
        time.sleep(0.2)
    return None


def walk(root, limit=MAX_NODES):
    """Depth-first, in reading order, at most `limit` nodes."""
    stack, seen = [root], 0
    while stack and seen < limit:
        node = stack.pop()
        seen += 1
        yield node
        try:
            count = node.get_child_count()
        except GLib.Error:
            continue
        children = [node.get_child_at_index(i) for i in range(count)]
        stack.extend(c for c in reversed(children) if c is not None)


def text_of(node):
    if "Text" not in (node.get_interfaces() or []):
        return None
    count = Atspi.Text.get_character_count(node)
    return count, Atspi.Text.get_text(node, 0, count) if count > 0 else ""


def find_document(app):
    for node in walk(app):
        if node.get_role() == Atspi.Role.DOCUMENT_WEB:
            return node
    return None


def words(text):
    # A CJK character counts as a word, as a reader's speech does not split them.
    return len(re.findall(r"[\u4e00-\u9fff]|[A-Za-z0-9]+", text or ""))


def report_document(document):
    roles = collections.Counter()
    with_text = collections.Counter()
    characters = 0
    headings = []
    spoken_text = []
    for node in walk(document):
        role = node.get_role_name()
        roles[role] += 1
        text = text_of(node)
        if text is not None:
            with_text[role] += 1
            characters += text[0]
            spoken_text.append(text[1].replace("\ufffc", ""))
        if node.get_role() == Atspi.Role.HEADING:
            attributes = node.get_attributes() or {}
            headings.append((attributes.get("level", "-"), node.get_name() or ""))
    document_text = text_of(document)
    print(f"document: name={document.get_name()!r} "
          f"text interface={'yes' if document_text else 'no'}"
          + (f", {document_text[0]} characters" if document_text else ""))
    print(f"nodes: {sum(roles.values())}; by role: {dict(roles)}")
    print(f"nodes with text interface: {sum(with_text.values())}; by role: {dict(with_text)}")
    print(f"characters reachable through text: {characters}")
    print(f"words in reachable text: {words(' '.join(spoken_text))}")
    names = " ".join(node.get_name() or "" for node in walk(document))
    print(f"words in the nodes' names: {words(names)}")
    print(f"headings: {len(headings)}; levels: {[level for level, _ in headings]}")
    for level, name in headings[:6]:
        print(f"  heading level {level}: {name}")


def count_events(seconds, keys):
    counts = collections.Counter()
    samples = {}

    def on_event(event):
        kind = event.type
        counts[kind] += 1
        if kind not in samples:
            try:
                samples[kind] = f"{event.source.get_role_name()} {event.source.get_name()!r} {event.detail1}"
            except GLib.Error:
                samples[kind] = "?"

    listener = Atspi.EventListener.new(on_event)
    kinds = ["object:text-caret-moved", "object:state-changed:focused", "focus:",
             "object:text-selection-changed", "object:announcement",
             "object:state-changed:expanded", "object:children-changed",
             "object:property-change:accessible-name", "document:load-complete"]
    for kind in kinds:
        listener.register(kind)
    if keys:
        subprocess.Popen(["xdotool", "key", "--delay", "300", *keys.split()])
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()
    for kind in kinds:
        print(f"events {kind}: {counts[kind]}" + (f"  (first: {samples[kind]})" if kind in samples else ""))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", default="kelvaro-courseware")
    parser.add_argument("--events", type=float, default=0)
    parser.add_argument("--keys", default="")
    arguments = parser.parse_args()
    Atspi.init()
    app = find_application(arguments.app)
    if app is None:
        print(f"no application {arguments.app!r} on the accessibility bus")
        return 1
    print(f"application: {app.get_name()} toolkit {app.get_toolkit_name()} {app.get_toolkit_version()}")
    # Outside the page: the window's own widgets, the check that Text is seen where it is.
    window_text = collections.Counter(node.get_role_name() for node in walk(app) if text_of(node) is not None)
    print(f"objects with text interface in the whole application: {dict(window_text)}")
    document = find_document(app)
    if document is None:
        print("no web document")
    else:
        report_document(document)
    if arguments.events > 0:
        count_events(arguments.events, arguments.keys)
    return 0


if __name__ == "__main__":
    sys.exit(main())
