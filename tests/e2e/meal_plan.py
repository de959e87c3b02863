#!/usr/bin/env python3
"""End-to-end: a recipe planned from the tree's menu, the plan and shopping list windows.

The real savorin under a private X server (see recipe_lifecycle.py, whose
helpers this uses). A recipe is chosen in the tree from the keyboard, its menu
opened with Shift+F10 and "Add to plan..." taken by its mnemonic; the dialog's
default (today, as the recipe makes) is accepted, and the plan window shows.
savorin-db then lists the plan and its shopping list; Ctrl+L opens the
shopping list window and Ctrl+M the plan again; Escape closes each. Recipe.mdb
is byte for byte as it was.

Exit codes: 0 passed, 1 failed, 77 skipped (a tool the test needs is missing).
"""

import datetime
import time
import hashlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import recipe_lifecycle as e2e  # noqa: E402
from recipe_lifecycle import Failure, read_ini, run, wait_until  # noqa: E402


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def close_with_escape(desktop, window, title, app):
    desktop.focus(window)
    desktop.key("Escape")
    desktop.gone(window, title, alive=app.proc)


def scenario(args, session):
    folder, mdb, savorin_db = e2e.program_folder(args, session)
    password = read_ini(os.path.join(folder, "Savorin.ini")).get("dbPassword", "")
    pw = ["--password", password] if password else []
    csv = os.path.join(session.dir, "soups.csv")
    with open(csv, "w", encoding="utf-8") as f:
        f.write('Name,Author,Ingredients,Instructions\n'
                '"Lentil Soup ","Ann ","Servings: 4\r\n2 cups lentils\r\n1 onion ","Simmer. "\n')
    run([savorin_db, "add-category", mdb, "Soups"] + pw)
    run([savorin_db, "import", mdb, "Soups", csv] + pw)
    before = digest(mdb)

    desktop = e2e.Desktop(session)
    a11y = e2e.Accessibility(session, dict(desktop.env))
    app = e2e.Savorin(session, desktop, folder, a11y)

    app.pick_in_tree("Lentil")
    desktop.key("shift+F10")
    time.sleep(0.3)
    desktop.key("p")  # "Add to &plan..."
    dialog = desktop.window("^Add to Plan$", alive=app.proc)
    desktop.focus(dialog)
    desktop.key("Return")
    plan_window = desktop.window("^Meal Plan$", alive=app.proc)

    today = datetime.date.today().isoformat()
    listed = run([savorin_db, "plan", mdb, "list"] + pw).stdout
    if listed != f"{today}\tSoups\tLentil Soup\t\n":
        raise Failure(f"the plan holds {listed!r}")
    tsv = run([savorin_db, "shopping-list", mdb, today, today, "--tsv"] + pw).stdout
    if "pantry\t2\tcup\tlentils\tLentil Soup\n" not in tsv:
        raise Failure(f"the shopping list is {tsv!r}")

    close_with_escape(desktop, plan_window, "^Meal Plan$", app)
    for key, title in (("ctrl+l", "^Shopping List$"), ("ctrl+m", "^Meal Plan$")):
        desktop.focus(app.main)
        desktop.key(key)
        close_with_escape(desktop, desktop.window(title, alive=app.proc), title, app)

    app.click("xptopbuttons1")
    code = app.proc.wait(timeout=e2e.WAIT)
    if code != 0:
        raise Failure(f"savorin ended with exit code {code}")
    if digest(mdb) != before:
        raise Failure("Recipe.mdb changed through planning")
    plan_file = os.path.join(folder, "Recipe.plan.db")
    if os.stat(plan_file).st_mode & 0o777 != 0o600:
        raise Failure(f"{plan_file} is not the user's alone")


if __name__ == "__main__":
    sys.exit(e2e.main(scenario=scenario, done="planned from the tree's menu; plan and list shown; book unchanged",
                      doc=__doc__))
