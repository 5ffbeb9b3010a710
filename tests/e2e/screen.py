"""A display of its own under Xvfb, with a mouse, a keyboard and a picture to look at."""

import os
import re
import struct
import subprocess

WIDTH, HEIGHT = 1280, 720
LONGEST_START = 120


class Screen:
    def __init__(self, folder):
        folder.mkdir()
        self._frame_buffer = folder / "Xvfb_screen0"
        read_end, write_end = os.pipe()
        self._server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-fbdir", folder,
             "-noreset", "-nolisten", "tcp"], pass_fds=[write_end], stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            display = f":{announced.readline().strip()}"
        self.environment = {"DISPLAY": display, "WAYLAND_DISPLAY": "", "ALSOFT_DRIVERS": "null"}

    def _run(self, *command):
        subprocess.run([str(word) for word in command], env=os.environ | self.environment, check=True,
                       capture_output=True, timeout=LONGEST_START)

    def focus_game(self):
        self._run("xdotool", "search", "--sync", "--onlyvisible", "--name", "Galeborne", "windowfocus")

    def click(self, x, y):
        self._run("xdotool", "mousemove", round(x), round(y), "click", 1)

    def wheel(self, notches):
        self._run("xdotool", "click", "--repeat", abs(notches), "--delay", 20, 4 if notches > 0 else 5)

    def press(self, key):
        self._run("xdotool", "key", key)

    def type(self, text):
        self._run("xdotool", "type", text)

    def _pixels(self):
        """Blue, green, red and a spare byte, row by row. They follow the file's header and its colour table."""
        dump = self._frame_buffer.read_bytes()
        header = struct.unpack_from(">20I", dump)
        return dump[header[0] + 12 * header[19]:]

    def colour(self, x, y):
        blue, green, red = self.area(x, y, 1, 1)[:3]
        return red, green, blue

    def area(self, x, y, width, height):
        pixels = self._pixels()
        return b"".join(pixels[4 * (row * WIDTH + x):4 * (row * WIDTH + x + width)] for row in range(y, y + height))

    def red_bars(self):
        """The top left corners of the bars of pure red, however shaded."""
        runs = re.finditer(rb"(?:\x00\x00[\xa0-\xff].){12,}", self._pixels(), re.DOTALL)
        starts = {(run.start() // 4 % WIDTH, run.start() // 4 // WIDTH) for run in runs}
        return [(x, y) for x, y in starts if (x, y - 1) not in starts and (x, y + 1) in starts]

    def save(self, path):
        self._run("import", "-window", "root", path)

    def close(self):
        self._server.terminate()
        self._server.wait()
