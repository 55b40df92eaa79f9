"""Twelve invented labels, each with a taste of its own."""

from dataclasses import dataclass

HOUSE_BRAND_ID = 261


@dataclass(frozen=True)
class Brand:
    id: int
    name: str
    motto: str
    story: str
    colours: tuple[str, ...]
    patterns: tuple[str, ...]
    makes: tuple[str, ...]  # filter types and sub-types
    price_factor: float
    is_designer: bool = False
    blocked_in: str = ""  # countries in which its website may not be offered
    link_delay: int = 0  # seconds that a player is warned for before its website opens
    has_website: bool = True

    def would_make(self, cut) -> bool:
        return not self.makes or cut.filter_type in self.makes or cut.filter_subtype in self.makes


def _words(text: str) -> tuple[str, ...]:
    return tuple(text.split(", ")) if text else ()


def _brand(brand_id, name, motto, story, colours, patterns, makes, price_factor, **details) -> Brand:
    taste = (_words(colours), _words(patterns), _words(makes))
    return Brand(brand_id, name, motto, story, *taste, price_factor, **details)


BRANDS = {brand.id: brand for brand in (
    _brand(HOUSE_BRAND_ID, "Tivro Collection", "The pieces that every look begins with",
           "Our own label cuts the classics in honest cloth and easy colours, at prices that leave room for the shoes.",
           colours="Noir, Ivory, Snow, Dove, Navy, Scarlet, Blush, Camel, Sky, Sage", patterns="Stripes, Polka Dot",
           makes="", price_factor=0.6, has_website=False),
    _brand(11, "Maison Aurelle", "Couture for the last dance",
           "Four floors above a flower market, thirty hands sew gowns that are made to be seen from across a ballroom.",
           colours="Rose, Blush, Gold, Ivory, Bordeaux, Emerald, Lilac, Noir", patterns="Floral",
           makes="Gowns, Cocktail, Evening, Maxi, Blouses, Gloves, Clutches, Heels", price_factor=2.8,
           is_designer=True, link_delay=3),
    _brand(12, "Odile Verane", "A sharp shoulder settles most arguments",
           "An architect before she was a tailor, Odile drafts every jacket with a ruler and finishes it by eye.",
           colours="Noir, Snow, Scarlet, Cobalt, Fuchsia, Charcoal, Silver", patterns="Houndstooth, Geometric",
           makes="Blazers, Coats, Tailored, Pencil, Cocktail, Wide Leg, Evening, Handbags, Glasses", price_factor=2.2,
           is_designer=True),
    _brand(13, "Juniper Row", "Dressed for the garden, wherever you are",
           "Every print starts as a watercolour, painted in the walled garden behind the first shop.",
           colours="Sage, Blush, Lemon, Sky, Ivory, Lilac, Coral", patterns="Floral, Gingham, Polka Dot",
           makes="Midi, Maxi, Day, Blouses, Rompers, Cardigans, Flats, Hats, Socks, Totes", price_factor=1.0),
    _brand(14, "Marlowe & Finch", "Good cloth, kept for years",
           "Tweeds and wools from small mills, cut for libraries, long walks and late trains.",
           colours="Camel, Olive, Chocolate, Bordeaux, Navy, Sand, Rust", patterns="Plaid, Houndstooth, Pinstripe",
           makes="Jackets, Vests, Sweaters, Tailored, Shirts, Mini, Pencil, Scarves, Hats, Socks", price_factor=1.4,
           link_delay=5),
    _brand(15, "Sola Riva", "Always the second week of August",
           "Swimsuits and linen from a harbour town, in the colours of its boats and awnings.",
           colours="Coral, Teal, Marigold, Snow, Fuchsia, Cobalt, Lemon", patterns="Stripes, Floral, Geometric",
           makes="Swimwear, Shorts, Maxi, Rompers, Cropped, Sandals, Totes, Glasses", price_factor=0.9,
           blocked_in="US,CA"),
    _brand(16, "Halden", "Less, and better",
           "A northern studio that makes a few quiet things each year, and makes them very well.",
           colours="Ivory, Dove, Sand, Charcoal, Noir, Sage, Camel", patterns="Pinstripe",
           makes="Sweaters, Coats, Wide Leg, Shirts, Day, Midi, Tanks, Scarves, Gilets", price_factor=1.3),
    _brand(17, "Rue Celeste", "A little undone, on purpose",
           "Stripes, slips and red lips: the wardrobe of someone who is late for dinner and forgiven at once.",
           colours="Noir, Scarlet, Navy, Ivory, Rose, Plum, Emerald", patterns="Polka Dot, Stripes, Leopard",
           makes="Dresses, Tops, Skirts, Hosiery, Flats, Hats, Shoulder Bags", price_factor=1.2),
    _brand(18, "Dune Supply", "Better with every mile",
           "Denim and leather, built in an old cannery and meant to be handed down.",
           colours="Indigo, Sky, Navy, Noir, Rust, Olive, Snow", patterns="Plaid, Gingham",
           makes="Jeans, Casual, Utility, T-Shirts, Shirts, Mini, Boots, Belts", price_factor=0.9),
    _brand(19, "Stride Society", "From the studio to the street",
           "Founded by two dancers who were tired of changing before breakfast.",
           colours="Noir, Fuchsia, Teal, Lilac, Dove, Coral, Cobalt", patterns="Geometric, Leopard",
           makes="Leggings, Tanks, Cropped, Sneakers, Socks, One-Pieces, T-Shirts", price_factor=0.7),
    _brand(20, "Orsolya", "Light, made to be worn",
           "Three generations of goldsmiths at one bench, setting each stone to catch a candle.",
           colours="Gold, Silver, Emerald, Rose, Cobalt, Scarlet, Ivory, Plum", patterns="",
           makes="Jewelry", price_factor=2.0),
    _brand(21, "Corvina", "Begin with the shoes",
           "Shoes, bags and gloves from a family tannery, dyed in small batches and stitched by hand.",
           colours="Cognac, Noir, Bordeaux, Sand, Scarlet, Emerald, Chocolate, Blush, Gold", patterns="Leopard",
           makes="Shoes, Bags, Belts, Gloves", price_factor=1.6),
)}
