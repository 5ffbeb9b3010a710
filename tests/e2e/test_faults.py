"""The short form of bench/faults, and a database that is damaged."""

import os
import pwd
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

    def test_the_backend_names_a_database_that_it_may_not_write(self):
        backend = self.start_backend()
        self.register("Rauf")
        backend.stop()
        folder = self.folder / "backend"
        database = folder / "galeborne.sqlite"
        whole = database.read_bytes()
        database.chmod(0o444)
        somebody_else = {}
        if os.geteuid() == 0:
            # Root may write whatever the mode says, so the backend runs as someone who owns the folder but not the file.
            nobody = pwd.getpwnam("nobody")
            somebody_else = {"user": nobody.pw_uid}
            self.folder.chmod(0o711)
            for path in [folder, *folder.rglob("*")]:
                os.chown(path, nobody.pw_uid, nobody.pw_gid)
            os.chown(database, 0, 0)
        run = subprocess.run([programs() / "galeborne-backend", "serve", f"-listen={self.backend_address}",
                              f"-data={folder}"], capture_output=True, text=True, timeout=60,
                             env=os.environ | self._key(), **somebody_else)
        self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
        self.assertEqual(run.stderr.splitlines(), [f"galeborne-backend: cannot use {database}: the file is not writable"])
        self.assertEqual(database.read_bytes(), whole)
