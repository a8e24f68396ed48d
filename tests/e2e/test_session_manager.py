"""The desktop session manager, end to end: the real program on a private Xvfb
display, connected to a small XSMP session manager of the test's own.

A manager that goes away (killed while a measurement runs) leaves the program
running: it notices the lost connection, does not spin on it (its CPU time
stays flat), the measurement goes on to its Stop, and End ends the program with
exit code 0. A logout (SaveYourself for a shutdown, then Die) closes the
program with exit code 0, as before."""

import argparse
import os
import select
import signal
import subprocess
import sys
import time

import harness
from harness import HarnessError, check
from quendal_window import INITIAL, MEASURING, STOPPED, QuendalWindow

IDLE_CPU_MS = 200  # over a second; a program spinning on a dead connection takes the second


class Manager:
    """The test's session manager, ended with the test."""

    def __init__(self, path, runtime_dir):
        self.process = subprocess.Popen(
            [path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            env={**os.environ, "HOME": runtime_dir, "ICEAUTHORITY": os.path.join(runtime_dir, "ice")},
            preexec_fn=harness._die_with_parent)
        self._pending = b""
        self.address = self.read_line("its address").split("=", 1)[1]

    def read_line(self, what, timeout=10.0):
        deadline = time.monotonic() + timeout
        while b"\n" not in self._pending:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise HarnessError(f"the session manager did not say {what} within {timeout} s")
            ready, _, _ = select.select([self.process.stdout], [], [], remaining)
            if ready:
                chunk = os.read(self.process.stdout.fileno(), 4096)
                if not chunk:
                    raise HarnessError(f"the session manager ended before saying {what}")
                self._pending += chunk
        line, self._pending = self._pending.split(b"\n", 1)
        return line.decode()

    def expect(self, wanted):
        line = self.read_line(repr(wanted))
        check(line == wanted, f"the session manager said {line!r}, expected {wanted!r}")

    def tell(self, command):
        self.process.stdin.write(command.encode() + b"\n")
        self.process.stdin.flush()

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait(10.0)

    def close(self):
        if self.process.poll() is None:
            self.kill()


def sockets_of(pid):
    """The program's descriptors that are sockets, by number."""
    found = set()
    for descriptor in os.listdir(f"/proc/{pid}/fd"):
        try:
            if os.readlink(f"/proc/{pid}/fd/{descriptor}").startswith("socket:"):
                found.add(descriptor)
        except OSError:
            pass
    return found


def start_measuring(session, program_path, manager):
    """The program started in the manager's session, registered with it and measuring."""
    program = session.launch([program_path], {"SESSION_MANAGER": manager.address})
    window = QuendalWindow(session, program)
    window.wait_state(INITIAL, what="the initial state")
    manager.expect("registered")
    window.press("Escape")
    window.wait_state(MEASURING, what="the measuring state")
    return program, window


def check_running(program):
    check(program.returncode() is None,
          f"the program ended with exit code {program.returncode()} when the session manager "
          f"went away; its output:\n{program.output()}")


def wait_noticed(program, sockets):
    """Waits until the program has let go of the dead connection (its descriptor is no longer
    that socket); a program that spins on it instead, or ends, fails at once."""
    start = harness.cpu_ms(program.pid)
    deadline = time.monotonic() + 10.0
    while not sockets - sockets_of(program.pid):
        check_running(program)
        spent = harness.cpu_ms(program.pid) - start
        check(spent < 2 * IDLE_CPU_MS, f"the program took {spent:.0f} ms of CPU after the "
              "manager went away, still holding the dead connection: it spins on it")
        check(time.monotonic() < deadline,
              "the program still held the dead connection 10 s after the manager went away")
        time.sleep(0.05)


def check_lost_manager(session, args):
    manager = Manager(args.manager, session.runtime_dir)
    try:
        program, window = start_measuring(session, args.program, manager)
        before = sockets_of(program.pid)
        manager.kill()
        wait_noticed(program, before)
        spent = harness.cpu_ms(program.pid)
        time.sleep(1.0)
        spent = harness.cpu_ms(program.pid) - spent
        check_running(program)
        check(spent < IDLE_CPU_MS, f"the idle program took {spent:.0f} ms of CPU in a second "
              "after the manager went away: it spins on the lost connection")
        window.press("Escape")
        window.wait_state(STOPPED, what="the stopped state after the manager went away")
        check(window.text("Label3").endswith(" msec"),
              f"no elapsed time after Stop: {window.text('Label3')!r}")
        window.click("End")
        code = program.wait(10.0)
        check(code == 0, f"End gave exit code {code}; output:\n{program.output()}")
        return spent
    finally:
        manager.close()


def check_logout(session, args):
    manager = Manager(args.manager, session.runtime_dir)
    try:
        program, _ = start_measuring(session, args.program, manager)
        manager.tell("logout")
        manager.expect("saved")
        code = program.wait(10.0)
        check(code == 0, f"the logout gave exit code {code}; output:\n{program.output()}")
    finally:
        manager.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--manager", required=True)
    args = parser.parse_args()
    harness.skip_without_xvfb()
    with harness.Session() as session:
        session.failure_screenshot = os.path.abspath("session-manager-failure.png")
        spent = check_lost_manager(session, args)
        check_logout(session, args)
    print(f"session manager: killed while measuring, the program went on ({spent:.0f} ms of "
          "CPU in the second after), Stop and End worked, exit code 0; a logout: exit code 0")
    return 0


if __name__ == "__main__":
    sys.exit(harness.run_test(main))
