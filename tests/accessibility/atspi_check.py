# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
"""The game's board as a screen reader meets it over AT-SPI: fifteen push buttons named 1 to 15
and described by their place, a board grouping described by its empty slot, and a press action
that moves a tile exactly as a click does. Once, the window's pixels are compared with the tree.

usage: atspi_check.py SMOKE_CHECK   (inside an X server and a D-Bus session with the game running)
"""
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PLACE = re.compile(r"(\d+) 行目、(\d+) 列目")


def fail(message):
    print("atspi: " + message)
    sys.exit(1)


def place(description):
    found = PLACE.search(description or "")
    return (int(found.group(1)), int(found.group(2))) if found else None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find_window(deadline):
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != "slidegame":
                continue
            for window in app:
                if window is not None and window.name == "スライドゲーム":
                    return window
        time.sleep(0.2)
    fail("no window 'スライドゲーム' on the accessibility bus")


def read_board(window):
    """Tile number -> (row, column), the grouping, and the empty slot it names."""
    grouping = next((n for n in descendants(window) if n.name == "盤"), None)
    if grouping is None:
        fail("no board grouping")
    tiles = {}
    for node in descendants(grouping):
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
            tiles[node.name] = node
    return grouping, tiles


def snapshot(window):
    grouping, tiles = read_board(window)
    return {name: place(node.description) for name, node in tiles.items()}, place(grouping.description), tiles


def wait_for(condition, seconds=3.0):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if condition():
            return True
        time.sleep(0.05)
    return condition()


def board_from_pixels(check):
    output = subprocess.run([check, "--board"], capture_output=True, text=True, timeout=30)
    if output.returncode != 0:
        fail("cannot read the board's pixels: " + output.stdout + output.stderr)
    return [int(value) for value in output.stdout.split()]


def main():
    check = sys.argv[1]
    window = find_window(time.time() + 20)
    places, empty, tiles = snapshot(window)
    if sorted(tiles) != sorted(str(n) for n in range(1, 16)):
        fail("push buttons named %s, expected 1 to 15" % sorted(tiles))
    if None in places.values() or empty is None:
        fail("a tile or the board has no place in its description")
    if len(set(places.values()) | {empty}) != 16:
        fail("the places in the tree do not cover the board once each")
    for node in tiles.values():
        if node.getState().contains(pyatspi.STATE_FOCUSABLE):
            fail("tile %s can take the keyboard focus" % node.name)
        action = node.queryAction()
        if action.nActions != 1 or action.getName(0) != "Press":
            fail("tile %s has no single Press action" % node.name)

    pixels = board_from_pixels(check)
    for name, (row, column) in places.items():
        if pixels[(row - 1) * 4 + column - 1] != int(name):
            fail("tile %s is at %s in the tree but not on screen: %s" % (name, (row, column), pixels))

    def neighbours(a, b):
        return abs(a[0] - b[0]) + abs(a[1] - b[1]) == 1

    # The move is announced: the moved tile's and the board's descriptions change. (Qt's AT-SPI
    # bridge does not pass on a change of place as such, so the words are the announcement.)
    # The game hears of a listener over the bus some time after it is registered, and only then
    # sends such events: a move made before that is made again (back and forth) until one is
    # heard, for ten seconds at most.
    events = []

    def heard(event):
        events.append((event.type, event.source.name if event.source else None))

    kinds = ("object:property-change:accessible-description",)
    pyatspi.Registry.registerEventListener(heard, *kinds)
    context = GLib.MainContext.default()

    def drain_events():
        while context.iteration(False):
            pass

    # A press on a tile away from the empty slot changes nothing; the press on a movable tile
    # after it is handled after it, so the board seen after that move tells of both.
    away = next(name for name, at in places.items() if not neighbours(at, empty))
    movable = next(name for name, at in places.items() if neighbours(at, empty))
    tiles[away].queryAction().doAction(0)
    wanted = [("object:property-change:accessible-description", movable),
              ("object:property-change:accessible-description", "盤")]
    deadline = time.time() + 10
    board, hole = places, empty
    moves = 0
    while True:
        moves += 1
        del events[:]
        expected = dict(board, **{movable: hole})
        tiles[movable].queryAction().doAction(0)
        if not wait_for(lambda: (drain_events(), snapshot(window)[:2])[1] == (expected, board[movable]), 5.0):
            now = snapshot(window)[:2]
            if now[0].get(away) != places[away]:
                fail("pressing tile %s, away from the empty slot, moved it: %s" % (away, now))
            fail("pressing tile %s did not slide it into %s: %s" % (movable, hole, now))
        board, hole = expected, board[movable]
        drain_events()
        if all(w in events for w in wanted) or time.time() > deadline:
            break
    pyatspi.Registry.deregisterEventListener(heard, *kinds)
    for want in wanted:
        if want not in events:
            fail("no %s event from %s; heard %s" % (want[0], want[1], events))
    print("atspi: 15 push buttons; tile %s did not move, tile %s slid between %s and %s (%d move(s) until heard)"
          % (away, movable, places[movable], empty, moves))


main()
