"""Runs the installed RovixLauncher on a private X server, the way a user
starts it, and watches it from outside: its X window, its processes, its
log, and (through a preloaded probe) the items of its QML window.

The launcher's device manager listens on the fixed port 8596. When the
system allows it, the test runs in network and mount namespaces of its own
(only a loopback interface, and its own folder of X sockets), so no other
program on this machine can meet it or its X server there; ctest also holds
the lock "port-8596"."""

import ctypes
import json
import os
import re
import resource
import select
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

from Xlib import X, display as xdisplay, error as xerror, protocol

BUILD_DIR = os.environ["ROVIX_BUILD_DIR"]
PROBE_LIB = os.environ["ROVIX_LAUNCHER_PROBE_LIB"]
SCREEN = (1280, 800)
PORT = 8596
X_SOCKETS = "/tmp/.X11-unix"
PR_SET_CHILD_SUBREAPER = 36
# Generous: CI runs every test at once on a loaded machine.
TIMEOUT = float(os.environ.get("ROVIX_E2E_TIMEOUT", "60"))
# What the launcher prints when its QML goes wrong, after the level and
# category a line may start with: a warning of the QML engine (a source
# location, a QML or JavaScript file or "<Unknown File>", then the problem;
# in quotes when the request bridge reports a script error of a function it
# called), a script error printed without its location, or a complaint of
# the engine that names no location. Every test fails on one. The QML tests'
# QmlWarningGuard (tests/launcher/qml) knows the same forms: change both.
QML_PROBLEM = re.compile(r'(?:^|: )"?(?:(?:<Unknown File>|[a-z]+:\S*\.m?(?:qml|js))(?::\d+){0,2}: '
                         r'|(?:Eval|Range|Reference|Syntax|Type|URI)?Error: |QQml(?:Component|Expression): )')


def isolate():
    """Re-runs this script in private network and mount namespaces when
    possible: only a loopback interface, and a folder of X sockets of its
    own. Abstract X sockets belong to the network namespace, but the socket
    files in /tmp/.X11-unix are seen by every namespace, and Xlib connects
    through the file when there is one: an X server of another namespace
    that picked the same display number would take the test's connection.
    With a private folder, the display this test's Xvfb picks is its own,
    and that Xvfb never replaces another program's socket file."""
    if os.environ.get("ROVIX_E2E_ISOLATED") == "1":
        subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
        try:
            # What an X server makes itself on its first start; only the
            # mount point, the sockets go into the private folder.
            os.mkdir(X_SOCKETS)
            os.chmod(X_SOCKETS, 0o1777)
        except FileExistsError:
            pass
        subprocess.run(["mount", "-t", "tmpfs", "-o", "mode=1777", "tmpfs", X_SOCKETS], check=True)
        return
    refused = namespaces_refused()
    if refused is None:
        env = dict(os.environ, ROVIX_E2E_ISOLATED="1")
        os.execvpe("unshare", ["unshare", "-rnm", sys.executable] + sys.argv, env)
    # Other programs of this machine can then meet the test's launcher and X
    # server: the log says so, and why, rather than pass for a private run.
    print("NOTE: the launcher's window tests run without network and mount namespaces of their own (%s): "
          "they share port %d and the X socket folder %s with every other program on this machine"
          % (refused, PORT, X_SOCKETS), file=sys.stderr, flush=True)
    with socket.socket() as s:
        try:
            s.bind(("127.0.0.1", PORT))
        except OSError:
            sys.exit("port %d is taken and no private network namespace is possible" % PORT)


def namespaces_refused():
    """Why this user cannot make private network and mount namespaces here,
    or None when it can."""
    if not shutil.which("unshare"):
        return "unshare is not installed"
    trial = subprocess.run(["unshare", "-rnm", "true"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                           text=True)
    if trial.returncode != 0:
        return "unshare -rnm: " + (trial.stderr.strip().replace("\n", " ") or "exit status %d" % trial.returncode)
    return None


def skip_or_fail_in_ci(test, reason):
    """A case that cannot run here skips and says why; in CI (CI=true), where
    everything is set up, it fails instead (as tests/common/SkipOrFailInCi.h
    does for the C++ tests)."""
    if os.environ.get("CI") == "true":
        test.fail("cannot run in CI: " + reason)
    test.skipTest(reason)


def reap_descendants():
    """Makes this process the parent of every process it started, directly
    or not, whose own parent ends (a child subreaper): what the launcher
    starts stays among this process's descendants, found by process id."""
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "cannot become the reaper of the test's processes")


def parents():
    """Every running process with its parent."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                found[int(entry)] = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            pass
    return found


def descendants():
    """The processes below this one, zombies included."""
    children = {}
    for pid, parent in parents().items():
        children.setdefault(parent, []).append(pid)
    found = list(children.get(os.getpid(), []))
    for pid in found:
        found.extend(children.get(pid, []))
    return found


def start_logged(argv, env, log, file_size_limit=None, preexec_fn=None):
    """A program started with its output into the log file, after
    `preexec_fn` in the child when one is given; under a file-size limit of
    that many bytes (`ulimit -f`) when one is given. The limit would bind its
    writes to the log too: they go through a pipe to a copier that is not
    limited."""
    if file_size_limit is None:
        process = subprocess.Popen(argv, env=env, stdout=log, stderr=subprocess.STDOUT, preexec_fn=preexec_fn)
        process.copier = None
        return process
    copier = subprocess.Popen(["cat"], stdin=subprocess.PIPE, stdout=log)
    limit = (file_size_limit, file_size_limit)

    def limited():
        if preexec_fn is not None:
            preexec_fn()
        resource.setrlimit(resource.RLIMIT_FSIZE, limit)

    try:
        process = subprocess.Popen(argv, env=env, stdout=copier.stdin, stderr=subprocess.STDOUT,
                                   preexec_fn=limited)
    finally:
        # The copier ends once the program and what it started have closed
        # the pipe.
        copier.stdin.close()
    process.copier = copier
    return process


def wait_for(condition, what, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


class Session:
    """One install tree, one X server and the launchers started on it."""

    def __init__(self, sim_options, language="C.UTF-8"):
        self.work = tempfile.mkdtemp(prefix="rovix-launcher-e2e-")
        self.root = os.path.join(self.work, "root")
        self.home = os.path.join(self.work, "home")
        self.config = os.path.join(self.home, ".config")
        self.runtime = os.path.join(self.work, "runtime")
        self.probe_socket = os.path.join(self.work, "probe")
        self.sim_options = sim_options
        self.language = language
        self.launchers = []
        # What the launchers run to their end printed.
        self.outputs = []
        self.xvfb = None
        reap_descendants()
        os.makedirs(self.config)
        os.makedirs(self.runtime, mode=0o700)
        subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", self.root], check=True,
                       stdout=subprocess.DEVNULL)
        self.start_x()

    # -- X server -----------------------------------------------------------

    def start_x(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + TIMEOUT
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.monotonic()))
            if not ready:
                raise AssertionError("Xvfb did not start")
            chunk = os.read(read_end, 16)
            if not chunk:
                raise AssertionError("Xvfb ended at start")
            number += chunk
        os.close(read_end)
        self.display_name = ":" + number.decode().strip()
        self.x = xdisplay.Display(self.display_name)

    # -- launchers ----------------------------------------------------------

    def environment(self, probe):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("ROVIX_", "QT_", "QML_", "DBUS_", "XDG_", "LD_PRELOAD"))}
        env.update({
            "DISPLAY": self.display_name,
            "QT_QPA_PLATFORM": "xcb",
            "HOME": self.home,
            "XDG_CONFIG_HOME": self.config,
            "XDG_RUNTIME_DIR": self.runtime,
            "QTWEBENGINE_DISABLE_SANDBOX": "1",
            # No DNS-SD: only the launcher's own device manager shows robots.
            "DBUS_SYSTEM_BUS_ADDRESS": "unix:path=" + os.path.join(self.work, "no-bus"),
            "QT_LOGGING_RULES": "rovix.tools.device-manager-sim.debug=true;rovix.editor.program.debug=true",
            "ROVIX_DM_SIM_OPTIONS": self.sim_options,
            "LANG": self.language,
        })
        if probe:
            env["LD_PRELOAD"] = PROBE_LIB
            env["ROVIX_LAUNCHER_PROBE"] = self.probe_socket
        return env

    def launcher_program(self):
        return os.path.join(self.root, "bin", "RovixLauncher")

    def start_launcher(self, probe=True, file_size_limit=None, preexec_fn=None, variables=None):
        """A launcher started as a user would; under a file-size limit of
        that many bytes (`ulimit -f`) when one is given, after `preexec_fn`
        when one is given, with these variables added to its environment."""
        log = open(os.path.join(self.work, "launcher-%d.log" % len(self.launchers)), "w+b")
        env = dict(self.environment(probe), **(variables or {}))
        process = start_logged([self.launcher_program()], env, log, file_size_limit, preexec_fn)
        process.log_file = log
        self.launchers.append(process)
        return process

    def run_launcher(self, timeout=TIMEOUT):
        """A launcher run to its end; returns (exit code, output)."""
        result = subprocess.run([self.launcher_program()], env=self.environment(False), timeout=timeout,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        output = result.stdout.decode(errors="replace")
        self.outputs.append(output)
        return result.returncode, output

    def second_start_raises(self, window_id):
        """Covers the running launcher's window, then starts a second
        launcher: it must hand over to the first, end with code 0, and bring
        the first window to the front. "Already launched" is printed only when the first launcher answered
        within the second's wait; the wall time of the whole start depends
        on the machine's load and is not checked."""
        root = self.x.screen().root
        cover = root.create_window(0, 0, *SCREEN, 0, self.x.screen().root_depth)
        cover.map()
        cover.raise_window()
        self.x.sync()
        wait_for(lambda: self.stacking().index(cover.id) > self.stacking().index(window_id), "the cover on top")
        code, output = self.run_launcher()
        if code != 0 or "Already launched, exiting" not in output:
            raise AssertionError("the second launcher did not hand over (code %d):\n%s" % (code, output))
        wait_for(lambda: self.stacking().index(window_id) > self.stacking().index(cover.id),
                 "the first launcher's window raised")

    @staticmethod
    def log_of(process):
        process.log_file.flush()
        with open(process.log_file.name, "rb") as f:
            return f.read().decode(errors="replace")

    # -- probe --------------------------------------------------------------

    def ask(self, request):
        with socket.socket(socket.AF_UNIX) as s:
            s.settimeout(TIMEOUT)
            s.connect(self.probe_socket)
            s.sendall(json.dumps(request).encode() + b"\n")
            data = b""
            while not data.endswith(b"\n"):
                chunk = s.recv(65536)
                if not chunk:
                    break
                data += chunk
        return json.loads(data)

    def probe_ready(self):
        try:
            return "error" not in self.ask({"cmd": "window"})
        except OSError:
            return False

    def wait_for_window(self, process):
        """Waits for the launcher's window on screen: the window of its main
        widget, among the viewable top-level windows of its process. Fails
        at once, with its log, when the launcher ends first."""
        def ended():
            if process.poll() is not None:
                raise AssertionError("the launcher ended with %d:\n%s" % (process.returncode, self.log_of(process)))

        def shown():
            ended()
            if not self.probe_ready():
                return False
            window = self.window()
            return "winId" in window and int(window["winId"]) in self.windows_of(process.pid)
        wait_for(shown, "the launcher's window on screen")

    def local_connection_shown(self):
        """The footer tells that the launcher reached its device manager.
        (No footer yet counts as not yet.)"""
        return any("Local connection" in item["props"]["text"] for item in self.find("footer", ["text"]))

    def start_connected(self):
        """A launcher with its window on screen that has reached its device
        manager."""
        launcher = self.start_launcher()
        self.wait_for_window(launcher)
        wait_for(self.local_connection_shown, "the footer to show the local connection")
        return launcher

    def windows_of(self, pid):
        """The viewable top-level windows of that process. Windows come and
        go while they are looked at (a program creates and drops helper
        windows as it starts): one that is gone by the time it is asked
        about is no window of the process."""
        pid_atom = self.x.intern_atom("_NET_WM_PID")
        try:
            children = self.x.screen().root.query_tree().children
        except xerror.XError:
            return []
        found = []
        for window in children:
            try:
                if window.get_attributes().map_state != X.IsViewable:
                    continue
                owner = window.get_full_property(pid_atom, X.AnyPropertyType)
            except xerror.XError:
                continue
            if owner is not None and len(owner.value) > 0 and owner.value[0] == pid:
                found.append(window.id)
        return found

    def settled(self, name):
        """The screen of that name in place, its slide over (it comes up from
        below): only then do its items stay where they are found."""
        items = self.find(name)
        return bool(items) and items[0]["y"] == self.window()["y"] and items[0]

    def find(self, name, props=(), visible_only=True):
        items = self.ask({"cmd": "find", "name": name, "props": list(props)}).get("items", [])
        return [i for i in items if i["visible"] or not visible_only]

    def window(self):
        return self.ask({"cmd": "window"})

    # -- input --------------------------------------------------------------

    def click(self, item, double=False):
        x = int(item["x"] + item["w"] / 2)
        y = int(item["y"] + item["h"] / 2)
        command = ["xdotool", "mousemove", "--sync", str(x), str(y), "click"]
        if double:
            command += ["--repeat", "2", "--delay", "80"]
        subprocess.run(command + ["1"], check=True, env=dict(os.environ, DISPLAY=self.display_name))

    def close_politely(self, window_id):
        """What a window manager sends when the user closes a window."""
        window = self.x.create_resource_object("window", window_id)
        protocols = self.x.intern_atom("WM_PROTOCOLS")
        delete = self.x.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event)
        self.x.flush()

    def stacking(self):
        """Top-level windows of the screen, bottom first."""
        return [w.id for w in self.x.screen().root.query_tree().children]

    def screenshot(self, path, window_id=None):
        target = hex(window_id) if window_id else "root"
        subprocess.run(["import", "-window", target, path], check=True,
                       env=dict(os.environ, DISPLAY=self.display_name))

    # -- processes ----------------------------------------------------------

    def pids_of(self, program):
        """Running processes of that program of the install tree, among
        those this test started."""
        pids = []
        for pid in descendants():
            try:
                if os.readlink("/proc/%d/exe" % pid) == program and not self.is_zombie(pid):
                    pids.append(pid)
            except OSError:
                pass
        return pids

    @staticmethod
    def is_zombie(pid):
        try:
            with open("/proc/%d/stat" % pid) as f:
                return f.read().rsplit(")", 1)[1].split()[0] == "Z"
        except OSError:
            return True

    def device_manager(self):
        return os.path.join(self.root, "Helpers", "rovix-device-manager")

    def editor(self):
        return os.path.join(self.root, "bin", "RovixPivraClassic")

    # -- end ----------------------------------------------------------------

    def qml_problems(self):
        """The lines of QML problems that the launchers printed."""
        outputs = self.outputs + [self.log_of(process) for process in self.launchers]
        return [line for output in outputs for line in output.splitlines() if QML_PROBLEM.search(line)]

    def end_started(self):
        """Ends, by process id, whatever this test started that still runs,
        but the X server and the copiers of limited launchers, which end
        below. Only children get the signal (their ids stay theirs until
        they are reaped here); their own children then become this
        process's, and are next."""
        kept = {self.xvfb.pid} if self.xvfb else set()
        kept.update(process.copier.pid for process in self.launchers if process.copier)
        while True:
            children = [pid for pid, parent in parents().items() if parent == os.getpid() and pid not in kept]
            if not children:
                return
            for pid in children:
                try:
                    os.kill(pid, signal.SIGKILL)
                    os.waitpid(pid, 0)
                except (ProcessLookupError, ChildProcessError):
                    pass

    def close(self):
        """Ends everything the session started, then fails when a launcher
        printed a QML problem."""
        for process in self.launchers:
            if process.poll() is None:
                process.kill()
                process.wait()
        problems = self.qml_problems()
        for process in self.launchers:
            process.log_file.close()
        self.end_started()
        # The copiers of limited launchers end with the last holder of their
        # pipe, which is gone by now.
        for process in self.launchers:
            if process.copier:
                try:
                    process.copier.wait(timeout=TIMEOUT)
                except subprocess.TimeoutExpired:
                    process.copier.kill()
                    process.copier.wait()
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
        if os.environ.get("ROVIX_E2E_KEEP"):
            print("kept", self.work)
        else:
            shutil.rmtree(self.work, ignore_errors=True)
        if problems:
            raise AssertionError("the launcher printed QML problems:\n" + "\n".join(problems))
