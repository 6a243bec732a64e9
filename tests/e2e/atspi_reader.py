#!/usr/bin/python3
# A screen reader's view of the running game over AT-SPI, as Orca reads it: the tree of the
# game's objects with their roles, names, descriptions, states and actions; presses through
# the actions; the status line's announcements as the events a reader hears.
# Usage: atspi_reader.py play   the test: both modes read, tiles pressed, news heard
#        atspi_reader.py time [program [classic]]   reading the whole tree: objects, first and
#                                                   second reading's milliseconds
import sys
import warnings
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The action calls kept here are the ones Debian 12's libatspi has; newer ones warn of them.
warnings.filterwarnings("ignore", category=DeprecationWarning)

CONTROLS = {"push button", "radio button", "list item", "table cell", "check box"}


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def pump(seconds):
    """Lets the events due in the next seconds arrive."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.01)


def find_game(name="klockownia", timeout=20):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and (app.get_name() or "").lower() == name:
                return app
        time.sleep(0.2)
    fail("%s never showed up on the accessibility bus" % name)


class Node:
    """One object as read at one moment."""

    def __init__(self, obj, depth):
        self.obj = obj
        self.depth = depth
        self.role = obj.get_role_name()
        self.name = obj.get_name() or ""
        self.description = obj.get_description() or ""
        states = obj.get_state_set()
        self.showing = states.contains(Atspi.StateType.SHOWING)
        self.checked = states.contains(Atspi.StateType.CHECKED)
        self.enabled = states.contains(Atspi.StateType.ENABLED)
        action = obj.get_action_iface()
        self.actions = (
            [action.get_action_name(i) for i in range(action.get_n_actions())] if action else []
        )

    def __str__(self):
        return "%s%s '%s' [%s] %s" % (
            "  " * self.depth,
            self.role,
            self.name,
            self.description,
            ",".join(self.actions),
        )


def read(obj, depth=0, out=None):
    """The whole tree under obj, depth first, as a reader walks it."""
    out = [] if out is None else out
    out.append(Node(obj, depth))
    for i in range(obj.get_child_count()):
        child = obj.get_child_at_index(i)
        if child is not None:
            read(child, depth + 1, out)
    return out


def showing(tree):
    return [n for n in tree if n.showing]


def one(tree, role, name):
    found = [n for n in showing(tree) if n.role == role and n.name == name]
    if len(found) != 1:
        fail("%d showing %s named '%s'" % (len(found), role, name))
    return found[0]


def press(node):
    action = node.obj.get_action_iface()
    names = [action.get_action_name(i) for i in range(action.get_n_actions())]
    if "Press" not in names:
        fail("%s '%s' cannot be pressed" % (node.role, node.name))
    action.do_action(names.index("Press"))


def board_of(tree):
    table = one(tree, "table", "Plansza")
    side = int(round(table.obj.get_child_count() ** 0.5))
    cells = [n for n in tree if n.role == "table cell" and n.depth == table.depth + 1]
    if len(cells) != side * side:
        fail("the board has %d cells for side %d" % (len(cells), side))
    return side, cells


def every_control_reads(tree, mode):
    for n in showing(tree):
        if n.role not in CONTROLS:
            continue
        if not n.name:
            fail("a %s without a name in %s mode" % (n.role, mode))
        # The classic board's gap and a hard level's fixed tiles take no press; every other
        # control has its press.
        if n.role != "table cell" or not (is_gap(n.name) or ", nieruchomy," in n.name):
            if "Press" not in n.actions:
                fail("%s '%s' has no press in %s mode" % (n.role, n.name, mode))


def wait_settled(app, seconds=10):
    """The board's names once they stop changing (a shuffle has ended)."""
    end = time.monotonic() + seconds
    last = None
    while time.monotonic() < end:
        pump(0.4)
        names = [c.name for c in board_of(read(app))[1]]
        if names == last:
            return names
        last = names
    fail("the board never settled")


class Heard:
    """The name changes a reader hears, as (role, new name)."""

    def __init__(self):
        self.events = []
        self.listener = Atspi.EventListener.new(self.on_event)
        self.listener.register("object:property-change:accessible-name")

    def on_event(self, event):
        try:
            self.events.append((event.source.get_role_name(), event.source.get_name()))
        except GLib.Error:
            pass

    def status_texts(self):
        return [name for role, name in self.events if role == "status bar"]


def place(side, index):
    """The words a cell's name ends with: where it is on the board."""
    return "wiersz %d, kolumna %d" % (index // side + 1, index % side + 1)


def is_gap(name):
    return name.startswith("puste, ")


def neighbour(side, cells):
    gap = [i for i, c in enumerate(cells) if is_gap(c.name)]
    if len(gap) != 1:
        fail("the board shows %d gaps" % len(gap))
    g = gap[0]
    row, col = divmod(g, side)
    for dr, dc in ((0, 1), (0, -1), (1, 0), (-1, 0)):
        r, c = row + dr, col + dc
        if 0 <= r < side and 0 <= c < side:
            return g, r * side + c
    fail("a gap without neighbours")


def play():
    app = find_game()
    heard = Heard()
    tree = read(app)
    print("\n".join(str(n) for n in showing(tree)))

    # Picture mode, as it starts.
    one(tree, "frame", "Klockownia")
    one(tree, "status bar", "Aktualne ustawienia: Klockownia graficzna, obrazek nr 1, poziom łatwy")
    if not one(tree, "radio button", "Klockownia obrazkowa").checked:
        fail("the picture mode is not checked")
    for name in ("Poziom", "Wybór obrazka", "Pomieszaj elementy na obrazku", "O programie",
                 "Minimalizuj", "Zamknij"):
        one(tree, "push button", name)
    side, cells = board_of(tree)
    if side != 4 or cells[6].name != "klocek 7, wiersz 2, kolumna 3" or \
            cells[15].name != "puste, wiersz 4, kolumna 4":
        fail("the picture board reads %s" % [c.name for c in cells])
    every_control_reads(tree, "picture")

    # A new game pressed over AT-SPI shuffles; a tile pressed moves and is answered.
    press(one(tree, "push button", "Pomieszaj elementy na obrazku"))
    names = wait_settled(app)
    if names == [c.name for c in cells]:
        fail("the press of the new game shuffled nothing")
    side, cells = board_of(read(app))
    print("board:", " | ".join(c.name for c in cells))
    gap, tile = neighbour(side, cells)
    # A cell is named by what lies on it, then where it is.
    moved = cells[tile].name.split(",")[0] + ", " + place(side, gap)
    heard.events.clear()
    press(cells[tile])
    pump(1.0)
    side, after = board_of(read(app))
    if after[tile].name != "puste, " + place(side, tile) or after[gap].name != moved:
        fail("the pressed tile did not move: %s" % [c.name for c in after])
    news = heard.status_texts()
    print("heard:", news)
    status = [n for n in showing(read(app)) if n.role == "status bar"][0]
    if not news or news[-1] != status.name or status.name.startswith("Aktualne ustawienia"):
        fail("the move's comment was not heard: %s" % news)
    cell_news = [name for role, name in heard.events if role == "table cell"]
    if moved not in cell_news or "puste, " + place(side, tile) not in cell_news:
        fail("the cells' new names were not heard: %s" % cell_news)

    # The other mode: a radio button pressed; its board read tile by tile.
    press(one(read(app), "radio button", "Klockownia klasyczna"))
    pump(1.0)
    tree = read(app)
    if not one(tree, "radio button", "Klockownia klasyczna").checked:
        fail("the classic mode is not checked after its press")
    side, cells = board_of(tree)
    if side != 7 or [c.name for c in cells] != ["%d, %s" % (t, place(7, t - 1)) for t in range(1, 49)] + \
            ["puste, " + place(7, 48)]:
        fail("the classic board reads %s" % [c.name for c in cells])
    every_control_reads(tree, "classic")
    heard.events.clear()
    # No game yet: the not-playing answer, heard each time, the second as well as the first.
    press(cells[47])
    pump(0.5)
    press(cells[47])
    pump(1.0)
    if heard.status_texts().count("ZAMIAST KLIKAĆ SKORZYSTAJ Z POMOCY") != 2:
        fail("the refusal was not heard twice: %s" % heard.events)

    # A hard level chosen from the level list: its fixed tiles read as such.
    press(one(read(app), "push button", "Poziom"))
    pump(0.5)
    press(one(read(app), "list item", "Trudny"))
    pump(1.0)
    tree = read(app)
    side, cells = board_of(tree)
    fixed = [c.name.split(",")[0] for c in cells if ", nieruchomy," in c.name]
    if fixed != ["9", "13", "37", "41"]:
        fail("the hard level's fixed tiles read %s" % fixed)
    every_control_reads(tree, "classic hard")
    print("PASS")


def timed(name, mode=None):
    """Prints the objects and the milliseconds of the first reading of the whole tree (which
    builds the program's accessible objects) and of a second one; in classic mode, pressed
    first, when mode says so."""
    app = find_game(name)
    end = time.monotonic() + 20
    while app.get_child_count() == 0 or app.get_child_at_index(0).get_child_count() == 0:
        if time.monotonic() > end:
            fail("%s shows no window" % name)
        time.sleep(0.1)
    pump(1.0)  # the start's own work over
    if mode == "classic":
        press(one(read(app), "radio button", "Klockownia klasyczna"))
        pump(1.0)
    times = []
    for _ in range(2):
        start = time.monotonic()
        tree = read(app)
        times.append((time.monotonic() - start) * 1000)
    print("%d %.1f %.1f" % (len(tree), times[0], times[1]))


if __name__ == "__main__":
    if sys.argv[1] == "time":
        timed(*(sys.argv[2:] or ["klockownia"]))
    else:
        play()
