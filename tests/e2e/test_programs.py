"""How the three programs start, refuse and stop."""

import subprocess

from harness import GameTest, programs

NAMES = ["galeborne", "galeborne-server", "galeborne-backend"]


def run(name, *arguments):
    return subprocess.run([programs() / name, *arguments], capture_output=True, text=True, timeout=30)


class ProgramsTest(GameTest):
    def test_each_answers_help_and_version_and_refuses_nonsense_in_one_line(self):
        for name in NAMES:
            self.assertIn("-data=", run(name, "--help").stdout)
            self.assertRegex(run(name, "--version").stdout, rf"^{name} \d")
        refused = [(name, "-nonsense") for name in NAMES] + [
            ("galeborne", "-window=big"), ("galeborne", "-backend=http://example.org"),
            ("galeborne", "-local-load-test=bad id"), ("galeborne-server", "-port=70000"),
            ("galeborne-server", "-bind=nohost"), ("galeborne-server", "-server-key=short"),
            ("galeborne-backend", "serve", "-listen=nowhere"),
            ("galeborne-backend", "serve", "-listen=nohost.invalid:8080")]
        for command in refused:
            result = run(*command)
            self.assertEqual((result.returncode, len(result.stderr.splitlines())), (2, 1), command)

    def test_the_server_links_no_window_graphics_or_sound(self):
        libraries = subprocess.check_output(["ldd", programs() / "galeborne-server"], text=True)
        self.assertNotRegex(libraries, "SDL|GLES|openal|freetype|sndfile|theora")

    def test_the_server_names_why_it_cannot_start(self):
        def assert_refuses(cause, data="second"):
            server = self.start("galeborne-server", self.connection, data, self._key())
            self.assertEqual(server.process.wait(60), 1)
            self.assertRegex(server.output().splitlines()[-1], cause)

        assert_refuses("backend")
        self.start_backend()
        self.start_server()
        assert_refuses("(?i)in use")
        self.assertIn("cannot write", run("galeborne-server", "-data=/dev/null/x").stderr)

    def test_the_server_keeps_its_key_out_of_the_log_and_stops_cleanly(self):
        backend = self.start_backend()
        server = self.start_server(f"-server-key={self.server_key}")
        self.assert_clean_exit(server)
        self.assertIn("-server-key=[REDACTED]", server.log())
        self.assertNotIn(self.server_key, server.log() + server.output())
        self.assertEqual(backend.stop(), 0)
