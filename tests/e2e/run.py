"""run.py PROGRAMS [WORD]: runs the end-to-end tests whose names hold the word, a few side by side."""

import os
import sys
import time
import unittest
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path


def flatten(suite):
    for item in suite:
        yield from flatten(item) if isinstance(item, unittest.TestSuite) else [item]


def passes(test):
    began = time.monotonic()
    result = test.run(unittest.TestResult())
    faults = "".join(f"\n{trace}" for _, trace in result.errors + result.failures)
    print(f"{'FAILED' if faults else 'ok':6} {test.id()} ({time.monotonic() - began:.0f} s){faults}", flush=True)
    return not faults


def main(programs, word=""):
    os.environ["GALEBORNE_PROGRAMS"] = str(Path(programs).resolve())
    found = unittest.defaultTestLoader.discover(str(Path(__file__).parent))
    # A client drawn in software takes about three cores.
    with ThreadPoolExecutor(max(1, os.cpu_count() // 3)) as pool:
        results = list(pool.map(passes, [test for test in flatten(found) if word in test.id()]))
    print(f"e2e: {sum(results)} passed, {len(results) - sum(results)} failed")
    return 0 if results and all(results) else 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
