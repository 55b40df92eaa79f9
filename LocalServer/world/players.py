"""Thirty other players, with closets and looks."""

import dataclasses
import functools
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
# After everybody's later looks come the last ones, round whatever no look wears yet, so that every garment of the shop
# has been worn by somebody. They are drawn from a chance of their own. Swimwear goes to the beach.
_BEACH_LABELS = ("Weekend Away", "Golden Hour", "Lunch in the Garden")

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
    last_looks: tuple[SampleLook, ...] = ()


@functools.cache
def sample_players(world: World) -> tuple[SamplePlayer, ...]:
    """Drawn once for each world: every test starts a server, and each server's seeders ask for the players twice."""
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
    players = [_with_later_looks(player, stylist, chance) for player in players]
    return tuple(_with_last_looks(players, world, random.Random("last looks")))


def friends_count(player_id: int) -> int:
    """How many friends a player of the sample world has in the game. It is drawn from a chance of its own, which
    leaves the rest of the sample world as it was."""
    return random.Random(f"friends {player_id}").randrange(6, 420)


def career_stars(player: SamplePlayer) -> float:
    """The stars a player of the sample world has won over every event entered: the better and the more looks, the
    more stars, and some have played for longer than others."""
    every_look = (*player.looks, *player.later_looks, *player.last_looks)
    seasons = random.Random(f"career {player.id}").uniform(0.4, 2.6)
    return round(sum(look.rating for look in every_look) * seasons, 2)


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


def _with_last_looks(players: list[SamplePlayer], world: World, chance: random.Random) -> list[SamplePlayer]:
    """Shares the looks that wear the rest of the shop out among the players in turn."""
    worn = {product_id for player in players for look in (*player.looks, *player.later_looks)
            for product_id in look.product_ids}
    outfits = _Finisher(world.designed_garments, worn, chance).outfits()
    last_looks: list[list[SampleLook]] = [[] for _ in players]
    for index, (garment_ids, is_for_the_beach) in enumerate(outfits):
        label = chance.choice(_BEACH_LABELS if is_for_the_beach else _LABELS)
        background = "riviera" if is_for_the_beach else chance.choice(art.BACKGROUNDS)
        head = players[index % len(players)].looks[0].product_ids[:2]
        look = SampleLook(label, background, (*head, *garment_ids), round(chance.uniform(3.4, 5.0), 2))
        last_looks[index % len(players)].append(look)
    return [
        dataclasses.replace(player, closet=player.closet.union(*(look.product_ids[2:] for look in looks)),
                            last_looks=tuple(looks)) for player, looks in zip(players, last_looks)
    ]


_SWIMWEAR = ("one_piece", "bra", "underwear")
_SEPARATES = ("upper_base", "lower_outer")
_LAYERS = ("upper_mid", "upper_outer", "lower_mid", "lower_base")
_LEG_LAYERS = ("lower_mid", "lower_base")
_ACCESSORIES = ("bag", "hat", "belt", "scarf", "gloves", "glasses", "bracelet", "rings", "necklace", "earrings")
_BY_THE_SEA = ("bag", "hat", "glasses", "bracelet", "rings", "necklace", "earrings")
# The garments that a look is built round come in this order: the dresses and swimwear first, the small things last.
_ANCHOR_ORDER = ("full_body", *_SWIMWEAR, *_SEPARATES, *_LAYERS, "shoes", *_ACCESSORIES)
_EXTRAS_EACH = 4  # layers and accessories beyond what makes the look decent


class _Finisher:
    """Dresses the garments that no look wears yet: each look is built round the first of them still left, and wears
    as many of the others as go with it. What a look needs besides is plain, and either neutral or of its colour."""

    def __init__(self, garments: list[Product], worn: set[int], chance: random.Random):
        self._chance = chance
        self._rails: dict[str, list[Product]] = {}
        for garment in sorted(garments, key=lambda garment: garment.id):
            self._rails.setdefault(garment.item.design.tech_type, []).append(garment)
        self._unworn = {garment.id for garment in garments} - worn
        # Each look weighs every garment of a slot against its anchor: the values are worked out once.
        self._values = {garment.id: garment.filter_values() for garment in garments}
        self._tech_types = {garment.id: garment.item.design.tech_type for garment in garments}

    def outfits(self) -> list[tuple[list[int], bool]]:
        """The garments of each look, and whether it is one for the beach."""
        outfits = []
        while anchor := self._next_anchor():
            outfits.append(self._outfit_round(anchor))
        return outfits

    def _next_anchor(self) -> Product | None:
        rails = (self._rails.get(tech_type, []) for tech_type in _ANCHOR_ORDER)
        return next((garment for rail in rails for garment in rail if garment.id in self._unworn), None)

    def _outfit_round(self, anchor: Product) -> tuple[list[int], bool]:
        tech_type = anchor.item.design.tech_type
        self._unworn.discard(anchor.id)
        is_for_the_beach = tech_type in _SWIMWEAR
        if is_for_the_beach:
            base, extras = ("one_piece",) if tech_type == "one_piece" else ("bra", "underwear"), list(_BY_THE_SEA)
        elif tech_type == "full_body" or (tech_type not in (*_SEPARATES, *_LAYERS) and self._chance.random() < 0.5):
            base, extras = ("full_body",), [*_LAYERS[1:], *_ACCESSORIES]
        else:
            base, extras = _SEPARATES, [*_LAYERS, *_ACCESSORIES]
        worn = {tech_type: anchor}
        for slot in (*base, "shoes"):
            if slot not in worn:
                worn[slot] = self._partner(slot, anchor, worn, required=True)
        self._chance.shuffle(extras)
        for slot in extras:
            if len(worn) - len(base) - 1 >= _EXTRAS_EACH:
                break
            if slot not in worn and (partner := self._partner(slot, anchor, worn, required=False)):
                worn[slot] = partner
        return [garment.id for garment in worn.values()], is_for_the_beach

    def _partner(self, slot: str, anchor: Product, worn: dict[str, Product], required: bool) -> Product | None:
        """Prefers a garment that no look wears yet; only a piece the look cannot do without may have been worn."""
        fitting = [garment for garment in self._rails[slot] if self._goes_with(slot, garment, anchor, worn)]
        if unworn := [garment for garment in fitting if garment.id in self._unworn]:
            self._unworn.discard(unworn[0].id)
            return unworn[0]
        if not required:
            return None
        # A bikini half whose own other half the shop lacks goes with a plain one.
        plain = [garment for garment in self._rails[slot] if self._values[garment.id]["pattern"] == "Solid"]
        neutral = [garment for garment in plain if self._values[garment.id]["game_color"] in _NEUTRALS]
        return self._chance.choice(fitting or neutral or plain)

    def _goes_with(self, slot: str, garment: Product, anchor: Product, worn: dict[str, Product]) -> bool:
        """Whether the garment, which the rail of the slot holds, goes with the anchor and what the look wears."""
        values, colour = self._values[garment.id], self._values[anchor.id]
        is_skirt = values["user_filter_type"] == "Skirts"
        if slot == "lower_outer" and worn.keys() & set(_LEG_LAYERS) and not is_skirt:
            return False  # leggings and hosiery go under a skirt
        if slot in _LEG_LAYERS and "lower_outer" in worn and self._values[worn["lower_outer"].id][
                "user_filter_type"] != "Skirts":
            return False
        if slot in _SWIMWEAR and self._tech_types[anchor.id] in _SWIMWEAR:
            return values["game_color"] == colour["game_color"] and values["pattern"] == colour["pattern"]
        return values["pattern"] == "Solid" and values["game_color"] in (*_NEUTRALS, colour["game_color"])
