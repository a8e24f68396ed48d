"""Drives a real Qt window from outside: a private Xvfb display, a private
session bus with the accessibility bus switched on, real key events through
XTEST and the window's texts and states read back over AT-SPI.

Run with Debian's /usr/bin/python3, which has gi (Atspi) and python-xlib.
Every wait is bounded and fails with a message that says what was awaited.
Everything started here is stopped again when the session closes, also when
the test itself is killed (each child gets a parent-death signal).
"""

import ctypes
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

SKIP = 77  # CTest's SKIP_RETURN_CODE for the e2e tests

_PR_SET_PDEATHSIG = 1
_PR_SET_CHILD_SUBREAPER = 36
_libc = ctypes.CDLL(None, use_errno=True)


class HarnessError(Exception):
    """A step of the harness failed; the message says which and why."""


def _die_with_parent():
    # Runs in the child between fork and exec: if the test is killed (CTest
    # timeout), the kernel kills its Xvfb, bus and program with it.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def wait_until(predicate, timeout, what, interval=0.01):
    """Polls predicate until it returns a true value; raises after timeout."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = predicate()
            if value:
                return value
        except HarnessError:
            raise
        except Exception as error:  # AT-SPI calls fail while a program starts
            last_error = error
        if time.monotonic() >= deadline:
            detail = f" (last error: {last_error})" if last_error else ""
            raise HarnessError(f"timed out after {timeout:.1f} s waiting for {what}{detail}")
        time.sleep(interval)


def _read_line(fd, timeout, what):
    """Reads one line from a pipe written by a child, within timeout."""
    deadline = time.monotonic() + timeout
    data = b""
    while b"\n" not in data:
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            raise HarnessError(f"timed out after {timeout:.1f} s waiting for {what}")
        ready, _, _ = select.select([fd], [], [], remaining)
        if not ready:
            continue
        chunk = os.read(fd, 4096)
        if not chunk:
            raise HarnessError(f"{what}: the writer closed the pipe without a line")
        data += chunk
    return data.split(b"\n", 1)[0].decode()


def _children_of(pid):
    """Direct children of pid, read from /proc."""
    children = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", encoding="ascii", errors="replace") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == pid:
            children.append(int(entry))
    return children


def _descendants(pid):
    found = []
    pending = [pid]
    while pending:
        for child in _children_of(pending.pop()):
            found.append(child)
            pending.append(child)
    return found


def _alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    # A zombie still answers kill(0); treat it as gone.
    try:
        with open(f"/proc/{pid}/stat", encoding="ascii", errors="replace") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def stop_process_tree(process, grace=2.0):
    """Stops a child we started and everything it started, by pid."""
    if process is None or process.poll() is not None:
        # Already reaped: its pid may belong to someone else now. Its orphans
        # came to us as the subreaper and are stopped with the session.
        return
    pids = [process.pid] + _descendants(process.pid)
    for sig in (signal.SIGTERM, signal.SIGKILL):
        for pid in pids:
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        try:
            wait_until(lambda: process.poll() is not None and not any(map(_alive, pids)),
                       grace, "the processes to end")
            break
        except HarnessError:
            continue  # try again, harder
    try:
        process.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        pass
    _reap(pids[1:], grace)


def _reap(pids, grace):
    # Orphaned grandchildren (the accessibility bus and its registry, started
    # by the session bus) are re-parented to us as the subreaper: collect them
    # so that no zombie is left behind.
    deadline = time.monotonic() + grace
    pending = set(pids)
    while pending and time.monotonic() < deadline:
        for pid in list(pending):
            try:
                reaped, _ = os.waitpid(pid, os.WNOHANG)
            except ChildProcessError:
                if not _alive(pid):
                    pending.discard(pid)  # reaped by its own parent
                continue
            if reaped:
                pending.discard(pid)
        time.sleep(0.01)


class BusyProcesses:
    """count processes that keep one core each busy, for at most seconds.

    Use as a context manager: leaving it stops them; each also ends by itself
    when its time is up, and with us if we are killed.
    """

    def __init__(self, count, seconds):
        self.count = count
        self.seconds = seconds
        self._processes = []

    def __enter__(self):
        spin = ("import time\n"
                f"end = time.monotonic() + {float(self.seconds)}\n"
                "while time.monotonic() < end:\n"
                "    pass\n")
        try:
            for _ in range(self.count):
                self._processes.append(subprocess.Popen(
                    [sys.executable, "-c", spin], stdin=subprocess.DEVNULL,
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                    preexec_fn=_die_with_parent))
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, exc_type, exc, traceback):
        self.close()
        return False

    def close(self):
        for process in self._processes:
            stop_process_tree(process, grace=1.0)
        self._processes.clear()


def cpu_ms(pid):
    """CPU time the process's threads have run so far, in ms (schedstat, ns)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat", encoding="ascii") as stat:
                total += int(stat.read().split()[0])
        except OSError:
            pass  # a thread that ended meanwhile
    return total / 1e6


def peak_rss_kib(pid):
    """The process's peak resident set size (VmHWM) in KiB."""
    with open(f"/proc/{pid}/status", encoding="ascii") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise HarnessError(f"no VmHWM for pid {pid}")


def xvfb_available():
    return shutil.which("Xvfb") is not None


class Session:
    """One private X display and session bus, with optional accessibility bus.

    Use as a context manager; leaving it stops every process it started.
    """

    def __init__(self, accessibility=True, screen="1280x800x24"):
        self.accessibility = accessibility
        self.screen = screen
        self.display_name = None
        self.bus_address = None
        self.runtime_dir = None
        self.display = None
        self._xvfb = None
        self._bus = None
        self._programs = []
        self._atspi = None
        self._listeners = []
        self.failure_screenshot = None  # where to save the screen when a test fails

    # ---- set-up and teardown -------------------------------------------------

    def __enter__(self):
        # Descendants whose parent dies come to us, so that we can reap them.
        _libc.prctl(_PR_SET_CHILD_SUBREAPER, 1)
        try:
            self.runtime_dir = tempfile.mkdtemp(prefix="quendal-e2e-")
            os.chmod(self.runtime_dir, 0o700)
            self._start_xvfb()
            self._start_bus()
            if self.accessibility:
                self._enable_accessibility()
            self._open_display()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, exc_type, exc, traceback):
        if exc_type is not None and self.failure_screenshot and self.display is not None:
            try:
                self.screenshot(self.failure_screenshot)
                print(f"screen at the failure: {self.failure_screenshot}", file=sys.stderr)
            except Exception as error:  # the original failure matters more
                print(f"no screenshot of the failure: {error}", file=sys.stderr)
        self.close()
        return False

    def close(self):
        for program in self._programs:
            program.stop()
        self._programs.clear()
        if self.display is not None:
            try:
                self.display.close()
            except Exception:
                pass
            self.display = None
        self._stop_adopted()
        stop_process_tree(self._bus)
        self._bus = None
        stop_process_tree(self._xvfb)
        self._xvfb = None
        self._stop_adopted()
        if self.runtime_dir:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)
            self.runtime_dir = None

    def _stop_adopted(self):
        # The session bus starts the accessibility bus launcher detached; as
        # the subreaper we adopted it, so it and its children are ours to stop.
        own = {p.pid for p in (self._bus, self._xvfb) if p is not None}
        adopted = [pid for pid in _children_of(os.getpid()) if pid not in own]
        pids = []
        for pid in adopted:
            pids += _descendants(pid) + [pid]
        for pid in pids:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        _reap(pids, 2.0)
        for pid in pids:
            if _alive(pid):
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        _reap(pids, 2.0)

    def _start_xvfb(self):
        if not xvfb_available():
            raise HarnessError("Xvfb is not installed")
        read_end, write_end = os.pipe()
        try:
            self._xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
                 "-nolisten", "tcp"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL, start_new_session=True, preexec_fn=_die_with_parent)
            os.close(write_end)
            write_end = None
            number = _read_line(read_end, 15.0, "Xvfb to report its display number")
        finally:
            if write_end is not None:
                os.close(write_end)
            os.close(read_end)
        self.display_name = f":{number.strip()}"

    def _start_bus(self):
        read_end, write_end = os.pipe()
        try:
            self._bus = subprocess.Popen(
                ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                 f"--print-address={write_end}"],
                pass_fds=(write_end,), env=self.environment(), stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True,
                preexec_fn=_die_with_parent)
            os.close(write_end)
            write_end = None
            self.bus_address = _read_line(read_end, 15.0, "the session bus address").strip()
        finally:
            if write_end is not None:
                os.close(write_end)
            os.close(read_end)

    def _dbus_send(self, *args, timeout=15.0):
        command = ["dbus-send", "--session", "--print-reply", *args]
        try:
            result = subprocess.run(command, env=self.environment(), capture_output=True,
                                    text=True, timeout=timeout)
        except subprocess.TimeoutExpired as error:
            raise HarnessError(f"dbus-send did not answer within {timeout} s: {args}") from error
        if result.returncode != 0:
            raise HarnessError(f"dbus-send {args} failed: {result.stderr.strip()}")
        return result.stdout

    def _enable_accessibility(self):
        # Setting IsEnabled activates the accessibility bus launcher, which
        # starts the accessibility bus and its registry; Qt then serves AT-SPI.
        self._dbus_send("--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                        "string:IsEnabled", "variant:boolean:true")
        reply = self._dbus_send("--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
        if "unix:" not in reply:
            raise HarnessError(f"the accessibility bus has no address: {reply!r}")

    def _open_display(self):
        from Xlib import display as xdisplay
        self.display = xdisplay.Display(self.display_name)
        if not self.display.has_extension("XTEST"):
            raise HarnessError("the X server has no XTEST extension")

    def environment(self, extra=None):
        """The environment for programs run inside this session."""
        env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON",
                     "SESSION_MANAGER", "XAUTHORITY"):
            env.pop(name, None)
        env.update({"XDG_RUNTIME_DIR": self.runtime_dir, "QT_QPA_PLATFORM": "xcb",
                     "HOME": self.runtime_dir, "XDG_CONFIG_HOME": self.runtime_dir,
                     "XDG_CACHE_HOME": self.runtime_dir, "NO_AT_BRIDGE": "0"})
        if self.display_name:
            env["DISPLAY"] = self.display_name
        if self.bus_address:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        if extra:
            env.update(extra)
        return env

    # ---- programs -------------------------------------------------------------

    def launch(self, argv, extra_env=None):
        """Starts a program on the display; returns a Program."""
        program = Program(self, argv, self.environment(extra_env))
        self._programs.append(program)
        return program

    # ---- X windows ------------------------------------------------------------

    def _window_title(self, window):
        from Xlib import Xatom
        net_name = self.display.get_atom("_NET_WM_NAME")
        utf8 = self.display.get_atom("UTF8_STRING")
        prop = window.get_full_property(net_name, utf8)
        if prop is not None and prop.value:
            value = prop.value
            return value.decode() if isinstance(value, bytes) else str(value)
        prop = window.get_full_property(Xatom.WM_NAME, 0)
        if prop is not None and prop.value:
            value = prop.value
            return value.decode("latin-1") if isinstance(value, bytes) else str(value)
        return None

    def window_pid(self, window):
        from Xlib import Xatom
        prop = window.get_full_property(self.display.get_atom("_NET_WM_PID"), Xatom.CARDINAL)
        return int(prop.value[0]) if prop is not None and len(prop.value) else None

    def find_window(self, title):
        """A viewable top-level window with this title, or None."""
        from Xlib import X
        from Xlib.error import XError
        for window in self.display.screen().root.query_tree().children:
            try:
                if window.get_attributes().map_state != X.IsViewable:
                    continue
                if self._window_title(window) == title:
                    return window
            except XError:
                continue  # went away while we looked
        return None

    def wait_window(self, title, timeout=20.0, program=None):
        """Waits for a viewable top-level window titled title."""
        def found():
            if program is not None and program.returncode() is not None:
                raise HarnessError(
                    f"{program.name} exited with {program.returncode()} before its window "
                    f"appeared; its output:\n{program.output()}")
            return self.find_window(title)
        return wait_until(found, timeout, f'a window titled "{title}"', interval=0.02)

    def client_size(self, window):
        geometry = window.get_geometry()
        return geometry.width, geometry.height

    def focus(self, window, timeout=5.0):
        """Gives window the input focus (there is no window manager to do it)."""
        from Xlib import X
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        self.display.sync()
        wait_until(lambda: self.display.get_input_focus().focus.id == window.id, timeout,
                   f"the input focus on window 0x{window.id:x}")

    def watch_maps(self):
        """Reports every top-level window mapped from now on to wait_map."""
        from Xlib import X
        self.display.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.display.sync()
        while self.display.pending_events():
            self.display.next_event()

    def wait_map(self, pid, timeout, unmap=False):
        """The window and the time.monotonic() at which the process pid mapped (or
        unmapped) a top-level window; needs watch_maps first."""
        from Xlib import X
        from Xlib.error import XError
        wanted = X.UnmapNotify if unmap else X.MapNotify
        deadline = time.monotonic() + timeout
        while True:
            while self.display.pending_events():
                event = self.display.next_event()
                received = time.monotonic()
                if event.type != wanted:
                    continue
                try:
                    if unmap or self.window_pid(event.window) == pid:
                        return event.window, received
                except XError:
                    continue  # went away at once
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise HarnessError(f"no window {'unmapped' if unmap else 'mapped'} within "
                                   f"{timeout} s")
            select.select([self.display.fileno()], [], [], min(remaining, 0.05))

    # ---- clipboard --------------------------------------------------------------

    def set_clipboard(self, text):
        """Offers text on the CLIPBOARD selection, as a program the user copied it from
        does; the offering program stays until another one takes the selection."""
        path = os.path.join(self.runtime_dir, "clipboard.txt")
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
        selection = self.display.get_atom("CLIPBOARD")

        def owner():
            window = self.display.get_selection_owner(selection)
            return getattr(window, "id", window)  # X.NONE comes as 0 or as a window 0
        previous = owner()
        self.launch(["xclip", "-quiet", "-selection", "clipboard", "-in", path])
        wait_until(lambda: owner() not in (0, previous), 10.0, "xclip to own the clipboard")

    def clipboard(self):
        """The text on the CLIPBOARD selection, as pasting it would give."""
        result = subprocess.run(["xclip", "-out", "-selection", "clipboard"],
                                env=self.environment(), capture_output=True, timeout=60)
        if result.returncode != 0:
            raise HarnessError(f"xclip -out failed: {result.stderr.decode(errors='replace')}")
        return result.stdout.decode("utf-8")

    def screenshot(self, path, window=None):
        """Saves a PNG of the window (or the whole screen) with ImageMagick."""
        target = f"0x{window.id:x}" if window is not None else "root"
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        result = subprocess.run(["import", "-display", self.display_name, "-window", target, path],
                                capture_output=True, text=True, timeout=30)
        if result.returncode != 0 or not os.path.exists(path):
            raise HarnessError(f"screenshot failed: {result.stderr.strip()}")
        return path

    # ---- pointer --------------------------------------------------------------

    def click(self, x, y):
        """A real left click (XTEST) at (x, y) on the screen."""
        from Xlib import X
        from Xlib.ext import xtest
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)
        self.display.sync()
        time.sleep(0.05)  # the pointer's arrival is an event of its own: let it land first
        xtest.fake_input(self.display, X.ButtonPress, 1)
        self.display.sync()
        xtest.fake_input(self.display, X.ButtonRelease, 1)
        self.display.sync()

    # ---- keyboard -------------------------------------------------------------

    def keyboard(self):
        return Keyboard(self.display)

    # ---- accessibility ----------------------------------------------------------

    def accessible_app(self, program, timeout=20.0):
        """The program's accessible application, read with the cache off."""
        if not self.accessibility:
            raise HarnessError("this session was started without the accessibility bus")
        atspi = self._atspi_module()
        desktop = atspi.get_desktop(0)
        desktop.set_cache_mask(atspi.Cache.NONE)

        def find():
            if program.returncode() is not None:
                raise HarnessError(f"{program.name} exited with {program.returncode()}")
            for index in range(desktop.get_child_count()):
                child = desktop.get_child_at_index(index)
                if child is not None and child.get_process_id() == program.pid:
                    return child
            return None
        app = wait_until(find, timeout, f"{program.name} on the accessibility bus", interval=0.05)
        app.set_cache_mask(atspi.Cache.NONE)
        return AccessibleApp(atspi, app)

    def listen_like_a_screen_reader(self):
        """Registers an event listener with the accessibility registry, as a
        screen reader does. From then on Qt's bridge holds every key back,
        asks the registry about it and hands the window a copy without the
        key's time; the keys reach the window later, as a screen reader's user
        has them."""
        atspi = self._atspi_module()
        listener = atspi.EventListener.new(lambda event: None)
        listener.register("object:state-changed:focused")
        self._listeners.append(listener)
        # Qt asks the registry for its listeners when it hears of a new one.
        time.sleep(0.5)

    def _atspi_module(self):
        if self._atspi is None:
            # libatspi finds the accessibility bus through the session bus and
            # the display, so both must be ours before it starts.
            os.environ["DISPLAY"] = self.display_name
            os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
            os.environ["XDG_RUNTIME_DIR"] = self.runtime_dir
            import gi
            gi.require_version("Atspi", "2.0")
            from gi.repository import Atspi
            Atspi.init()
            self._atspi = Atspi
        return self._atspi


class Program:
    """A program started inside a Session, in its own process group."""

    def __init__(self, session, argv, env):
        self.session = session
        self.name = os.path.basename(argv[0])
        self._log = tempfile.TemporaryFile(dir=session.runtime_dir)
        # The child reports the moment just before exec, so that start-up
        # times do not include our own fork, which is slow from Python.
        read_end, write_end = os.pipe()  # both close on exec

        def before_exec():
            _die_with_parent()
            os.write(write_end, struct.pack("d", time.monotonic()))
        try:
            self.process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL,
                                            stdout=self._log, stderr=subprocess.STDOUT,
                                            start_new_session=True, preexec_fn=before_exec)
            os.close(write_end)
            write_end = None
            ready, _, _ = select.select([read_end], [], [], 10.0)
            data = os.read(read_end, 8) if ready else b""
        finally:
            if write_end is not None:
                os.close(write_end)
            os.close(read_end)
        if len(data) != 8:
            self.stop()
            raise HarnessError(f"{self.name} did not report its exec")
        self.exec_time = struct.unpack("d", data)[0]
        self.pid = self.process.pid

    def returncode(self):
        return self.process.poll()

    def wait(self, timeout):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired as error:
            raise HarnessError(f"{self.name} did not exit within {timeout} s") from error

    def output(self):
        self._log.seek(0)
        return self._log.read().decode(errors="replace")

    def stop(self):
        stop_process_tree(self.process)


class Keyboard:
    """Real key events through XTEST, each flushed and confirmed by the server.

    down() and press() return time.monotonic() taken just before the key-down
    is written to the server, so callers can measure intervals between keys.
    (A time taken after the server's reply would add our own wake-up delay,
    which reached several ms when measured.)
    """

    def __init__(self, display):
        self.display = display

    def keycode(self, name):
        from Xlib import XK
        keysym = XK.string_to_keysym(name)
        if keysym == 0 and len(name) == 1:
            keysym = ord(name)
        if keysym == 0:
            raise HarnessError(f"unknown key name {name!r}")
        codes = list(self.display.keysym_to_keycodes(keysym))
        if not codes:
            raise HarnessError(f"key {name!r} is not on the keyboard map")
        code, index = min(codes, key=lambda pair: pair[1])
        return code, index

    def _fake(self, event_type, keycode):
        """Sends one key event and waits for the server; returns when it was sent."""
        from Xlib.ext import xtest
        sent = time.monotonic()
        xtest.fake_input(self.display, event_type, keycode)
        self.display.sync()
        return sent

    def down(self, name):
        from Xlib import X
        return self._fake(X.KeyPress, self.keycode(name)[0])

    def up(self, name):
        from Xlib import X
        return self._fake(X.KeyRelease, self.keycode(name)[0])

    def press(self, combo):
        """Presses a key or a combination like "shift+Tab"; returns the key-down time."""
        from Xlib import X
        *modifiers, key = combo.split("+")
        modifier_codes = [self.keycode(_modifier_keysym(name))[0] for name in modifiers]
        code, index = self.keycode(key)
        if index == 1 and not modifiers:
            modifier_codes.append(self.keycode("Shift_L")[0])
        elif index > 1:
            raise HarnessError(f"key {key!r} needs a modifier this harness does not send")
        for modifier in modifier_codes:
            self._fake(X.KeyPress, modifier)
        sent = self._fake(X.KeyPress, code)
        self._fake(X.KeyRelease, code)
        for modifier in reversed(modifier_codes):
            self._fake(X.KeyRelease, modifier)
        return sent

    def type_text(self, text):
        for character in text:
            self.press(character)


class KeyRecorder:
    """The X server's own timestamps (ms) of every key and button event it generates.

    Uses the RECORD extension on a second connection, read by a thread; a
    diagnostic that separates delays in the server from those in a program.
    """

    def __init__(self, display_name):
        import threading
        from Xlib import X, display as xdisplay
        from Xlib.ext import record
        self.events = []  # (event type, keycode or button, server time in ms)
        self._control = xdisplay.Display(display_name)
        self._data = xdisplay.Display(display_name)
        if not self._control.has_extension("RECORD"):
            raise HarnessError("the X server has no RECORD extension")
        self._context = self._data.record_create_context(
            0, [record.AllClients],
            [{"core_requests": (0, 0), "core_replies": (0, 0), "ext_requests": (0, 0, 0, 0),
              "ext_replies": (0, 0, 0, 0), "delivered_events": (0, 0),
              "device_events": (X.KeyPress, X.ButtonRelease), "errors": (0, 0),
              "client_started": False, "client_died": False}])
        self._data.sync()
        self._recording = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()
        if not self._recording.wait(5.0):
            raise HarnessError("the X server did not start recording within 5 s")

    def _run(self):
        from Xlib import X
        from Xlib.ext import record
        from Xlib.protocol import rq

        def on_data(reply):
            if reply.category == record.StartOfData:
                self._recording.set()
            if reply.category != record.FromServer or reply.client_swapped:
                return
            data = reply.data
            while len(data):
                event, data = rq.EventField(None).parse_binary_value(
                    data, self._data.display, None, None)
                if X.KeyPress <= event.type <= X.ButtonRelease:
                    self.events.append((event.type, event.detail, event.time))
        self._data.record_enable_context(self._context, on_data)

    def key_downs(self, keycode):
        from Xlib import X
        return [time for kind, code, time in list(self.events)
                if kind == X.KeyPress and code == keycode]

    def button_releases(self, button):
        from Xlib import X
        return [time for kind, code, time in list(self.events)
                if kind == X.ButtonRelease and code == button]

    def close(self):
        self._control.record_disable_context(self._context)
        self._control.sync()
        self._thread.join(timeout=5.0)
        self._control.record_free_context(self._context)
        self._control.close()
        self._data.close()


def _modifier_keysym(name):
    table = {"shift": "Shift_L", "ctrl": "Control_L", "control": "Control_L", "alt": "Alt_L"}
    if name.lower() not in table:
        raise HarnessError(f"unknown modifier {name!r}")
    return table[name.lower()]


class AccessibleApp:
    """A program's accessible tree; every read goes to the program (no cache)."""

    def __init__(self, atspi, app):
        self.atspi = atspi
        self.app = app

    def nodes(self):
        """Every accessible below the application, depth first, in child order."""
        pending = [self.app]
        while pending:
            node = pending.pop()
            if node is not self.app:
                yield node
            count = node.get_child_count()
            children = [node.get_child_at_index(index) for index in range(count)]
            pending.extend(child for child in reversed(children) if child is not None)

    def role(self, node):
        return node.get_role_name()

    def find(self, role, name=None):
        for node in self.nodes():
            if node.get_role_name() != role:
                continue
            if name is not None and node.get_name() != name:
                continue
            return node
        return None

    def wait_find(self, role, name=None, timeout=10.0):
        what = f"{role} {name or ''}".strip()
        return wait_until(lambda: self.find(role, name), timeout,
                          f"the accessible {what}", interval=0.05)

    def states(self, node):
        state_set = node.get_state_set()
        return {state.value_nick for state in self.atspi.StateType.__enum_values__.values()
                if state_set.contains(state)}

    def is_enabled(self, node):
        states = self.states(node)
        return "enabled" in states and "sensitive" in states

    def text(self, node):
        """A label's shown text is its accessible name."""
        return node.get_name()

    def focused_name(self):
        """Name and role of the accessible that has the focus, or None."""
        for node in self.nodes():
            if "focused" in self.states(node):
                return node.get_role_name(), node.get_name()
        return None


def skip_without_xvfb():
    if not xvfb_available():
        print("SKIP: Xvfb is not installed", file=sys.stderr)
        sys.exit(SKIP)


def skip_without_xclip():
    if shutil.which("xclip") is None:
        print("SKIP: xclip is not installed", file=sys.stderr)
        sys.exit(SKIP)


def check(condition, message):
    """Fails the test with message unless condition holds."""
    if not condition:
        raise HarnessError(message)


def run_test(main):
    """Runs a test's main: exit 0 on success, 1 with the reason on failure."""
    try:
        code = main()
    except HarnessError as error:
        print(f"FAIL: {error}", file=sys.stderr)
        return 1
    return code or 0
