#!/usr/bin/python3
"""What a screen reader hears of the program, on a real accessibility bus.

Starts the built program twice with the same seed under a listener of the
AT-SPI bus (pyatspi, Debian's: run by /usr/bin/python3), answers with real
keys (xdotool) and checks what reached the bus:

1. Three wrong names: each answer's feedback (the message with its hint, then
   the solution) arrives as a notification that becomes showing, which is
   what a screen reader reads without the focus on it; the solution before
   the focus goes to "Nyt stof". While the clock runs, its labels send no
   change of their name each second, and they give the time when asked.
2. The same exercise again, now the right name (learnt from the solution):
   the praise, before the focus goes to "Nyt stof". Then the formula editor:
   each typed character arrives as a text insertion, and the bridge prints
   no warning about value events.

Run by atspi_feedback.sh inside Xvfb and a private D-Bus session.
Usage: atspi_feedback.py PROGRAM WORKDIR
"""

import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

SEED = "4711"
WAIT = 20  # seconds for any one step; a loaded machine is slow to start Qt
LISTENED = [
    "object:state-changed:showing",
    "object:state-changed:focused",
    "object:property-change:accessible-name",
    "object:text-changed:insert",
    "object:text-changed:delete",
    # As Orca does; the bridge looks at value events only when someone listens.
    "object:value-changed",
]
TIME = re.compile(r"\d+:\d\d")


class Failure(Exception):
    pass


class Heard:
    """One event as the listener got it, with its source as it was then."""

    def __init__(self, event):
        self.type = event.type
        self.detail = event.detail1
        self.data = event.any_data if isinstance(event.any_data, str) else ""
        self.role = self.name = self.description = ""
        try:
            self.role = event.source.getRoleName()
            self.name = event.source.name or ""
            if self.type.startswith("object:state-changed:focused") and self.detail:
                self.description = event.source.description or ""
        except Exception:  # the object may be gone already
            pass

    def __str__(self):
        extra = f" {self.data!r}" if self.data else ""
        return f"{self.type}({self.detail}) [{self.role}] {self.name!r}{extra}"


heard = []


def listen(event):
    heard.append(Heard(event))


def is_notification(e):
    return e.type.startswith("object:state-changed:showing") and e.detail == 1 and e.role == "notification"


def is_focus_on(name):
    return lambda e: e.type.startswith("object:state-changed:focused") and e.detail == 1 and e.name == name


def transcript(events):
    return "\n".join(f"  {e}" for e in events)


class Program:
    """One run of the program in fresh settings and data directories."""

    def __init__(self, exe, work, run):
        home = os.path.join(work, f"run{run}")
        for sub in ("config", "data", "cache"):
            os.makedirs(os.path.join(home, sub), exist_ok=True)
        env = dict(os.environ,
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   HOME=home,
                   XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_CACHE_HOME=os.path.join(home, "cache"))
        self.output_path = os.path.join(home, "output.txt")
        self.output = open(self.output_path, "w")
        self.process = subprocess.Popen([exe, "--seed", SEED], env=env,
                                        stdout=self.output, stderr=subprocess.STDOUT)

    def alive(self):
        return self.process.poll() is None

    def printed(self):
        self.output.flush()
        with open(self.output_path, errors="replace") as f:
            return f.read()

    def stop(self):
        if self.alive():
            self.process.kill()
        self.process.wait()
        self.output.close()


program = None
context = GLib.MainContext.default()


def pump(seconds):
    """Lets the listener's events arrive for a while."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(condition, what, timeout=WAIT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        found = condition()
        if found:
            return found
        if program and not program.alive():
            raise Failure(f"the program ended while waiting for {what}")
        time.sleep(0.02)
    raise Failure(f"waited {timeout} s in vain for {what}")


def first_after(mark, test):
    for i in range(mark, len(heard)):
        if test(heard[i]):
            return i
    return None


def xdotool(*args):
    result = subprocess.run(["xdotool", *args], capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else ""


def window(title):
    found = wait_for(lambda: xdotool("search", "--onlyvisible", "--name", f"^{title}$"),
                     f'the window "{title}"')
    return found.split()[0]


def keys(win, *names):
    xdotool("windowfocus", "--sync", win)
    xdotool("key", "--delay", "30", *names)


def type_text(win, text):
    xdotool("windowfocus", "--sync", win)
    xdotool("type", "--delay", "30", text)


def answer(win, text, what):
    """Types an answer over the field's text and sends it; returns the
    index of its notification."""
    mark = len(heard)
    keys(win, "ctrl+a")
    type_text(win, text)
    keys(win, "Return")
    index = wait_for(lambda: first_after(mark, is_notification), f"the notification of {what}")
    return mark, index


def feedback_before_focus(mark, index, what):
    """The notification at index comes before the focus reaches "Nyt stof"."""
    focus = wait_for(lambda: first_after(mark, is_focus_on("Nyt stof")), f'the focus on "Nyt stof" after {what}')
    if focus < index:
        raise Failure(f'the focus reached "Nyt stof" before {what} was announced:\n'
                      + transcript(heard[mark:index + 1]))


def application():
    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and (app.name or "").lower() == "zentora":
                return app
        return None
    return wait_for(find, "the program on the accessibility bus")


def find_object(predicate, what):
    def search():
        try:
            return pyatspi.utils.findDescendant(application(), predicate)
        except Exception:
            return None
    return wait_for(search, what)


def start(exe, work, run):
    global program
    program = Program(exe, work, run)
    keys(window("Vedrørende programmet ZENTORA"), "Return")
    keys(window("Zentora"), "Return")
    mark = len(heard)
    dialog = window("Skriv navnet")
    field = wait_for(lambda: first_after(mark, is_focus_on("Skriv navnet for stoffet")),
                     "the focus on the answer field")
    description = heard[field].description
    if not description.startswith("Formlen for stoffet er: "):
        raise Failure(f"the answer field describes no formula: {description!r}")
    return dialog, description.removeprefix("Formlen for stoffet er: ")


def check_clock():
    """The clock's labels are quiet while it runs, and read when asked."""
    def clock_label():
        return find_object(lambda o: o.getRoleName() == "label" and re.fullmatch(r"Tid tilbage \d+:\d\d", o.name or ""),
                           'the clock read as "Tid tilbage m:ss"')

    mark = len(heard)
    pump(3.5)
    ticks = [e for e in heard[mark:] if e.type.startswith("object:property-change:accessible-name") and TIME.search(e.name)]
    if ticks:
        raise Failure("the clock told the bus of its changes while it ran:\n" + transcript(ticks))
    first = clock_label().name
    pump(1.5)
    later = clock_label().name
    if later == first:
        raise Failure(f"the clock read the same time 1.5 s apart: {first!r}")
    return first, later


def main():
    exe, work = sys.argv[1], sys.argv[2]
    for kind in LISTENED:
        pyatspi.Registry.registerEventListener(listen, kind)
    global program
    said = []
    try:
        # 1. Three wrong names.
        dialog, formula = start(exe, work, 1)
        clock = check_clock()
        other, other_formula = ("kaliumchlorid", "KCl") if formula == "NaCl" else ("natriumchlorid", "NaCl")
        mark, index = answer(dialog, other, "a wrong name")
        message = heard[index].name
        hint = f"Dit svar er navnet på {other_formula}"
        if not message.endswith(hint) or len(message) <= len(hint) + 2:
            raise Failure(f"the first notification is not a message followed by its hint {hint!r}: {message!r}")
        said.append(message)
        mark, index = answer(dialog, "qxz", "the second wrong name")
        said.append(heard[index].name)
        mark, index = answer(dialog, "zqx", "the third wrong name")
        solution = heard[index].name
        found = re.match(r"Det rigtige svar er: (.+?)\. Dit svar: ", solution)
        if not found:
            raise Failure(f"the third notification does not give the solution: {solution!r}")
        feedback_before_focus(mark, index, "the solution")
        said.append(solution)
        name = found.group(1)
        first_run = heard[:]
        program.stop()

        # 2. The same exercise, now answered right; then the formula editor.
        heard.clear()
        dialog, again = start(exe, work, 2)
        if again != formula:
            raise Failure(f"--seed {SEED} posed {formula} first, now {again}")
        mark, index = answer(dialog, name, "the right name")
        praise = heard[index].name
        if not praise or name in praise:
            raise Failure(f"the right name was not praised: {praise!r}")
        feedback_before_focus(mark, index, "the praise")
        said.append(praise)

        # The settings ask for formulas; the radio button is pressed through
        # the bus, the dialog closed with Enter (OK is its default).
        keys(window("Zentora"), "alt+s")
        settings = window("Startindstillinger")
        radio = find_object(lambda o: o.getRoleName() == "radio button" and o.name == "Du får et navn og skal skrive formlen",
                            "the radio button for formulas")
        radio.queryAction().doAction(0)
        wait_for(lambda: radio.getState().contains(pyatspi.STATE_CHECKED), "the radio button for formulas to be checked")
        keys(settings, "Return")
        keys(window("Zentora"), "Return")
        editor = window("Skriv formlen")
        mark = len(heard)
        type_text(editor, "NaCl")

        def inserted():
            typed = [e.data for e in heard[mark:]
                     if e.type.startswith("object:text-changed:insert") and e.name == "Skriv formlen for stoffet"]
            return typed if "".join(typed) == "NaCl" else None
        typed = wait_for(inserted, 'the text insertions of "NaCl" typed in the formula editor')
        pump(0.3)
        warnings = [line for line in program.printed().splitlines() if "ValueChanged event" in line]
        if warnings:
            raise Failure("the bridge refused value events:\n" + "\n".join(warnings[:5]))
    except Failure as failure:
        print(f"FAIL: {failure}")
        print("--- events heard in this run:")
        print(transcript(heard[-60:]))
        if program:
            print("--- program output:")
            print(program.printed()[-3000:])
        return 1
    finally:
        if program:
            program.stop()

    print("ok: what a screen reader heard")
    for text in said:
        print(f"  notification: {text}")
    print(f"  clock when asked: {clock[0]!r}, then {clock[1]!r}; no name changes while it ran")
    print(f"  formula editor: text insertions {typed}")
    print("--- the first run's notifications and focus moves, in order:")
    print(transcript([e for e in first_run if is_notification(e)
                      or (e.type.startswith("object:state-changed:focused") and e.detail == 1)]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
