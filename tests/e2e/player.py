"""Plays the real client by mouse and keys, and knows where things are on its screen."""

import json
import math

from harness import PASSWORD, wait_for
from screen import HEIGHT, WIDTH

SHIP = (WIDTH / 2, HEIGHT / 2)
# Clear of the HUD, whether or not the tutorial's guide shows.
SEA_TO_THE_EAST = (1200, 420)
OPEN_SEA = range(290, 1100), range(190, 480)
# From the corner of a pirate's health bar to its deck.
BAR_TO_DECK = (50, -45)
# At the widest view a ship this many pixels away is within the guns' range.
GUNSHOT = 130
# Northwards, a click any further away would fall among the banners.
STRIDE = 80

NEW_ACCOUNT_LINK = (1024, 565)
REGISTRATION_FIELDS = [(1000, 184), (1000, 253), (1000, 323), (1000, 392)]
TERMS_BOX = (873, 433)
REGISTER_BUTTON = (880, 478)
LOGIN_FIELDS = [(1000, 280), (1000, 354)]
MAIN_BUTTON = (900, 418)
GUIDE_CORNER = (480, 140)
GUIDE_BUTTON = (752, 165)
CLAIM_BUTTON = (640, 530)
HEALTH_BAR_MIDDLE = (495, 554, 10, 14)
GOLD_FIGURE = (30, 8, 90, 18)


class Player:
    def __init__(self, test, screen, machine, *arguments):
        self.screen = screen
        self.client = test.start_client(machine, *arguments, screen=screen)

    def _shows_login_card(self):
        red, green, blue = self.screen.colour(*MAIN_BUTTON)
        return red > 90 and red > 1.6 * max(green, blue)

    def _shows_registration(self):
        red, green, blue = self.screen.colour(*REGISTER_BUTTON)
        return red > 110 and red > green > 1.6 * blue

    def _shows_hud(self):
        pixels = self.screen.area(*HEALTH_BAR_MIDDLE)
        return any(green > 140 and green > 1.6 * max(red, blue) for blue, green, red in zip(*(pixels[i::4] for i in range(3))))

    def shows_guide(self):
        return max(self.screen.colour(*GUIDE_CORNER)) < 40 and self._shows_hud()

    def _fill(self, fields, texts):
        for field, text in zip(fields, texts):
            self.screen.click(*field)
            self.screen.type(text)

    def register(self, name):
        wait_for("the login screen", self._shows_login_card)
        wait_for("the registration form", self._shows_registration, lambda: self.screen.click(*NEW_ACCOUNT_LINK))
        self._fill(REGISTRATION_FIELDS, [name, f"{name}@example.org", PASSWORD, PASSWORD])
        self.screen.click(*TERMS_BOX)
        wait_for("the new account", self._shows_login_card, lambda: self.screen.click(*REGISTER_BUTTON), every=10)
        self._set_sail()

    def log_in(self, name):
        wait_for("the login screen", self._shows_login_card)
        self._fill(LOGIN_FIELDS, [name, PASSWORD])
        self._set_sail()

    def _set_sail(self):
        """One button first logs in and then sets sail."""
        wait_for("the ship to set sail", lambda: "Client connecting" in self.client.log(),
                 lambda: self.screen.click(*MAIN_BUTTON))

    def wait_for_reward_window(self):
        self.client.wait_for_log(r"\[LoginRewards\] ready")

    def close_windows(self):
        # The picture may be a frame older than the log.
        wait_for("a window over the HUD", lambda: not self._shows_hud())
        wait_for("a free view", self._shows_hud, lambda: self.screen.press("Escape"), every=4)

    def tutorial_steps_done(self):
        stored = json.loads((self.client.data / "preferences.json").read_text())["integers"]
        return max((value for key, value in stored.items() if key.startswith("Galeborne.Tutorial.v2.")), default=0)

    def zoom_out(self):
        self.screen.wheel(-10)

    def sail_east(self):
        self.screen.click(*SEA_TO_THE_EAST)

    def _nearest_pirate(self):
        decks = [(x + BAR_TO_DECK[0], y + BAR_TO_DECK[1]) for x, y in self.screen.red_bars()]
        clickable = [(x, y) for x, y in decks if x in OPEN_SEA[0] and y in OPEN_SEA[1]]
        return min(clickable, key=lambda deck: math.dist(deck, SHIP), default=None)

    def select_pirate(self):
        if deck := self._nearest_pirate():
            self.screen.click(*deck)

    def hunt(self):
        """One move of a fight: close in on the nearest pirate, or pick it; and fire."""
        if deck := self._nearest_pirate():
            distance = math.dist(deck, SHIP)
            share = 1 if distance < GUNSHOT else STRIDE / distance
            self.screen.click(*(own + share * (other - own) for own, other in zip(SHIP, deck)))
        self.screen.press("space")
