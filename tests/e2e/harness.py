"""Starts the real programs on loopback. A test waits for facts, never for a time, so a slow machine only takes longer."""

import http.server
import itertools
import json
import os
import re
import secrets
import signal
import socket
import sqlite3
import subprocess
import tempfile
import threading
import time
import unittest
import urllib.error
import urllib.request
from contextlib import closing
from pathlib import Path

from screen import HEIGHT, WIDTH, Screen

PASSWORD = "Yelken12345"
PATIENCE = 300  # seconds
PLAIN_SETTINGS = {"integers": {"Galeborne.Settings.Quality": 0, "Galeborne.Settings.VSync": 0, "Galeborne.Settings.Fps": 30},
                  "floats": {}, "texts": {}}
_direct = urllib.request.build_opener(urllib.request.ProxyHandler({}))


def programs():
    return Path(os.environ["GALEBORNE_PROGRAMS"])


def wait_for(what, condition, doing=lambda: None, every=2):
    """Gives the condition's first true value. Until then the action is repeated, `every` seconds apart."""
    deadline = time.monotonic() + PATIENCE
    next_action = 0
    while not (value := condition()):
        if time.monotonic() > deadline:
            raise AssertionError(f"waited {PATIENCE} s in vain for {what}")
        if time.monotonic() >= next_action:
            doing()
            next_action = time.monotonic() + every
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

    def wait_for_log(self, pattern, times=1):
        def logged():
            running = self.process.poll() is None
            found = len(re.findall(pattern, self.log())) >= times
            assert found or running, f"{self.data.name} has ended:\n{self.output()}"
            return found

        wait_for(f'"{pattern}" in the log of {self.data.name}', logged)

    def stop(self, how=signal.SIGTERM):
        """Gives the exit code."""
        self.process.send_signal(how)
        try:
            return self.process.wait(PATIENCE)
        finally:
            self.process.kill()


class Relay:
    """Stands on loopback in front of the backend. For `seconds` from the first read whose path begins with one of
    `failing`, those reads are given the `answers` in turn; the rest pass. It counts the snapshots that it passed on and
    were stored, and those that were refused."""

    def __init__(self, backend_address, failing, seconds, answers=((503, b""),)):
        relay = self
        self.saves = 0
        self.refusals = 0
        self._failing_until = None
        lock = threading.Lock()
        turns = itertools.count()

        class Handler(http.server.BaseHTTPRequestHandler):
            def relay(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
                if self.command == "GET" and self.path.startswith(tuple(failing)):
                    with lock:
                        relay._failing_until = relay._failing_until or time.monotonic() + seconds
                        turn = next(turns)
                    if not relay.over():
                        return self._answer(*answers[turn % len(answers)])
                request = urllib.request.Request(f"http://{backend_address}{self.path}", body or None, method=self.command,
                                                 headers={k: v for k, v in self.headers.items() if k != "Host"})
                try:
                    with _direct.open(request, timeout=30) as answer:
                        status, data = answer.status, answer.read()
                except urllib.error.HTTPError as refusal:
                    status, data = refusal.code, refusal.read()
                if self.command == "PUT" and self.path == "/api/player/state":
                    with lock:
                        relay.saves += status == 200
                        relay.refusals += status == 409
                self._answer(status, data)

            def _answer(self, status, data):
                self.send_response(status)
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

            do_GET = do_PUT = do_POST = do_DELETE = relay

            def log_message(self, *_):
                pass

        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self._server.server_address[1]}"
        threading.Thread(target=self._server.serve_forever, daemon=True).start()

    def over(self):
        return self._failing_until is not None and time.monotonic() >= self._failing_until

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self._server.shutdown()
        self._server.server_close()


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

    def start_client(self, data, *arguments, screen=None, backend=None):
        """A client on a machine that has never seen the captain."""
        (self.folder / data).mkdir()
        (self.folder / data / "preferences.json").write_text(json.dumps(PLAIN_SETTINGS))
        shown = f"-window={WIDTH}x{HEIGHT}" if screen else "-headless"
        connection = [f"-backend={backend}", *self.connection[1:]] if backend else self.connection
        client = self.start("galeborne", [*connection, shown, *arguments], data, screen.environment if screen else {})
        if screen:
            screen.focus_game()
        return client

    def open_screen(self):
        self.screens.append(Screen(self.folder / f"screen-{len(self.screens)}"))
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

    def register_veteran(self, name):
        """An account from before there was a tutorial."""
        self.register(name)
        self.operate("set-created", name, "2026-01-01")
        return self.log_in(name)

    def _query(self, statement, *values):
        """Reads the database itself: the routes for these would count as the game's own reading."""
        with closing(sqlite3.connect(self.folder / "backend/galeborne.sqlite", timeout=PATIENCE)) as database:
            return database.execute(statement, values).fetchone()

    def _stored(self, source, name):
        row = self._query(f"SELECT json FROM {source} captain = (SELECT id FROM captains WHERE name = ?)", name)
        return json.loads(row[0]) if row else {}

    def ships_launched(self):
        """How often a game server has finished loading a captain."""
        return self._query("SELECT count(*) FROM audit_events WHERE json LIKE '%game_connected%'")[0]

    def stored_place(self, name):
        """Where the server last saw the ship."""
        return self._stored("documents WHERE kind = 'world' AND", name).get("world") or {}

    def client_snapshot(self, name):
        """What the client last reported of itself."""
        return self._stored("snapshots WHERE", name)

    def client_snapshot_row(self, name):
        """The revision and the text of it, as stored."""
        return self._query("SELECT revision, json FROM snapshots WHERE captain = (SELECT id FROM captains WHERE name = ?)",
                           name)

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
