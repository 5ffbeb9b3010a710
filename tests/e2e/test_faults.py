"""The short form of bench/faults, and a database that is damaged."""

import random
import subprocess

from harness import GameTest, programs


class FaultsTest(GameTest):
    def test_the_books_come_out_right_after_kills_a_faulty_backend_and_a_flood(self):
        run = subprocess.run([programs() / "FaultRun", "-seconds=1", "-captains=12", "-flood=5000"],
                             capture_output=True, text=True, timeout=900)
        self.assertEqual(run.returncode, 0, run.stderr)

    def test_the_backend_names_a_damaged_database_and_leaves_it_alone(self):
        backend = self.start_backend()
        self.register("Rauf")
        backend.stop()
        database = self.folder / "backend" / "galeborne.sqlite"
        whole = database.read_bytes()
        noise = bytes(random.Random(1).randrange(256) for _ in range(2048))
        for damaged, cause in [(b"rubbish" * 1000, "not a database"), (whole[:5000], "cannot use"),
                               (whole[:100] + bytes(len(whole) - 100), "cannot use"),
                               (whole[:8192] + noise + whole[8192 + len(noise):], "damaged: Page 3")]:
            database.write_bytes(damaged)
            backend = self.start("galeborne-backend", ["serve", f"-listen={self.backend_address}"], "backend", self._key())
            self.assertEqual(backend.process.wait(60), 1)
            self.assertEqual(len(backend.output().splitlines()), 1, backend.output())
            self.assertIn(f"cannot use {database}: ", backend.output())
            self.assertIn(cause, backend.output())
            self.assertEqual(database.read_bytes(), damaged)
