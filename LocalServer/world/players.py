"""Thirty other players, with closets and looks."""

import dataclasses
import random
from dataclasses import dataclass

from .. import art
from . import World, bodies
from .products import Product

_NAMES = (
    "Ava Lindqvist", "Imani Cole", "Yuna Seo", "Camila Reyes", "Anaya Rao", "Leila Haddad", "Margot Faure",
    "Zuri Mensah", "Hana Mori", "Valentina Rossi", "Tara Nair", "Salma Idris", "Freya Holm", "Nia Okafor", "Lian Zhou",
    "Ines Duarte", "Mira Kapoor", "Dalia Nasser", "Clara Weiss", "Ada Bello", "Sora Kim", "Lucia Marin", "Riya Sethi",
    "Amira Saleh", "Elsie Hart", "Kemi Adeyemi", "Mai Tran", "Bianca Costa", "Isha Verma", "Nadia Karim",
)
_CITIES = ("Stockholm", "Atlanta", "Seoul", "Mexico City", "Mumbai", "Beirut", "Lyon", "Accra", "Kyoto", "Milan")
_LABELS = ("Gallery Opening", "Sunday Market", "First Day Back", "Rooftop Dinner", "Weekend Away", "Front Row",
           "Lunch in the Garden", "Night at the Opera", "Golden Hour", "City Stroll")
_NEUTRALS = {"Black", "White", "Beige", "Gold", "Silver"}
LOOKS_EACH = 6
# Looks that come after everybody's first six, so that most pieces of the shop have been worn by somebody. They are
# drawn after all else, which leaves the rest of the sample world as it was.
LATER_LOOKS_EACH = 4

CLAN_ID, CLAN_NAME = 1, "Atelier Rose"
CLAN_MEMBER_IDS = range(1, 9)
FRIEND_IDS = range(9, 15)  # whoever links Facebook finds these friends there
SLEEPING_IDS = (7, 8, 14)


@dataclass(frozen=True)
class SampleLook:
    label: str
    background: str
    product_ids: tuple[int, ...]
    rating: float


@dataclass(frozen=True)
class SamplePlayer:
    id: int
    name: str
    city: str
    person_id: int
    looks: tuple[SampleLook, ...]
    closet: frozenset[int]
    later_looks: tuple[SampleLook, ...] = ()


def sample_players(world: World) -> list[SamplePlayer]:
    chance = random.Random("players")
    stylist = _Stylist(world.designed_garments, chance)
    outfits = list(art.OUTFITS.values())
    players = []
    for index, name in enumerate(_NAMES):
        person_id = bodies.FALLBACK_PERSON_ID + 1 + index % len(art.PERSONS)
        person = bodies.PERSONS[person_id]
        hair = art.Hair(chance.choice(list(art.HAIR_STYLES)), chance.choice((person.hair.colour, "Brunette", "Black")))
        head = world.ids_of((art.Makeup(person.makeup, person.skin), hair))
        clothes = [world.ids_of(outfits[(index + index // len(outfits)) % len(outfits)])]
        clothes += [stylist.outfit() for _ in range(LOOKS_EACH - 1)]
        looks = tuple(SampleLook(chance.choice(_LABELS), chance.choice(art.BACKGROUNDS), (*head, *garment_ids),
                                 round(chance.uniform(3.4, 5.0), 2)) for garment_ids in clothes)
        spare = [garment.id for garment in chance.sample(world.designed_garments, chance.randrange(10, 90))]
        closet = frozenset(spare).union(*clothes)
        players.append(SamplePlayer(index + 1, name, _CITIES[index % len(_CITIES)], person_id, looks, closet))
    return [_with_later_looks(player, stylist, chance) for player in players]


def _with_later_looks(player: SamplePlayer, stylist: "_Stylist", chance: random.Random) -> SamplePlayer:
    head = player.looks[0].product_ids[:2]
    clothes = [stylist.outfit() for _ in range(LATER_LOOKS_EACH)]
    later = tuple(SampleLook(chance.choice(_LABELS), chance.choice(art.BACKGROUNDS), (*head, *garment_ids),
                             round(chance.uniform(3.4, 5.0), 2)) for garment_ids in clothes)
    return dataclasses.replace(player, closet=player.closet.union(*clothes), later_looks=later)


class _Stylist:
    """Builds an outfit round one piece, keeping the rest plain and either neutral or of its colour."""

    def __init__(self, garments: list[Product], chance: random.Random):
        self._chance = chance
        self._rails: dict[str, list[tuple[int, dict[str, str]]]] = {}
        for garment in garments:
            self._rails.setdefault(garment.item.design.tech_type, []).append((garment.id, garment.filter_values()))
        self._unworn = [(tech_type, *entry) for tech_type in ("full_body", "upper_base", "lower_outer", "upper_outer")
                        for entry in self._rails[tech_type]]
        chance.shuffle(self._unworn)

    def outfit(self) -> list[int]:
        tech_type, garment_id, values = self._unworn.pop()
        body = () if tech_type == "full_body" else ("upper_base", "lower_outer")
        others = [other for other in (*body, "shoes", "bag", self._chance.choice(("necklace", "earrings")))
                  if other != tech_type]
        return [garment_id, *(self._matching(other, values["game_color"]) for other in others)]

    def _matching(self, tech_type: str, colour: str) -> int:
        return self._chance.choice([
            garment_id for garment_id, values in self._rails[tech_type]
            if values["pattern"] == "Solid" and (values["game_color"] in _NEUTRALS or values["game_color"] == colour)
        ])
