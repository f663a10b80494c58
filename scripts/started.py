"""The program started for a test on an X server with an accessibility bus:
waited for until it shows on both."""
import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

WAIT_SECONDS = 20


def wait_until(what, condition, seconds=WAIT_SECONDS):
    """Polls condition, which returns (done, value), until done; returns value."""
    deadline = time.monotonic() + seconds
    last = None
    while time.monotonic() < deadline:
        ok, last = condition()
        if ok:
            return last
        time.sleep(0.1)
    raise AssertionError(f"{what}: not within {seconds} s (last: {last})")


def run(*args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kwargs).stdout


def start(program, env, add_cleanup):
    """Starts program with env, ended by a cleanup given to add_cleanup;
    returns its window on the accessibility bus and its X window's id."""
    process = subprocess.Popen([program], env=env)
    add_cleanup(lambda: (process.terminate(), process.wait(timeout=10)))

    def application():
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == process.pid and app.get_child_count() > 0:
                return True, app.get_child_at_index(0)
        return False, None
    accessible = wait_until("the window on the accessibility bus", application)

    def x_window():
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(process.pid),
                                "--name", "^KALMENO$"], capture_output=True, text=True).stdout.split()
        return bool(found), found[0] if found else None
    return accessible, wait_until("the window on the X server", x_window)
