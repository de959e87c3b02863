#!/usr/bin/env python3
"""End-to-end: the window as a keyboard user and a screen reader meet it.

The real savorin under a private X server (see recipe_lifecycle.py, whose
helpers this uses), read through AT-SPI as a screen reader reads it. From the
find field, Down and Enter reach and show a recipe; the tree's rows are
tree items whose "Show recipe" shows the recipe; every window and box has
one focused object at a time (with the tree's menu open too) and no unnamed
control that takes the focus; the tree's menu is there while it is open;
the print preview opens
over the main window. Started with large fonts and a scale factor, the
window still fits the screen.

Exit codes: 0 passed, 1 failed, 77 skipped (a tool the test needs is missing).
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import recipe_lifecycle as e2e  # noqa: E402
from recipe_lifecycle import Failure, Skip, run, wait_until  # noqa: E402

MAIN = "Savorin v0.10"
CATEGORY = "Soups"
RECIPES = [("Lentil Soup", "Bob", "Lentils", "Simmer."), ("Beef Stew", "Cy", "Beef", "Stew."),
           ("Tomato Soup", "Di", "Tomatoes", "Blend.")]
SCREEN = (1280, 800)  # the test desktop's screen


class Reader:
    """The accessibility tree of the program's windows, as a screen reader walks it."""

    def __init__(self, a11y):
        self.a11y = a11y
        self.ps = a11y.pyatspi
        # What a screen reader hears of the focus: the source of each focus event.
        from gi.repository import GLib  # noqa: PLC0415 (only with pyatspi)
        self.context = GLib.MainContext.default()
        self.focus_events = []
        self.ps.Registry.registerEventListener(self._on_focus, "focus:")

    def _on_focus(self, event):
        try:
            self.focus_events.append((event.source.getLocalizedRoleName(), event.source.name))
        except Exception:  # noqa: BLE001 (a source gone by now)
            self.focus_events.append(("gone", ""))

    def last_focus(self):
        """The object the latest focus event named, as (role name, name)."""
        while self.context.pending():
            self.context.iteration(False)
        return self.focus_events[-1] if self.focus_events else None

    def told_focus(self, role, name, what):
        """Waits until the latest focus event names `name`, and it stays so."""
        wanted = (role, name)
        try:
            wait_until(f"a focus event for {role} {name!r} ({what})",
                       lambda: self.last_focus() == wanted, timeout=3)
        except Failure:
            raise Failure(f"({what}) the last focus event was for {self.last_focus()}, "
                          f"not {wanted}")
        time.sleep(0.3)
        if self.last_focus() != wanted:
            raise Failure(f"({what}) a later focus event went to {self.last_focus()}")

    def nodes(self, title):
        window = wait_until(f"the window {title} through AT-SPI",
                            lambda: self.a11y._window(title))
        return list(self.a11y._walk(window))

    def has(self, node, state):
        return node.getState().contains(state)

    def focused(self, title):
        return [n for n in self.nodes(title) if self.has(n, self.ps.STATE_FOCUSED)]

    def one_focused(self, title, what):
        def probe():
            focused = self.focused(title)
            return focused if len(focused) == 1 else None
        try:
            return wait_until(f"one focused object in {title} ({what})", probe, timeout=3)[0]
        except Failure:
            focused = [f"{n.getRoleName()} {n.name!r}" for n in self.focused(title)]
            raise Failure(f"{title} ({what}) reports focused: {focused}")

    def check_names(self, title):
        buttons = [n.name for n in self.nodes(title) if n.getRoleName() == "push button"
                   and self.has(n, self.ps.STATE_SHOWING)]
        twice = sorted({name for name in buttons if buttons.count(name) > 1})
        if twice:
            raise Failure(f"{title} has more than one button named {twice}")
        for node in self.nodes(title):
            role = node.getRoleName()
            if self.has(node, self.ps.STATE_FOCUSABLE) and not node.name:
                raise Failure(f"{title} holds an unnamed {role} that takes the focus")
            if "header" in role and node.name in ("", "1"):
                raise Failure(f"{title} holds a {role} named {node.name!r}")

    def menu(self, title, name):
        """Whether the window shows the open popup menu `name`."""
        return any(n.getRoleName() == "popup menu" and n.name == name for n in self.nodes(title))

    def tree_item(self, title, name):
        """The tree's item `name` (every item checked to be a named tree item).

        Qt 6.4 gives AT-SPI a tree item's role number as a table cell's; its
        role name says what it is."""
        tree = [n for n in self.nodes(title) if n.getRoleName() == "tree"]
        if len(tree) != 1:
            raise Failure(f"{title} shows {len(tree)} trees")
        items = list(self.a11y._walk(tree[0]))[1:]
        odd = sorted({f"{n.getLocalizedRoleName()} {n.name!r}" for n in items
                      if n.getLocalizedRoleName() != "tree item" or not n.name})
        if odd:
            raise Failure(f"the tree holds {odd} besides its named tree items")
        found = [n for n in items if n.name == name]
        if not found:
            raise Failure(f"the tree shows no item {name}: {[n.name for n in items]}")
        return found[0]


def actions(node):
    action = node.queryAction()
    return action, [action.getName(i) for i in range(action.nActions)]


def geometry(desktop, window_id):
    """Left, top, width, height of a window as the X server places it."""
    out = run(["xwininfo", "-id", window_id], env=desktop.env).stdout
    value = {key: int(re.search(rf"{key}:\s+(-?\d+)", out).group(1))
             for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
    return (value["Absolute upper-left X"], value["Absolute upper-left Y"], value["Width"],
            value["Height"])


def close(app):
    app.click("xptopbuttons1")
    try:
        app.proc.wait(timeout=e2e.WAIT)
    except subprocess.TimeoutExpired:
        raise Failure("savorin did not end after its close button")


def scenario(args, session):
    e2e.need("xwininfo")
    folder, mdb, savorin_db = e2e.program_folder(args, session)
    password = e2e.read_ini(os.path.join(folder, "Savorin.ini")).get("dbPassword", "")
    pw = ["--password", password] if password else []
    run([savorin_db, "add-category", mdb, CATEGORY, *pw])
    book = os.path.join(session.dir, "book.csv")
    with open(book, "w", encoding="utf-8") as f:
        f.write("Name,Author,Ingredients,Instructions\n")
        f.writelines(",".join(r) + "\n" for r in RECIPES)
    run([savorin_db, "import", mdb, CATEGORY, book, *pw])
    desktop = e2e.Desktop(session)
    a11y = e2e.Accessibility(session, dict(desktop.env))
    if not a11y.on:
        raise Skip(f"no screen reader's view: {a11y.why}")
    reader = Reader(a11y)
    app = e2e.Savorin(session, desktop, folder, a11y)
    wait_until("the tree", lambda: "Tomato Soup" in a11y.tree_items() or None)
    reader.told_focus("tree item", "Ruririr Avuz", "the window shown")  # the tree's root

    # Find, the words, Down, Down, Enter: the second recipe found is shown.
    app.find("soup")
    app.finds("2 recipes", ["Ruririr Avuz", CATEGORY, "Lentil Soup", "Tomato Soup"])
    desktop.key("Down", "Down", "Return")
    wait_until("Tomato Soup in the fields",
               lambda: a11y.field("Recipe Name:").strip() == "Tomato Soup" or None)
    if reader.one_focused(MAIN, "the tree").name != "Tomato Soup":
        raise Failure("after Enter the focus is not on the recipe shown")
    reader.told_focus("tree item", "Tomato Soup", "keys in the tree")
    reader.check_names(MAIN)

    # A locked box has the focus alone.
    app.click("Text3")
    if reader.one_focused(MAIN, "the locked ingredients").name != "Ingredients:":
        raise Failure("the focus is not on the ingredients")

    # Rows are tree items; a recipe's "Show recipe" shows it in the fields, as
    # Enter does, while the focus stays where it is.
    item = reader.tree_item(MAIN, "Lentil Soup")
    action, names = actions(item)
    if names != ["Show recipe"]:
        raise Failure(f"the recipe's item offers {names}")
    action.doAction(0)
    wait_until("Lentil Soup in the fields through its Show recipe",
               lambda: a11y.field("Recipe Name:").strip() == "Lentil Soup" or None)
    if a11y.field("Ingredients:").strip() != "Lentils":
        raise Failure("Show recipe did not show the recipe's ingredients")
    wait_until("the shown item to be selected", lambda: reader.has(item, reader.ps.STATE_SELECTED))
    if reader.one_focused(MAIN, "after Show recipe").name != "Ingredients:":
        raise Failure("Show recipe moved the focus")
    category = reader.tree_item(MAIN, CATEGORY)
    _, names = actions(category)
    if names != ["Choose category", "Collapse"] or \
            not reader.has(category, reader.ps.STATE_EXPANDED):
        raise Failure(f"the open category's item offers {names}")

    # The tree's menu is there while it is open, its item alone focused, and
    # gone after, the focus back on the tree's node.
    app.pick_in_tree(CATEGORY)
    if reader.one_focused(MAIN, "the tree").name != CATEGORY:
        raise Failure("the category typed in the tree does not have the focus")
    desktop.key("Menu")
    wait_until("the tree's menu through AT-SPI", lambda: reader.menu(MAIN, "Recipe files"))
    focused = reader.one_focused(MAIN, "the tree's menu")
    if focused.getRoleName() != "menu item":
        raise Failure(f"with the menu open, the focus is on {focused.getRoleName()} "
                      f"{focused.name!r}")
    reader.told_focus("menu item", focused.name, "the menu open")
    desktop.key("Escape")
    wait_until("the menu to go", lambda: not reader.menu(MAIN, "Recipe files"))
    if reader.one_focused(MAIN, "the menu closed").name != CATEGORY:
        raise Failure("after the menu the focus is not back on the category")
    reader.told_focus("tree item", CATEGORY, "the menu closed")

    # The boxes: an input box and a message box.
    desktop.key("ctrl+shift+n")
    box = desktop.window("^Create New Category$", alive=app.proc)
    reader.one_focused("Create New Category", "the input box")
    reader.check_names("Create New Category")
    desktop.focus(box)
    desktop.key("Escape")
    desktop.gone(box, "Create New Category", alive=app.proc)
    app.click("xpcmdbutton1")
    app.click("delcatagroy")
    box = desktop.window("^Savorin$", alive=app.proc)
    if reader.one_focused("Savorin", "a message box").name != "OK":
        raise Failure("the message box's focus is not on OK")
    reader.check_names("Savorin")
    desktop.focus(box)
    desktop.key("Return")
    desktop.gone(box, "Savorin", alive=app.proc)
    app.click("cancelcata")

    # The preview opens over the main window, its page focused alone.
    app.choose_in_tree("Lentil Soup")
    desktop.focus(app.main)
    desktop.key("ctrl+p")
    preview = desktop.window(r"^Print \[ Lentil Soup \] Recipe$", alive=app.proc)
    if reader.one_focused("Print Recipe", "the preview").name != "Recipe page":
        raise Failure("the preview's focus is not on its page")
    reader.check_names("Print Recipe")
    left, top, width, height = geometry(desktop, app.main)
    p_left, p_top, p_width, p_height = geometry(desktop, preview)
    centre = (p_left + p_width // 2, p_top + p_height // 2)
    if not (left <= centre[0] < left + width and top <= centre[1] < top + height):
        raise Failure(f"the preview at {(p_left, p_top)} is not over the main window at "
                      f"{(left, top, width, height)}")
    desktop.focus(preview)
    desktop.key("Escape")
    desktop.gone(preview, "the preview", alive=app.proc)
    close(app)

    # Large fonts and a scale factor: still all on the screen.
    a11y.env.update({"QT_SCALE_FACTOR": "1.5", "QT_FONT_DPI": "144"})
    app = e2e.Savorin(session, desktop, folder, a11y)
    time.sleep(0.5)
    left, top, width, height = geometry(desktop, app.main)
    if left < 0 or top < 0 or left + width > SCREEN[0] or top + height > SCREEN[1]:
        raise Failure(f"at 1.5 with 144 dpi fonts the window lies at {(left, top, width, height)}, "
                      f"beyond the {SCREEN[0]}x{SCREEN[1]} screen")
    if width < SCREEN[0] * 0.8 and height < SCREEN[1] * 0.8:
        raise Failure(f"the window was made smaller than it needed ({width}x{height})")
    app.proc.terminate()


if __name__ == "__main__":
    sys.exit(e2e.main(scenario=scenario,
                      done="keys from Find, one focus, named controls, menus, preview and "
                           "screen fit checked",
                      doc=__doc__))
