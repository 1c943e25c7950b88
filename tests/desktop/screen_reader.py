#!/usr/bin/python3
"""Reads and drives the Linux program through AT-SPI, as a screen reader does (Orca uses the same
interfaces). Run inside the test's session bus while the program runs.

screen_reader.py texts                 the page's texts in reading order: ROLE<TAB>TEXT per line, a
                                       heading's role with its level ("heading 2")
screen_reader.py boxes                 the same texts with where a screen reader finds them:
                                       ROLE<TAB>TEXT<TAB>X<TAB>Y<TAB>WIDTH<TAB>HEIGHT, desktop pixels
screen_reader.py modes                 Live sky and Tonight: "checked" or "unchecked" each
screen_reader.py focus                 the focused object: ROLE<TAB>NAME
screen_reader.py chart                 the chart: NAME, then the description's lines
screen_reader.py press NAME            the button NAME's accessible action; then the dialog that opens
                                       must answer a read within 5 seconds: prints its texts
screen_reader.py fields                the open dialog's fields: their names, one per line
screen_reader.py alerts                the open dialog's alerts: showing or hidden, then the text
screen_reader.py reject FIELD TEXT BUTTON
                                       types TEXT into the dialog's field named FIELD, presses its
                                       button BUTTON by its action and prints how an alert of the
                                       dialog announces a message within 10 seconds, as a screen
                                       reader hears it: "appeared: TEXT" when it comes to show with
                                       its text, "inserted: TEXT" when the text of a showing one
                                       changes
screen_reader.py close BUTTON          presses the open dialog's button BUTTON by its action
screen_reader.py find                  the main window's find box: "field<TAB>NAME<TAB>TEXT" (control
                                       characters in TEXT written \\xNN), then a line
                                       "row<TAB>NAME<TAB>selected|-" for each row of its list, then
                                       "answer<TAB>TEXT" when its alert shows one; "closed" without it
screen_reader.py events UNTIL READY    the program's events as a screen reader following them meets
                                       them, a line each, from the moment it touches the file READY
                                       until it prints the line UNTIL (exit 0) or 10 seconds pass
                                       (exit 1):  KIND<TAB>WHERE ROLE<TAB>TEXT[<TAB>MORE], WHERE the
                                       part of the program (page, chart, button, dialog, window):
                                         name  the object's new name
                                         text  a text inserted: the object's whole text after it
                                         checked  TEXT the button's name, MORE 1 or 0
                                         showing  MORE 1 or 0
                                         announcement  the announced text
                                         children  TEXT add or remove, MORE the child's ROLE<TAB>TEXT

Every read has a deadline; a missing object, a timeout or an error ends with exit code 1 and the
reason on stderr.
"""
import sys
import time

import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

READ_DEADLINE_MS = 5000
Atspi.set_timeout(READ_DEADLINE_MS, READ_DEADLINE_MS)


def fail(message):
    print("screen_reader.py: " + message, file=sys.stderr)
    sys.exit(1)


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def walk(node):
    yield node
    for child in children(node):
        if child is not None:
            yield from walk(child)


def program():
    """The application whose frame is named Orlendis, waited for up to 10 seconds."""
    deadline = time.monotonic() + 10
    while True:
        for app in children(pyatspi.Registry.getDesktop(0)):
            if app is None:
                continue
            try:
                if any(c.getRoleName() == "frame" and c.name == "Orlendis" for c in children(app)):
                    return app
            except GLib.Error:
                continue
        if time.monotonic() > deadline:
            fail("no application with a frame named Orlendis on the accessibility bus")
        time.sleep(0.2)


def main_frame(app):
    return next(c for c in children(app) if c.getRoleName() == "frame" and c.name == "Orlendis")


def dialog(app):
    found = [c for c in children(app) if c.getRoleName() == "dialog" and c.getState().contains(pyatspi.STATE_SHOWING)]
    return found[-1] if found else None


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return node.name
    return text.getText(0, text.characterCount)


def role_of(node):
    """The role's name, a heading's with its level."""
    role = node.getRoleName()
    if role == "heading":
        levels = [a.split(":", 1)[1] for a in node.getAttributes() if a.startswith("level:")]
        if levels:
            role += " " + levels[0]
    return role


def page_nodes(frame):
    """The labels, headings and list items of the page (the chart's parent) that are showing, in
    tree order; the window's title bar, drawn by the toolkit beside the page on Wayland, is not
    part of it."""
    for node in walk(chart(frame).parent):
        role = node.getRoleName()
        if role in ("label", "heading", "list item") and node.getState().contains(pyatspi.STATE_SHOWING):
            yield node


def page_texts(frame):
    for node in page_nodes(frame):
        print(role_of(node) + "\t" + text_of(node))


def page_boxes(frame):
    for node in page_nodes(frame):
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print("\t".join([role_of(node), text_of(node), str(box.x), str(box.y), str(box.width), str(box.height)]))


def button(frame, name):
    for node in walk(frame):
        if node.getRoleName() in ("push button", "toggle button") and node.name == name:
            return node
    fail("no button named " + name)


def chart(frame):
    for node in walk(frame):
        if node.getRoleName() == "drawing area":
            return node
    fail("no chart (drawing area) under the main frame")


def focused(app):
    for node in walk(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def press_and_read(app, name):
    node = button(main_frame(app), name)
    started = time.monotonic()
    if not node.queryAction().doAction(0):
        fail("the action of " + name + " failed")
    print("action returned after %.1f s" % (time.monotonic() - started), file=sys.stderr)
    deadline = time.monotonic() + 10
    while True:
        # Each read below must itself answer within the read deadline: a program busy in a dialog
        # loop run inside the accessibility layer's dispatch answers none.
        found = dialog(app)
        if found is not None:
            for node in walk(found):
                if node.getRoleName() in ("text", "label"):
                    print(text_of(node).split("\n")[0])
            return
        if time.monotonic() > deadline:
            fail("no dialog showed after the action of " + name)
        time.sleep(0.1)


def field_names(app):
    found = dialog(app) or fail("no dialog is open")
    for node in walk(found):
        if node.getRoleName() == "text" and node.getState().contains(pyatspi.STATE_EDITABLE):
            print(node.name)


def dialog_button(app, name):
    found = dialog(app) or fail("no dialog is open")
    for node in walk(found):
        if node.getRoleName() == "push button" and node.name == name:
            return node
    fail("the dialog has no button named " + name)


def alerts(app):
    found = dialog(app) or fail("no dialog is open")
    for node in walk(found):
        if node.getRoleName() == "alert":
            shown = "showing" if node.getState().contains(pyatspi.STATE_SHOWING) else "hidden"
            print(shown + "\t" + text_of(node))


def reject(app, field, typed, button_name):
    found = dialog(app) or fail("no dialog is open")
    fields = [n for n in walk(found) if n.getRoleName() == "text" and n.name == field]
    if not fields:
        fail("the dialog has no field named " + field)
    fields[0].queryEditableText().setTextContents(typed)
    save = dialog_button(app, button_name)
    announced = []

    # What a screen reader speaks of an alert: its text when it comes to show, and a text inserted
    # into it while it shows; a text set while it is hidden is heard by nobody.
    def on_event(event):
        try:
            source = event.source
            if source.getRoleName() != "alert" or not source.getState().contains(pyatspi.STATE_SHOWING):
                return
            if event.type.startswith("object:state-changed:showing") and event.detail1 == 1:
                announced.append("appeared: " + text_of(source))
            elif event.type.startswith("object:text-changed:insert"):
                announced.append("inserted: " + text_of(source))
            else:
                return
            pyatspi.Registry.stop()
        except GLib.Error:
            pass

    kinds = ["object:text-changed:insert", "object:state-changed:showing"]
    pyatspi.Registry.registerEventListener(on_event, *kinds)
    GLib.timeout_add(200, lambda: save.queryAction().doAction(0) and False)
    GLib.timeout_add(10000, lambda: pyatspi.Registry.stop() and False)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_event, *kinds)
    if not announced:
        fail("no alert announced a message within 10 seconds")
    print(announced[0])


def events(app, until, ready):
    frame = main_frame(app)
    page = chart(frame).parent
    heard = []

    def where(node):
        if node.getRoleName() == "drawing area":
            return "chart"
        parent = node.parent
        for _ in range(8):
            if parent is None:
                break
            if parent.getRoleName() == "dialog":
                return "dialog"
            if parent == page:
                return "button" if node.getRoleName() in ("push button", "toggle button") else "page"
            node, parent = parent, parent.parent
        return "window"

    def said(node):
        return where(node) + " " + role_of(node)

    def on_event(event):
        try:
            source = event.source
            if source.getApplication() != app:
                return
            kind = event.type
            if kind.startswith("object:property-change:accessible-name"):
                line = ["name", said(source), source.name]
            elif kind.startswith("object:text-changed:insert"):
                line = ["text", said(source), text_of(source)]
            elif kind.startswith("object:state-changed:checked"):
                line = ["checked", said(source), source.name, str(event.detail1)]
            elif kind.startswith("object:state-changed:showing"):
                line = ["showing", said(source), text_of(source), str(event.detail1)]
            elif kind.startswith("object:announcement"):
                line = ["announcement", said(source), str(event.any_data)]
            elif kind.startswith("object:children-changed"):
                child = event.any_data
                operation = "add" if ":add" in kind else "remove"
                line = ["children", said(source), operation, child.getRoleName() if child else "?",
                        text_of(child) if child and operation == "add" else ""]
            else:
                return
            text = "\t".join(line)
            print(text, flush=True)
            if text == until:
                heard.append(text)
                pyatspi.Registry.stop()
        except GLib.Error:
            pass

    kinds = ["object:property-change:accessible-name", "object:text-changed:insert", "object:state-changed:checked",
             "object:state-changed:showing", "object:announcement", "object:children-changed"]
    pyatspi.Registry.registerEventListener(on_event, *kinds)
    # The registry tells the program of the new listener before it answers the registration; a
    # read of the program that is never cached (the frame's extents) goes after that news, so the
    # program knows of the listener once the read is answered.
    frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    GLib.idle_add(lambda: open(ready, "w").close() and False)
    GLib.timeout_add(10000, lambda: pyatspi.Registry.stop() and False)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_event, *kinds)
    if not heard:
        fail("no event said " + until.replace("\t", " | ") + " within 10 seconds")


def find_box(frame):
    fields = [n for n in walk(frame) if n.getRoleName() == "text" and n.getState().contains(pyatspi.STATE_EDITABLE)]
    if not fields:
        print("closed")
        return
    typed = "".join(c if ord(c) >= 0x20 else "\\x%02x" % ord(c) for c in text_of(fields[0]))
    print("field\t" + fields[0].name + "\t" + typed)
    for node in walk(frame):
        role = node.getRoleName()
        if role == "list box":
            for row in children(node):
                selected = "selected" if row.getState().contains(pyatspi.STATE_SELECTED) else "-"
                print("row\t" + row.name + "\t" + selected)
        elif role == "alert" and node.getState().contains(pyatspi.STATE_SHOWING) and text_of(node):
            print("answer\t" + text_of(node))


def main(argv):
    if len(argv) < 2:
        fail("usage: screen_reader.py texts|boxes|modes|focus|chart|find|press NAME|fields|alerts|"
             "reject FIELD TEXT BUTTON|close BUTTON|events UNTIL READY")
    app = program()
    command = argv[1]
    if command == "texts":
        page_texts(main_frame(app))
    elif command == "boxes":
        page_boxes(main_frame(app))
    elif command == "modes":
        frame = main_frame(app)
        for node in [n for n in walk(frame) if n.getRoleName() == "toggle button"]:
            state = "checked" if node.getState().contains(pyatspi.STATE_CHECKED) else "unchecked"
            print(node.name + "\t" + state)
    elif command == "focus":
        node = focused(app)
        print("none" if node is None else node.getRoleName() + "\t" + node.name)
    elif command == "chart":
        node = chart(main_frame(app))
        print(node.name)
        if node.description:
            print(node.description)
    elif command == "press" and len(argv) == 3:
        press_and_read(app, argv[2])
    elif command == "fields":
        field_names(app)
    elif command == "alerts":
        alerts(app)
    elif command == "reject" and len(argv) == 5:
        reject(app, argv[2], argv[3], argv[4])
    elif command == "events" and len(argv) == 4:
        events(app, argv[2], argv[3])
    elif command == "find":
        find_box(main_frame(app))
    elif command == "close" and len(argv) == 3:
        if not dialog_button(app, argv[2]).queryAction().doAction(0):
            fail("the action of " + argv[2] + " failed")
    else:
        fail("unknown command " + " ".join(argv[1:]))


if __name__ == "__main__":
    try:
        main(sys.argv)
    except GLib.Error as error:
        fail("AT-SPI: " + str(error))
