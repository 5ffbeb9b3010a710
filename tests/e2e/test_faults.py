"""The short form of bench/faults, a database that is damaged, and a backend that the client cannot reach for a while."""

import json
import os
import pwd
import random
import subprocess

from harness import GameTest, Relay, programs, wait_for

# Everything that the client reads of its captain's account when it loads it.
ACCOUNT_READS = ["/api/player/state", "/api/economy", "/api/upgrades", "/api/inventory", "/api/quests"]
OUTAGE = 30  # seconds
# Answers to the read of the snapshot that say nothing of it, one for each attempt of a client that asks every 5 s.
NO_RECORD = [(200, b""), (200, b"null"), (200, b"<html>Bakim</html>")]


class FaultsTest(GameTest):
    def captain_with_a_stored_snapshot(self, name):
        """A level-5 captain who needs no tutorial, as his first machine saved him: his session and the stored row."""
        self.start_backend()
        self.start_server()
        session = self.register(name)
        self.operate("set-level", name, 5)
        first = self.start_client("first-machine", self.session_option(session))
        wait_for("the snapshot of a captain who needs no tutorial", lambda: self.client_snapshot(name).get("TutorialCompleted"))
        self.assert_clean_exit(first)
        return session, self.client_snapshot_row(name)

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

    def test_a_captain_whose_record_cannot_be_read_for_a_while_is_neither_taken_for_a_new_one_nor_saved_over(self):
        session, stored = self.captain_with_a_stored_snapshot("Denizci")

        relay = self.enterContext(Relay(self.backend_address, ACCOUNT_READS, OUTAGE))
        screen = self.open_screen()
        second = self.start_client("second-machine", self.session_option(session), screen=screen, backend=relay.url)
        wait_for("the first failed read", lambda: "Oyuncu kaydı yüklenemedi" in second.log())
        wait_for("the outage's end", relay.over, every=1)
        self.assertEqual(self.client_snapshot_row("Denizci"), stored)
        wait_for("a save of the snapshot read again", lambda: relay.saves)
        self.assertEqual(second.stop(), 0, second.output())
        self.assertEqual(self.client_snapshot_row("Denizci"), stored)
        preferences = json.loads((second.data / "preferences.json").read_text())["integers"]
        self.assertEqual(preferences[f"Galeborne.Tutorial.v2.{session['playerId']}"], 11)

    def test_a_captain_whose_record_is_read_as_nothing_is_asked_again_rather_than_taken_for_a_new_one(self):
        session, stored = self.captain_with_a_stored_snapshot("Gemici")

        relay = self.enterContext(Relay(self.backend_address, ["/api/player/state"], 5 * len(NO_RECORD), NO_RECORD))
        second = self.start_client("second-machine", self.session_option(session), backend=relay.url)
        wait_for("the outage's end", relay.over, every=1)
        self.assertEqual(relay.refusals, 0, "saves from revision 0 over the stored snapshot")
        self.assertEqual(self.client_snapshot_row("Gemici"), stored)
        self.assertGreaterEqual(second.log().count("yanıtı bir kayıt değil"), len(NO_RECORD), second.log())
        wait_for("a save of the snapshot read again", lambda: relay.saves)
        self.assertEqual(second.stop(), 0, second.output())
        self.assertEqual(relay.refusals, 0)
        self.assertEqual(self.client_snapshot_row("Gemici"), stored)
