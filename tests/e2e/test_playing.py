"""The game as a player meets it: the real client under Xvfb, by mouse and keys."""

from harness import GameTest, wait_for
from player import CLAIM_BUTTON, GOLD_FIGURE, GUIDE_BUTTON, SHIP, Player

FIRST_REWARD = 500
TUTORIAL_STEPS = 11


class PlayingTest(GameTest):
    def setUp(self):
        super().setUp()
        self.backend = self.start_backend()
        self.server = self.start_server()
        self.screen = self.open_screen()

    def gold(self, session):
        return self.call("/api/economy", session=session)["gold"]

    def cross_eastern_border(self, player, crossed):
        """F is pressed while the ship is still under way, as a player does."""
        def pressing_f():
            self.screen.press("f")
            return crossed()

        wait_for("the border crossing", pressing_f, player.sail_east, every=10)

    def take_tutorial(self, player):
        """Only the welcome is passed by the guide's button, which would skip any later step."""
        def step(number, action, every):
            wait_for(f"tutorial step {number}", lambda: player.tutorial_steps_done() >= number, action, every)

        def press(key):
            return lambda: self.screen.press(key)

        wait_for("the guide", player.shows_guide)
        self.screen.click(*GUIDE_BUTTON)
        step(1, lambda: None, 1)
        step(2, lambda: self.screen.click(SHIP[0] + 70, SHIP[1] + 10), 2)
        step(3, player.zoom_out, 2)
        step(4, player.select_pirate, 1)
        step(5, press("space"), 2)
        step(6, press("r"), 2)
        step(7, player.hunt, 1)
        step(8, press("t"), 2)
        step(9, press("j"), 5)
        step(10, press("b"), 5)
        player.close_windows()
        self.cross_eastern_border(player, lambda: player.tutorial_steps_done() == TUTORIAL_STEPS)

    def quit(self, player):
        """Ends client and server, and gives the place that was stored last."""
        self.assert_clean_exit(player.client)
        self.assert_clean_exit(self.server)
        return self.stored_place("Deniz")

    def test_a_newcomer_registers_learns_crosses_a_border_and_finds_it_all_again(self):
        player = Player(self, self.screen, "first-machine")
        player.register("Deniz")
        session = self.log_in("Deniz")
        self.take_tutorial(player)

        player.wait_for_reward_window()
        self.assertEqual(self.gold(session), 0)
        wait_for("the day's reward", lambda: self.gold(session), lambda: self.screen.click(*CLAIM_BUTTON))
        player.close_windows()

        self.operate("teleport", "Deniz", "1/1", 160, 40)
        self.cross_eastern_border(player, lambda: self.stored_place("Deniz")["mapId"] == "1/2")
        left_at = self.quit(player)
        self.assertLess(left_at["positionX"], -100)

        self.server = self.start_server()
        player = Player(self, self.screen, "second-machine")
        player.log_in("Deniz")
        wait_for("the ship's return", lambda: self.ships_launched() == 2)
        player.wait_for_reward_window()
        self.assertEqual(player.tutorial_steps_done(), TUTORIAL_STEPS)
        self.screen.click(*CLAIM_BUTTON)
        player.close_windows()
        found_at = self.quit(player)
        self.assertGreater(found_at["revision"], left_at["revision"])
        for figure in ("mapId", "positionX", "positionZ"):
            self.assertEqual(found_at[figure], left_at[figure])
        self.assertEqual(self.gold(session), FIRST_REWARD)

    def test_a_sunk_pirate_pays_gold_that_outlasts_a_restart(self):
        session = self.register_veteran("Rauf")
        # Most courses lead through the middle of the map.
        self.operate("teleport", "Rauf", "1/1", 0, -25)
        player = Player(self, self.screen, "machine", self.session_option(session))
        player.wait_for_reward_window()
        player.close_windows()
        player.zoom_out()
        empty_purse = self.screen.area(*GOLD_FIGURE)

        wait_for("a sunk pirate", lambda: self.gold(session), player.hunt, every=0.5)
        wait_for("the gold to show", lambda: self.screen.area(*GOLD_FIGURE) != empty_purse)
        for program in (player.client, self.server):
            self.assert_clean_exit(program)
        earned = self.gold(session)
        self.assertEqual(self.backend.stop(), 0)

        self.start_backend()
        self.start_server()
        self.assertEqual(self.gold(self.log_in("Rauf")), earned)
