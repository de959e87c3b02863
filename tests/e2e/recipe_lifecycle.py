#!/usr/bin/env python3
"""End-to-end: the real savorin under a private X server, used as a person would.

A temporary copy of the program's folder gets a fresh Recipe.mdb made with
savorin-db. The test adds a recipe, edits it, finds it by typing in the find
field, prints it (preview, Print with no printer, Close), opens the help,
deletes the recipe and closes the program,
answering every dialog from the keyboard. After each change the database is
read back with mdbtools' mdb-export.

Exit codes: 0 passed, 1 failed, 77 skipped (a tool the test needs is missing).
--keep keeps the run's folder with a screenshot of every box; setting
SAVORIN_E2E_NO_WM runs it without a window manager.
Every process the test starts runs in its own session and is ended by its id.
"""

import argparse
import configparser
import csv
import io
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
WAIT = 15.0  # seconds for any one thing to happen

CATEGORY = "Desserts"
SPARE_CATEGORY = "Soups"
RECIPE = {
    "name": "Lemon tart",
    "author": "Ann",
    "ingredients": ["Flour 200 g", "Salt & pepper", "< 1 tsp sugar"],
    "instructions": ["Bake at > 180 C.", "Cool."],
}
EDITED_AUTHOR = "Bea Baker"

# Window positions in twips, as laid out by the main window and the preview.
MAIN = {
    "xpcmdbutton2": (120, 480, 1245, 300),
    "xpcmdbutton1": (1410, 480, 1260, 300),
    "Find": (120, 840, 2535, 285),
    "Tv": (120, 1185, 2535, 5190),
    "add": (2800 + 0, 436 + 60, 855, 375),
    "delete": (2800 + 840, 436 + 60, 855, 375),
    "Edit": (2800 + 1680, 436 + 60, 855, 375),
    "print": (2800 + 2520, 436 + 60, 855, 375),
    "help": (2800 + 6120, 436 + 60, 615, 375),
    "Text1": (4200, 1200, 3495, 285),
    "Text2": (4200, 1680, 3495, 285),
    "Text3": (3000, 2280, 6495, 1455),
    "Text4": (3000, 4080, 6495, 2295),
    "Save": (8160, 1220, 855, 255),
    "saveedited": (7920, 1220, 1215, 255),
    "delcatagroy": (7920, 1220, 1575, 255),
    "cancelcata": (7920, 1695, 855, 255),
    "xptopbuttons1": (9360, 90, 315, 315),
}
PREVIEW = {
    "printform": (5280, 450, 1695, 375),
    "print": (7200, 450, 975, 375),
}


class Skip(Exception):
    pass


class Failure(Exception):
    pass


def px(twips):
    return (twips * 2 + 15) // 30  # nearest pixel at 15 twips a pixel


def centre(rect):
    left, top, width, height = rect
    return px(left + width // 2), px(top + height // 2)


class Session:
    """The processes and the folder of one run; close() ends and removes them."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="savorin-e2e-")
        self.procs = []
        self.env = None

    def start(self, argv, **kwargs):
        kwargs.setdefault("stdin", subprocess.DEVNULL)
        proc = subprocess.Popen(argv, start_new_session=True, **kwargs)
        self.procs.append(proc)
        return proc

    def close(self):
        for proc in reversed(self.procs):
            if proc.poll() is None:
                try:
                    os.killpg(proc.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    proc.wait(timeout=3)
                except subprocess.TimeoutExpired:
                    try:
                        os.killpg(proc.pid, signal.SIGKILL)
                    except ProcessLookupError:
                        pass
                    proc.wait(timeout=3)
        self.procs.clear()
        shutil.rmtree(self.dir, ignore_errors=True)


def need(program):
    path = shutil.which(program)
    if not path:
        raise Skip(f"{program} is not installed")
    return path


def run(argv, env=None, check=True):
    result = subprocess.run(argv, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                            text=True, timeout=WAIT)
    if check and result.returncode != 0:
        raise Failure(f"{' '.join(argv)} failed ({result.returncode}): {result.stderr.strip()}")
    return result


def wait_until(what, probe, timeout=WAIT, alive=()):
    """Polls `probe` until it gives something; `alive` is a process, or several,
    whose end makes the wait pointless and is reported by name."""
    deadline = time.monotonic() + timeout
    watched = [alive] if isinstance(alive, subprocess.Popen) else [p for p in alive if p]
    while True:
        value = probe()
        if value:
            return value
        for proc in watched:
            if proc.poll() is not None:
                name = os.path.basename(str(proc.args[0]))
                raise Failure(f"{name} ended (exit {proc.returncode}) while waiting for {what}")
        if time.monotonic() > deadline:
            raise Failure(f"gave up after {timeout:.0f} s waiting for {what}")
        time.sleep(0.01)


class Desktop:
    """Xvfb, optionally openbox, and xdotool against that display."""

    def __init__(self, session):
        self.session = session
        need("Xvfb")
        need("xdotool")
        read_end, write_end = os.pipe()
        # -displayfd: the server picks a free display and reports it, so every
        # run gets a fresh one. -noreset: by default the server resets when its
        # last client leaves, and drops whoever connects meanwhile; a probe
        # ending just before openbox or savorin connects would then end them.
        self.xvfb = session.start(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24", "-nolisten",
             "tcp", "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + WAIT
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or self.xvfb.poll() is not None:
                os.close(read_end)
                raise Failure("Xvfb did not start")
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        # The desktop's own home and runtime folder: runs side by side share
        # no configuration, bus socket or lock of openbox or AT-SPI.
        home = os.path.join(session.dir, "desktop")
        runtime_dir = os.path.join(home, "runtime")
        os.makedirs(runtime_dir, mode=0o700)
        env.update({"HOME": home, "XDG_RUNTIME_DIR": runtime_dir})
        for name in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"):
            env.pop(name, None)  # the defaults, under that home
        self.env = env
        session.env = env
        self.wm = None
        if shutil.which("openbox") and not os.environ.get("SAVORIN_E2E_NO_WM"):
            self.wm = session.start(["openbox", "--sm-disable"], env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_until("the window manager", self._wm_running, alive=self.processes())

    def processes(self, *others):
        """The desktop's own processes and `others`: the ones a wait watches."""
        return [self.xvfb, self.wm, *others]

    def _wm_running(self):
        result = run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env, check=False) \
            if shutil.which("xprop") else None
        if result is None:
            time.sleep(0.3)
            return True
        return "window id" in result.stdout

    def xdo(self, *args, check=True):
        return run(["xdotool", *args], env=self.env, check=check)

    def windows(self, title):
        result = self.xdo("search", "--onlyvisible", "--name", title, check=False)
        return [w for w in result.stdout.split() if w]

    def window(self, title, alive=None):
        return wait_until(f"a window titled {title}", lambda: self.windows(title),
                          alive=self.processes(alive))[0]

    def gone(self, window_id, title, alive=None):
        wait_until(f"window {title} to close", lambda: window_id not in self.windows(title),
                   alive=self.processes(alive))

    def click(self, window_id, point):
        x, y = point
        self.xdo("mousemove", "--window", window_id, str(x), str(y), "click", "1")

    def focus(self, window_id):
        if self.wm:
            self.xdo("windowactivate", "--sync", window_id, check=False)
        self.xdo("windowfocus", "--sync", window_id, check=False)

    def type(self, text):
        self.xdo("type", "--delay", "15", "--", text)

    def key(self, *keys):
        self.xdo("key", "--delay", "15", *keys)


class Accessibility:
    """What a screen reader sees, through AT-SPI on a private session bus.

    Optional: without python3-pyatspi, dbus-daemon or at-spi2-core the test
    still runs, checking the database and the files but not the texts shown.
    """

    def __init__(self, session, env):
        self.pyatspi = None
        self.env = env
        launcher = "/usr/libexec/at-spi-bus-launcher"
        if not (shutil.which("dbus-daemon") and os.path.exists(launcher)):
            self.why = "no dbus-daemon or at-spi2-core"
            return
        bus = session.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                            env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        address = bus.stdout.readline().decode().strip()
        if not address:
            self.why = "the session bus did not start"
            return
        env["DBUS_SESSION_BUS_ADDRESS"] = address
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        session.start([launcher, "--launch-immediately"], env=env, stdout=subprocess.DEVNULL,
                      stderr=subprocess.DEVNULL)
        # pyatspi finds the bus through this process's own environment.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ["DISPLAY"] = env["DISPLAY"]
        try:
            import pyatspi  # noqa: PLC0415 (needs the bus first)
        except ImportError:
            self.why = "python3-pyatspi is not installed"
            return
        self.pyatspi = pyatspi
        self.why = ""

    @property
    def on(self):
        return self.pyatspi is not None

    def _app(self):
        for app in self.pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Savorin":
                return app
        return None

    def _walk(self, node, depth=0):
        yield node
        if depth < 12:
            for child in node:
                if child is not None:
                    yield from self._walk(child, depth + 1)

    def _window(self, title):
        app = self._app()
        if app is None:
            return None
        for window in app:
            if window is not None and window.name == title:
                return window
        return None

    def texts(self, title):
        """The label texts of the window titled `title`, once it is there."""
        def probe():
            window = self._window(title)
            if window is None:
                return None
            found = [n.name for n in self._walk(window)
                     if n.getRoleName() == "label" and n.name]
            return found or None
        return wait_until(f"the texts of {title} through AT-SPI", probe)

    def choose_in_tree(self, text, window_title="Savorin v0.10"):
        """Shows (or chooses) the tree's item `text` as a screen reader does: its action."""
        def probe():
            window = self._window(window_title)
            if window is None:
                return None
            for node in self._walk(window):
                if node.getRoleName() != "tree":
                    continue
                for item in self._walk(node):
                    if item is not node and item.name == text:
                        return item
            return None
        item = wait_until(f"the tree item {text} through AT-SPI", probe)
        action = item.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        wanted = [n for n in ("Show recipe", "Choose category") if n in names]
        if not wanted:
            raise Failure(f"the tree item {text} offers {names}, neither Show recipe "
                          "nor Choose category")
        action.doAction(names.index(wanted[0]))
        wait_until(f"the tree item {text} to be selected",
                   lambda: item.getState().contains(self.pyatspi.STATE_SELECTED))

    def description(self, name, window_title="Savorin v0.10"):
        """What a screen reader is told of the field `name` besides its text."""
        window = self._window(window_title)
        if window is None:
            raise Failure(f"AT-SPI shows no window {window_title}")
        for node in self._walk(window):
            if node.getRoleName() == "text" and node.name == name:
                return node.description
        raise Failure(f"AT-SPI shows no field {name}")

    def tree_items(self, window_title="Savorin v0.10"):
        """The names of the tree's items, in order."""
        window = self._window(window_title)
        if window is None:
            raise Failure(f"AT-SPI shows no window {window_title}")
        for node in self._walk(window):
            if node.getRoleName() == "tree":
                return [item.name for item in self._walk(node)
                        if item is not node and item.getRoleName() in ("table cell", "tree item")]
        raise Failure("AT-SPI shows no tree")

    def field(self, name, window_title="Savorin v0.10"):
        window = self._window(window_title)
        if window is None:
            raise Failure(f"AT-SPI shows no window {window_title}")
        for node in self._walk(window):
            if node.getRoleName() == "text" and node.name == name:
                text = node.queryText()
                return text.getText(0, text.characterCount)
        raise Failure(f"AT-SPI shows no field {name}")


def read_ini(path):
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(path, encoding="utf-8")
    return parser["General"] if parser.has_section("General") else {}


def make_database(savorin_db, path, password):
    argv = [savorin_db, "create", path]
    if password:
        argv += ["--password", password]
    result = run(argv, check=False)
    if result.returncode == 2 and "unknown command" in result.stderr:
        raise Skip("this savorin-db cannot create a database yet")
    if result.returncode != 0:
        raise Failure(f"savorin-db create failed ({result.returncode}): {result.stderr.strip()}")


def tables(mdb):
    result = run(["mdb-tables", "-1", mdb])
    return [line for line in result.stdout.splitlines() if line]


def export(mdb, table):
    result = run(["mdb-export", mdb, table])
    rows = list(csv.DictReader(io.StringIO(result.stdout)))
    for row in rows:
        for key, value in row.items():
            row[key] = value.replace("\r\n", "\n") if value is not None else value
    return rows


def stored(lines):
    """A field as the database keeps it: trimmed, one space after."""
    return "\n".join(lines).strip(" ") + " "


def expected_print_txt(recipe, author):
    lines = [f"Name: {recipe['name']}", "", f"Author: {author}", "", "Ingredints:",
             *recipe["ingredients"], "", "", "Instructions:", *recipe["instructions"]]
    return "".join(line + "\r\n" for line in lines).encode("utf-8")


class Savorin:
    def __init__(self, session, desktop, folder, a11y, shots=False):
        self.a11y = a11y
        self.shots = shots and shutil.which("import") is not None
        self.shot_count = 0
        self.session = session
        self.desktop = desktop
        self.folder = folder
        env = dict(a11y.env)
        home = os.path.join(session.dir, "home")
        runtime_dir = os.path.join(session.dir, "runtime")
        os.makedirs(home, exist_ok=True)
        os.makedirs(runtime_dir, mode=0o700, exist_ok=True)
        env.update({
            "HOME": home,
            "XDG_RUNTIME_DIR": runtime_dir,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "QT_QPA_PLATFORM": "xcb",
            # No printer but the ones of a server that does not exist.
            "CUPS_SERVER": os.path.join(session.dir, "no-cups.sock"),
        })
        env.pop("SESSION_MANAGER", None)
        self.env = env
        self.opened_log = os.path.join(session.dir, "opened.txt")
        self._register_html_opener(home)
        log = open(os.path.join(session.dir, "savorin.log"), "wb")
        self.log_path = log.name
        self.proc = session.start([os.path.join(folder, "savorin")], cwd=session.dir, env=env,
                                  stdout=log, stderr=subprocess.STDOUT)
        log.close()
        self.main = desktop.window("^Savorin v0.10$", alive=self.proc)

    def _register_html_opener(self, home):
        """A desktop entry for web pages that records what it was asked to open."""
        apps = os.path.join(home, ".local", "share", "applications")
        config = os.path.join(home, ".config")
        os.makedirs(apps, exist_ok=True)
        os.makedirs(config, exist_ok=True)
        recorder = os.path.join(self.session.dir, "record-open")
        with open(recorder, "w") as f:
            f.write('#!/bin/sh\nfor a in "$@"; do printf "%s\\n" "$a"; done >> "$0.txt"\n')
        os.chmod(recorder, 0o700)
        self.opened_log = recorder + ".txt"
        with open(os.path.join(apps, "savorin-e2e-browser.desktop"), "w") as f:
            f.write(f"[Desktop Entry]\nType=Application\nName=Recorder\nExec={recorder} %u\n")
        with open(os.path.join(config, "mimeapps.list"), "w") as f:
            f.write("[Default Applications]\ntext/html=savorin-e2e-browser.desktop\n")

    def click(self, name):
        self.desktop.click(self.main, centre(MAIN[name]))

    def fill(self, name, lines):
        self.click(name)
        self.desktop.key("ctrl+a", "BackSpace")
        for i, line in enumerate(lines):
            if i:
                self.desktop.key("Return")
            self.desktop.type(line)

    def pick_in_tree(self, text):
        """Selects a node by typing its first letters in the tree, as a keyboard user does."""
        left, top, width, height = MAIN["Tv"]
        # The tree's empty lower end: focuses the tree without clicking a node.
        self.desktop.click(self.main, (px(left + width // 2), px(top + height) - 6))
        self.desktop.key("Home")
        time.sleep(0.5)  # a fresh keyboard search, not a continued one
        self.desktop.type(text)
        time.sleep(0.2)

    def choose_in_tree(self, text):
        """Chooses a node through AT-SPI where it runs, else from the keyboard."""
        if self.a11y.on:
            self.a11y.choose_in_tree(text)
        else:
            self.pick_in_tree(text[:5])

    def answer(self, title, key="Return", type_first=None, says=None):
        box = self.desktop.window(title, alive=self.proc)
        if says is not None and self.a11y.on:
            shown = "\n".join(self.a11y.texts(title.strip("^$")))
            if not shown.startswith(says):
                raise Failure(f"the box {title} says {shown!r}, expected {says!r}")
        self.desktop.focus(box)
        if self.shots:
            self.shot_count += 1
            time.sleep(0.2)
            run(["import", "-window", "root",
                 os.path.join(self.session.dir, f"box-{self.shot_count:02d}.png")],
                env=self.desktop.env, check=False)
        if type_first is not None:
            self.desktop.type(type_first)
        self.desktop.key(key)
        self.desktop.gone(box, title, alive=self.proc)

    def shows_recipe(self, author):
        """The fields hold the recipe, as a screen reader reads them."""
        if not self.a11y.on:
            return
        want = {"Recipe Name:": RECIPE["name"], "Author:": author,
                "Ingredients:": "\n".join(RECIPE["ingredients"]),
                "Preparation Instructions:": "\n".join(RECIPE["instructions"])}

        def probe():
            shown = {name: self.a11y.field(name).replace("\r\n", "\n").strip(" ")
                     for name in want}
            return shown == want or None
        try:
            wait_until("the recipe in the fields", probe)
        except Failure:
            shown = {name: self.a11y.field(name) for name in want}
            raise Failure(f"the fields show {shown!r}, expected {want!r}")

    def find(self, typed):
        """Ctrl+F from wherever the focus is in the window, then the words."""
        self.desktop.focus(self.main)
        self.desktop.key("ctrl+f")
        self.desktop.type(typed)

    def finds(self, count, items):
        """The count a screen reader is told, and the tree's items, once shown."""
        if not self.a11y.on:
            time.sleep(0.5)
            return

        def probe():
            told = self.a11y.description("Find a recipe")
            shown = self.a11y.tree_items()
            return (told == count and shown == items) or None
        try:
            wait_until(f"the search to find {count}", probe)
        except Failure:
            raise Failure(f"the find field tells {self.a11y.description('Find a recipe')!r} and "
                          f"the tree shows {self.a11y.tree_items()!r}; expected {count!r}, {items!r}")

    def no_box(self, title="^Savorin$", settle=0.5):
        time.sleep(settle)
        if self.desktop.windows(title):
            raise Failure(f"unexpected window titled {title}")


def program_folder(args, session):
    """A copy of the program's folder with a fresh Recipe.mdb: (folder, Recipe.mdb, savorin-db)."""
    app_dir = os.path.abspath(args.app_dir)
    if not os.path.exists(os.path.join(app_dir, "savorin")):
        raise Skip(f"savorin is not built in {app_dir}")
    savorin_db = os.path.join(app_dir, "savorin-db")
    if not os.path.exists(savorin_db):
        raise Skip(f"savorin-db is not built in {app_dir}")
    need("mdb-export")
    need("mdb-tables")

    # The program's folder, copied: never the build's own Recipe.mdb.
    folder = os.path.join(session.dir, "app")
    os.makedirs(folder)
    for name in os.listdir(app_dir):
        if name in ("Recipe.mdb", "print.txt", "print.htm") or name.endswith(".draft"):
            continue
        source = os.path.join(app_dir, name)
        if os.path.isdir(source):
            shutil.copytree(source, os.path.join(folder, name))
        else:
            shutil.copy2(source, folder)
    ini = os.path.join(folder, "Savorin.ini")
    mdb = os.path.join(folder, "Recipe.mdb")
    if args.database:
        shutil.copy(args.database, mdb)
        with open(ini, "w", encoding="utf-8") as f:
            f.write(f"[General]\ndbPassword={args.password}\n"
                    f"WebSiteAddress={read_ini(os.path.join(app_dir, 'Savorin.ini')).get('WebSiteAddress', '')}\n")
    else:
        make_database(savorin_db, mdb, read_ini(ini).get("dbPassword", ""))
    return folder, mdb, savorin_db


def scenario(args, session):
    folder, mdb, _ = program_folder(args, session)
    desktop = Desktop(session)
    if CATEGORY in tables(mdb):
        raise Failure(f"the new database already holds {CATEGORY}")

    a11y = Accessibility(session, dict(desktop.env))
    if not a11y.on:
        print(f"e2e: not checking the texts shown: {a11y.why}")
    app = Savorin(session, desktop, folder, a11y, shots=args.keep)

    # A category: Add Category, type its name, acknowledge.
    app.click("xpcmdbutton2")
    app.answer("^Create New Category$", type_first=CATEGORY)
    app.answer("^Savorin$", says=f"{CATEGORY} Category Created")
    if CATEGORY not in tables(mdb):
        raise Failure(f"Add Category made no table {CATEGORY}: {tables(mdb)}")

    # Add: ADD, choose the category, type the recipe, Save, confirm, acknowledge.
    app.click("add")
    app.pick_in_tree(CATEGORY)
    app.fill("Text1", [RECIPE["name"]])
    app.fill("Text2", [RECIPE["author"]])
    app.fill("Text3", RECIPE["ingredients"])
    app.fill("Text4", RECIPE["instructions"])
    app.click("Save")
    app.answer("^Choose Category$", "y", says=f"The Category is: {CATEGORY.upper()}")
    app.answer("^Savorin$", says="Recipe Added")
    rows = export(mdb, CATEGORY)
    want = {"Name": stored([RECIPE["name"]]), "Author": stored([RECIPE["author"]]),
            "Ingredients": stored(RECIPE["ingredients"]),
            "Instructions": stored(RECIPE["instructions"])}
    if len(rows) != 1 or {k: rows[0].get(k) for k in want} != want:
        raise Failure(f"after the add, {CATEGORY} holds {rows!r}; expected {want!r}")

    # Edit: choose the recipe (as a screen reader does), Edit, change the
    # author, Save Edited.
    app.choose_in_tree(RECIPE["name"])
    app.shows_recipe(RECIPE["author"])
    app.click("Edit")
    app.fill("Text2", [EDITED_AUTHOR])
    app.click("saveedited")
    app.answer("^Savorin$", says="Recipe UpDated")
    rows = export(mdb, CATEGORY)
    want["Author"] = stored([EDITED_AUTHOR])
    if len(rows) != 1 or {k: rows[0].get(k) for k in want} != want:
        raise Failure(f"after the edit, {CATEGORY} holds {rows!r}; expected {want!r}")

    # Find: Ctrl+F and words of the recipe in another order, in capitals and
    # cut short; the tree keeps the root, the category and the recipe, and
    # the count is told. Escape in the field brings the whole tree back.
    app.find("BAKER lemo")
    app.finds("1 recipe", ["Ruririr Avuz", CATEGORY, RECIPE["name"]])
    app.find("saffron")
    app.finds("No recipes", ["Ruririr Avuz"])
    app.desktop.key("Escape")
    app.find("lemon")
    app.finds("1 recipe", ["Ruririr Avuz", CATEGORY, RECIPE["name"]])
    app.desktop.key("Escape")

    # Print: the preview opens on the page; Print with no printer says so; Close.
    app.pick_in_tree(RECIPE["name"][:5])
    app.shows_recipe(EDITED_AUTHOR)
    app.click("print")
    title = f"^Print \\[ {RECIPE['name']} \\] Recipe$"
    preview = desktop.window(title, alive=app.proc)
    with open(os.path.join(folder, "print.txt"), "rb") as f:
        printed = f.read()
    if printed != expected_print_txt(RECIPE, EDITED_AUTHOR):
        raise Failure(f"print.txt holds {printed!r}")
    with open(os.path.join(folder, "print.htm"), "rb") as f:
        page = f.read().decode("utf-8")
    for piece in ("Salt &amp; pepper<br>\r\n", "&lt; 1 tsp sugar<br>\r\n",
                  "Bake at &gt; 180 C.<br>\r\n", f"Author: {EDITED_AUTHOR}<br>\r\n"):
        if piece not in page:
            raise Failure(f"print.htm lacks {piece!r}")
    desktop.click(preview, centre(PREVIEW["print"]))
    app.answer("^Savorin$", says="No printer is available")
    desktop.click(preview, centre(PREVIEW["printform"]))
    desktop.gone(preview, title, alive=app.proc)

    # Help: the page goes to the desktop's opener for web pages.
    app.click("help")
    opened = wait_until("the help page to be handed to the opener",
                        lambda: os.path.exists(app.opened_log) and open(app.opened_log).read())
    if not opened.strip().startswith("file://") or "help" not in opened:
        raise Failure(f"the opener was given {opened!r}")
    app.no_box()

    # A second category, deleted again: Del Category, choose it, Delete a
    # Category, confirm, acknowledge, Cancel.
    app.click("xpcmdbutton2")
    app.answer("^Create New Category$", type_first=SPARE_CATEGORY)
    app.answer("^Savorin$", says=f"{SPARE_CATEGORY} Category Created")
    if SPARE_CATEGORY not in tables(mdb):
        raise Failure(f"Add Category made no table {SPARE_CATEGORY}")
    app.click("xpcmdbutton1")
    app.pick_in_tree(SPARE_CATEGORY)
    app.click("delcatagroy")
    app.answer("^Warnning$", "y", says=f'This will Delete Category "{SPARE_CATEGORY}"')
    app.answer("^Savorin$", says=f"Category {SPARE_CATEGORY} Has Been Deleted")
    app.click("cancelcata")
    names = tables(mdb)
    if SPARE_CATEGORY in names or CATEGORY not in names:
        raise Failure(f"after deleting {SPARE_CATEGORY} the tables are {names}")

    # Delete: click the recipe, Delete, acknowledge.
    app.pick_in_tree(RECIPE["name"][:5])
    app.shows_recipe(EDITED_AUTHOR)
    app.click("delete")
    app.answer("^Savorin$", says="Record Deleted")
    rows = export(mdb, CATEGORY)
    if rows:
        raise Failure(f"after the delete, {CATEGORY} still holds {rows!r}")

    # Close with the close caption button: the program ends.
    app.click("xptopbuttons1")
    try:
        code = app.proc.wait(timeout=WAIT)
    except subprocess.TimeoutExpired:
        raise Failure("savorin did not end after its close button")
    if code != 0:
        raise Failure(f"savorin ended with exit code {code}")


def main(scenario=scenario, done="added, edited, printed, opened the help, deleted; database checked",
         doc=__doc__):
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--app-dir", required=True, help="the build's program folder")
    parser.add_argument("--keep", action="store_true", help="keep the run's folder")
    parser.add_argument("--database", help="use a copy of this file instead of a new one")
    parser.add_argument("--password", default="", help="the password of --database")
    args = parser.parse_args()

    session = Session()

    def on_signal(signum, _frame):
        session.close()
        sys.exit(128 + signum)

    signal.signal(signal.SIGTERM, on_signal)
    signal.signal(signal.SIGINT, on_signal)
    try:
        scenario(args, session)
        print(f"e2e: {done}")
        return 0
    except Skip as skip:
        print(f"e2e skipped: {skip}")
        return SKIP
    except Failure as failure:
        print(f"e2e FAILED: {failure}")
        log = os.path.join(session.dir, "savorin.log")
        if os.path.exists(log):
            with open(log, errors="replace") as f:
                tail = f.read()[-3000:]
            if tail:
                print("savorin said:\n" + tail)
        if args.keep:
            if shutil.which("import") and session.env:
                run(["import", "-window", "root", os.path.join(session.dir, "failure.png")],
                    env=session.env, check=False)
            print(f"kept {session.dir}")
        return 1
    finally:
        if not args.keep:
            session.close()
        else:
            for proc in session.procs:
                if proc.poll() is None:
                    os.killpg(proc.pid, signal.SIGTERM)


if __name__ == "__main__":
    sys.exit(main())
