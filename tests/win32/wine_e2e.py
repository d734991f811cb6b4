#!/usr/bin/env python3
"""End-to-end runs of the Windows build under Wine, as a Windows host and its
callers would use it: veltrin.exe with a caller on a TCP socket (handed over
by tests/win32/socket_host.exe), with --log and --html too, vltsetup.exe on
a pseudo-terminal, vltsetup.exe --init and veltrin.exe --check on a door
folder, and vltwall.exe's commands on a board.

Every program's output goes to files, never to pipes: Wine's own processes
keep a pipe open long after the program ends, and a reader would wait for
ever. Usage: wine_e2e.py BUILD_FOLDER (WINEPREFIX and WINEDEBUG set by the
caller; the prefix already made)."""

import fcntl
import os
import random
import select
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import termios
import time


HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
WAIT = 60  # seconds: a safety net only, on a loaded machine under Wine

# Enter at the menu, the liner with one colour step, yes, sign with the handle,
# a key for the closing credits.
ADD_LINER = b"\rHi \xc8there\ryhx"
# The menu bar to "back to the board", Enter, a key for the credits.
JUST_LOOK = b" \rx"
SLOT_BYTES = 512
WALL_BYTES = 20 * SLOT_BYTES


def wine():
    for path in ("/usr/lib/wine/wine64", shutil.which("wine64") or ""):
        if path and os.access(path, os.X_OK):
            return path
    sys.exit("wine64 not found")


def windows_path(path):
    """A Linux path as Wine's programs name it: drive Z: is the root."""
    return "Z:" + path.replace("/", "\\")


def short_string(field):
    return field[1:1 + field[0]]


def wall_slots(path):
    data = open(path, "rb").read()
    if len(data) != WALL_BYTES:
        raise AssertionError(f"{path} is {len(data)} bytes, not {WALL_BYTES}")
    return [(short_string(data[n * SLOT_BYTES:n * SLOT_BYTES + 256]),
             short_string(data[n * SLOT_BYTES + 256:(n + 1) * SLOT_BYTES]))
            for n in range(20)]


KEPT_MARK = "LINEDATA.DAT.~vlt-old-"


def current_wall(board):
    """The wall file as the door finds it: LINEDATA.DAT, or while a save cut
    short between its two renames is not yet mended, the old wall under its
    kept name. An older kept file whose deletion waits for the node holding it
    open may stand beside it (Wine lets Linux open it still): the door never
    opens that one, and it is the older of the two."""
    wall = os.path.join(board, "LINEDATA.DAT")
    if os.path.exists(wall):
        return wall
    kept = [os.path.join(board, name) for name in os.listdir(board)
            if name.startswith(KEPT_MARK) and len(name) == len(KEPT_MARK) + 6]
    check(kept, "the wall or a kept old wall: " + " ".join(sorted(os.listdir(board))))
    return max(kept, key=lambda path: os.stat(path).st_mtime_ns)


def make_board(root, name):
    folder = os.path.join(root, name)
    subprocess.run(["bash", os.path.join(SOURCE, "demo", "make-board.sh"), folder,
                    "Jane Caller", "JaneDoe", "38400"], check=True)
    return folder


class Visit:
    """One door started by the test host in `board`, its caller connected. The
    door's port number is only a name here (the host hands the socket over
    itself), so each visit gets one of its own to be found by."""

    next_port = 5000

    def __init__(self, build, board, node, options=()):
        Visit.next_port += 1
        self.port_number = str(Visit.next_port)
        self.folder = os.path.join(board, node)
        os.makedirs(self.folder, exist_ok=True)
        self.port_file = os.path.join(self.folder, "port.txt")
        record = os.path.join(self.folder, "socket.rec")
        for leftover in (self.port_file, record):
            if os.path.exists(leftover):
                os.remove(leftover)
        self.console = open(os.path.join(self.folder, "console.txt"), "wb")
        self.errors = open(os.path.join(self.folder, "errors.txt"), "wb")
        env = dict(os.environ, RA="ra")
        self.host = subprocess.Popen(
            [wine(), os.path.join(build, "tests", "win32", "socket_host.exe"),
             windows_path(self.port_file), windows_path(record),
             os.path.join(build, "door", "wall", "veltrin.exe"), *options, self.port_number],
            cwd=board, env=env, stdin=subprocess.DEVNULL, stdout=self.console, stderr=self.errors)
        self.line = b""
        self.caller = socket.create_connection(("127.0.0.1", self.wait_for_port()))
        self.caller.settimeout(0.2)

    def wait_for_port(self):
        deadline = time.time() + WAIT
        while not os.path.exists(self.port_file):
            if self.host.poll() is not None or time.time() > deadline:
                raise AssertionError("the test host did not listen: " + self.errors_text())
            time.sleep(0.05)
        return int(open(self.port_file).read())

    def errors_text(self):
        self.errors.flush()
        return open(self.errors.name, "rb").read().decode("latin-1")

    def send(self, keys):
        self.caller.sendall(keys)

    def read_until(self, marker, seconds=WAIT):
        deadline = time.time() + seconds
        while marker not in self.line and time.time() < deadline:
            self.read_some()
        return marker in self.line

    def read_some(self):
        try:
            got = self.caller.recv(65536)
            if got:
                self.line += got
            return bool(got)
        except socket.timeout:
            return True
        except OSError:
            return False

    def hang_up(self):
        self.caller.close()

    def finish(self):
        """Reads until the door closes the line; its exit code."""
        deadline = time.time() + WAIT
        while time.time() < deadline and self.read_some():
            if self.host.poll() is not None:
                break
        self.caller.close()
        code = self.host.wait(timeout=WAIT)
        self.console.close()
        self.errors.close()
        return code


def screen_before_closing(line):
    """The caller's screen as a terminal (pyte) shows it just before the
    credits clear it."""
    import pyte  # Debian's python3-pyte
    last_clear = line.rfind(b"\x1b[2J")
    screen = pyte.Screen(80, 25)
    stream = pyte.Stream(screen)
    stream.feed(line[:last_clear].decode("cp437"))
    return "\n".join(screen.display)


def check(condition, what):
    if not condition:
        raise AssertionError(what)


def visit_adds_a_liner_and_the_next_visit_shows_it(build, root):
    board = make_board(root, "visits")
    first = Visit(build, board, "node1")
    first.send(ADD_LINER)
    check(first.finish() == 0, "the visit's exit code")
    slots = wall_slots(os.path.join(board, "LINEDATA.DAT"))
    check(slots[9] == (b"Hi \xafthere", b"JaneDoe"), f"slot 10 after the save: {slots[9]}")

    second = Visit(build, board, "node2")
    second.send(JUST_LOOK)
    check(second.finish() == 0, "the second visit's exit code")
    check("Hi there" in screen_before_closing(second.line), "the second visit shows the liner")
    check(os.listdir(board).count("LINEDATA.DAT") == 1, "one wall file")
    check(not any(name.startswith("LINEDATA.DAT.") for name in os.listdir(board)),
          "no temporary or kept file left: " + " ".join(sorted(os.listdir(board))))


def hang_up_in_the_editor_saves_nothing(build, root):
    board = make_board(root, "hangup")
    wall = os.path.join(board, "LINEDATA.DAT")
    before = open(wall, "rb").read()
    visit = Visit(build, board, "node1")
    visit.send(b"\rHalf a liner")
    check(visit.read_until(b"Half a liner"), "the editor echoes the liner")
    visit.hang_up()
    check(visit.host.wait(timeout=WAIT) == 0, "a hang-up ends the door with exit code 0")
    visit.finish()
    check(open(wall, "rb").read() == before, "the wall is unchanged")
    # The sysop's messages go to the console's standard error when its output
    # is no console window (a file here).
    console = open(visit.console.name, "rb").read() + open(visit.errors.name, "rb").read()
    check(b"BUMMER! User hanged up on ya" in console, "the sysop is told of the hang-up")


def two_doors_saving_at_once_keep_both_liners(build, root):
    board = make_board(root, "together")
    visits = [Visit(build, board, "node1"), Visit(build, board, "node2")]
    keys = [b"\rfrom node one\ryhx", b"\rfrom node two\ryhx"]
    for visit, liner in zip(visits, keys):
        visit.send(liner)
    for visit in visits:
        check(visit.finish() == 0, "each visit's exit code")
    texts = [text for text, _ in wall_slots(os.path.join(board, "LINEDATA.DAT"))[:10]]
    check(b"from node one" in texts and b"from node two" in texts, f"both liners kept: {texts}")


class LockHolder:
    """Another node's process holding the wall's lock until released."""

    def __init__(self, build, board):
        self.ready = os.path.join(board, "holder-ready.txt")
        self.release_file = os.path.join(board, "holder-release.txt")
        self.output = open(os.path.join(board, "holder.txt"), "wb")
        self.process = subprocess.Popen(
            [wine(), os.path.join(build, "tests", "win32", "lock_holder.exe"),
             windows_path(os.path.join(board, "LINEDATA.LCK")), windows_path(self.ready),
             windows_path(self.release_file)],
            stdin=subprocess.DEVNULL, stdout=self.output, stderr=self.output)
        deadline = time.time() + WAIT
        while not os.path.exists(self.ready):
            check(self.process.poll() is None and time.time() < deadline, "the holder took the lock")
            time.sleep(0.05)

    def release(self):
        open(self.release_file, "w").close()
        self.process.wait(timeout=WAIT)
        self.output.close()


def sysop_text(visit):
    return open(visit.console.name, "rb").read() + open(visit.errors.name, "rb").read()


def save_gives_up_on_a_lock_another_node_holds(build, root):
    board = make_board(root, "locked")
    wall = os.path.join(board, "LINEDATA.DAT")
    before = open(wall, "rb").read()
    holder = LockHolder(build, board)
    try:
        timed_out = Visit(build, board, "node1", options=("--lock-wait", "1"))
        timed_out.send(ADD_LINER)
        check(timed_out.finish() != 0, "a lock never released fails the save")
        check(b"LINEDATA.DAT: Lock not released in time" in sysop_text(timed_out),
              "the sysop is told the lock was not released")
        # A caller who hangs up while the save waits ends the wait at once,
        # long before its 30 s.
        hung_up = Visit(build, board, "node2", options=("--lock-wait", "30"))
        hung_up.send(ADD_LINER[:-1])
        time.sleep(2)
        hung_up.hang_up()
        check(hung_up.host.wait(timeout=20) == 0, "a hang-up in the lock wait ends with code 0")
        hung_up.finish()
        check(b"BUMMER! User hanged up on ya" in sysop_text(hung_up), "the sysop is told")
    finally:
        holder.release()
    check(open(wall, "rb").read() == before, "the wall is unchanged")


def killed_save_leaves_the_old_wall_whole(build, root):
    board = make_board(root, "killed")
    wall = os.path.join(board, "LINEDATA.DAT")
    # A second node waits at its menu holding the wall open, as nodes do, so
    # the save replaces an open file.
    waiting = Visit(build, board, "waiting")
    check(waiting.read_until(b"ADD A LiNER"), "the waiting node shows its menu")
    rounds = 10
    cut_short = 0
    between_renames = 0
    for attempt in range(rounds):
        before = wall_slots(current_wall(board))
        visit = Visit(build, board, f"node{attempt}")
        visit.send(b"\rkilled " + str(attempt).encode() + b"\ry")
        check(visit.read_until(b"NONYMOUS"), "the signature question")
        visit.send(b"h")
        time.sleep(random.uniform(0.0, 0.02))
        door = door_process(visit.port_number)
        check(door is not None, "the door's process is found")
        os.kill(door, 9)
        visit.finish()
        between_renames += 0 if os.path.exists(wall) else 1
        after = wall_slots(current_wall(board))  # a whole record, or this raises
        new = [text for text, _ in after if text.startswith(b"killed")]
        saved = b"killed " + str(attempt).encode() in new
        check(after == before or saved,
              f"round {attempt}: the wall is the old one or the old one and the new liner")
        cut_short += 0 if saved else 1
    waiting.send(JUST_LOOK)
    check(waiting.finish() == 0, "the waiting node ends normally")
    # The next save puts everything right: no kept or temporary file stays.
    last = Visit(build, board, "last")
    last.send(ADD_LINER)
    check(last.finish() == 0, "a save after the killed ones")
    check(wall_slots(wall)[9][0] == b"Hi \xafthere", "the last save's liner")
    leftovers = [name for name in os.listdir(board) if name.startswith("LINEDATA.DAT.")]
    check(not leftovers, "no leftovers after the next save: " + " ".join(leftovers))
    return (f"{cut_short} of {rounds} killed before their liner was saved, "
            f"{between_renames} of them between the two renames")


def log_and_page_options_name_other_files(build, root):
    """--log FILE and --html FILE: the visit's lines go to the named log (none
    to the data folder's), and the page is written after the save."""
    board = make_board(root, "options")
    elsewhere = os.path.join(root, "options-files")
    os.makedirs(elsewhere)
    log = os.path.join(elsewhere, "NODE.LOG")
    page = os.path.join(elsewhere, "wall.html")
    visit = Visit(build, board, "node1",
                  ["--log", windows_path(log), "--html", windows_path(page)])
    visit.send(ADD_LINER)
    check(visit.finish() == 0, "the visit's exit code")
    lines = open(log, "rb").read()
    check(b" start handle=\"JaneDoe\"" in lines, "the named log has the start: " + repr(lines))
    check(b" saved text=\"Hi there\"" in lines, "the named log has the saved liner: " + repr(lines))
    check(not os.path.exists(os.path.join(board, "VELTRIN.LOG")), "no log in the data folder")
    html = open(page, "rb").read()
    check(html.startswith(b"<!DOCTYPE html>") and b"there" in html, "the page holds the new liner")


def run_wall_tool(build, board, *args):
    """vltwall.exe in `board`: its exit code, standard output and error."""
    out_path = os.path.join(board, "vltwall-out.txt")
    err_path = os.path.join(board, "vltwall-err.txt")
    with open(out_path, "wb") as out, open(err_path, "wb") as err:
        code = subprocess.run([wine(), os.path.join(build, "vltwall", "vltwall.exe"), *args],
                              cwd=board, stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                              timeout=WAIT).returncode
    return code, open(out_path, "rb").read(), open(err_path, "rb").read()


def wall_tool_lists_removes_publishes_and_backs_up(build, root):
    """vltwall.exe list, remove, html, backup and restore on a board, as a
    Windows sysop runs them in the door's folder."""
    board = make_board(root, "walltool")
    wall = os.path.join(board, "LINEDATA.DAT")
    first = wall_slots(wall)[9]
    code, out, err = run_wall_tool(build, board, "list", "--plain")
    check(code == 0, f"list: {code} {err!r}")
    check(b"\n 10  " + first[1] in out, "list shows slot 10: " + repr(out))

    code, out, err = run_wall_tool(build, board, "backup", "wall.tar")
    check(code == 0, f"backup: {code} {err!r}")
    listed = subprocess.run(["tar", "-tf", os.path.join(board, "wall.tar")], check=True,
                            capture_output=True).stdout.split()
    check(b"LINEDATA.DAT" in listed and b"VLTLINER.CFG" in listed, f"the archive holds {listed}")

    code, out, err = run_wall_tool(build, board, "remove", "10")
    check(code == 0 and out.strip() == b"removed slot 10", f"remove: {code} {out!r} {err!r}")
    check(wall_slots(wall)[9] != first, "slot 10 is gone")
    log = open(os.path.join(board, "VELTRIN.LOG"), "rb").read()
    check(b" removed slot=\"10\"" in log, "the removal is logged: " + repr(log))

    code, out, err = run_wall_tool(build, board, "html", "wall.html")
    check(code == 0, f"html: {code} {err!r}")
    check(open(os.path.join(board, "wall.html"), "rb").read().startswith(b"<!DOCTYPE html>"), "the page")

    code, out, err = run_wall_tool(build, board, "restore", "wall.tar")
    check(code == 0, f"restore: {code} {err!r}")
    check(wall_slots(wall)[9] == first, "slot 10 is back after the restore")
    code, out, err = run_wall_tool(build, board, "remove", "21")
    check(code == 2 and b"no slot number" in err, f"a slot past the wall: {code} {err!r}")


def run_program(program, folder, *args):
    """`program` under Wine in `folder`: its exit code and standard output."""
    out_path = os.path.join(folder, "program-out.txt")
    with open(out_path, "wb") as out:
        code = subprocess.run([wine(), program, *args], cwd=folder, stdin=subprocess.DEVNULL,
                              stdout=out, stderr=subprocess.STDOUT, timeout=WAIT).returncode
    return code, open(out_path, "rb").read()


def init_and_check_a_door_folder(build, root):
    """vltsetup.exe --init from the zip's layout (the demo screen beside the
    programs) lays out a folder that veltrin.exe --check passes; the folder
    then broken (no screen) fails the check with the path."""
    unpacked = os.path.join(root, "zip")
    os.makedirs(unpacked)
    for program in (os.path.join(build, "setup", "vltsetup.exe"),
                    os.path.join(build, "door", "wall", "veltrin.exe"),
                    os.path.join(SOURCE, "demo", "LINESCRN.ANS")):
        shutil.copy(program, unpacked)
    folder = os.path.join(root, "doors", "veltrin")
    code, out = run_program(os.path.join(unpacked, "vltsetup.exe"), root, "--init",
                            windows_path(folder))
    check(code == 0, f"--init: {code} {out!r}")
    check(open(os.path.join(folder, "LINESCRN.ANS"), "rb").read() ==
          open(os.path.join(SOURCE, "demo", "LINESCRN.ANS"), "rb").read(), "the screen is copied")
    check(b"\\zip\\veltrin.exe --check " + windows_path(folder).encode() + b"\n" in out,
          "--init names the check as cmd.exe takes it: " + repr(out))
    code, out = run_program(os.path.join(unpacked, "veltrin.exe"), root, "--check",
                            windows_path(folder))
    check(code == 0 and b"A visit would start and save." in out, f"--check: {code} {out!r}")
    os.remove(os.path.join(folder, "LINESCRN.ANS"))
    code, out = run_program(os.path.join(unpacked, "veltrin.exe"), root, "--check",
                            windows_path(folder))
    check(code == 1 and b"FAILED LINESCRN.ANS" in out, f"--check, no screen: {code} {out!r}")


def door_process(port_number):
    """The Linux process that runs the door started with `port_number`."""
    wanted = port_number.encode()
    for pid in os.listdir("/proc"):
        try:
            cmdline = open(f"/proc/{pid}/cmdline", "rb").read().split(b"\0")
        except OSError:
            continue
        if cmdline[0].endswith(b"veltrin.exe") and wanted in cmdline[1:]:
            return int(pid)
    return None


def setup_session_on_a_pty(build, root):
    """vltsetup.exe with Wine's console on a pseudo-terminal: the form is drawn,
    a field is edited, Escape asks to save, and "y" writes the file. Wine
    draws its console on the terminal itself, a changed cell at a time, so
    the form's text is looked for in what it draws (the start of a line of
    the form), not in the program's own bytes."""
    folder = os.path.join(root, "setup")
    os.makedirs(folder)
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    env = dict(os.environ, TERM="xterm", LANG="C.UTF-8")
    program = subprocess.Popen([wine(), os.path.join(build, "setup", "vltsetup.exe")], cwd=folder,
                               env=env, stdin=slave, stdout=slave, stderr=slave,
                               start_new_session=True)
    os.close(slave)
    drawn = bytearray()

    def pump_until(text, seconds=WAIT):
        deadline = time.time() + seconds
        while text not in drawn and time.time() < deadline:
            ready, _, _ = select.select([master], [], [], 0.1)
            if ready:
                try:
                    drawn.extend(os.read(master, 65536))
                except OSError:
                    break
        return text in drawn

    try:
        check(pump_until(b"PATH TO VEL"), "the form is drawn")
        # Keys typed while the terminal is still in line mode would be changed
        # by it (Enter as LF): wait until Wine's console has made it raw.
        deadline = time.time() + WAIT
        while termios.tcgetattr(master)[3] & termios.ICANON and time.time() < deadline:
            pump_until(b"never", 0.1)
        os.write(master, b"\b\b5\r")
        check(pump_until(b"\x1b[5;69H"), "the next field is reached")
        os.write(master, b"\x1b")
        check(pump_until(b"SAVE CHANGES?"), "Escape asks to save")
        os.write(master, b"y")
        check(program.wait(timeout=WAIT) == 1, "vltsetup's exit code after a save")
    finally:
        if program.poll() is None:
            program.kill()
        os.close(master)
        with open(os.path.join(folder, "drawn.txt"), "wb") as kept:
            kept.write(drawn)
    config = open(os.path.join(folder, "VLTLINER.CFG"), "rb").read()
    check(len(config) == 6400 and short_string(config[0:256]) == b"5", "the first field saved as 5")


TESTS = [
    visit_adds_a_liner_and_the_next_visit_shows_it,
    hang_up_in_the_editor_saves_nothing,
    two_doors_saving_at_once_keep_both_liners,
    save_gives_up_on_a_lock_another_node_holds,
    killed_save_leaves_the_old_wall_whole,
    setup_session_on_a_pty,
    log_and_page_options_name_other_files,
    wall_tool_lists_removes_publishes_and_backs_up,
    init_and_check_a_door_folder,
]
if os.environ.get("ONLY"):
    TESTS = [t for t in TESTS if t.__name__ == os.environ["ONLY"]]


def main():
    build = os.path.abspath(sys.argv[1])
    failed = 0
    root = tempfile.mkdtemp(prefix="veltrin-wine-e2e-")
    try:
        for test in TESTS:
            started = time.time()
            try:
                note = test(build, root)
                note = f"; {note}" if note else ""
                print(f"[  OK  ] {test.__name__} ({time.time() - started:.1f} s{note})", flush=True)
            except Exception as error:  # report every test, then fail
                failed += 1
                print(f"[FAILED] {test.__name__}: {error}", flush=True)
    finally:
        if failed == 0:
            shutil.rmtree(root, ignore_errors=True)
        else:
            print("boards kept in " + root)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
