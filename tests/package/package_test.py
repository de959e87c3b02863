#!/usr/bin/env python3
"""The Debian package: made by CPack from the build folder, checked with the
validators Debian and AppStream use, unpacked into a throwaway root, and the
program started from there under Xvfb by two users, each of whom gets a book
of their own while nothing under /usr changes.

Exit codes: 0 passed, 1 failed, 77 skipped (a tool the test needs is missing).
Every process the test starts runs in its own session and is ended by its id.
"""

import argparse
import glob
import os
import signal
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from recipe_lifecycle import (  # noqa: E402
    MAIN, SKIP, Desktop, Failure, Session, Skip, centre, need, read_ini, run, wait_until)

ID = "org.savorin.Savorin"
ICONS = "./usr/share/icons/hicolor/"
FILES = {
    "./usr/bin/savorin",
    "./usr/bin/savorin-db",
    "./usr/lib/savorin/savorin-fetch.so",
    "./usr/lib/savorin/savorin-pdf.so",
    "./usr/share/savorin/Recipe.mdb",
    "./usr/share/savorin/Savorin.ini",
    "./usr/share/savorin/help.hlp",
    *(f"./usr/share/savorin/translations/savorin_{lang}.qm" for lang in ("de", "fr", "es", "it")),
    *(f"./usr/share/locale/{lang}/LC_MESSAGES/savorin-db.mo" for lang in ("de", "fr", "es", "it")),
    f"./usr/share/applications/{ID}.desktop",
    f"./usr/share/metainfo/{ID}.metainfo.xml",
    *(f"{ICONS}{size}x{size}/apps/{ID}.png" for size in (16, 32, 64, 128)),
    "./usr/share/man/man1/savorin.1.gz",
    "./usr/share/man/man1/savorin-db.1.gz",
    "./usr/share/doc/savorin/copyright",
    "./usr/share/doc/savorin/changelog.gz",
}
SLOW = 240  # seconds for CPack or lintian on a loaded machine


def slow(argv):
    return subprocess.run(argv, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                          timeout=SLOW)


def build_package(cpack, build_dir, out):
    result = slow([cpack, "--config", os.path.join(build_dir, "CPackConfig.cmake"), "-B", out])
    if result.returncode != 0:
        raise Failure(f"cpack failed: {result.stdout}{result.stderr}")
    debs = glob.glob(os.path.join(out, "savorin_*_amd64.deb"))
    if len(debs) != 1:
        raise Failure(f"cpack made {debs}, not one savorin_VERSION_amd64.deb")
    return debs[0]


def check_contents(deb):
    fields = {key: run(["dpkg-deb", "-f", deb, key]).stdout.strip()
              for key in ("Package", "Version", "Architecture", "Depends")}
    if fields["Package"] != "savorin" or fields["Architecture"] != "amd64":
        raise Failure(f"package fields: {fields}")
    if os.path.basename(deb) != f"savorin_{fields['Version']}_amd64.deb":
        raise Failure(f"{os.path.basename(deb)} does not carry the version {fields['Version']}")
    for needed in ("libqt6widgets6", "libqt6keychain1", "qt6-qpa-plugins"):
        if needed not in fields["Depends"]:
            raise Failure(f"Depends lacks {needed}: {fields['Depends']}")
    files = set()
    for line in run(["dpkg-deb", "-c", deb]).stdout.splitlines():
        mode, owner, _size, _date, _time, path = line.split(None, 5)
        if owner != "root/root":
            raise Failure(f"{path} belongs to {owner}")
        if not path.startswith("./usr/"):
            raise Failure(f"{path} lies outside /usr")
        if mode[5] == "w" or mode[8] == "w":
            raise Failure(f"{path} is writable by others: {mode}")
        if not mode.startswith("d"):
            files.add(path)
    if files != FILES:
        raise Failure(f"unexpected contents: extra {sorted(files - FILES)}, "
                      f"missing {sorted(FILES - files)}")


def validate(deb, root):
    """Each validator must pass; what they say is printed for the record."""
    desktop = os.path.join(root, f"usr/share/applications/{ID}.desktop")
    metainfo = os.path.join(root, f"usr/share/metainfo/{ID}.metainfo.xml")
    checks = [
        ["desktop-file-validate", desktop],
        ["appstreamcli", "validate", "--no-net", "--pedantic", metainfo],
        ["lintian", "--fail-on", "error", "--display-info", deb],
    ]
    for argv in checks:
        result = slow(argv)
        said = (result.stdout + result.stderr).strip()
        said = "\n".join(line for line in said.splitlines()
                         if "running with root privileges" not in line)
        print(f"{argv[0]}: exit {result.returncode}" + (f"\n{said}" if said else ""))
        if result.returncode != 0:
            raise Failure(f"{' '.join(argv)} failed")


def snapshot(root):
    """Every path under `root` with its size, time and mode."""
    seen = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(folder, name)
            st = os.lstat(path)
            seen[os.path.relpath(path, root)] = (st.st_size, st.st_mtime_ns, st.st_mode)
    return seen


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def start_and_close(session, desktop, root, home, data_home):
    """Starts the installed program as a user with `home`, waits for its window
    and its data folder, and closes it with its close button."""
    env = dict(desktop.env)
    runtime_dir = os.path.join(home, "runtime")
    os.makedirs(runtime_dir, mode=0o700, exist_ok=True)
    env.update({"HOME": home, "XDG_RUNTIME_DIR": runtime_dir, "QT_QPA_PLATFORM": "xcb",
                "CUPS_SERVER": os.path.join(home, "no-cups.sock")})
    env.pop("XDG_DATA_HOME", None)
    if data_home:
        env["XDG_DATA_HOME"] = data_home
    env.pop("SESSION_MANAGER", None)
    log_path = os.path.join(home, "savorin.log")
    with open(log_path, "wb") as log:
        proc = session.start([os.path.join(root, "usr/bin/savorin")], cwd=home, env=env,
                             stdout=log, stderr=subprocess.STDOUT)
    try:
        window = desktop.window("^Savorin v0.10$", alive=proc)
        desktop.click(window, centre(MAIN["xptopbuttons1"]))
        wait_until("savorin to end", lambda: proc.poll() is not None)
    except Failure as failure:
        with open(log_path, errors="replace") as log:
            raise Failure(f"{failure}; savorin said: {log.read().strip()}") from None
    if proc.returncode != 0:
        raise Failure(f"savorin ended with {proc.returncode}")


def check_program(session, root):
    os.environ["SAVORIN_E2E_NO_WM"] = "1"  # starting and closing needs no window manager
    desktop = Desktop(session)
    share = os.path.join(root, "usr/share/savorin")
    savorin_db = os.path.join(root, "usr/bin/savorin-db")
    password = read_ini(os.path.join(share, "Savorin.ini"))["dbPassword"]
    before = snapshot(root)

    # Ann: the default data home. Bob: his own XDG_DATA_HOME, where his settings
    # already are.
    ann = os.path.join(session.dir, "ann")
    bob = os.path.join(session.dir, "bob")
    ann_data = os.path.join(ann, ".local", "share", "savorin")
    bob_data = os.path.join(bob, "data", "savorin")
    os.makedirs(ann)
    os.makedirs(bob_data)
    bob_ini = f"[General]\ndbPassword={password}\nWebSiteAddress=https://bob.example/\n"
    with open(os.path.join(bob_data, "Savorin.ini"), "w") as f:
        f.write(bob_ini)

    start_and_close(session, desktop, root, ann, None)
    for name in ("Recipe.mdb", "Savorin.ini"):
        if read_bytes(os.path.join(ann_data, name)) != read_bytes(os.path.join(share, name)):
            raise Failure(f"Ann's {name} is not the starter one")
    if os.path.exists(os.path.join(ann_data, "help.hlp")):
        raise Failure("the help page was copied into the data folder")
    # Ann changes her book; Bob's must not see it.
    run([savorin_db, "add-category", os.path.join(ann_data, "Recipe.mdb"), "Anns Cakes",
         "--password", password])

    start_and_close(session, desktop, root, bob, os.path.join(bob, "data"))
    with open(os.path.join(bob_data, "Savorin.ini")) as f:
        if f.read() != bob_ini:
            raise Failure("Bob's Savorin.ini was overwritten")
    bob_tables = run([savorin_db, "tables", os.path.join(bob_data, "Recipe.mdb"),
                      "--password", password]).stdout.split("\n")
    if "Soups" not in bob_tables or "Anns Cakes" in bob_tables:
        raise Failure(f"Bob's book holds {bob_tables}")
    if before != snapshot(root):
        raise Failure("something under /usr changed while the program ran")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--cpack", default="cpack")
    args = parser.parse_args()
    session = Session()

    def on_signal(signum, _frame):  # a CTest timeout must not leave Xvfb behind
        session.close()
        sys.exit(128 + signum)

    signal.signal(signal.SIGTERM, on_signal)
    signal.signal(signal.SIGINT, on_signal)
    try:
        for tool in ("dpkg-deb", "desktop-file-validate", "appstreamcli", "lintian", "Xvfb",
                     "xdotool"):
            need(tool)
        deb = build_package(args.cpack, args.build_dir, os.path.join(session.dir, "out"))
        check_contents(deb)
        root = os.path.join(session.dir, "root")
        run(["dpkg-deb", "-x", deb, root])
        validate(deb, root)
        check_program(session, root)
        print(f"passed: {os.path.basename(deb)}")
        return 0
    except Skip as why:
        print(f"skipped: {why}")
        return SKIP
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        session.close()


if __name__ == "__main__":
    sys.exit(main())
