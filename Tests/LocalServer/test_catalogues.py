"""The binary catalogues, read back from their published layout, and their patches."""

import gzip
import runpy
import struct
import subprocess
import tempfile
from pathlib import Path

from Tests.LocalServer.harness import ROOT, Client, ServerTest, md5


class GarmentCatalogue:
    def __init__(self, file: bytes):
        length, self.first, self.last = struct.unpack_from("<iii", file, 4)
        assert length == 73 * (self.last - self.first + 1)
        self._file, self._tables, position = file, [], 120 + length
        for size, count in struct.iter_unpack("<ii", file[16:112]):
            self._tables.append(file[position:position + size].decode().split("\0")[:count])
            position += size

    def number(self, garment_id: int, offset: int, code: str) -> int:
        return struct.unpack_from("<" + code, self._file, 120 + 73 * (garment_id - self.first) + offset)[0]

    def text(self, garment_id: int, offset: int, table: int, code: str = "B") -> str:
        return self._tables[table][self.number(garment_id, offset, code)]

    def ids(self, super_type: str) -> list[int]:
        return [number for number in range(self.first, self.last + 1) if self.text(number, 59, 2) == super_type]


def patched(old: bytes, patch: bytes) -> bytes:
    with tempfile.TemporaryDirectory() as folder:
        old_file, new_file, patch_file = (Path(folder, name) for name in ("old", "new", "patch"))
        old_file.write_bytes(old)
        patch_file.write_bytes(patch)
        subprocess.run(["bspatch", old_file, new_file, patch_file], check=True)
        return new_file.read_bytes()


class Catalogues(ServerTest):
    def test_the_garments_are_what_the_shop_says_and_the_client_assumes(self):
        catalogue = GarmentCatalogue(self.server.download(self.installed["garment_bin"]["full_source"]))
        garments = catalogue.ids("garment")
        self.assertGreaterEqual(len(garments), 600)
        self.assertEqual(set(garments), set(self.player.call("GetStoreData")["GarmentData"]))
        self.assertEqual(len({catalogue.text(garment_id, 69, 9) for garment_id in garments}), 17)

        dress = self.server.product(type="Dresses")
        self.assertEqual((catalogue.text(dress["id"], 39, 0, "i"), catalogue.number(dress["id"], 43, "i"),
                          catalogue.number(dress["id"], 55, "H")), (dress["name"], dress["price"], dress["brand_id"]))

        self.assertEqual(catalogue.ids("default"), [-3, -2, -1])
        self.assertLess({205, 207, 292}, set(catalogue.ids("hair")))
        self.assertEqual([catalogue.text(face, 60, 3) for face in (619, 620, 1411)], ["_dark", "_fair", "_fair"])
        self.assertEqual([catalogue.number(item, 35, "i") for item in (207, 619)], [24, 44])

    def test_a_first_launch_patches_the_shipped_catalogue(self):
        with tempfile.TemporaryDirectory() as folder:
            runpy.run_path(ROOT / "Resources/Shell/generate.py")["generate"](Path(folder))
            shipped = gzip.decompress(Path(folder, "garmentsultra_PROD.bin.gz").read_bytes())
        client = Client(self.server)
        offer = client.install(user_current_binary_version=2496)["garment_bin"]
        patch = self.server.download(offer["patch_source"])
        self.assertEqual((offer["action"], offer["user_source_md5"], offer["patch_md5"], offer["full_source_md5"]),
                         ("patch", md5(shipped), md5(patch), md5(patched(shipped, patch))))

        while_patching = client.call("GetUserData", user_current_binary_version=0)["garment_bin"]
        self.assertEqual(while_patching, offer)
        for version in (0, 1234, offer["current_version"]):
            next_launch = client.call("GetUserData", sid="", user_current_binary_version=version)
            self.assertEqual(next_launch["garment_bin"]["action"], "full")


class RaisedVersions(ServerTest):
    def test_each_catalogue_is_patched_from_the_version_held(self):
        garment_id = self.server.product(type="Tops")["id"]
        self.server.control("raise_version", garment_id=garment_id)
        for catalogue in ("silhouettes", "avatars"):
            self.server.control("raise_version", catalogue=catalogue)
        held = self.installed["garment_bin"]["current_version"]
        reply = self.player.call("GetUserData", user_current_binary_version=held)

        files = {}
        for key in ("garment_bin", "silhouette_bin", "avatar_bin"):
            old = self.server.download(self.installed[key]["full_source"])
            files[key] = patched(old, self.server.download(reply[key]["patch_source"]))
            self.assertNotEqual(files[key], old)
            self.assertEqual(md5(files[key]), reply[key]["full_source_md5"])
        self.assertEqual(GarmentCatalogue(files["garment_bin"]).number(garment_id, 71, "B"), 2)


class LargeWorld(ServerTest):
    options = ("--large",)

    def test_it_fills_the_id_range_and_the_closet(self):
        catalogue = GarmentCatalogue(self.server.download(self.installed["garment_bin"]["full_source"]))
        self.assertEqual(catalogue.last, 149_999)
        self.assertGreater(len(self.player.call("GetGarments", season_key="game")["GarmentData"]), 149_800)
        self.assertGreaterEqual(len(self.player.call("GetUserGarments").model("UserGarmentsData")["garments"]), 10_000)
