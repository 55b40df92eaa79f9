"""The art must be what the game's drawing expects: keyed masks, fixed frames, and meshes that match the bodies."""

import io
import json
import unittest

import numpy as np
from PIL import Image

from LocalServer import art
from LocalServer.art import packaged, pieces
from LocalServer.art.layers import MASK_LAYERS
from LocalServer.art.painting.canvas import View

GREEN = (0, 255, 0, 255)


def opened(content):
    return Image.open(io.BytesIO(content))


def every_design():
    yield from (art.Garment(key, "Emerald") for key in art.CUTS)
    yield from (art.Hair(style, "Black") for style in art.HAIR_STYLES)
    yield from (art.HairAccessory(kind) for kind in art.HAIR_ACCESSORIES)
    yield art.Makeup("Golden Eyes", "_dark")


class PieceTest(unittest.TestCase):
    def test_every_piece_is_drawn_and_lies_inside_its_frame(self):
        view = View(0, 0, 0.25, (288, 384))
        for item in every_design():
            for piece in item.design.pieces:
                with self.subTest(item=item, piece=piece.name):
                    alpha = pieces.paint_piece(item, piece, view).seen_in(view).getchannel("A")
                    box = np.array(alpha.point(lambda level: 255 * (level > 32)).getbbox()) * 4
                    self.assertTrue((box[:2] > piece.frame[:2]).all() and (box[2:] <= piece.frame[2:]).all(), box)
                    if piece.layer in MASK_LAYERS:
                        self.assertEqual(piece.frame, (0, 0, *art.CANVAS))

    def test_masks_keep_what_should_show_and_cut_what_would_stick_out(self):
        cases = (  # cut, piece, a point that is kept, a point that is cut
            ("tee", "top", (600, 900), (700, 530)),
            ("pencil_skirt", "base", (576, 400), (760, 700)),
            ("blazer", "top", (572, 400), (440, 500)),
            ("blazer", "right", (452, 730), (410, 380)),
            ("beret", "front", (576, 300), (576, 10)),
        )
        for cut, name, kept, removed in cases:
            with self.subTest(cut=cut, piece=name):
                picture = opened(art.render_piece(art.Garment(cut, "Noir"), name, "_hd"))
                self.assertEqual(picture.size, (576, 768))
                self.assertGreater(picture.getpixel((kept[0] // 2, kept[1] // 2))[3], 0)
                self.assertEqual(picture.getpixel((removed[0] // 2, removed[1] // 2))[3], 0)

    def test_green_cloth_stays_out_of_reach_of_the_key_colour_in_both_formats(self):
        for image_format in ("png", "webp"):
            content = art.render_piece(art.Garment("slip_dress", "Emerald"), "top", "_phone", image_format)
            pixels = np.array(opened(content).convert("RGBA"))
            key = (pixels == GREEN).all(axis=2)
            cloth = (pixels[:, :, 3] > 8) & ~key
            self.assertTrue(key.any() and cloth.any())
            for shift in ((4, 4), (4, -4), (-4, 4), (-4, -4)):
                self.assertFalse((cloth & np.roll(key, shift, (0, 1))).any())

    def test_every_pattern_and_material_changes_the_cloth(self):
        garments = [art.Garment("tank", "Navy", pattern=pattern) for pattern in art.PATTERNS]
        garments += [art.Garment("tank", "Rose", name) for name, material in art.MATERIALS.items() if material.weave]
        icons = {art.render_icon(garment, "detail", "_phone") for garment in garments}
        self.assertEqual(len(icons), len(garments))

    def test_built_in_pictures_are_not_cut_off_by_their_fixed_corners(self):
        built_ins = dict(packaged.built_ins(2))
        self.assertEqual(len(built_ins), 20)
        for name, picture in built_ins.items():
            if "hair" in name or name.startswith("_"):
                alpha = np.array(picture.getchannel("A"))
                edges = np.concatenate([alpha[0], alpha[-1], alpha[:, 0], alpha[:, -1]])
                self.assertLess(edges.max(), 32, name)


class BodyTest(unittest.TestCase):
    def test_a_mesh_moves_the_classic_outline_onto_the_body_type_and_leaves_the_head(self):
        def sides(body_type, y):
            alpha = np.array(opened(art.render_body_part(body_type, "_tan", "torso", "_hd")))[y // 2, :, 3]
            return np.flatnonzero(alpha > 128)[[0, -1]] * 2

        for body_type in art.BODY_TYPES[1:]:
            mesh = json.loads(art.render_mesh(body_type))
            source = np.reshape(mesh["uvs"], (-1, 2)) * art.CANVAS
            target = np.reshape(mesh["poses"]["size5"], (-1, 2)) * 0.375
            np.testing.assert_allclose(target[:, 1], art.CANVAS[1] - source[:, 1], atol=0.01)
            for y, moves in ((144, False), (672, True)):
                row = np.isclose(source[:, 1], y, atol=0.01)
                classic, own = sides("classic", y), sides(body_type, y)
                np.testing.assert_allclose(np.interp(classic, source[row, 0], target[row, 0]), own, atol=2.5)
                self.assertEqual(abs(own - classic).max() > 4, moves)


class PictureTest(unittest.TestCase):
    def test_pictures_have_the_size_asked_for(self):
        look = art.PERSONS[1].wearing(*art.OUTFITS["boardroom"])
        size = (90, 70)
        pictures = [art.render_background(name, size) for name in art.BACKGROUNDS]
        pictures += [art.render_look(look, size, "face", None, "png"), art.render_brand_logo("Lune", size),
                     art.render_banner("Lune", "", (look,), size)]
        self.assertEqual({opened(picture).size for picture in pictures}, {size})
        for item in (art.Garment("pumps", "Noir"), art.HairAccessory("tiara"), art.Makeup("Red Carpet", "_fair")):
            for kind in ("detail", "real"):
                self.assertEqual(opened(art.render_icon(item, kind, "_phone")).height, 160)
