"""The forked processes of the contest simulator: a process that dies (killed for want of memory,
most often) ends the work with a message, where a pool of multiprocessing waited for it for
ever."""

import os
import signal
import sys
import tempfile
import unittest
from pathlib import Path
from unittest import mock

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "bench"))

import contest_simulator  # noqa: E402
import forked  # noqa: E402


def square_or_die(item):
    if item == 3:
        os.kill(os.getpid(), signal.SIGKILL)
    return item * item


class ForkedTest(unittest.TestCase):
    def setUp(self):
        # A test that waits for ever fails instead.
        signal.signal(signal.SIGALRM, lambda *_: self.fail("waited for a process that died"))
        signal.alarm(60)

    def tearDown(self):
        signal.alarm(0)

    def test_maps_items_on_processes_in_order(self):
        self.assertEqual(forked.forked_map(square_or_die, [0, 1, 2, 4]), [0, 1, 4, 16])
        self.assertEqual(forked.forked_map(square_or_die, [5]), [25])

    def test_forks_no_more_processes_than_the_memory_allows(self):
        resident = forked._resident()
        with mock.patch.object(forked, "MEMORY", 3 * resident):
            self.assertEqual(forked.affordable(8), 2)
        with mock.patch.object(forked, "MEMORY", resident):
            self.assertEqual(forked.affordable(8), 1)
            # One process alone runs the items itself: the one that would die is not forked.
            self.assertEqual(forked.forked_map(abs, [-1, -2]), [1, 2])

    def test_a_process_that_dies_ends_the_work(self):
        with mock.patch.object(forked, "affordable", lambda processes: processes):
            with self.assertRaises(forked.WorkerDied) as raised:
                forked.forked_map(square_or_die, [1, 2, 3, 4])
        self.assertIn("one of its 4 processes ended before its work was done", str(raised.exception))

    def test_the_simulator_says_so_and_writes_nothing(self):
        with tempfile.TemporaryDirectory() as scratch:
            folder = Path(scratch) / "contest"
            died = forked.WorkerDied("one of its 8 processes ended before its work was done")
            with mock.patch.object(forked, "forked_map", side_effect=died):
                with self.assertRaises(SystemExit) as exit:
                    contest_simulator.main([str(folder), "--logs", "30", "--jobs", "8"])
            self.assertEqual(str(exit.exception),
                             "contest_simulator: one of its 8 processes ended before its work "
                             "was done; nothing was written. Run it again with fewer --jobs "
                             "(now 8).")
            self.assertEqual(list(Path(scratch).iterdir()), [])


if __name__ == "__main__":
    unittest.main()
