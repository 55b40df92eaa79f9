"""Every design that can be worn, as the catalogue must describe it. Each has a drawing of the same key."""

from dataclasses import dataclass

from .layers import Piece, pieces_of


@dataclass(frozen=True)
class Cut:
    """A garment's shape, before colour, material and pattern. `materials` lists those that suit it, best first."""

    key: str
    name: str
    filter_type: str
    filter_subtype: str
    tech_type: str
    tech_subtype: str
    pieces: tuple[Piece, ...]
    materials: tuple[str, ...]
    tuckable: bool = False
    decent: bool = False
    active_wear: bool = False
    takes_patterns: bool = True


def _family(filter_type, rows, **shared):
    """Rows are (key, name, filter sub-type, "tech type[/subtype]", layers, materials[, flags])."""
    for key, name, filter_subtype, tech, layers, materials, *flags in rows:
        tech_type, _, tech_subtype = tech.partition("/")
        pieces = pieces_of(tech_type, tech_subtype, layers)
        yield Cut(key, name, filter_type, filter_subtype, tech_type, tech_subtype, pieces, materials,
                  **{**shared, **dict(flags)})


_FLUID = ("Silk", "Satin", "Chiffon")
_EVENING = ("Satin", "Velvet", "Sequin", "Lace")
_DAY = ("Cotton", "Linen", "Silk")
_TAILORED = ("Wool", "Linen", "Tweed")
_HIDE = ("Leather", "Suede")
_DRESSY = ("Leather", "Satin", "Suede")
_KNIT, _DENIM, _STRETCH, _METAL = ("Knit",), ("Denim",), ("Jersey", "Nylon"), ("Metal",)

_DRESS, _DRESS_TIGHT = "full_body/loose_wrist", "full_body/tight_wrist"
_TOP, _TOP_TIGHT = "upper_base/loose_wrist", "upper_base/tight_wrist"
_LOOSE, _TIGHT = "lower_outer/loose_pants", "lower_outer/tight_pants"
_SHOE, _BOOT = "shoes/below_pant", "shoes/above_pant"
_BODICE, _SLEEVED, _COLLARED = "back top", "back top left right", "collar back top left right"
_BELLED = "back top left right left_back right_back"

_UNTUCKED, _DECENT = ("tuckable", False), ("decent", True)
_ACTIVE, _PLAIN = ("active_wear", True), ("takes_patterns", False)

CUTS = {cut.key: cut for family in (
    _family("Dresses", (
        ("slip_dress", "Bias Slip Dress", "Midi", _DRESS, "top", _FLUID),
        ("wrap_dress", "Wrap Dress", "Midi", _DRESS, _BELLED, _FLUID),
        ("tea_dress", "Puff-Sleeve Tea Dress", "Midi", _DRESS, _SLEEVED, _DAY),
        ("shirt_dress", "Belted Shirt Dress", "Day", _DRESS, _COLLARED, _DAY),
        ("sweater_dress", "Roll-Neck Knit Dress", "Day", _DRESS_TIGHT, "collar top left right", _KNIT),
        ("sheath_dress", "Sheath Dress", "Cocktail", _DRESS, _BODICE, ("Wool", "Lace", "Satin")),
        ("skater_dress", "Fit-and-Flare Dress", "Cocktail", _DRESS, _BODICE, ("Satin", "Cotton", "Lace")),
        ("shift_dress", "Collared Shift Dress", "Mini", _DRESS, "collar top", ("Wool", "Tweed", "Sequin")),
        ("tiered_maxi", "Tiered Maxi Dress", "Maxi", _DRESS, "top", ("Cotton", "Chiffon", "Linen")),
        ("ball_gown", "Sweetheart Ball Gown", "Gowns", _DRESS, "top", _EVENING),
        ("mermaid_gown", "Mermaid Gown", "Gowns", _DRESS, "top", _EVENING),
        ("goddess_gown", "One-Shoulder Gown", "Gowns", _DRESS, _BODICE, _FLUID),
    )),
    _family("Jumpsuits", (
        ("halter_jumpsuit", "Halter Jumpsuit", "Evening", _DRESS, "top", ("Silk", "Velvet", "Sequin")),
        ("boiler_suit", "Utility Jumpsuit", "Utility", _DRESS, _COLLARED, ("Cotton", "Denim", "Linen")),
        ("romper", "Tie-Waist Romper", "Rompers", _DRESS, "top", _DAY),
    )),
    _family("Tops", (
        ("tee", "Crew-Neck Tee", "T-Shirts", _TOP, _SLEEVED, ("Cotton", "Jersey")),
        ("boat_top", "Boat-Neck Top", "T-Shirts", _TOP_TIGHT, _SLEEVED, ("Jersey", "Cotton")),
        ("tank", "Scoop Tank", "Tanks", _TOP, _BODICE, ("Jersey", "Cotton"), _ACTIVE),
        ("camisole", "Lace-Trim Camisole", "Tanks", _TOP, "top", _FLUID),
        ("shirt", "Classic Shirt", "Shirts", _TOP, _COLLARED, _DAY),
        ("bow_blouse", "Bow Blouse", "Blouses", _TOP, "collar top left right", _FLUID),
        ("bardot_top", "Off-Shoulder Top", "Blouses", _TOP, "top left right", _DAY),
        ("peplum_top", "Peplum Top", "Blouses", _TOP, _BODICE, ("Satin", "Cotton", "Lace"), _UNTUCKED),
        ("bustier", "Corset Bustier", "Cropped", _TOP, "top", ("Satin", "Leather", "Lace"), _UNTUCKED),
        ("halter_top", "Halter Crop Top", "Cropped", _TOP, "top", ("Jersey", "Sequin", "Silk"), _ACTIVE),
    ), tuckable=True),
    _family("Sweaters", (
        ("turtleneck", "Fine Turtleneck", "Turtlenecks", _TOP_TIGHT, "collar top left right", ("Wool", "Knit")),
        ("cable_sweater", "Cable Sweater", "Pullovers", _TOP, _SLEEVED, ("Wool", "Knit")),
        ("cardigan", "Pearl-Button Cardigan", "Cardigans", "upper_mid", _SLEEVED, ("Knit", "Wool"), _DECENT, _UNTUCKED),
    ), tuckable=True),
    _family("Vests", (
        ("waistcoat", "Tailored Waistcoat", "Tailored", "upper_mid", _BODICE, _TAILORED, _DECENT),
        ("gilet", "Plush Gilet", "Gilets", "upper_mid", _BODICE, ("Faux Fur",), _PLAIN),
    )),
    _family("Jackets", (
        ("blazer", "Peak-Lapel Blazer", "Blazers", "upper_outer", _SLEEVED, ("Wool", "Velvet", "Linen")),
        ("boucle_jacket", "Cropped Boucle Jacket", "Blazers", "upper_outer", _SLEEVED, ("Tweed", "Wool")),
        ("biker_jacket", "Biker Jacket", "Casual", "upper_outer", _SLEEVED, _HIDE, _PLAIN),
        ("denim_jacket", "Trucker Jacket", "Casual", "upper_outer", _COLLARED, ("Denim", "Suede"), _PLAIN),
        ("trench", "Belted Trench", "Coats", "upper_outer", _COLLARED, ("Cotton", "Leather"), _DECENT),
        ("long_coat", "Shawl-Collar Coat", "Coats", "upper_outer", _SLEEVED, ("Wool", "Tweed", "Faux Fur")),
    )),
    _family("Pants", (
        ("skinny_jeans", "Skinny Jeans", "Jeans", _TIGHT, "base loop", _DENIM, _PLAIN),
        ("flared_jeans", "Flared Jeans", "Jeans", _LOOSE, "base loop", _DENIM, _PLAIN),
        ("cigarette_pants", "Cigarette Trousers", "Tailored", _TIGHT, "base", ("Wool", "Leather", "Cotton")),
        ("wide_pants", "Wide-Leg Trousers", "Wide Leg", _LOOSE, "base loop", ("Wool", "Linen", "Silk")),
        ("culottes", "Sailor Culottes", "Wide Leg", _LOOSE, "base", ("Linen", "Cotton", "Wool")),
    ), tuckable=True),
    _family("Shorts", (
        ("denim_shorts", "Cuffed Shorts", "Casual", _TIGHT, "base loop", ("Denim", "Cotton")),
        ("paperbag_shorts", "Paperbag Shorts", "Tailored", _LOOSE, "base", ("Linen", "Cotton", "Leather")),
    ), tuckable=True),
    _family("Skirts", (
        ("mini_skirt", "Button-Front Mini", "Mini", _LOOSE, "base", ("Suede", "Denim", "Tweed")),
        ("pencil_skirt", "Pencil Skirt", "Pencil", _LOOSE, "base", ("Wool", "Leather", "Tweed")),
        ("circle_skirt", "Circle Skirt", "Midi", _LOOSE, "base back", ("Cotton", "Satin", "Wool")),
        ("pleated_skirt", "Pleated Midi Skirt", "Midi", _LOOSE, "base", _FLUID),
        ("ruffle_skirt", "Tiered Ruffle Skirt", "Midi", _LOOSE, "base", ("Chiffon", "Cotton", "Lace")),
        ("maxi_skirt", "Slit Maxi Skirt", "Maxi", _LOOSE, "base back", _FLUID),
    ), tuckable=True),
    _family("Leggings", (
        ("leggings", "High-Rise Leggings", "Full Length", "lower_mid", "base", ("Jersey", "Leather")),
        ("capri_leggings", "Studio Capris", "Cropped", "lower_mid", "base", _STRETCH),
    ), active_wear=True),
    _family("Hosiery", (
        ("sheer_tights", "Sheer Tights", "Tights", "lower_base", "base", ("Nylon",)),
        ("stockings", "Lace-Top Stockings", "Stockings", "lower_base", "base", ("Nylon", "Lace"), _PLAIN),
    )),
    _family("Socks", (
        ("ankle_socks", "Frill Ankle Socks", "Ankle", "lower_base", "base", ("Cotton", "Lace")),
        ("knee_socks", "Varsity Knee Socks", "Knee High", "lower_base", "base", ("Knit", "Cotton")),
    )),
    _family("Swimwear", (
        ("swimsuit", "Plunge Swimsuit", "One-Pieces", "one_piece", "top", _STRETCH),
        ("bikini_top", "Triangle Bikini Top", "Bikini Tops", "bra", "top", _STRETCH),
        ("bikini_bottom", "Side-Tie Bikini Bottom", "Bikini Bottoms", "underwear", "base", _STRETCH),
    )),
    _family("Shoes", (
        ("pumps", "Pointed Pumps", "Heels", _SHOE, "base", _DRESSY),
        ("mary_janes", "Mary Jane Heels", "Heels", _SHOE, "base", ("Leather", "Velvet")),
        ("sandals", "Ankle-Strap Sandals", "Sandals", _SHOE, "base", _DRESSY),
        ("ballet_flats", "Cap-Toe Ballet Flats", "Flats", _SHOE, "base", _DRESSY),
        ("sneakers", "Court Sneakers", "Sneakers", _SHOE, "base", ("Leather", "Cotton"), _ACTIVE),
        ("ankle_boots", "Ankle Boots", "Boots", _BOOT, "base", _HIDE),
        ("knee_boots", "Knee-High Boots", "Boots", _BOOT, "base", _HIDE),
    ), takes_patterns=False),
    _family("Bags", (
        ("handbag", "Top-Handle Bag", "Handbags", "bag", "front", _HIDE, _PLAIN),
        ("tote", "Market Tote", "Totes", "bag", "front", ("Straw", "Leather", "Cotton")),
        ("chain_bag", "Quilted Chain Bag", "Shoulder Bags", "bag", "front", ("Leather", "Velvet"), _PLAIN),
        ("saddle_bag", "Saddle Crossbody", "Shoulder Bags", "bag", "front", _HIDE, _PLAIN),
        ("clutch", "Envelope Wristlet", "Clutches", "bag", "back", ("Satin", "Sequin", "Leather")),
    )),
    _family("Jewelry", (
        ("pearls", "Pearl Strands", "Necklaces", "necklace", "base", ("Pearl",)),
        ("pendant", "Teardrop Pendant", "Necklaces", "necklace", "base", _METAL),
        ("jewel_collar", "Jewelled Collar", "Necklaces", "necklace", "base", _METAL),
        ("hoops", "Hoop Earrings", "Earrings", "earrings", "base", _METAL),
        ("drop_earrings", "Drop Earrings", "Earrings", "earrings", "base", _METAL),
        ("cuff", "Enamel Cuff", "Bracelets", "bracelet/tight_bracelet", "base", _METAL),
        ("bangles", "Stacked Bangles", "Bracelets", "bracelet/loose_bracelet", "base", _METAL),
        ("cocktail_ring", "Cocktail Ring", "Rings", "rings", "base", _METAL),
    ), takes_patterns=False),
    _family("Accessories", (
        ("sun_hat", "Wide-Brim Hat", "Hats", "hat", "front back", ("Straw", "Wool"), _PLAIN),
        ("fedora", "Fedora", "Hats", "hat", "front back", ("Wool", "Straw"), _PLAIN),
        ("beret", "Beret", "Hats", "hat", "front", ("Wool", "Tweed")),
        ("cat_eye_glasses", "Cat-Eye Sunglasses", "Glasses", "glasses", "base", ("Acetate",), _PLAIN),
        ("round_glasses", "Round Sunglasses", "Glasses", "glasses", "base", _METAL, _PLAIN),
        ("slim_belt", "Slim Belt", "Belts", "belt", "base", _HIDE, _PLAIN),
        ("wide_belt", "Waist Cincher", "Belts", "belt", "base", _HIDE, _PLAIN),
        ("neck_scarf", "Knotted Scarf", "Scarves", "scarf", "base", _FLUID),
        ("long_scarf", "Fringed Scarf", "Scarves", "scarf", "base", ("Wool", "Knit")),
        ("opera_gloves", "Opera Gloves", "Gloves", "gloves", "left right", ("Satin", "Lace", "Velvet"), _PLAIN),
        ("short_gloves", "Driving Gloves", "Gloves", "gloves", "left right", _HIDE, _PLAIN),
    )),
) for cut in family}

# What the figure wears when it wears nothing else. These ship in the package and are not sold.
UNDERGARMENTS = {cut.key: cut for cut in _family("", (
    ("bra", "Bra", "", "bra", "top", ("Satin",)),
    ("briefs", "Briefs", "", "underwear", "base", ("Satin",)),
))}


@dataclass(frozen=True)
class Design:
    """A hair style, a hair accessory or a face: worn like a garment, but not sold as one."""

    key: str
    name: str
    tech_type: str
    pieces: tuple[Piece, ...]
    tech_subtype: str = ""


def _designs(tech_type, rows):
    return {key: Design(key, name, tech_type, pieces_of(tech_type, "", layers)) for key, name, layers in rows}


HAIR_STYLES = _designs("hair", (
    ("soft_waves", "Soft Waves", "front back"),
    ("sleek_lob", "Sleek Lob", "front back"),
    ("pixie", "Pixie", "front"),
    ("french_bob", "French Bob", "front back"),
    ("long_straight", "Glass Lengths", "front mid back behind_torso"),
    ("siren_waves", "Siren Waves", "front mid back behind_torso"),
    ("top_knot", "Ballet Knot", "front"),
    ("chignon", "Low Chignon", "front back"),
    ("ponytail", "High Ponytail", "front back behind_torso"),
    ("side_braid", "Side Braid", "front mid back"),
    ("curls", "Halo Curls", "front back"),
    ("fringe", "Long Fringe", "front mid back behind_torso"),
))

# Every accessory fits every style.
HAIR_ACCESSORIES = _designs("hair_accessory", (
    ("pearl_band", "Pearl Headband", "front"),
    ("tiara", "Tiara", "front"),
    ("camellia", "Camellia Clip", "front"),
    ("velvet_bow", "Velvet Bow", "front back"),
))

FACE = Design("face", "Face", "makeup", pieces_of("makeup", "", "makeup"))
