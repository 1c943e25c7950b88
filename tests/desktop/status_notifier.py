#!/usr/bin/python3
"""A stand-in for a desktop's notification-area host, and a client that uses the items it shows.

  status_notifier.py watch READY_FILE
      owns org.kde.StatusNotifierWatcher on the session bus with a host registered, writes
      READY_FILE once it does, and serves until it is ended.
  status_notifier.py items
      prints each registered item, one a line ("SERVICE OBJECT-PATH").
  status_notifier.py menu
      prints the labels of the first item's visible menu items (com.canonical.dbusmenu), one a
      line, a check item's followed by " [x]" when checked and " [ ]" when not, and each by
      " (disabled)" when the item is not enabled.
  status_notifier.py click LABEL
      sends the enabled menu item with that label the "clicked" event.
  status_notifier.py activate
      calls the first item's Activate, as a host does on a primary click.
  status_notifier.py icon
      prints the first item's icon name and the extra folder it names for the icon theme.
Exit status 0 on success; 1 with a message on stderr when the item or the label is missing.
"""
import sys

import dbus
import dbus.service

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"


class Watcher(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, WATCHER_PATH)
        self.items = []
        # An item leaves with its owner's connection, as a host's watcher forgets it.
        bus.add_signal_receiver(self.owner_changed, "NameOwnerChanged", "org.freedesktop.DBus")

    def owner_changed(self, name, old_owner, new_owner):
        if not new_owner:
            self.items = [entry for entry in self.items if entry.split(" ", 1)[0] != name]

    @dbus.service.method(WATCHER, in_signature="s", out_signature="", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        # Items register with their object path (the library's way) or with a bus name.
        path = service if service.startswith("/") else "/StatusNotifierItem"
        name = sender if service.startswith("/") else service
        entry = "%s %s" % (name, path)
        if entry not in self.items:
            self.items.append(entry)
        self.StatusNotifierItemRegistered(entry)

    @dbus.service.method(WATCHER, in_signature="s", out_signature="")
    def RegisterStatusNotifierHost(self, service):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, service):
        pass

    @dbus.service.signal(WATCHER, signature="")
    def StatusNotifierHostRegistered(self):
        pass

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.GetAll(interface)[name]

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return {
            "IsStatusNotifierHostRegistered": dbus.Boolean(True),
            "ProtocolVersion": dbus.Int32(0),
            "RegisteredStatusNotifierItems": dbus.Array(self.items, signature="s"),
        }


def watch(ready_file):
    import dbus.mainloop.glib
    from gi.repository import GLib

    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(WATCHER, bus, do_not_queue=True)
    watcher = Watcher(bus)
    with open(ready_file, "w") as ready:
        ready.write("ready\n")
    GLib.MainLoop().run()
    del name, watcher


def first_item(bus):
    watcher = bus.get_object(WATCHER, WATCHER_PATH)
    items = watcher.Get(WATCHER, "RegisteredStatusNotifierItems", dbus_interface=dbus.PROPERTIES_IFACE)
    if not items:
        sys.exit("status_notifier.py: no item is registered")
    service, path = str(items[0]).split(" ", 1)
    return service, path


def menu_entries(bus):
    service, path = first_item(bus)
    item = bus.get_object(service, path)
    menu_path = item.Get(ITEM, "Menu", dbus_interface=dbus.PROPERTIES_IFACE)
    menu = bus.get_object(service, menu_path)
    _, layout = menu.GetLayout(0, -1, ["label", "visible", "enabled", "toggle-type", "toggle-state"],
                               dbus_interface=MENU)
    entries = []
    for child in layout[2]:
        ident, properties, _ = child
        if properties.get("visible", True):
            label = str(properties.get("label", ""))
            if properties.get("toggle-type", "") == "checkmark":
                label += " [x]" if int(properties.get("toggle-state", 0)) == 1 else " [ ]"
            # A host greys out a disabled item and never sends it a click.
            if not properties.get("enabled", True):
                label += " (disabled)"
            entries.append((int(ident), label))
    return menu, entries


def main(argv):
    if len(argv) == 3 and argv[1] == "watch":
        watch(argv[2])
        return 0
    bus = dbus.SessionBus()
    if len(argv) == 2 and argv[1] == "items":
        watcher = bus.get_object(WATCHER, WATCHER_PATH)
        for entry in watcher.Get(WATCHER, "RegisteredStatusNotifierItems", dbus_interface=dbus.PROPERTIES_IFACE):
            print(entry)
        return 0
    if len(argv) == 2 and argv[1] == "menu":
        for _, label in menu_entries(bus)[1]:
            print(label)
        return 0
    if len(argv) == 3 and argv[1] == "click":
        menu, entries = menu_entries(bus)
        for ident, label in entries:
            if label == argv[2]:
                menu.Event(ident, "clicked", dbus.String("", variant_level=1), dbus.UInt32(0), dbus_interface=MENU)
                return 0
        sys.exit("status_notifier.py: the menu has no item %r" % argv[2])
    if len(argv) == 2 and argv[1] == "icon":
        service, path = first_item(bus)
        item = bus.get_object(service, path)
        print(item.Get(ITEM, "IconName", dbus_interface=dbus.PROPERTIES_IFACE))
        print(item.Get(ITEM, "IconThemePath", dbus_interface=dbus.PROPERTIES_IFACE))
        return 0
    if len(argv) == 2 and argv[1] == "activate":
        service, path = first_item(bus)
        bus.get_object(service, path).Activate(0, 0, dbus_interface=ITEM)
        return 0
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
