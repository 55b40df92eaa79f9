import json
import plistlib
import shutil
import tempfile
import unittest
from collections import defaultdict
from pathlib import Path

from Tools.packer.package import pack
from Tools.packer.sources import SourceError, read_json
from Tools.packer.texts import text_files

ROOT = Path(__file__).resolve().parents[2]
CARD = {"image": "card", "at": [0, 0, 200, 100], "stroke": "ink", "texture": "Card"}


class PackerTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        shutil.copytree(ROOT / "Resources/Theme", self.root / "Resources/Theme")
        self.package = self.root / "out/package"

    def write(self, name, content):
        path = self.root / "Resources/Shop" / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(content if isinstance(content, str) else json.dumps(content))
        return path

    def pack(self):
        pack(self.root, self.root / "out", self.root / "cache")

    def test_a_plain_sheet_holds_each_frame_under_the_phones_name_too(self):
        self.write("layouts/shop.json", {"elements": [CARD]})
        self.pack()

        frames = plistlib.loads((self.package / "shop-ipadhd.plist").read_bytes())["frames"]
        self.assertEqual(set(frames), {"shop-ipadhd:card", "phone_shop-ipadhd:card"})
        self.assertEqual(frames["shop-ipadhd:card"]["sourceSize"], "{150,75}")
        self.assertFalse((self.package / "phone_shop.json").exists())

    def test_a_button_state_that_draws_nothing_is_a_quad_of_no_colour_and_takes_no_frame(self):
        nothing = {"look": "clear"}, {"look": "icon", "fill": "white/0"}, {"look": "clear", "fill": ["ink/0", "rose/0"]}
        for own in nothing:
            with self.subTest(own=own):
                self.write("layouts/shop.json", {"elements": [{"button": "btn", "at": [0, 0, 300, 900]} | own, CARD]})
                self.pack()

                [button, _] = read_json(self.package / "shop.json")["elements"]
                normal = button["texture"][0]
                self.assertEqual((normal["klass"], normal["alpha"], normal["w"], normal["h"]), ("Quad", 0, 300, 900))
                self.assertEqual({normal[corner] for corner in ("bl", "br", "tl", "tr")}, {0})
                frames = plistlib.loads((self.package / "shop-ipadhd.plist").read_bytes())["frames"]
                self.assertEqual(set(frames), {"shop-ipadhd:card", "phone_shop-ipadhd:card"})

    def test_a_button_state_of_a_faint_fill_keeps_its_frame(self):
        faint = {"button": "btn", "at": [0, 0, 300, 900], "look": "icon", "fill": "white/1"}
        self.write("layouts/shop.json", {"elements": [faint]})
        self.pack()

        [button] = read_json(self.package / "shop.json")["elements"]
        self.assertEqual(button["texture"][0]["klass"], "Image")

    def test_templates_derived_layouts_and_phone_changes_are_expanded(self):
        star = {"label": "star_${n}", "at": [0, 0, 9, 9], "text": "{star_full}", "phone": {"size": "$n"}}
        self.write("layouts/base.json", {"templates": {"star": star}, "elements": [CARD]})
        added = [{"use": "star", "with": {"n": 2}}]
        self.write("layouts/shop.json", {"like": "base", "changes": {"card": None}, "elements": added})
        self.pack()

        [label] = read_json(self.package / "phone_shop.json")["elements"]
        self.assertEqual((label["name"], label["text"], label["size"]), ("star_2", "\ue028", 2))
        self.assertNotEqual(read_json(self.package / "shop.json")["elements"][0]["size"], 2)

    def test_a_change_reaches_a_template_use_by_the_name_it_hands_the_template(self):
        badge = {"group": "$name", "at": [0, 0, 9, 9], "children": [CARD]}
        header = {"group": "header", "at": [0, 0, 99, 99],
                  "children": [{"use": "badge", "with": {"name": "alert"}}, {"use": "badge", "with": {"name": "count"}}]}
        self.write("layouts/base.json", {"templates": {"badge": badge}, "elements": [header]})
        self.write("layouts/shop.json", {"like": "base", "changes": {"header.alert": None}})
        self.pack()

        [packed] = read_json(self.package / "shop.json")["elements"]
        self.assertEqual([child["name"] for child in packed["children"]], ["count"])

    def test_only_what_changed_is_rewritten_and_what_is_gone_is_removed(self):
        self.write("layouts/shop.json", {"elements": [CARD]})
        gone = self.write("layouts/brand.json", {"elements": [CARD]})
        self.pack()
        written = (self.package / "shop-hd.png").stat().st_mtime_ns

        gone.unlink()
        self.pack()
        self.assertEqual((self.package / "shop-hd.png").stat().st_mtime_ns, written)
        self.assertEqual(list(self.package.glob("brand*")), [])

    def test_a_bad_source_is_named_with_the_reason(self):
        cases = [
            ("layouts/bad.json", "{", "Expecting"),
            ("layouts/bad.json", {"elements": [{"quad": "bg", "at": [0, 0, 1, 1], "fill": "teal"}]}, 'colour "teal"'),
            ("layouts/bad.json", {"elements": [{"label": "txt"}]}, "'at' is missing"),
            ("animations/animation_bad.json", {"runs": {"in": [{"time": 0}]}}, "two keyframes"),
            ("texts/builtin.json", {"hello": "Hello"}, "six languages"),
            ("pictures/bad.svg", "<svg", "unclosed token"),
        ]
        for name, content, reason in cases:
            with self.subTest(reason):
                path = self.write(name, content)
                with self.assertRaisesRegex(SourceError, f"{name}.*{reason}"):
                    self.pack()
                path.unlink()


class ProjectTextsTest(unittest.TestCase):
    def test_no_key_stands_in_two_files(self):
        files = defaultdict(list)
        for path in text_files(ROOT / "Resources"):
            for key in read_json(path):
                files[key].append(str(path.relative_to(ROOT)))
        self.assertEqual({key: paths for key, paths in files.items() if len(paths) > 1}, {})
