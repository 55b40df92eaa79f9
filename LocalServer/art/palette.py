"""The colours, materials and patterns that garments, hair and faces come in."""

from dataclasses import dataclass

PAPER, INK, ROSE, GOLD = "#FAF6F1", "#1F1B1A", "#C2405E", "#B08A3E"


@dataclass(frozen=True)
class Colour:
    """A shade of cloth. `family` is the plain colour word that filters know it by."""

    family: str
    value: str
    accent: str  # The shade that trims and prints take unless another is asked for.


COLOURS = {
    "Noir": Colour("Black", "#29262B", "Ivory"),
    "Ivory": Colour("White", "#F6F0E4", "Noir"),
    "Snow": Colour("White", "#FAFAFC", "Navy"),
    "Dove": Colour("Gray", "#B4B3B8", "Snow"),
    "Charcoal": Colour("Gray", "#55545C", "Dove"),
    "Sand": Colour("Beige", "#DEC7A4", "Chocolate"),
    "Camel": Colour("Brown", "#C0925C", "Chocolate"),
    "Cognac": Colour("Brown", "#9A5730", "Sand"),
    "Chocolate": Colour("Brown", "#563628", "Sand"),
    "Scarlet": Colour("Red", "#C9202F", "Ivory"),
    "Bordeaux": Colour("Red", "#741C33", "Blush"),
    "Blush": Colour("Pink", "#F1C3C2", "Rose"),
    "Rose": Colour("Pink", "#C94A69", "Blush"),
    "Fuchsia": Colour("Pink", "#D42C80", "Blush"),
    "Coral": Colour("Orange", "#F07F66", "Ivory"),
    "Rust": Colour("Orange", "#BC5A2C", "Sand"),
    "Marigold": Colour("Yellow", "#E8AC2E", "Ivory"),
    "Lemon": Colour("Yellow", "#F5E08C", "Snow"),
    "Sage": Colour("Green", "#A5B597", "Ivory"),
    "Olive": Colour("Green", "#6C6D3E", "Sand"),
    "Emerald": Colour("Green", "#12705A", "Ivory"),
    "Teal": Colour("Blue", "#1B6F80", "Sand"),
    "Sky": Colour("Blue", "#A9C8E4", "Snow"),
    "Indigo": Colour("Blue", "#4A6A96", "Sand"),
    "Cobalt": Colour("Blue", "#244BAE", "Snow"),
    "Navy": Colour("Blue", "#212E52", "Snow"),
    "Lilac": Colour("Purple", "#C3ADDB", "Ivory"),
    "Plum": Colour("Purple", "#5C2A62", "Lilac"),
    "Gold": Colour("Gold", "#D2AC58", "Ivory"),
    "Silver": Colour("Silver", "#C6CAD2", "Snow"),
}


@dataclass(frozen=True)
class Material:
    """How a cloth takes the light. `weave` names a tile of drawings/weaves."""

    gloss: float
    weave: str = ""


MATERIALS = {
    "Cotton": Material(0.14),
    "Jersey": Material(0.18),
    "Linen": Material(0.10, "linen"),
    "Silk": Material(0.55),
    "Satin": Material(0.75),
    "Chiffon": Material(0.28),
    "Velvet": Material(0.38),
    "Lace": Material(0.12, "lace"),
    "Sequin": Material(0.70, "sequin"),
    "Wool": Material(0.12),
    "Tweed": Material(0.08, "tweed"),
    "Knit": Material(0.10, "knit"),
    "Denim": Material(0.30, "twill"),
    "Leather": Material(0.62),
    "Suede": Material(0.16),
    "Faux Fur": Material(0.22, "fur"),
    "Straw": Material(0.15, "straw"),
    "Nylon": Material(0.35),
    "Metal": Material(0.95),
    "Pearl": Material(0.85),
    "Acetate": Material(0.70),
}

PATTERNS = ("Solid", "Stripes", "Pinstripe", "Polka Dot", "Floral", "Plaid", "Gingham", "Houndstooth", "Leopard",
            "Geometric")


@dataclass(frozen=True)
class Skin:
    """A complexion: its lit colour, the tint of its shadows, and its natural lips, brows and eyes."""

    value: str
    shadow: str
    lips: str
    brows: str
    iris: str


SKINS = {
    "_fair": Skin("#F8DCC9", "#D69C8C", "#D9868A", "#7A5440", "#5C8AA6"),
    "_light_olive": Skin("#EFCBA9", "#CC9578", "#CF7F7A", "#59402F", "#6B8253"),
    "_tan": Skin("#E0AE85", "#C48765", "#C06E68", "#4A3122", "#8A6232"),
    "_olive": Skin("#CB9B70", "#BB8462", "#AE655C", "#38251B", "#6B4524"),
    "_medium_dark": Skin("#A9714C", "#AF775C", "#96504C", "#2A1A14", "#55321B"),
    "_dark": Skin("#7A4C34", "#A06E5E", "#7A3C3E", "#1C110E", "#43261A"),
}

# Each colour of hair as (depths, body, sheen).
HAIR_COLOURS = {
    "Black": ("#0C0A0D", "#211C22", "#6A6470"),
    "Brunette": ("#24140D", "#503020", "#A17550"),
    "Auburn": ("#40150C", "#8C3A1D", "#DA8650"),
    "Honey": ("#694220", "#B5843F", "#F0D092"),
    "Platinum": ("#9C8668", "#DECCA8", "#FFF8E6"),
    "Rose Gold": ("#8A4A48", "#D18E86", "#FBD8CB"),
}


@dataclass(frozen=True)
class Cosmetics:
    """One makeup look. An empty `lips` keeps the natural colour; `flick` draws winged liner."""

    eyeshadow: str
    lips: str
    blush: str
    flick: bool


MAKEUP_LOOKS = {
    "Golden Eyes": Cosmetics("#C8923A", "#C8646A", "#E8826E", True),
    "Killing Softly": Cosmetics("#6A4650", "#9E2440", "#D9707A", True),
    "Barely There": Cosmetics("#B98870", "", "#EA9484", False),
    "Red Carpet": Cosmetics("#A87858", "#C8142C", "#E27468", True),
    "Midnight Smoke": Cosmetics("#2B2630", "#B47068", "#C9806E", True),
    "Rose Petal": Cosmetics("#D47C8E", "#DB5A80", "#F07C92", False),
    "Coral Sunset": Cosmetics("#DB7C42", "#EA5E48", "#F58562", False),
    "Violet Hour": Cosmetics("#74489A", "#7C2650", "#C86A8A", True),
}
