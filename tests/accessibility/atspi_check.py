"""What a screen reader reads of the program over AT-SPI. Argument: the program's name."""
import subprocess
import sys
import time

import pyatspi

ISOLATION_MARKS = "\u2066\u2067\u2068\u2069"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


def wait_for(find, what, seconds=15):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    sys.exit("atspi_check: no " + what)


def application(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child
            yield from descendants(child)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


app = wait_for(lambda: application(sys.argv[1]), "application " + sys.argv[1])
window = wait_for(lambda: app.getChildAtIndex(0) if app.childCount else None, "window")
check(window.getRoleName() == "frame", "the window is a %s, not a frame" % window.getRoleName())
check(window.name == "Расчет", "the window is named %r" % window.name)

window_id = subprocess.run(["xdotool", "search", "--name", "^Расчет$"], check=True,
                           capture_output=True, text=True).stdout.split()[0]
subprocess.run(["xdotool", "windowminimize", "--sync", window_id], check=True)
# Qt has taken the minimising in once the window is no longer active.
wait_for(lambda: None if window.getState().contains(pyatspi.STATE_ACTIVE) else True,
         "inactive window after minimising")
check(window.name == "Расчет", "minimised, the window is named %r" % window.name)
subprocess.run(["xdotool", "windowactivate", "--sync", window_id], check=True)

# A user's text with a right-to-left override, as a reader would type it, then the button.
boxes = [n for n in descendants(window) if n.getRoleName() == "text"]
typed = "\u202e1000"
for box, value in zip(boxes[:4], [typed, "20", "5000", "3000"]):
    box.queryEditableText().setTextContents(value)
button = next(n for n in descendants(window) if n.getRoleName() == "push button")
button.queryAction().doAction(0)

message = "'%s' is not a valid floating point value." % typed
box = wait_for(lambda: next((w for w in app if w is not None and w.getRoleName() == "alert"),
                            None), "error box")
check(box.name == sys.argv[1], "the error box is named %r" % box.name)  # the title
texts = [n for n in descendants(box) if n.getRoleName() == "text"]
check(len(texts) == 1, "the error box has %d texts" % len(texts))
if texts:
    shown = text_of(texts[0])
    check(not any(mark in shown for mark in ISOLATION_MARKS),
          "the message carries isolation marks: %r" % shown)
    check(shown == message, "the message reads %r, not %r" % (shown, message))
ok = next((n for n in descendants(box) if n.getRoleName() == "push button"), None)
check(ok is not None and ok.name == "OK", "the error box has no OK button")
if ok is not None:
    ok.queryAction().doAction(0)

sys.exit(1 if failures else 0)
