"""The clock that a world played by hand can move on, and nothing else of the control interface."""

import contextlib
import io
import json
import time

from LocalServer.core.server import STILL_CLOCK_DAY
from Tests.LocalServer.harness import ServerTest
from Tools import move_clock

TWELVE_HOURS = 12 * 3600


class ClockControl(ServerTest):
    options = ("--clock-control", "--no-chat")

    def test_the_clock_moves_on_and_the_other_controls_stay_shut(self):
        before = self.player.call("GetUserData").document["ts"]
        stdout = io.StringIO()
        with contextlib.redirect_stdout(stdout):
            move_clock.main([str(self.server.folder / "settings.json"), "12"])
        self.assertIn("The server's clock reads", stdout.getvalue())
        self.assertGreaterEqual(self.player.call("GetUserData").document["ts"], before + TWELVE_HOURS)
        for name in ("journal", "find_products", "set_account", "fault"):
            with self.subTest(name):
                self.assertEqual(self.server.request(f"control/{name}", b"{}")[0], 405)

    def test_a_client_that_has_not_yet_seen_the_move_is_still_answered(self):
        # The player signs with the real time until a reply tells her the server's.
        self.server.request("control/advance_clock", json.dumps({"seconds": TWELVE_HOURS}).encode())
        change = {"language": "fr"}
        for case, now, status in [("the real time", int(time.time()), 200),
                                  ("the server's time", self.server_time(), 200),
                                  ("an hour before the real time", int(time.time()) - 3600, 403),
                                  ("an hour past the server's time", self.server_time() + 3600, 403)]:
            with self.subTest(case):
                self.assertEqual(self.player.send("SetLanguage", change, now=now)[0], status)

    def test_only_a_forward_move_of_hours_is_asked_for(self):
        settings = str(self.server.folder / "settings.json")
        for hours in ("0", "-3", "soon"):
            with self.subTest(hours), self.assertRaisesRegex(move_clock.Problem, "above 0"):
                move_clock.main([settings, hours])
        with self.assertRaisesRegex(move_clock.Problem, "No local server"):
            move_clock.main([str(self.server.folder / "nowhere.json"), "1"])

    def server_time(self) -> int:
        return self.server.control("advance_clock", seconds=0)["now"]


class WithoutClockControl(ServerTest):
    options = ("--no-chat",)

    def test_the_clock_cannot_be_moved(self):
        self.assertEqual(self.server.request("control/advance_clock", b'{"seconds": 3600}')[0], 405)
        with self.assertRaisesRegex(move_clock.Problem, "does not let its clock be moved"):
            move_clock.move_clock(self.server.url, 1)


class StartHour(ServerTest):
    options = ("--control", "--no-chat", "--start-hour=15")

    def test_a_new_world_starts_at_that_hour_of_today(self):
        now = self.server.control("advance_clock", seconds=0)["now"]
        # Past the hour by no more than the moments since the server started.
        self.assertGreaterEqual(now % (24 * 3600) - 15 * 3600, 0)
        self.assertLess(now % (24 * 3600) - 15 * 3600, 600)


class StillClock(ServerTest):
    options = ("--control", "--no-chat", "--start-hour=15", "--still-clock")

    def test_it_stands_at_that_hour_of_one_day_until_it_is_moved_on(self):
        now = self.server.control("advance_clock", seconds=0)["now"]
        self.assertEqual(now, STILL_CLOCK_DAY + 15 * 3600)
        self.assertEqual(self.player.call("GetUserData").document["ts"], now)
        self.assertEqual(self.server.control("advance_clock", seconds=25)["now"], now + 25)
        self.assertEqual(self.player.call("GetUserData").document["ts"], now + 25)
