"""Real clients without a window: how they keep, lose and regain their ship, and the load test's bots."""

from harness import GameTest, wait_for

IN_THE_WORLD = r"\[LoginRewards\] ready"
GIVEN_A_SHIP = "The local ship is bound"


class ConnectionsTest(GameTest):
    def setUp(self):
        super().setUp()
        self.start_backend()

    def start_captain(self, machine, session):
        client = self.start_client(machine, self.session_option(session))
        client.wait_for_log(IN_THE_WORLD)
        return client

    def assert_operator_reaches(self, name, column, pearls):
        """The client's own reports show that both commands have come all the way."""
        def believed():
            return [self.client_snapshot(name).get(key) for key in ("MapColumn", "Pearls")]

        self.operate("teleport", name, f"1/{column}", 60, -60)
        self.operate("grant", name, "pearls", pearls - self.call("/api/economy", session=self.log_in(name))["pearls"])
        wait_for("the teleport and the grant", lambda: believed() == [column, pearls])

    def test_a_client_returns_by_itself_to_a_restarted_server_and_the_operator_reaches_it(self):
        server = self.start_server()
        client = self.start_captain("machine", self.register_veteran("Rauf"))
        self.assert_operator_reaches("Rauf", column=2, pearls=100)

        self.assert_clean_exit(server)
        client.wait_for_log("Reconnect attempt 1")
        self.start_server()
        client.wait_for_log(GIVEN_A_SHIP, times=2)
        self.assertEqual(self.stored_place("Rauf")["mapId"], "1/2")
        self.assert_operator_reaches("Rauf", column=3, pearls=200)

    def test_a_second_login_takes_the_ship_over_and_the_first_stays_away(self):
        server = self.start_server()
        first = self.start_captain("first-machine", self.register_veteran("Rauf"))
        second = self.start_captain("second-machine", self.log_in("Rauf"))
        server.wait_for_log("resumed the ship left at sea")
        first.wait_for_log("Client disconnected")

        self.assert_operator_reaches("Rauf", column=2, pearls=100)
        self.assertNotIn("Reconnect attempt", first.log())
        self.assertNotIn("Client disconnected", second.log())

    def test_the_bot_runs_its_five_modes(self):
        server = self.start_server("-allow-local-load-test")

        def bot(number, *mode):
            session = {"playerId": f"load{number}", "nickname": f"load{number}", "accessToken": "any"}
            return self.start_client(f"load{number}-{len(self.started)}", self.session_option(session), f"-local-load-test=load{number}", *mode)

        duellists = [bot(number, "-local-pvp-sync-test") for number in (1, 2)]
        mortals = [bot(number, "-local-pvp-lifecycle-test") for number in (3, 4)]
        hermits = [bot(number, "-local-pvp-isolation-test") for number in (5, 6)]
        wanderer = bot(7, "-local-map-cycle-test")
        hunters = [bot(number) for number in (9, 10, 11)]

        duellists[0].wait_for_log(r"PVP_SYNC.* role=attacker .* targetHealth=0\.9")
        duellists[1].wait_for_log(r"PVP_SYNC.* role=target health=0\.9")
        mortals[1].wait_for_log(r"(?s)sunk=True.*sunk=False")
        server.wait_for_log(r"PVP_RESPAWN_SERVER\] player=load-test-load4")
        for hermit, home in zip(hermits, ("4/2", "5/1")):
            hermit.wait_for_log(rf"PVP_ISOLATION\] localMap={home} \S+ foreignPlayers=0")
        server.wait_for_log(r"PVP_ISOLATION_SERVER.* allowed=false")
        wanderer.wait_for_log(r"(?s)MAP_STRESS\] map=5/1.*MAP_STRESS\] map=4/2")
        wait_for("a sunk pirate", lambda: any("[HUNT] sunk=" in hunter.log() for hunter in hunters))
        self.assertNotIn("allowed=true", server.log())
        self.assertNotIn(" closed;", server.log())

        duellists[1].stop()
        returned = bot(2, "-local-pvp-sync-test", "-local-combat-resume-reconnect")
        server.wait_for_log("load-test-load2 resumed the ship left at sea")
        returned.wait_for_log(r"PVP_SYNC.* role=target health=0\.")
