"""The canvas, its size classes, and where each piece of a garment lies in the game's draw order."""

from dataclasses import dataclass

CANVAS = (1152, 1536)

# Design pixels to one picture pixel, and the height of an icon, by file suffix.
SIZE_FACTORS = {"_ipad-hd": 1.0, "_hd": 2.0, "_phone": 2.35}
ICON_HEIGHTS = {"_ipad-hd": 450, "_hd": 225, "_phone": 160, "": 450}

# The catalogue's layer names, by bit number.
LAYER_NAMES = ("collar", "base", "loop", "detail", "front", "mid", "back", "top", "bottom", "left", "right", "real",
               "null_real", "makeup", "left_back", "right_back", "back_back", "behind_torso")

# Pieces on these draw layers also cut the pieces beneath them.
MASK_LAYERS = frozenset({19, 20, 21, 22, 24, 25, 26, 29, 31, 33, 35, 40, 45, 46, 47, 59})

_BODICE = {"back": 8, "right_back": 14, "top": 29, "left_back": 37, "collar": 48}
_LOOSE_WRIST = {**_BODICE, "right": 19, "left": 45}
_TIGHT_WRIST = {**_BODICE, "right": 17, "left": 40}
_DRAW_LAYERS = {
    "makeup": {"makeup": 1},
    "hat": {"back": 2, "front": 59},
    "hair": {"behind_torso": 4, "back": 5, "mid": 53, "front": 57},
    "hair_accessory": {"back": 3, "front": 58},
    "underwear": {"base": 11},
    "bra": {"top": 13},
    "one_piece": {"top": 13},
    "lower_base": {"base": 12},
    "lower_mid": {"base": 22},
    "lower_outer/loose_pants": {"back": 9, "base": 26, "loop": 27},
    "lower_outer/tight_pants": {"back": 10, "base": 24, "loop": 27},
    "shoes/below_pant": {"base": 23},
    "shoes/above_pant": {"base": 25},
    "upper_base/loose_wrist": _LOOSE_WRIST,
    "upper_base/tight_wrist": _TIGHT_WRIST,
    "full_body/loose_wrist": _LOOSE_WRIST,
    "full_body/tight_wrist": _TIGHT_WRIST,
    "upper_mid": {"back": 7, "right": 20, "top": 31, "left": 46, "collar": 49},
    "upper_outer": {"back": 6, "right": 21, "top": 35, "left": 47, "collar": 50},
    "gloves": {"right": 18, "left": 41},
    "necklace": {"base": 32},
    "belt": {"base": 33},
    "bag": {"back": 36, "front": 51},
    "bracelet/tight_bracelet": {"base": 42},
    "bracelet/loose_bracelet": {"base": 43},
    "rings": {"base": 44},
    "scarf": {"base": 52},
    "earrings": {"base": 54},
    "glasses": {"base": 55},
}

_MESH_SUFFIXES = {"left_back": "left", "right_back": "right", "behind_torso": "back"}

# The part of the canvas (left, top, right, bottom) that a type's pieces are cropped to, unless they are masks.
_WHOLE = (0, 0, *CANVAS)
_HEAD, _BUST, _LEFT_HAND = (376, 0, 776, 376), (376, 0, 776, 752), (564, 470, 846, 752)
_FRAMES = {"makeup": _HEAD, "hat": _HEAD, "hair_accessory": _HEAD, "earrings": _HEAD, "glasses": _HEAD, "hair": _BUST,
           "necklace": _BUST, "scarf": _BUST, "bra": _BUST, "bracelet": _LEFT_HAND, "rings": _LEFT_HAND,
           "shoes": (376, 1222, 776, 1536)}
_FIGURE = (282, 188, 940, 1536)


@dataclass(frozen=True)
class Piece:
    """One picture of a garment. `name` is the catalogue's layer name, `layer` the game's draw layer."""

    name: str
    layer: int
    frame: tuple[int, int, int, int]

    @property
    def offset(self) -> tuple[int, int]:
        return self.frame[:2]

    @property
    def bit(self) -> int:
        return LAYER_NAMES.index(self.name)

    @property
    def mesh_suffix(self) -> str:
        """What follows the silhouette's name in this piece's mesh key."""
        return _MESH_SUFFIXES.get(self.name, self.name)


def pieces_of(tech_type: str, tech_subtype: str, names: str) -> tuple[Piece, ...]:
    """The pieces with the given space-separated layer names, in the catalogue's bit order."""
    layers = _DRAW_LAYERS[f"{tech_type}/{tech_subtype}" if tech_subtype else tech_type]
    return tuple(Piece(name, layers[name], _WHOLE if layers[name] in MASK_LAYERS else _FRAMES.get(tech_type, _FIGURE))
                 for name in sorted(names.split(), key=LAYER_NAMES.index))
