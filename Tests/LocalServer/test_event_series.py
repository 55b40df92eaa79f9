"""The series of events as a player follows it."""

from Tests.LocalServer.harness import Client, ServerTest


def footer(player: Client) -> dict:
    reply = player.call("GetUserEventStories")
    return next(row for row in reply["MiniModule"] if row["type"] == "series_footer")


class SeriesViewed(ServerTest):
    def test_opening_the_series_clears_its_badge_for_that_player_alone(self):
        self.assertTrue(footer(self.player)["is_new"])
        self.assertEqual(self.player.call("SetViewedEventSeries").status, 0)
        self.assertFalse(footer(self.player)["is_new"])

        other = Client(self.server, device_id="another device")
        other.install()
        self.assertTrue(footer(other)["is_new"])
