"""Bodies, the persons who have them, and the silhouettes that fit garments to them."""

from itertools import product

from .. import art

MESH_FILE = "fit.json"

BODY_TYPE_BITS = {body_type: bit for bit, body_type in enumerate(art.BODY_TYPES)}

# Avatar id -> (body type, skin)
AVATARS = dict(enumerate(product(art.BODY_TYPES, art.SKINS), start=1))

# Person 1 is the client's fallback and is never offered, so the first person appears a second time.
FALLBACK_PERSON_ID = 1
PERSONS = dict(enumerate((art.PERSONS[0], *art.PERSONS), start=FALLBACK_PERSON_ID))

_DESIGNS = (*art.CUTS.values(), *art.HAIR_STYLES.values(), *art.HAIR_ACCESSORIES.values(), art.FACE)

# One silhouette for each tech type. The client falls back on these six by number.
_FIXED_SILHOUETTES = {"underwear": 17, "bra": 19, "hair": 24, "lower_outer": 35, "upper_base": 36, "makeup": 44}
_OTHER_TECH_TYPES = sorted({design.tech_type for design in _DESIGNS} - set(_FIXED_SILHOUETTES))
SILHOUETTE_IDS = _FIXED_SILHOUETTES | {name: number for number, name in enumerate(_OTHER_TECH_TYPES, start=50)}


def avatar_id_of(person: art.Person) -> int:
    return next(avatar_id for avatar_id, body in AVATARS.items() if body == (person.body_type, person.skin))


def mesh_suffixes(tech_type: str) -> list[str]:
    """The meshes that the pieces of a tech type need, in the order of the catalogue's layer bits."""
    suffixes = {piece.mesh_suffix for design in _DESIGNS if design.tech_type == tech_type for piece in design.pieces}
    return sorted(suffixes, key=art.LAYER_NAMES.index)
