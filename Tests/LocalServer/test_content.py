"""Every kind of picture that a reply or a catalogue names, at the address that the client makes of it."""

import io
import json
import struct
import tarfile

from PIL import Image

from Tests.LocalServer.harness import ServerTest


class Content(ServerTest):
    def picture(self, address: str) -> Image.Image:
        return Image.open(io.BytesIO(self.server.download(address)))

    def archive(self, address: str) -> dict[str, Image.Image]:
        with tarfile.open(fileobj=io.BytesIO(self.server.download(address)), mode="r:") as archive:
            return {entry.name: Image.open(io.BytesIO(archive.extractfile(entry).read())) for entry in archive}

    def test_an_archive_is_only_where_its_flags_put_it(self):
        for webp, by_body_type in ((False, False), (True, False), (False, True)):
            garment = self.server.product(type="Tops", uses_webp=webp, uses_body_type_url=by_body_type)
            folder, ending = "garment_body_type" if by_body_type else "garment", "tar_webp" if webp else "tar"
            address = f"{folder}/{garment['brand_id']}/{garment['id']}_hd.{ending}"
            with self.subTest(address):
                top = self.archive(f"{address}?version=1")[f"{garment['id']}_top_hd.{'webp' if webp else 'png'}"]
                self.assertEqual((top.format, top.size), ("WEBP" if webp else "PNG", (576, 768)))
                for wrong in (f"{address}?version=2", address.replace(f"/{garment['brand_id']}/", "/5/"),
                              address.replace(ending, "tar" if webp else "tar_webp")):
                    self.assertEqual(self.server.request(wrong)[0], 404)

    def test_what_has_no_brand_is_served_too(self):
        self.assertIn("-1_top_phone.png", self.archive("garment/-1_phone.tar?version=1"))
        self.assertEqual(self.picture("garment//207_detail_phone.jpg?version=1").height, 160)
        self.assertEqual(self.picture("garment//900_real.jpg?version=1").format, "JPEG")

    def test_a_raised_version_is_new_art(self):
        garment = self.server.product(type="Skirts", uses_webp=False, uses_body_type_url=False)
        self.server.control("raise_version", garment_id=garment["id"])
        old, new = (self.server.download(f"garment/{garment['brand_id']}/{garment['id']}_phone.tar?version={version}")
                    for version in (1, 2))
        self.assertNotEqual(old, new)

    def test_bodies_and_meshes(self):
        self.assertEqual(self.picture("avatar/curvy/_dark/left_hd.png?version=1").size, (576, 768))
        self.assertIn("size5", json.loads(self.server.download("mesh/curvy/17/fit.json?version=1"))["poses"])
        self.assertEqual(self.server.request("mesh/curvy/18/fit.json?version=1")[0], 404)

    def test_a_brand_logo_is_legible_in_the_share_cards_strip(self):
        """The share card fits each logo into a box of 112 by 64: the wordmark spans at least half of its width."""
        for brand in self.player.call("GetGarments", season_key="game").models("BrandData").values():
            with self.subTest(brand["name"]):
                logo = self.picture(brand["logo_url"].replace(".", "_hd.") + "?version=1")
                scale = min(112 / logo.width, 64 / logo.height)
                shown = logo.resize((round(logo.width * scale), round(logo.height * scale)), Image.LANCZOS)
                left, _, right, _ = shown.getchannel("A").point(lambda alpha: 255 if alpha > 64 else 0).getbbox()
                self.assertGreaterEqual(right - left, 56)

    def test_the_pictures_that_models_name(self):
        game = self.player.call("GetGarments", season_key="game")
        related = self.player.call("GetRelatedOutfit", garment_id=self.server.product(in_looks=True)["id"])
        look = related.models("UserOutfitData")[related["UserOutfitData"][0]]
        brand = game.models("BrandData")[11]
        relative = (
            brand["logo_url"],
            game.models("StoryData")[brand["article_id"]]["article_data"][0]["elements"][0]["url"],
            game.model("GameData")["default_background_url"],
            game.models("PersonData")[2]["img_url"],
            self.player.call("GetRestrictedGarments", event_id=1).model("EventData")["img_url"],
            related["UserProfiles"][str(look["user_id"])]["user_photo"],
        )
        template = self.player.call("GetStoreData")["HairAccessoriesBaseRenderUrl"].replace("###size###", "hd")
        absolute = (
            look["avatar_icon_url"].replace("#/", "phone/"),
            look["mini_share_avatar_url"],
            template.format(hair_accessory_id=900, hair_accessory_version=1, hair_id=207, hair_version=1),
            self.player.call("GetOutfitUrl", garments=",207", skin_tone="_tan", person_id=3)["outfitUrl"],
        )
        for address in (*(address.replace(".", "_hd.") + "?version=1" for address in relative), *absolute):
            with self.subTest(address):
                self.picture(address).load()

        figure = self.server.download(look["avatar_url"].replace("#/", "hd/"))
        x, y, width, height = struct.unpack_from("<4H", figure)
        self.assertEqual(Image.open(io.BytesIO(figure[8:])).size, (width - 2 * x, height - 2 * y))

    def test_a_look_whose_id_passes_two_to_the_thirty_first_is_drawn(self):
        long_id = 2**31 + 7
        garment = self.player.state()["garments"][0]
        self.server.control("enter_event", event_id=1, garments=[garment], user_id=9, id=long_id)
        for address in (f"look/hd/default/{long_id}.png", f"look/phone/outfit_icon/{long_id}.jpg",
                        f"look/share/{long_id}.jpg"):
            with self.subTest(address):
                self.assertEqual(self.server.request(address)[0], 200)
        # Past the database's integers, and beside them, a number names no look; neither is a server error.
        for look_id in (2**63 - 1, 2**63):
            with self.subTest(look_id):
                self.assertEqual(self.server.request(f"look/share/{look_id}.jpg")[0], 404)
