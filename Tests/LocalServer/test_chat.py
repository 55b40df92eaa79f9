"""The chat server beside the game server: who it lets in, what it is told, and what the game learns of it."""

import asyncio
import base64
import json
import ssl
import time
import unittest
import urllib.error
import urllib.request
from pathlib import Path
from unittest import mock

from Tests.LocalServer.harness import ServerTest

SAMPLE_CLAN, MATE, OTHER_HOUSE = 1, 2, 2


class ChatServerTest(ServerTest):
    options = ("--control",)

    def ask(self, path: str, content: dict, secret: str | None = None) -> tuple[int, dict]:
        secret = self.secret() if secret is None else secret
        request = urllib.request.Request(f"{self.server.url}{path}", json.dumps(content).encode(),
                                         {"X-Chat-Secret": secret, "Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request) as response:
                return response.status, json.loads(response.read() or b"{}")
        except urllib.error.HTTPError as error:
            return error.code, {}

    def secret(self) -> str:
        return (self.server.folder / "chat" / "secret").read_text().strip()

    def test_the_game_data_turns_the_chat_on_and_says_where_it_listens(self):
        game = self.player.call("GetGarments", season_key="game").model("GameData")
        ports = json.loads((self.server.folder / "chat" / "ports.json").read_text())
        self.assertEqual((game["socail_chat_connect_enabled"], game["advice_enabled"]), (True, True))
        self.assertEqual((game["chat_server_host"], game["chat_server_port"]), ("localhost", ports[0]))
        # Below the ports of outgoing connections, one of which could take a port while the server restarts.
        outgoing = int(Path("/proc/sys/net/ipv4/ip_local_port_range").read_text().split()[0])
        self.assertLess(max(ports), outgoing)
        anchor = self.server.settings["chat_trust_anchor"]
        self.assertTrue(anchor.endswith("authority.crt"))
        key = self.server.folder / "chat" / "certificates" / "server.key"
        self.assertEqual(key.stat().st_mode & 0o077, 0, "the key is the owner's alone")

    def test_a_login_needs_an_open_session_of_that_very_player(self):
        me = self.player.user_id
        self.assertEqual(self.ask("/chat/session", {"user_id": me, "sid": self.player.sid}), (200, {"open": True}))
        self.assertEqual(self.ask("/chat/session", {"user_id": me + 1, "sid": self.player.sid}), (200, {"open": False}))
        self.assertEqual(self.ask("/chat/session", {"user_id": me, "sid": ""}), (200, {"open": False}))
        self.assertEqual(self.ask("/chat/session", {"user_id": me, "sid": self.player.sid}, secret="guess")[0], 403)
        self.assertEqual(self.ask("/chat/session", {"user_id": "1 OR 1", "sid": self.player.sid})[0], 400)

    def test_a_room_admits_the_members_of_its_clan_alone(self):
        self.assertEqual(self.ask("/chat/member", {"user_id": MATE, "clan_id": SAMPLE_CLAN}), (200, {"member": True}))
        self.assertEqual(self.ask("/chat/member", {"user_id": MATE, "clan_id": OTHER_HOUSE}), (200, {"member": False}))
        self.server.control("chat_mate", user_id=MATE)
        status, body = self.server.request("control/chat_mate",
                                            json.dumps({"user_id": MATE, "clan_id": OTHER_HOUSE}).encode())
        self.assertEqual(status, 400, body)
        self.assertIn(b"registration-required", body)

    def test_room_messages_reach_the_journal_as_they_were_sent(self):
        self.server.control("clear_journal")
        self.server.control("chat_mate", user_id=MATE)
        sent = self.server.control("chat_say", user_id=MATE, text="Hello, house")["body"]
        raw = '{"not": "a chat message"}'
        self.server.control("chat_say", user_id=MATE, body=raw)
        entries = self.server.control("journal", kind="chat", at_least=2)
        self.assertEqual(entries[-2:], [{"room": "prod_1", "nickname": "2", "body": sent},
                                        {"room": "prod_1", "nickname": "2", "body": raw}])
        self.assertIn('"message": "SGVsbG8sIGhvdXNl", "msgType": "0",', sent)

    def test_a_message_held_on_its_way_to_the_journal_is_not_overtaken_by_those_that_came_meanwhile(self):
        self.server.control("clear_journal")
        self.server.control("chat_mate", user_id=MATE)
        self.server.control("fault", target="/chat/journal", kind="hold")
        said = [self.server.control("chat_say", user_id=MATE, text=text)["body"] for text in ("One", "Two", "Three")]
        self.server.control("release")
        entries = self.server.control("journal", kind="chat", at_least=3)
        self.assertEqual([entry["body"] for entry in entries], said)
        last = self.server.control("chat_say", user_id=MATE, text="Four")["body"]
        self.assertEqual(self.server.control("journal", kind="chat", at_least=4)[-1]["body"], last)

    def test_the_journal_takes_only_a_list_of_messages(self):
        for content in ({"room": "prod_1", "nickname": "2", "body": "{}"}, {"entries": "prod_1"},
                        {"entries": [{"room": "prod_1"}, "prod_1"]}):
            self.assertEqual(self.ask("/chat/journal", content)[0], 400, content)
        self.assertEqual(self.ask("/chat/journal", {"entries": []})[0], 204)

    def test_a_crowd_is_passed_only_its_own_messages_and_the_players_hear_it(self):
        from LocalServer.chat import crowd

        port = json.loads((self.server.folder / "chat" / "ports.json").read_text())[0]
        context = ssl.create_default_context(cafile=self.server.settings["chat_trust_anchor"])
        self.server.control("chat_mate", user_id=MATE)
        logins = [self.server.control("create_account", device_id=f"crowd-{at}", state={"clan_id": SAMPLE_CLAN})
                  for at in range(2)]
        in_crowd, player = (crowd._Mate(login["user_id"], login["sid"], "Mate") for login in logins)
        mates_words = base64.b64encode(b"Before the crowd").decode().encode()

        async def heard_until_the_crowd_spoke() -> tuple[bytes, bytes]:
            await in_crowd.log_in(port, context)
            with mock.patch.object(crowd, "RESOURCE", "TivroClient"):
                await player.log_in(port, context)
            for mate in (in_crowd, player):
                await mate.join()
            await asyncio.to_thread(self.server.control, "chat_say", user_id=MATE, text="Before the crowd")
            in_crowd.post(int(time.time()))
            await in_crowd.flush()
            spoke = (f"id='{in_crowd.user_id}-1'".encode(), f'id="{in_crowd.user_id}-1"'.encode())
            heard = [await asyncio.wait_for(mate._until(*spoke), 10) for mate in (in_crowd, player)]
            for mate in (in_crowd, player):
                await mate.leave()
            return heard[0], heard[1]

        by_the_crowd, by_the_player = asyncio.run(heard_until_the_crowd_spoke())
        self.assertNotIn(mates_words, by_the_crowd)
        self.assertIn(mates_words, by_the_player, "and the player's reading ended at the crowd's message")

    def test_the_chat_server_comes_back_on_its_port_with_its_history(self):
        self.server.control("clear_journal")
        self.server.control("chat_mate", user_id=MATE)
        self.server.control("chat_say", user_id=MATE, text="Before the restart")
        self.server.control("journal", kind="chat", at_least=1)
        port = self.server.control("chat_server", action="stop")["port"]
        self.assertEqual(self.server.control("chat_server", action="start")["port"], port)
        self.server.control("chat_mate", user_id=MATE)
        self.server.control("chat_say", user_id=MATE, text="After")
        self.assertEqual(len(self.server.control("journal", kind="chat", at_least=2)), 2)
        history = list((self.server.folder / "chat" / "data").rglob("*muc_log*"))
        self.assertTrue(history, "the room's archive is kept on disk")

    def test_a_mate_asks_for_advice_and_another_gives_it_on_the_server_and_in_the_room(self):
        self.server.control("clear_journal")
        for mate in (MATE, MATE + 1):
            self.server.control("chat_mate", user_id=mate)
        asked = self.server.control("chat_ask_advice", user_id=MATE, looks_count=2, text="Which one?")
        self.assertIn('"msgType": "3",', asked["body"])
        given = self.server.control("chat_give_advice", user_id=MATE + 1, advice_id=asked["advice_id"],
                                    text="The second!", quote="Which one? ")
        self.assertIn('"msgType": "4",', given["body"])
        self.assertIn('"appendedLength": "11"', given["body"])
        request = self.server.control("advice_request", advice_id=asked["advice_id"])
        self.assertEqual(len(request["urls"]), 2)
        self.assertEqual([entry["advice"] for entry in request["advices"]], ["Which one? The second!"])
        status, _ = self.server.request("control/chat_give_advice", json.dumps(
            {"user_id": MATE, "advice_id": asked["advice_id"], "text": "Mine"}).encode())
        self.assertEqual(status, 400, "the asker does not answer herself")
        self.assertEqual(len(self.server.control("journal", kind="chat", at_least=2)), 2)

    def test_a_port_taken_meanwhile_makes_the_chat_server_move_to_free_ones(self):
        import socket

        port = self.server.control("chat_server", action="stop")["port"]
        with socket.create_server(("127.0.0.1", port)):
            moved = self.server.control("chat_server", action="start")["port"]
        self.assertNotEqual(moved, port)
        self.assertEqual(json.loads((self.server.folder / "chat" / "ports.json").read_text())[0], moved)
        self.assertEqual(self.player.call("GetGarments", season_key="game").model("GameData")["chat_server_port"], moved)
        self.server.control("chat_mate", user_id=MATE)


class WelcomeTest(unittest.IsolatedAsyncioTestCase):
    """Under ./play the first mate welcomes a player into the sample house's room, whose chat lets her in again at
    every connection."""

    PLAYER = 1001

    def setUp(self):
        from LocalServer.core.database import Database
        from LocalServer.features import clan_state

        self.database = Database(Path(":memory:"))
        self.addCleanup(self.database.close)
        # What the mate would say after a moment, as its text.
        self.said: list[str] = []
        self.chat = self.start_chat()
        # A computer player, or a player who has named herself: no tutorial waits for her name.
        person = mock.patch.object(clan_state, "person", return_value=mock.Mock(spec=["name", "account"]))
        self.person = person.start().return_value
        self.person.name, self.person.account = "Mara", None
        self.addCleanup(person.stop)
        self.welcome = "Welcome to Atelier Rose, Mara! Say hi any time."

    def start_chat(self):
        """The chat of a server that starts on the database, with the first mate in the room."""
        from LocalServer.features import chat

        server = mock.Mock(db=self.database)
        server.options.control = False
        server.accounts.clan_listeners = []
        started = chat.Chat(server, mock.Mock(running=False))
        started.mates[chat.LIVELY_MATES[0]] = mock.Mock(room="prod_1", user_id=chat.LIVELY_MATES[0])
        started.run = lambda coroutine: coroutine.close()
        started.body = lambda mate, kind, text: text
        started._say_if_present = lambda mate, body: body
        started.later = lambda seconds, body: self.said.append(body)
        return started

    async def test_each_connection_after_the_first_comes_in_without_another_welcome(self):
        for _ in range(3):
            await self.chat.greet(self.PLAYER, SAMPLE_CLAN)
        self.assertEqual(self.said, [self.welcome])
        await self.start_chat().greet(self.PLAYER, SAMPLE_CLAN)
        self.assertEqual(self.said, [self.welcome], "nor after the server starts again")

    async def test_a_player_who_leaves_the_house_and_joins_again_is_welcomed_again(self):
        await self.chat.greet(self.PLAYER, SAMPLE_CLAN)
        self.chat._clan_changed(self.PLAYER, SAMPLE_CLAN, 0)
        self.chat._clan_changed(self.PLAYER, 0, SAMPLE_CLAN)
        await self.chat.greet(self.PLAYER, SAMPLE_CLAN)
        self.assertEqual(self.said, [self.welcome, self.welcome])

    async def test_a_newcomer_is_welcomed_by_the_name_she_chooses_not_by_the_one_her_account_was_given(self):
        from LocalServer.core.accounts import Account
        from LocalServer.features import tutorials

        newcomer = Account(self.PLAYER, user_name="Stylist 1001", clan_id=SAMPLE_CLAN)
        tutorials.start_tutorial(newcomer)
        tutorials.event_entered(newcomer, tutorials.FIRST_TUTORIAL_EVENT)
        self.person.name, self.person.account = newcomer.user_name, newcomer
        await self.chat.greet(self.PLAYER, SAMPLE_CLAN)
        self.assertEqual(self.said, [], "her chat connects while the tutorial has yet to ask for her name")

        scheduled = []
        self.chat.run = scheduled.append
        newcomer.user_name = self.person.name = "Mara"
        tutorials.player_named(newcomer)
        self.chat.player_named(newcomer)
        for greeting in scheduled:
            await greeting
        self.assertEqual(self.said, [self.welcome])
        await self.chat.greet(self.PLAYER, SAMPLE_CLAN)
        self.assertEqual(self.said, [self.welcome], "her next connection brings no second welcome")

    async def test_a_member_of_another_house_is_not_welcomed_in_the_sample_houses_room(self):
        await self.chat.greet(self.PLAYER, OTHER_HOUSE)
        self.assertEqual(self.said, [])
