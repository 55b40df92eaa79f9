"""Finding, founding, changing and leaving fashion houses, and the match-me quiz."""

from Tests.LocalServer.harness import ServerTest

CREATE_LEVEL = 4


class Search(ServerTest):
    def search(self, **params):
        return self.player.call("Clan", operation="search", **({"keywords": "", "page": 1, "status": 0} | params))

    def test_the_houses_come_ten_to_a_page_with_their_leaders_and_members(self):
        pages = [self.search(page=page) for page in (1, 2, 3, 4)]
        self.assertEqual([len(page["clanIds"]) for page in pages], [10, 10, 7, 0])
        self.assertEqual(pages[2]["page"], 3)
        first = pages[0]
        self.assertEqual(first["clanIds"][0], 1)
        self.assertEqual(first["leaderUserProfileIds"]["1"], 1)
        self.assertEqual(first["userProfileIds"]["1"], list(range(1, 9)))
        self.assertEqual(set(first.models("ClanData")), set(first["clanIds"]))
        leaders = set(first["leaderUserProfileIds"].values())
        self.assertEqual(set(first.models("UserProfileData")), leaders)

    def test_keywords_match_part_of_a_name_in_any_case(self):
        self.assertEqual(self.search(keywords="aTELIER")["clanIds"], [1, 7, 26])
        self.assertEqual(self.search(keywords="nothing like it")["clanIds"], [])
        self.assertEqual(self.search(keywords="'; DROP TABLE houses; --")["clanIds"], [])
        self.assertEqual(len(self.search(page=1)["clanIds"]), 10, "the keywords changed nothing")

    def test_region_language_and_status_narrow_the_search(self):
        def houses(**params):
            found = self.search(**params)
            return {(model["region"], model["language"], model["status"]) for model in found.models("ClanData").values()}

        self.assertEqual({region for region, _, _ in houses(region="ASIA")}, {"asia"})
        self.assertEqual({region for region, _, _ in houses(region="na,asia")}, {"na", "asia"})
        self.assertEqual({language for _, language, _ in houses(language="en,de")}, {"en", "de"})
        self.assertEqual({status for _, _, status in houses(status=1, page=1)}, {"1"})
        self.assertEqual({status for _, _, status in houses(status=0)}, {"0", "1", "2"})

    def test_unknown_codes_are_refused(self):
        for params in ({"region": "mars"}, {"language": "en,xx"}, {"status": 3}, {"page": 0}):
            status, _ = self.player.send("Clan", {"operation": "search", "keywords": "", **params})
            self.assertEqual(status, 400, params)


class Founding(ServerTest):
    def setUp(self):
        super().setUp()
        self.player.set(closet_level=CREATE_LEVEL)

    def create(self, name="Night Owls", **params):
        return self.player.call("Clan", operation="create", name=name, desc="We dress after dark.",
                                **({"status": 1, "region": "eu", "language": "fr"} | params))

    def test_a_new_house_has_its_founder_as_leader_and_sole_member(self):
        reply = self.create(answers="1_0,2_1,3_1,4_0,5_0")
        (clan_id,) = reply["clanIds"]
        house = reply.models("ClanData")[clan_id]
        self.assertEqual((house["status"], house["invite_only"], house["region"], house["language"]),
                         ("1", True, "eu", "fr"))
        self.assertEqual(house["user_lists"]["leader"], {str(self.player.user_id): 1})
        self.assertEqual(list(house["active_users"]), [str(self.player.user_id)])
        self.assertEqual(reply.models("UserData")[self.player.user_id]["clan_id"], clan_id)
        self.assertEqual(self.create()["clanIds"], [clan_id], "sent again, it answers the same house")
        self.assertEqual(self.server.control("set_clan", clan_id=clan_id)["answers"], "1_0,2_1,3_1,4_0,5_0")

    def test_the_classic_form_gives_privacy_by_invite_only(self):
        reply = self.player.call("Clan", operation="create", name="Classic Cut", desc="", invite_only="true")
        self.assertEqual(reply.models("ClanData")[reply["clanIds"][0]]["status"], "1")

    def test_founding_is_refused_by_the_rules(self):
        self.player.set(closet_level=CREATE_LEVEL - 1)
        self.assertEqual(self.create()["ResponseMetadata"]["status"], 1)
        self.player.set(closet_level=CREATE_LEVEL)
        for name in ("atelier ROSE", "Hyphen-ated", " ", "x" * 31):
            reply = self.create(name=name)
            self.assertEqual(reply.status, 1, name)
            self.assertEqual(reply.models("ClanData"), {}, name)

    def test_an_application_elsewhere_is_dropped(self):
        self.server.control("set_clan", clan_id=4, fields={"applications": {str(self.player.user_id): 1}})
        self.player.set(pending_clan_id=4)
        self.create(name="Fresh Start")
        self.assertEqual(self.player.state()["pending_clan_id"], 0)
        self.assertNotIn(str(self.player.user_id), self.server.control("set_clan", clan_id=4)["applications"])

    def test_officers_change_a_house_and_plain_members_may_not(self):
        clan_id = self.create(name="Change Me")["clanIds"][0]
        changed = self.player.call("Clan", operation="update", clan_id=clan_id, name="Changed", desc="",
                                   status=0, region="asia", language="es")
        self.assertEqual(changed.models("ClanData")[clan_id]["name"], "Changed")
        self.server.control("set_clan", clan_id=2, user_id=self.player.user_id, role="member")
        refused = self.player.call("Clan", operation="update", clan_id=2, name="Mine", desc="", status=0,
                                   region="na", language="en")
        self.assertEqual(refused.status, 1)


class Leaving(ServerTest):
    def leave(self, clan_id):
        return self.player.call("Clan", operation="leave", clan_id=clan_id)

    def test_the_first_leave_is_free_and_the_next_bars_joining_for_a_while(self):
        self.server.control("set_clan", clan_id=2, user_id=self.player.user_id, role="member")
        self.assertEqual(self.leave(2).models("UserData")[self.player.user_id]["clan_id"], 0)
        self.assertTrue(self.player.state()["probationary_free_join_used"])
        self.assertEqual(self.player.call("FindClanMatchMe", sign_up="yes", answers="1_0").status, 0)
        clan_id = self.player.state()["clan_id"]
        left_at = self.server.control("advance_clock", seconds=0)["now"]
        self.leave(clan_id)
        barred_until = self.player.state()["clan_barred_until"]
        asked_at = self.server.control("advance_clock", seconds=0)["now"]
        barred = self.player.call("FindClanMatchMe", sign_up="yes", answers="1_0")
        answered_at = self.server.control("advance_clock", seconds=0)["now"]
        self.assertEqual(barred.status, 1)
        self.assertIn(barred_until - left_at, range(48 * 3600, 48 * 3600 + asked_at - left_at + 1),
                      "barred for the probation from the second leave")
        # The server's clock runs on while it answers: the time left is what it was at some moment of the call.
        self.assertIn(barred["ResponseMetadata"]["message"],
                      {f"You left a fashion house recently. You can join again in {left // 3600}h {left % 3600 // 60}m."
                       for left in range(barred_until - answered_at, barred_until - asked_at + 1)})

    def test_a_leader_hands_over_first_and_the_last_one_out_closes_the_house(self):
        self.server.control("set_clan", clan_id=3, user_id=self.player.user_id, role="leader")
        self.assertEqual(self.leave(3).status, 1)
        self.player.set(closet_level=CREATE_LEVEL, clan_id=0)
        own = self.player.call("Clan", operation="create", name="Solo Act", desc="", status=0, region="na",
                               language="en")["clanIds"][0]
        self.assertEqual(self.leave(own).status, 0)
        self.assertEqual(self.player.call("Clan", operation="getinfo", clan_id=own).status, 1)


class Applications(ServerTest):
    def test_cancel_takes_back_the_own_application_only(self):
        self.server.control("set_clan", clan_id=4, fields={"applications": {str(self.player.user_id): 1}})
        self.player.set(pending_clan_id=4)
        self.assertEqual(self.player.call("Clan", operation="cancel", clan_id=4).status, 0)
        self.assertEqual(self.player.state()["pending_clan_id"], 0)
        again = self.player.call("Clan", operation="cancel", clan_id=4)
        self.assertEqual((again.status, again["status"]), (1, "EXCEPTION"))


class MatchMe(ServerTest):
    def test_a_player_goes_to_an_open_house_with_room_that_asked_for_quiz_players(self):
        reply = self.player.call("FindClanMatchMe", sign_up="yes", answers="1_0,2_1,3_1,4_0,5_0", source="houseless")
        (clan_id,) = reply["ClanData"]
        house = reply.models("ClanData")[clan_id]
        self.assertFalse(house["invite_only"])
        self.assertEqual(self.server.control("set_clan", clan_id=clan_id)["match_me"], True)
        self.assertEqual(house["language"], "en")
        self.assertIn(str(self.player.user_id), house["active_users"])

    def test_a_member_or_applicant_is_not_placed(self):
        self.player.set(pending_clan_id=4)
        self.assertEqual(self.player.call("FindClanMatchMe", sign_up="yes", answers="1_0").status, 1)

    def test_only_the_leader_of_an_open_house_signs_it_up(self):
        self.server.control("set_clan", clan_id=5, user_id=self.player.user_id, role="coleader")
        self.assertEqual(self.player.call("SignUpClanMatchMe", clan_id=5, sign_up="yes").status, 1)
        self.server.control("set_clan", clan_id=5, user_id=self.player.user_id, role="leader",
                            fields={"status": "0", "match_me": False})
        self.assertEqual(self.player.call("SignUpClanMatchMe", clan_id=5, sign_up="yes").status, 0)
        self.assertTrue(self.server.control("set_clan", clan_id=5)["match_me"])
