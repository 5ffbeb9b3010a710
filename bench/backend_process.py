"""The release backend as the Python benches start it: on loopback, with a data folder and a server key of their own."""

import os
import subprocess
import time
from pathlib import Path


class BackendProcess:
    """Runs `galeborne-backend serve` until `stop`; what it writes goes to a file in its data folder."""

    def __init__(self, program, port, data, key):
        data = Path(data)
        self.output = data / f"output-{time.monotonic_ns()}.txt"
        with self.output.open("w") as output:
            self.process = subprocess.Popen(
                [program, "serve", f"-listen=127.0.0.1:{port}", f"-data={data}"],
                stdin=subprocess.DEVNULL, stdout=output, stderr=output,
                env=os.environ | {"GALEBORNE_SERVER_KEY": key})
        self.started = time.monotonic()
        while "listening on" not in self.text():
            if self.process.poll() is not None or time.monotonic() > self.started + 120:
                raise RuntimeError(f"the backend did not start: {self.text()}")
            time.sleep(0.05)
        self.listening = time.monotonic() - self.started

    def text(self):
        return self.output.read_text(errors="replace")

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=60)
