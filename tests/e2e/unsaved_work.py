#!/usr/bin/env python3
"""End-to-end: nothing typed is lost, and the windows work from the keyboard and a screen reader.

The real savorin under a private X server (see recipe_lifecycle.py, whose
helpers this uses). A recipe being added survives a kill and is offered back
at the next start; an edit survives closing the window and is gone once
declined. Enter presses a focused button and Escape closes the preview, which
shows the page of the latest print. With python3-pyatspi it also checks what
a screen reader meets: locked fields read-only and not editable, the caption
once, no unnamed fillers, the page a document, and a press action that
returns before the box it opens is answered.

Exit codes: 0 passed, 1 failed, 77 skipped (a tool the test needs is missing).
"""

import glob
import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import recipe_lifecycle as e2e  # noqa: E402
from recipe_lifecycle import Failure, export, run, wait_until  # noqa: E402

CATEGORY = "Desserts"
STARTER = {"Name": "Apple pie", "Author": "Ann", "Ingredients": "Apples", "Instructions": "Bake."}
TYPED = {"Text1": "Lemon tart", "Text2": "Cy", "Text3": "Lemons", "Text4": "Chill."}
TAB_FROM_TREE = {"print": 7}  # the tab order: Tv, Text1..4, help, Website, print, ...


def draft_text(folder):
    """What the drafts beside the book hold (one a window), or None when there is none."""
    paths = sorted(glob.glob(os.path.join(folder, "Recipe*.draft")))
    if not paths:
        return None
    text = ""
    for path in paths:
        with open(path, encoding="utf-8") as f:
            text += f.read()
    return text


def press_from_tree(app, button, key):
    """Focuses `button` by tabbing from the tree, as a keyboard user does, and presses `key`."""
    app.pick_in_tree(STARTER["Name"][:5])
    app.desktop.key(*["Tab"] * TAB_FROM_TREE[button])
    app.desktop.key(key)


class ScreenReader:
    """What a screen reader meets, through the test's AT-SPI helpers."""

    def __init__(self, a11y):
        self.a11y = a11y

    def states(self, node):
        return {str(s).split("STATE_")[-1].split(" ")[0] for s in node.getState().getStates()}

    def nodes(self, title, inside_fields=False):
        window = self.a11y._window(title)
        if window is None:
            raise Failure(f"AT-SPI shows no window {title}")
        found = []

        def walk(node, depth=0):
            found.append(node)
            if depth > 12 or (not inside_fields and node.getRoleName() in ("text", "tree")):
                return
            for child in node:
                if child is not None:
                    walk(child, depth + 1)
        walk(window)
        return found

    def check_main_window(self, caption):
        nodes = self.nodes(caption)
        if nodes[0].getRoleName() != "frame":
            raise Failure(f"the main window is a {nodes[0].getRoleName()!r}, not a frame")
        unnamed = [n.getRoleName() for n in nodes if n.getRoleName() == "filler" and not n.name]
        if unnamed:
            raise Failure(f"the main window shows {len(unnamed)} unnamed fillers")
        captions = [n for n in nodes if n.getRoleName() == "label" and n.name == caption]
        if len(captions) != 1:
            raise Failure(f"the caption is read {len(captions)} times")
        for node in nodes:
            if node.getRoleName() == "text" and node.name in ("Recipe Name:", "Author:"):
                states = self.states(node)
                if "READ_ONLY" not in states or "EDITABLE" in states:
                    raise Failure(f"the locked field {node.name} reports {sorted(states)}")

    def press(self, title, name):
        """The press action of a button; returns how long the call took."""
        for node in self.nodes(title):
            if node.getRoleName() == "push button" and node.name == name:
                action = node.queryAction()
                started = time.monotonic()
                action.doAction(0)
                return time.monotonic() - started
        raise Failure(f"AT-SPI shows no button {name}")

    def page_text(self, title):
        for node in self.nodes(title, inside_fields=True):
            if node.name == "Recipe page":
                if node.getRoleName() != "document frame":
                    raise Failure(f"the preview page is a {node.getRoleName()!r}")
                text = node.queryText()
                return text.getText(0, text.characterCount)
        raise Failure("AT-SPI shows no preview page")


def scenario(args, session):
    folder, mdb, savorin_db = e2e.program_folder(args, session)
    password = e2e.read_ini(os.path.join(folder, "Savorin.ini")).get("dbPassword", "")
    pw = ["--password", password] if password else []
    run([savorin_db, "add-category", mdb, CATEGORY, *pw])
    starter_csv = os.path.join(session.dir, "starter.csv")
    with open(starter_csv, "w", encoding="utf-8") as f:
        f.write(",".join(STARTER) + "\n" + ",".join(STARTER.values()) + "\n")
    run([savorin_db, "import", mdb, CATEGORY, starter_csv, *pw])
    desktop = e2e.Desktop(session)
    a11y = e2e.Accessibility(session, dict(desktop.env))
    if not a11y.on:
        print(f"e2e: not checking what a screen reader meets: {a11y.why}")
    reader = ScreenReader(a11y)

    # Enter presses the focused Print button; Escape closes the preview.
    app = e2e.Savorin(session, desktop, folder, a11y)
    press_from_tree(app, "print", "Return")
    preview = desktop.window(f"^Print \\[ {STARTER['Name']} \\] Recipe$", alive=app.proc)
    desktop.focus(preview)
    desktop.key("Escape")
    desktop.gone(preview, "the preview", alive=app.proc)

    if a11y.on:
        reader.check_main_window("Savorin v0.10")
        # A press action returns before the box it opens is answered; one that
        # blocked would wait for the box until the bus gave up on it.
        took = reader.press("Savorin v0.10", "Add Category")
        if took > e2e.WAIT:
            raise Failure(f"the press action waited {took:.1f} s for the box it opened")
        app.answer("^Create New Category$", key="Escape")

    # Kill while adding: what was typed is kept and offered back.
    app.click("add")
    app.pick_in_tree(CATEGORY)
    for field, text in TYPED.items():
        app.fill(field, [text])
    wait_until("the draft to be written",
               lambda: (draft_text(folder) or "").find(TYPED["Text4"]) >= 0, timeout=e2e.WAIT)
    os.killpg(app.proc.pid, signal.SIGKILL)
    app.proc.wait(timeout=e2e.WAIT)
    if TYPED["Text1"] not in (draft_text(folder) or ""):
        raise Failure(f"after the kill the draft holds {draft_text(folder)!r}")

    app = e2e.Savorin(session, desktop, folder, a11y)
    app.answer("^Savorin - Unsaved Recipe$", "y",
               says=f'Savorin was closed while you were writing the recipe "{TYPED["Text1"]}"')
    app.click("Save")
    app.answer("^Choose Category$", "y", says=f"The Category is: {CATEGORY.upper()}")
    app.answer("^Savorin$", says="Recipe Added")
    rows = {row["Name"].strip(): row for row in export(mdb, CATEGORY)}
    if rows.get(TYPED["Text1"], {}).get("Instructions", "").strip() != TYPED["Text4"]:
        raise Failure(f"after restoring, {CATEGORY} holds {list(rows.values())!r}")
    if draft_text(folder) is not None:
        raise Failure("the draft is still there after the recipe was saved")

    # The preview shows the page of the latest print, also while it is open.
    if a11y.on:
        app.pick_in_tree(STARTER["Name"][:5])
        app.click("print")
        title = "^Print \\[ .* \\] Recipe$"
        preview = desktop.window(title, alive=app.proc)
        desktop.focus(app.main)  # raised again: the preview opens over it
        app.pick_in_tree(TYPED["Text1"][:5])
        app.click("print")
        wait_until("the preview to show the second recipe",
                   lambda: TYPED["Text1"] in reader.page_text("Print Recipe") or None,
                   timeout=e2e.WAIT)
        desktop.click(preview, e2e.centre(e2e.PREVIEW["printform"]))
        desktop.gone(preview, "the preview", alive=app.proc)

    # Close while editing: the change is kept; declined at the next start, it goes.
    app.pick_in_tree(STARTER["Name"][:5])
    app.click("Edit")
    app.fill("Text2", ["Bea"])
    app.click("xptopbuttons1")
    if app.proc.wait(timeout=e2e.WAIT) != 0:
        raise Failure("savorin did not end cleanly after its close button")
    if "Bea" not in (draft_text(folder) or ""):
        raise Failure(f"closing while editing kept {draft_text(folder)!r}")
    app = e2e.Savorin(session, desktop, folder, a11y)
    app.answer("^Savorin - Unsaved Recipe$", "n")
    # The box closes before savorin removes the draft: look once it has ended.
    app.click("xptopbuttons1")
    if app.proc.wait(timeout=e2e.WAIT) != 0:
        raise Failure("savorin did not end cleanly after the draft was declined")
    if draft_text(folder) is not None:
        raise Failure("the declined draft is still there")
    rows = {row["Name"].strip(): row for row in export(mdb, CATEGORY)}
    if rows[STARTER["Name"]]["Author"].strip() != STARTER["Author"]:
        raise Failure(f"the declined edit reached the database: {rows[STARTER['Name']]!r}")


if __name__ == "__main__":
    sys.exit(e2e.main(scenario, "kept what was typed through a kill and a close; keys and "
                      "screen reader checked", __doc__))
