#!/usr/bin/env python3
"""Starts the release backend on a database whose event store holds more than its ceiling, as an older database or a
restored copy may, and times a captain's snapshot saves and the game server's events meanwhile, over loopback. It ends
by itself once the store is back at its ceiling, or after -seconds. With -events at most the ceiling it measures the
same for -seconds, for comparison. The database goes to TMPDIR.

    bench/event_store_trim.py -port=24010 [-events=3000000] [-seconds=900] [-programs=build/release/bin]
"""

import argparse
import http.client
import json
import os
import secrets
import sqlite3
import tempfile
import threading
import time
import uuid
from contextlib import closing
from pathlib import Path

from backend_process import BackendProcess

CEILING = 1_000_000
EVENTS_PER_SECOND = 20
SAVES_PER_SECOND = 1
# The game's own time-outs: the game server gives up on an event after 5 s, the client on a save after 15 s.
EVENT_SECONDS, SAVE_SECONDS = 5, 15
TICKS_PER_SECOND = 10_000_000
UNIX_EPOCH_TICKS = 621_355_968_000_000_000

# The game server's kinds of event, in rough proportions, with texts of the lengths that they have.
FILL = """
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :events),
g AS (SELECT i, lower(hex(randomblob(16))) AS h FROM n),
e AS (SELECT i, substr(h, 1, 8) || '-' || substr(h, 9, 4) || '-' || substr(h, 13, 4) || '-' || substr(h, 17, 4) || '-'
             || substr(h, 21, 12) AS id FROM g)
INSERT INTO audit_events (id, at, json)
SELECT id, :now - (:events - i) * :spacing,
       '{"eventId":"' || id || '","playerId":"' || :player || '","targetPlayerId":"",' ||
       CASE i % 10
           WHEN 0 THEN '"category":"session","eventType":"game_connected","severity":"info","outcome":"success",' ||
                       '"mapId":"3/2","details":"Dedicated oyun sunucusuna bağlandı."}'
           WHEN 1 THEN '"category":"security","eventType":"command_spacing","severity":"warning",' ||
                       '"outcome":"detected","mapId":"3/2","details":"Bağlantı=' || (i % 97) || ' • Puan=2.5"}'
           ELSE '"category":"chat","eventType":"message_sent","severity":"info","outcome":"success","mapId":"3/2",' ||
                '"details":"Kanal=Map • Alıcı= • Mesaj=' ||
                substr(:line, 1, 20 + i % 160) || '"}'
       END
FROM e
"""
LINE = "Şu adadaki kalede güçlü toplar var, ığdır gemisi çıkıyor! " * 4


def request(port, method, path, body, headers, timeout):
    """Gives the status, the answer and the seconds taken; status 0 when no answer came in time."""
    started = time.monotonic()
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=timeout)
    try:
        connection.request(method, path, json.dumps(body), {"Content-Type": "application/json", **headers})
        response = connection.getresponse()
        return response.status, response.read(), time.monotonic() - started
    except OSError:
        return 0, b"", time.monotonic() - started
    finally:
        connection.close()


class Timings:
    def __init__(self, started):
        self.started = started
        self.lock = threading.Lock()
        self.seconds = {"save": [], "event": []}
        self.slow = []
        self.refused = []

    def note(self, kind, status, seconds):
        with self.lock:
            self.seconds[kind].append(seconds)
            if seconds > 1:
                self.slow.append(f"{kind} of {seconds:.1f} s at {time.monotonic() - seconds - self.started:.0f} s")
            if status != 200:
                self.refused.append((kind, status, round(seconds, 2)))

    def summary(self, kind):
        taken = sorted(self.seconds[kind]) or [0]
        return (f"{len(self.seconds[kind])} {kind}s: median {taken[len(taken) // 2] * 1000:.0f} ms, "
                f"p99 {taken[len(taken) * 99 // 100] * 1000:.0f} ms, slowest {taken[-1] * 1000:.0f} ms.")


def keep_sending(every, send, stop):
    """Each request is due `every` seconds after the one before; a late one goes at once, in a thread of its own."""
    due = time.monotonic()
    threads = []
    while not stop.is_set():
        threads.append(threading.Thread(target=send))
        threads[-1].start()
        due += every
        stop.wait(max(0, due - time.monotonic()))
    for thread in threads:
        thread.join()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0], prefix_chars="-")
    parser.add_argument("-port", type=int, required=True)
    parser.add_argument("-events", type=int, default=3_000_000)
    parser.add_argument("-seconds", type=float, default=900)
    # By default within the 30 days that the store keeps, so that only its ceiling takes events out.
    parser.add_argument("-days", type=float, default=25, help="how far back the events go")
    parser.add_argument("-programs", type=Path, default=Path(__file__).parent.parent / "build/release/bin")
    options = parser.parse_args()
    key = secrets.token_hex(24)

    with tempfile.TemporaryDirectory() as folder:
        data = Path(folder)
        backend = BackendProcess(options.programs / "galeborne-backend", options.port, data, key)
        _, answer, _ = request(options.port, "POST", "/api/auth/register",
                               {"username": "Olcer", "email": "olcer@example.org", "password": "Yelken12345"}, {}, 30)
        captain = json.loads(answer)
        backend.stop()

        filling = time.monotonic()
        with closing(sqlite3.connect(data / "galeborne.sqlite")) as database, database:
            now = UNIX_EPOCH_TICKS + int(time.time()) * TICKS_PER_SECOND
            database.execute(FILL, {"events": options.events, "now": now, "player": captain["playerId"], "line": LINE,
                                    "spacing": int(options.days * 86400) * TICKS_PER_SECOND // options.events})
            size = database.execute("SELECT avg(length(json)) FROM audit_events").fetchone()[0]
        print(f"Filled {options.events} events of {size:.0f} bytes on average in {time.monotonic() - filling:.0f} s; "
              f"the file has {(data / 'galeborne.sqlite').stat().st_size / 2**30:.2f} GiB.", flush=True)

        backend = BackendProcess(options.programs / "galeborne-backend", options.port, data, key)
        print(f"The backend listened after {backend.listening:.1f} s.", flush=True)
        timings, stop = Timings(backend.started), threading.Event()
        bearer = {"Authorization": "Bearer " + captain["accessToken"]}
        revision = [0]

        def save():
            state = {"Initialized": True, "Gold": secrets.randbelow(10_000), "Level": 5, "MapLevel": 3, "MapColumn": 2,
                     "CannonInventory": [35, 2, 0, 0, 0, 0, 0], "SelectedShipDesignId": "starter"}
            status, answer, seconds = request(options.port, "PUT", "/api/player/state",
                                              {"revision": revision[0], "state": state}, bearer, SAVE_SECONDS)
            if status == 200:
                revision[0] = json.loads(answer)["revision"]
            timings.note("save", status, seconds)

        def event():
            body = {"eventId": str(uuid.uuid4()), "playerId": captain["playerId"], "targetPlayerId": "",
                    "category": "chat", "eventType": "message_sent", "severity": "info", "outcome": "success",
                    "mapId": "3/2", "details": "Kanal=Map • Alıcı= • Mesaj=" + LINE[:120]}
            status, _, seconds = request(options.port, "POST", "/api/server/events", body,
                                         {"X-Galeborne-Server-Key": key}, EVENT_SECONDS)
            timings.note("event", status, seconds)

        senders = [threading.Thread(target=keep_sending, args=(1 / SAVES_PER_SECOND, save, stop)),
                   threading.Thread(target=keep_sending, args=(1 / EVENTS_PER_SECOND, event, stop))]
        for sender in senders:
            sender.start()
        # Within its ceiling, the store is measured for -seconds, as a comparison.
        trimming = options.events > CEILING
        back = None if trimming else 0
        loads = [os.getloadavg()[0]]
        while time.monotonic() < backend.started + options.seconds and (back is None or not trimming):
            time.sleep(1)
            if "back at its ceiling" in backend.text():
                back = time.monotonic() - backend.started
            loads.append(os.getloadavg()[0])
        # A little more, so that requests after the trimming are timed too.
        time.sleep(5)
        stop.set()
        for sender in senders:
            sender.join()
        backend.stop()

        with closing(sqlite3.connect(data / "galeborne.sqlite")) as database:
            held = database.execute("SELECT count(*) FROM audit_events").fetchone()[0]
        for kind in ("save", "event"):
            print(timings.summary(kind))
        print(f"Over a second, from the backend's start: {timings.slow or 'none'}.")
        for kind in ("save", "event"):
            failed = [failure for failure in timings.refused if failure[0] == kind]
            print(f"{kind}s refused or unanswered: {len(failed)}" + (f", the first {failed[:3]}" if failed else ""))
        print(f"The store was back at its ceiling {back:.0f} s after the start." if back
              else "The store was within its ceiling from the start." if back == 0
              else f"The store was not back at its ceiling after {options.seconds:.0f} s.")
        print(f"The machine's load average was {min(loads):.0f} to {max(loads):.0f}, on {os.cpu_count()} cores.")
        print(f"It holds {held} events (ceiling {CEILING}). The backend wrote:")
        print("".join(line for line in backend.text().splitlines(True) if "[EVENTS]" in line and "full" not in line),
              end="")
        return 0 if back is not None and held <= CEILING and not timings.refused else 1


if __name__ == "__main__":
    raise SystemExit(main())
