# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
"""A desktop portal that only opens web addresses, for the opener test: it owns
org.freedesktop.portal.Desktop on the session bus, writes each address it is asked to open to
a file, and answers each request with the response code it was started with (0 opened, 2 failed).

With --other-handle it returns a request handle other than the one the token predicts (as old
portals do), answers there, and sends the opposite answer to the predicted path, which must not
count.

With --early it answers before it returns the handle, as a portal on a fast machine may: only a
game that listens before it calls hears it.

usage: fake_portal.py RESPONSE_CODE RECORD_FILE [--other-handle | --early]
"""
import sys

from gi.repository import Gio, GLib

INTERFACE = """
<node>
  <interface name="org.freedesktop.portal.OpenURI">
    <method name="OpenURI">
      <arg type="s" name="parent_window" direction="in"/>
      <arg type="s" name="uri" direction="in"/>
      <arg type="a{sv}" name="options" direction="in"/>
      <arg type="o" name="handle" direction="out"/>
    </method>
  </interface>
</node>
"""
PATH = "/org/freedesktop/portal/desktop"


def main():
    code, record = int(sys.argv[1]), sys.argv[2]
    other_handle = sys.argv[3:] == ["--other-handle"]
    early = sys.argv[3:] == ["--early"]
    loop = GLib.MainLoop()

    def call(connection, sender, path, interface, method, parameters, invocation):
        _parent, uri, options = parameters.unpack()
        with open(record, "a", encoding="utf-8") as out:
            out.write(uri + "\n")
        token = options.get("handle_token", "t")
        predicted = "%s/request/%s/%s" % (PATH, sender[1:].replace(".", "_"), token)
        handle = predicted + "_other" if other_handle else predicted

        def respond(path, answer):
            connection.emit_signal(None, path, "org.freedesktop.portal.Request", "Response",
                                   GLib.Variant("(ua{sv})", (answer, {})))

        if early:
            respond(handle, code)
            connection.flush_sync(None)
        invocation.return_value(GLib.Variant("(o)", (handle,)))
        if early:
            return
        if other_handle:
            GLib.idle_add(lambda: respond(predicted, 2 if code == 0 else 0) and False)
        GLib.idle_add(lambda: respond(handle, code) and False)

    def acquired(connection, _name):
        node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)
        connection.register_object(PATH, node.interfaces[0], call, None, None)

    def ready(_connection, _name):
        print("ready", flush=True)

    Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.portal.Desktop", Gio.BusNameOwnerFlags.NONE,
                     acquired, ready, lambda *_: loop.quit())
    loop.run()


main()
