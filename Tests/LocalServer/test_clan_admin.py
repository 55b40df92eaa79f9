"""Joining a fashion house and running one: applications, removals, ranks, the hand-over and the picture."""

import itertools

from Tests.LocalServer.harness import Client, ServerTest, md5

_names = (f"Admin House {index}" for index in itertools.count(1))


class Running(ServerTest):
    def setUp(self):
        super().setUp()
        self.player.set(closet_level=6)

    def clan(self, operation: str, client: Client | None = None, **params):
        return (client or self.player).call("Clan", operation=operation, **params)

    def refusal(self, reply) -> str:
        self.assertEqual(reply.status, 1, reply)
        return reply["ResponseMetadata"]["message"]

    def other_player(self) -> Client:
        other = Client(self.server, device_id=f"other-{self.id()}-{next(_names)}")
        other.install()
        other.set(closet_level=6)
        return other

    def house(self, status: str = "0", leader: Client | None = None) -> int:
        """A house that another player (or `leader`) founded, of that privacy."""
        leader = leader or self.other_player()
        reply = self.clan("create", leader, name=next(_names), desc="", invite_only="false")
        self.assertEqual(reply.status, 0, reply)
        clan_id = reply["clanIds"][0]
        self.server.control("set_clan", clan_id=clan_id, fields={"status": status})
        return clan_id

    def test_a_public_house_takes_the_player_at_once_and_a_private_one_files_an_application(self):
        public, private = self.house("0"), self.house("1")
        reply = self.clan("apply", clan_id=public)
        self.assertEqual(reply.model("UserData")["clan_id"], public)
        self.assertIn(str(self.player.user_id), reply.model("ClanData")["active_users"])

        self.player.set(clan_id=0)
        reply = self.clan("apply", clan_id=private)
        self.assertEqual((reply.model("UserData")["clan_id"], reply.model("UserData")["pending_clan_id"]),
                         (0, private))
        self.assertEqual(reply.model("ClanData")["user_lists"]["requested"], {str(self.player.user_id): 1})
        self.assertIn("Cancel that request", self.refusal(self.clan("apply", clan_id=public)))

    def test_apply_is_refused_below_the_level_to_a_full_or_closed_house_and_from_another_house(self):
        closed, full = self.house("2"), self.house("0")
        self.server.control("set_clan", clan_id=full, fields={"capacity": 1})
        self.assertIn("no new members", self.refusal(self.clan("apply", clan_id=closed)))
        self.assertIn("full", self.refusal(self.clan("apply", clan_id=full)))
        self.player.set(closet_level=1)
        self.assertIn("higher level", self.refusal(self.clan("apply", clan_id=full)))
        self.player.set(closet_level=6, clan_id=1)
        self.assertIn("Leave your", self.refusal(self.clan("apply", clan_id=full)))
        self.assertEqual(self.refusal(self.clan("apply", clan_id=9999)), "There is no such fashion house.")

    def test_officers_see_new_applications_answer_them_and_only_the_leader_removes_officers(self):
        clan_id = self.house("1", leader=self.player)
        applicants = [self.other_player() for _ in range(3)]
        for applicant in applicants:
            self.clan("apply", applicant, clan_id=clan_id)
        self.assertTrue(self.clan("getinfo", clan_id=clan_id)["new_pending_request"])
        self.clan("getinfo", clan_id=clan_id, pending_request="true")
        self.assertFalse(self.clan("getinfo", clan_id=clan_id)["new_pending_request"])
        self.assertNotIn("new_pending_request", self.clan("getinfo", applicants[2], clan_id=clan_id))

        accepted = self.clan("accept", clan_id=clan_id, target_user_id=applicants[0].user_id)
        self.assertIn(str(applicants[0].user_id), accepted.model("ClanData")["active_users"])
        self.assertIn(applicants[1].user_id, accepted.models("UserProfileData"), "applicants' profiles come too")
        lists = self.clan("reject", clan_id=clan_id, target_user_id="all").model("ClanData")["user_lists"]
        self.assertEqual(lists["requested"], {})
        self.assertEqual(applicants[2].state()["pending_clan_id"], 0)

        member, coleader = applicants[0], self.other_player()
        self.server.control("set_clan", clan_id=clan_id, fields={"status": "0"})
        self.clan("apply", coleader, clan_id=clan_id)
        self.clan("promote", clan_id=clan_id, target_user_id=coleader.user_id)
        self.assertIn("plain members",
                      self.refusal(self.clan("kick", coleader, clan_id=clan_id, target_user_id=self.player.user_id)))
        self.assertIn("Only the head",
                      self.refusal(self.clan("kick", member, clan_id=clan_id, target_user_id=coleader.user_id)))
        self.assertEqual(self.clan("kick", coleader, clan_id=clan_id, target_user_id=member.user_id).status, 0)
        self.assertEqual(member.state()["clan_id"], 0)
        self.assertEqual(self.clan("kick", clan_id=clan_id, target_user_id=coleader.user_id).status, 0)

    def test_a_second_promotion_offers_the_lead_and_accepting_it_swaps_the_ranks(self):
        clan_id = self.house("0", leader=self.player)
        mate = self.other_player()
        self.clan("apply", mate, clan_id=clan_id)
        self.clan("promote", clan_id=clan_id, target_user_id=mate.user_id)
        offer = self.clan("promote", clan_id=clan_id, target_user_id=mate.user_id).model("ClanData")["user_lists"]
        self.assertEqual((offer["coleader"], offer["pending_leader"]), ({str(mate.user_id): 1},) * 2)
        self.assertIn("Nobody has offered", self.refusal(self.clan("accept_promotion", clan_id=clan_id)))
        lists = self.clan("accept_promotion", mate, clan_id=clan_id).model("ClanData")["user_lists"]
        self.assertEqual((lists["leader"], lists["coleader"], lists["pending_leader"]),
                         ({str(mate.user_id): 1}, {str(self.player.user_id): 1}, {}))

        self.clan("promote", mate, clan_id=clan_id, target_user_id=self.player.user_id)
        withdrawn = self.clan("cancel_promotion", mate, clan_id=clan_id).model("ClanData")["user_lists"]
        self.assertEqual(withdrawn["pending_leader"], {})
        demoted = self.clan("demote", mate, clan_id=clan_id, target_user_id=self.player.user_id)
        self.assertEqual(demoted.model("ClanData")["user_lists"]["coleader"], {})

    def test_only_the_head_uploads_the_picture_and_each_upload_has_a_new_address(self):
        clan_id = self.house("0", leader=self.player)
        mate = self.other_player()
        self.clan("apply", mate, clan_id=clan_id)
        picture = "/9j/" + "A" * 2000
        params = {"img": picture, "clan_id": clan_id,
                  "img_sig": md5(str(clan_id) + picture[1024:1034] + self.server.settings["upload_salt"])}

        def upload(client: Client):
            return client.decode(client.send("UploadClanImage", params, endpoint="upload_clan_profile.php")[1])

        self.assertEqual(upload(mate).status, 1)
        first, second = upload(self.player), upload(self.player)
        self.assertNotEqual(first["url"], second["url"])
        self.assertEqual(second.model("ClanData")["clan_photo"], second["url"])
        self.assertGreater(second.model("ClanData")["clan_photo_version"], first.model("ClanData")["clan_photo_version"])

    def test_the_controls_play_the_other_side(self):
        clan_id = self.house("1")
        me = self.player.user_id
        self.server.control("clan_apply", clan_id=clan_id, user_id=me)
        self.assertEqual(self.player.state()["pending_clan_id"], clan_id)
        self.server.control("clan_answer", accept=True, user_id=me)
        self.assertEqual((self.player.state()["clan_id"], self.player.state()["pending_clan_id"]), (clan_id, 0))
        self.server.control("clan_act", act="offer_lead", user_id=me)
        lists = self.clan("getinfo", clan_id=clan_id).model("ClanData")["user_lists"]
        self.assertEqual(lists["pending_leader"], {str(self.player.user_id): 1})
        self.server.control("clan_act", act="kick", user_id=me)
        self.assertEqual(self.player.state()["clan_id"], 0)
