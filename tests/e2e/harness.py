"""Starts the real programs on loopback, and drives the real client under Xvfb as a player would."""

import json
import os
import secrets
import signal
import socket
import subprocess
import tempfile
import time
import unittest
import urllib.error
import urllib.request
from pathlib import Path

PASSWORD = "Yelken12345"
WINDOW = (1280, 720)
_direct = urllib.request.build_opener(urllib.request.ProxyHandler({}))


def programs():
    return Path(os.environ["GALEBORNE_PROGRAMS"])


def wait_for(what, condition, seconds=60):
    """Gives the condition's first true value."""
    deadline = time.monotonic() + seconds
    while not (value := condition()):
        if time.monotonic() > deadline:
            raise AssertionError(f"waited {seconds} s in vain for {what}")
        time.sleep(0.1)
    return value


def free_port(kind=socket.SOCK_STREAM):
    with socket.socket(type=kind) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Program:
    """One running process, with its output and its session log."""

    def __init__(self, name, arguments, data, environment):
        self.data = data
        data.mkdir(parents=True, exist_ok=True)
        self._output = data / f"output-{time.monotonic_ns()}.txt"
        with self._output.open("w") as output:
            self.process = subprocess.Popen(
                [programs() / name, *arguments, f"-data={data}"],
                stdin=subprocess.DEVNULL, stdout=output, stderr=output, env=os.environ | environment)

    def output(self):
        return self._output.read_text(errors="replace")

    def log(self):
        return "".join(f.read_text(errors="replace") for f in self.data.glob(f"Logs/*-{self.process.pid}.log"))

    def wait_until_listening(self):
        wait_for("a listening port", lambda: "listening on" in self.output().lower() or self.process.poll() is not None)
        assert self.process.poll() is None, self.output()
        return self

    def wait_for_log(self, text, times=1, seconds=60):
        wait_for(f'"{text}" in the log', lambda: self.log().count(text) >= times, seconds)

    def stop(self, how=signal.SIGTERM):
        """Gives the exit code."""
        self.process.send_signal(how)
        try:
            return self.process.wait(30)
        finally:
            self.process.kill()


class Screen:
    """A display of its own, with a mouse and a keyboard."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self._server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "{}x{}x24".format(*WINDOW), "-noreset", "-nolisten", "tcp"],
            pass_fds=[write_end], stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            self.environment = {"DISPLAY": f":{announced.readline().strip()}", "WAYLAND_DISPLAY": "", "ALSOFT_DRIVERS": "null"}

    def _run(self, *command):
        return subprocess.run([str(word) for word in command], env=os.environ | self.environment, check=True,
                              capture_output=True, timeout=60).stdout

    def focus_game(self):
        self._run("xdotool", "search", "--sync", "--onlyvisible", "--name", "Galeborne", "windowfocus")

    def click(self, x, y):
        self._run("xdotool", "mousemove", x, y, "sleep", 0.2, "mousedown", 1, "sleep", 0.15, "mouseup", 1, "sleep", 0.3)

    def wheel(self, notches):
        self._run("xdotool", "click", "--repeat", abs(notches), "--delay", 100, 4 if notches > 0 else 5)

    def press(self, key):
        self._run("xdotool", "keydown", key, "sleep", 0.1, "keyup", key, "sleep", 0.3)

    def type(self, text):
        self._run("xdotool", "type", "--delay", 40, text)

    def pixels(self):
        """The picture as rows of red, green and blue bytes."""
        return self._run("import", "-window", "root", "-depth", 8, "rgb:-")

    def save(self, path):
        self._run("import", "-window", "root", path)

    def close(self):
        self._server.terminate()
        self._server.wait()


class GameTest(unittest.TestCase):
    """A world of its own: a data folder, ports, and programs that end with the test."""

    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory(prefix="galeborne-")))
        self.server_key = secrets.token_hex(32)
        self.backend_address = f"127.0.0.1:{free_port()}"
        self.connection = [f"-backend=http://{self.backend_address}", f"-port={free_port(socket.SOCK_DGRAM)}"]
        self.started = []
        self.screens = []

    def start(self, name, arguments, data, environment):
        program = Program(name, arguments, self.folder / data, environment)
        self.started.append(program)
        self.addCleanup(program.stop, signal.SIGKILL)
        return program

    def start_backend(self):
        arguments = ["serve", f"-listen={self.backend_address}"]
        return self.start("galeborne-backend", arguments, "backend", self._key()).wait_until_listening()

    def start_server(self, *arguments):
        return self.start("galeborne-server", [*self.connection, *arguments], "server", self._key()).wait_until_listening()

    def start_client(self, data, *arguments, screen=None):
        shown = ["-window={}x{}".format(*WINDOW)] if screen else ["-headless"]
        client = self.start("galeborne", [*self.connection, *shown, *arguments], data, screen.environment if screen else {})
        if screen:
            screen.focus_game()
        return client

    def open_screen(self):
        self.screens.append(Screen())
        self.addCleanup(self.screens[-1].close)
        return self.screens[-1]

    def operate(self, *command):
        """One of the operator's commands."""
        subprocess.run([programs() / "galeborne-backend", *map(str, command), f"-data={self.folder / 'backend'}"],
                       check=True, capture_output=True)

    def call(self, path, body=None, session=None):
        """The backend's answer, or None for a refusal. Asks as the captain of a session, or else as the game server."""
        headers = {"Authorization": f"Bearer {session['accessToken']}"} if session else {"X-Galeborne-Server-Key": self.server_key}
        request = urllib.request.Request(f"http://{self.backend_address}{path}", body and json.dumps(body).encode(),
                                         headers | {"Content-Type": "application/json"})
        try:
            with _direct.open(request, timeout=30) as answer:
                return json.load(answer)
        except urllib.error.HTTPError:
            return None

    def log_in(self, name):
        return self.call("/api/auth/login", {"username": name, "password": PASSWORD})

    def register(self, name):
        self.call("/api/auth/register", {"username": name, "email": f"{name}@example.org", "password": PASSWORD})
        return self.log_in(name)

    def session_option(self, session):
        """The option with which a launcher hands this session to a client."""
        file = self.folder / f"{session['nickname']}.json"
        file.write_text(json.dumps(session))
        return f"-session-file={file}"

    def assert_clean_exit(self, program):
        self.assertEqual(program.stop(), 0, program.output())
        lines = program.log().splitlines()
        self.assertIn("Clean application shutdown.", lines[-1])
        self.assertEqual([line for line in lines if "[ERROR]" in line or "[FATAL]" in line], [])

    def tearDown(self):
        """Leaves each screen's last picture and each program's last words beside the build."""
        kept = programs().parent / "e2e"
        kept.mkdir(exist_ok=True)
        for number, screen in enumerate(self.screens):
            screen.save(kept / f"{self._testMethodName}-{number}.png")
        (kept / f"{self._testMethodName}.txt").write_text(
            "\n".join(f"== {program.data.name}\n{program.log() or program.output()}" for program in self.started))

    def _key(self):
        return {"GALEBORNE_SERVER_KEY": self.server_key}
