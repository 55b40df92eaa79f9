"""Things to wear, the people who wear them, and some outfits put together by hand."""

from dataclasses import dataclass

from .wardrobe import CUTS, FACE, HAIR_ACCESSORIES, HAIR_STYLES, UNDERGARMENTS


@dataclass(frozen=True)
class Garment:
    """A cut made up in a cloth. An empty material or accent means the cut's or the colour's own."""

    cut: str
    colour: str
    material: str = ""
    pattern: str = "Solid"
    accent: str = ""

    @property
    def design(self):
        return UNDERGARMENTS.get(self.cut) or CUTS[self.cut]


@dataclass(frozen=True)
class Hair:
    style: str
    colour: str

    @property
    def design(self):
        return HAIR_STYLES[self.style]


@dataclass(frozen=True)
class HairAccessory:
    """`style` is the hair style that its icon shows it on."""

    kind: str
    style: str = "soft_waves"

    @property
    def design(self):
        return HAIR_ACCESSORIES[self.kind]


@dataclass(frozen=True)
class Makeup:
    look: str
    skin: str

    @property
    def design(self):
        return FACE


Item = Garment | Hair | HairAccessory | Makeup

BODY_TYPES = ("classic", "curvy", "slender")
BODY_PARTS = ("torso", "left", "right")


@dataclass(frozen=True)
class Look:
    """A dressed figure. Underwear is added where the game would add it."""

    skin: str
    items: tuple[Item, ...]
    body_type: str = "classic"
    tucked: bool = False


@dataclass(frozen=True)
class Person:
    name: str
    body_type: str
    skin: str
    makeup: str
    hair: Hair

    def wearing(self, *items: Item, tucked: bool = False) -> Look:
        """Later items replace earlier ones of the same type, so `items` may bring other hair or makeup."""
        return Look(self.skin, (Makeup(self.makeup, self.skin), self.hair, *items), self.body_type, tucked)


PERSONS = (
    Person("Elise", "classic", "_fair", "Rose Petal", Hair("soft_waves", "Honey")),
    Person("Amara", "curvy", "_dark", "Golden Eyes", Hair("curls", "Black")),
    Person("Mei", "slender", "_light_olive", "Red Carpet", Hair("french_bob", "Black")),
    Person("Sofia", "curvy", "_tan", "Coral Sunset", Hair("siren_waves", "Brunette")),
    Person("Priya", "classic", "_olive", "Killing Softly", Hair("long_straight", "Black")),
    Person("Noor", "slender", "_medium_dark", "Barely There", Hair("top_knot", "Brunette")),
)

# What the package's built-in hair shows, by catalogue id; the catalogue's own entries should match.
BUILT_IN_HAIR = {207: Hair("soft_waves", "Brunette"), 205: Hair("sleek_lob", "Honey"), 292: Hair("pixie", "Black")}

# The placeholder top, bottom and shoes, by catalogue id.
DEFAULT_GARMENTS = {-1: Garment("tank", "Snow"), -2: Garment("skinny_jeans", "Indigo"), -3: Garment("pumps", "Sand")}

OUTFITS = {
    "gala": (Garment("ball_gown", "Rose"), Garment("opera_gloves", "Ivory"), Garment("jewel_collar", "Silver"),
             Garment("drop_earrings", "Silver"), Garment("pumps", "Blush")),
    "premiere": (Garment("goddess_gown", "Marigold"), Garment("sandals", "Gold"), Garment("hoops", "Gold"),
                 Garment("cuff", "Emerald")),
    "left_bank": (Garment("boat_top", "Ivory", pattern="Stripes", accent="Navy"), Garment("circle_skirt", "Scarlet"),
                  Garment("beret", "Noir"), Garment("mary_janes", "Noir"), Garment("chain_bag", "Noir")),
    "riviera": (Garment("tea_dress", "Sky", pattern="Floral"), Garment("sun_hat", "Sand"), Garment("tote", "Sand"),
                Garment("sandals", "Cognac")),
    "boardroom": (Garment("bow_blouse", "Ivory"), Garment("wide_pants", "Emerald"), Garment("blazer", "Emerald"),
                  Garment("pumps", "Noir"), Garment("handbag", "Cognac")),
    "downtown": (Garment("tee", "Snow"), Garment("skinny_jeans", "Indigo"), Garment("biker_jacket", "Noir"),
                 Garment("ankle_boots", "Noir"), Garment("pendant", "Gold")),
    "city_rain": (Garment("trench", "Sand"), Garment("turtleneck", "Noir"), Garment("mini_skirt", "Noir"),
                  Garment("knee_boots", "Chocolate"), Garment("cat_eye_glasses", "Noir")),
    "midnight": (Garment("mermaid_gown", "Navy", "Sequin"), Garment("drop_earrings", "Gold"), Garment("clutch", "Gold"),
                 Garment("pumps", "Gold")),
    "luncheon": (Garment("camisole", "Ivory"), Garment("pencil_skirt", "Blush", "Tweed"),
                 Garment("boucle_jacket", "Blush"), Garment("pearls", "Ivory"), Garment("pumps", "Ivory")),
    "weekend": (Garment("cable_sweater", "Ivory"), Garment("pleated_skirt", "Rust"), Garment("ankle_boots", "Cognac"),
                Garment("saddle_bag", "Chocolate")),
    "festival": (Garment("bardot_top", "Snow"), Garment("flared_jeans", "Indigo"), Garment("fedora", "Camel"),
                 Garment("bangles", "Coral"), Garment("sandals", "Cognac")),
    "garden": (Garment("wrap_dress", "Emerald", pattern="Polka Dot"), Garment("pumps", "Sand"),
               Garment("hoops", "Gold")),
}

BACKGROUNDS = ("studio", "salon", "garden", "riviera", "city", "runway")
