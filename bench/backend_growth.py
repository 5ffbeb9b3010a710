#!/usr/bin/env python3
"""Measures how far one captain, or one host that opens accounts, can grow the backend's database.

Starts the given galeborne-backend on loopback with an empty data folder of its own, then
1. has one level-1 captain move a cannon off and on with a new operation id each time, from several callers at once;
2. sends one purchase twice under one operation id, and checks that it was paid once;
3. if asked, has that captain buy one round at a time, which writes a line of the logbook for each coin;
4. opens accounts as fast as the backend takes them, from several callers at once;
and reports the growth of the database after each. Bounded in time, and the backend is stopped at the end.

    bench/backend_growth.py build/release/bin/galeborne-backend -port=23080 -seconds=600
"""

import argparse
import contextlib
import http.client
import json
import os
import secrets
import sqlite3
import sys
import tempfile
import threading
import time
import uuid

from backend_process import BackendProcess

CANNON_TYPE = 0  # the starting kit's cannon, of which 35 are mounted
MEBIBYTE = 1024 * 1024


class Caller:
    """One keep-alive connection to the backend."""

    def __init__(self, port, token=None):
        self.port = port
        self.token = token
        self.connection = None

    def send(self, method, path, body=None, extra_headers=None):
        headers = {"Content-Type": "application/json", **(extra_headers or {})}
        if self.token:
            headers["Authorization"] = "Bearer " + self.token
        for attempt in range(2):
            try:
                if self.connection is None:
                    self.connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=15)
                self.connection.request(method, path, None if body is None else json.dumps(body), headers)
                response = self.connection.getresponse()
                return response.status, response.read()
            except (http.client.HTTPException, OSError):
                self.connection = None
                if attempt == 1:
                    raise
        return None


def database_bytes(folder):
    """What the database holds, pages of its write-ahead log included, read beside the running backend."""
    uri = "file:" + os.path.join(folder, "galeborne.sqlite") + "?mode=ro"
    with contextlib.closing(sqlite3.connect(uri, uri=True, timeout=30)) as database:
        page_count = database.execute("PRAGMA page_count").fetchone()[0]
        page_size = database.execute("PRAGMA page_size").fetchone()[0]
        return page_count * page_size


def register(port, name):
    status, body = Caller(port).send(
        "POST", "/api/auth/register", {"username": name, "email": name + "@example.org", "password": "fair-winds"}
    )
    if status != 200:
        raise RuntimeError(f"registering {name} was answered {status}: {body[:200]!r}")
    return json.loads(body)


def run_callers(count, seconds, step):
    """Runs step(caller_index) over and over on `count` threads for that long; gives the tally of its results."""
    tallies = [dict() for _ in range(count)]
    ends_at = time.monotonic() + seconds

    def loop(index):
        while time.monotonic() < ends_at:
            outcome = step(index)
            tallies[index][outcome] = tallies[index].get(outcome, 0) + 1

    threads = [threading.Thread(target=loop, args=(index,)) for index in range(count)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    total = {}
    for tally in tallies:
        for outcome, times in tally.items():
            total[outcome] = total.get(outcome, 0) + times
    return total


def measure_growth(folder, callers, seconds, step):
    """Runs the callers; gives their tally, how long they ran and how many bytes the database grew by meanwhile."""
    before = database_bytes(folder)
    started = time.monotonic()
    tally = run_callers(callers, seconds, step)
    return tally, time.monotonic() - started, database_bytes(folder) - before


def cannon_loop(port, folder, callers, seconds):
    captain = register(port, "Topcu")
    connections = [Caller(port, captain["accessToken"]) for _ in range(callers)]
    unmounted = [False] * callers

    def move(index):
        action = "equip" if unmounted[index] else "unequip"
        status, _ = connections[index].send(
            "POST",
            "/api/cannons/action",
            {"operationId": str(uuid.uuid4()), "action": action, "cannonType": CANNON_TYPE, "amount": 1},
        )
        if status == 200:
            unmounted[index] = not unmounted[index]
        return status

    tally, elapsed, grown = measure_growth(folder, callers, seconds, move)
    moves = tally.get(200, 0)
    print(f"cannon loop: {callers} callers for {elapsed:.0f} s: {moves} moves accepted ({moves / elapsed:.0f} a second), "
          f"answers {dict(sorted(tally.items()))}; the database grew by {grown / MEBIBYTE:.2f} MiB")
    return captain


def purchase_twice(port, captain, server_key):
    server = Caller(port)
    grant = {"playerId": captain["playerId"], "operationId": str(uuid.uuid4()), "gold": 10}
    status, _ = server.send("POST", "/api/server/economy/grant", grant, {"X-Galeborne-Server-Key": server_key})
    if status != 200:
        raise RuntimeError(f"the grant of gold was answered {status}")
    caller = Caller(port, captain["accessToken"])
    body = {"operationId": str(uuid.uuid4()), "productCode": "iron", "amount": 1}
    gold = json.loads(caller.send("GET", "/api/economy")[1])["gold"]
    answers = [caller.send("POST", "/api/economy/purchase", body)[0] for _ in range(2)]
    paid = gold - json.loads(caller.send("GET", "/api/economy")[1])["gold"]
    print(f"one purchase sent twice under one id: answered {answers}, paid {paid} gold for 1 round of iron")
    return answers == [200, 200] and paid == 1


def single_rounds(port, folder, captain, server_key, callers, seconds):
    """Purchases of one round, each of which costs a coin and writes a line of the logbook."""
    grant = {"playerId": captain["playerId"], "operationId": str(uuid.uuid4()), "gold": 10_000_000}
    Caller(port).send("POST", "/api/server/economy/grant", grant, {"X-Galeborne-Server-Key": server_key})
    connections = [Caller(port, captain["accessToken"]) for _ in range(callers)]

    def buy(index):
        body = {"operationId": str(uuid.uuid4()), "productCode": "iron", "amount": 1}
        return connections[index].send("POST", "/api/economy/purchase", body)[0]

    tally, elapsed, grown = measure_growth(folder, callers, seconds, buy)
    bought = max(1, tally.get(200, 0))
    print(f"single rounds: {callers} callers for {elapsed:.0f} s: {tally.get(200, 0)} purchases of one coin, answers "
          f"{dict(sorted(tally.items()))}; the database grew by {grown / MEBIBYTE:.2f} MiB, {grown / bought:.0f} bytes "
          f"a purchase")


def registrations(port, folder, callers, seconds):
    counter = iter(range(10**9))
    lock = threading.Lock()

    def open_account(_index):
        with lock:
            number = next(counter)
        status, _ = Caller(port).send(
            "POST",
            "/api/auth/register",
            {"username": f"Yolcu{number}", "email": f"yolcu{number}@example.org", "password": "fair-winds"},
        )
        return status

    tally, elapsed, grown = measure_growth(folder, callers, seconds, open_account)
    accounts = max(1, tally.get(200, 0))
    print(f"registrations: {callers} callers for {elapsed:.0f} s: {tally.get(200, 0)} accounts "
          f"({accounts / elapsed:.1f} a second), answers {dict(sorted(tally.items()))}; the database grew by "
          f"{grown / MEBIBYTE:.2f} MiB, {grown / accounts / 1024:.2f} KiB an account, "
          f"{grown / elapsed * 60 / MEBIBYTE:.2f} MiB a minute")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("backend", help="the galeborne-backend program")
    parser.add_argument("-port", type=int, default=23080)
    parser.add_argument("-callers", type=int, default=8)
    parser.add_argument("-seconds", type=int, default=60, help="how long the cannon loop lasts, 5 to 1200")
    parser.add_argument("-purchase-seconds", type=int, default=0, help="0 to 600; none by default")
    parser.add_argument("-registration-seconds", type=int, default=30, help="0 to 600")
    options = parser.parse_args()
    if not 5 <= options.seconds <= 1200 or not all(
        0 <= seconds <= 600 for seconds in (options.purchase_seconds, options.registration_seconds)
    ):
        parser.error("a duration is out of its range")

    with tempfile.TemporaryDirectory(prefix="backend-growth-") as folder:
        server_key = secrets.token_hex(32)
        backend = BackendProcess(options.backend, options.port, folder, server_key)
        try:
            captain = cannon_loop(options.port, folder, options.callers, options.seconds)
            once = purchase_twice(options.port, captain, server_key)
            if options.purchase_seconds:
                single_rounds(options.port, folder, captain, server_key, options.callers, options.purchase_seconds)
            if options.registration_seconds:
                registrations(options.port, folder, options.callers, options.registration_seconds)
        finally:
            backend.stop()
        size = os.path.getsize(os.path.join(folder, "galeborne.sqlite"))
        print(f"after a clean stop the database file holds {size / MEBIBYTE:.2f} MiB")
    return 0 if once else 1


if __name__ == "__main__":
    sys.exit(main())
