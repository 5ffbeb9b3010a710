"""What only the backend's real process can show."""

import http.client
import itertools
import signal
import uuid
from concurrent.futures import ThreadPoolExecutor

from harness import GameTest, wait_for

WRITERS = 12


class BackendTest(GameTest):
    def grant(self, player, operation):
        return self.call("/api/server/economy/grant", {"playerId": player, "operationId": operation, "gold": 1})

    def test_after_a_kill_under_load_every_acknowledged_grant_is_there_once(self):
        backend = self.start_backend()
        session = self.register("Rauf")
        player = session["playerId"]
        sent, acknowledged = [], []

        def grant_until_the_backend_dies():
            for operation in (str(uuid.uuid4()) for _ in itertools.count()):
                sent.append(operation)
                try:
                    self.assertTrue(self.grant(player, operation))
                except (OSError, ValueError, http.client.HTTPException):
                    return
                acknowledged.append(operation)

        with ThreadPoolExecutor(WRITERS) as pool:
            writers = [pool.submit(grant_until_the_backend_dies) for _ in range(WRITERS)]
            try:
                wait_for("some load", lambda: len(acknowledged) > 200)
                self.operate("grant", "Rauf", "pearls", 5)
            finally:
                backend.stop(signal.SIGKILL)
            for writer in writers:
                writer.result()

        backend = self.start_backend()
        survived = self.call("/api/economy", session=session)
        self.assertEqual(survived["pearls"], 30)
        for operation in acknowledged:
            self.assertEqual(self.grant(player, operation)["economy"]["gold"], survived["gold"])
        for operation in set(sent) - set(acknowledged):
            self.grant(player, operation)
        self.assertEqual(self.call("/api/economy", session=session)["gold"], len(sent))
        self.assertEqual(backend.stop(), 0)

    def test_it_names_why_it_cannot_start_and_refuses_a_huge_body(self):
        self.start_backend()
        for cause, environment in [("32 bytes", {"GALEBORNE_SERVER_KEY": "short"}), ("in use", self._key())]:
            second = self.start("galeborne-backend", ["serve", f"-listen={self.backend_address}"], "second", environment)
            self.assertEqual(second.process.wait(30), 1)
            self.assertIn(cause, second.output())

        connection = http.client.HTTPConnection(self.backend_address, timeout=30)
        self.addCleanup(connection.close)
        connection.request("POST", "/api/auth/login", b" " * 5_000_000)
        self.assertEqual(connection.getresponse().status, 413)
