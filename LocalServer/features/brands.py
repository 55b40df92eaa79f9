"""Brands as the client sees them: models, logos, articles and a website each."""

from html import escape

from .. import art
from ..core.content import Download, Drawing, content, found
from ..core.server import Server
from ..world.brands import BRANDS, Brand
from .avatar import SIZE_SUFFIX

_FIRST_ARTICLE_ID = 7000
_LOGO_HEIGHT = 560
# A wordmark is wide: its picture is too, so that a strip of small logos (the share card's boxes are 180 by 112) draws
# the letters large, while the square brand tile still fits it by its width and the brand page's wide header, which
# crops a picture to fill it, keeps all of the wordmark.
_LOGO_WIDTH = round(_LOGO_HEIGHT * 1.6)
_BANNER_SIZE = (1200, 600)


def ids() -> list[int]:
    return [brand.id for brand in sorted(BRANDS.values(), key=lambda brand: brand.name)]


def article_id(brand_id: int) -> int:
    """The story that tells of a brand."""
    return _FIRST_ARTICLE_ID + brand_id


def models(server: Server) -> list[dict]:
    return [model for brand in BRANDS.values() for model in (_brand_model(server, brand), _article_model(brand))]


def _brand_model(server: Server, brand: Brand) -> dict:
    return {
        "$": "BrandData",
        "id": brand.id,
        "name": brand.name,
        "logo_url": f"brands/{brand.id}.png",
        "version": 1,
        "article_id": article_id(brand.id),
        "url": f"{server.url}/site/{brand.id}.html" if brand.has_website else "",
        "delay_timer": brand.link_delay,
        "designer": "designer" if brand.is_designer else "",
        "country_blacklist": brand.blocked_in,
    }


def _article_model(brand: Brand) -> dict:
    story_id = article_id(brand.id)
    banner = {"type": "picture", "url": f"brand_banner/{brand.id}.jpg", "version": "1"}
    rows = (("story_img_full", "", [banner]), ("story_txt", brand.motto, []), ("story_txt", brand.story, []))
    return {
        "$": "StoryData",
        "id": story_id,
        "primary_header": brand.name,
        "sub_title": brand.motto,
        "article_data": [{"$": "StoryElementData", "id": story_id * 10 + index, "story_id": story_id,
                          "layout": layout, "text": text, "elements": elements}
                         for index, (layout, text, elements) in enumerate(rows)],
    }


@content(rf"brands/(?P<brand_id>[0-9]+){SIZE_SUFFIX}?[.]png")
def logo(download: Download, brand_id: int, size_class: str | None) -> Drawing:
    # Thin letters break up when the client shrinks a picture to less than half its size.
    factor = art.SIZE_FACTORS.get(size_class, 1)
    size = (round(_LOGO_WIDTH / factor), round(_LOGO_HEIGHT / factor))
    return Drawing(art.render_brand_logo, found(BRANDS.get(brand_id)).name, size)


@content(rf"brand_banner/(?P<brand_id>[0-9]+){SIZE_SUFFIX}?[.]jpg")
def banner(download: Download, brand_id: int, size_class: str | None) -> Drawing:
    brand = found(BRANDS.get(brand_id))
    dearest = sorted((garment for garment in download.server.world.designed_garments if garment.brand_id == brand_id),
                     key=lambda garment: -garment.price)
    figures = tuple(person.wearing(*_outfit_round(garment.item)) for person, garment in zip(art.PERSONS, dearest[:3]))
    return Drawing(art.render_banner, brand.name, brand.motto, figures, _BANNER_SIZE, brand.colours[1])


def _outfit_round(item: art.Garment) -> tuple[art.Garment, ...]:
    top, bottom, shoes = art.DEFAULT_GARMENTS.values()
    stands_alone = item.design.tech_type in ("full_body", "one_piece", "bra", "underwear")
    return (shoes, item) if stands_alone else (top, bottom, shoes, item)


@content(r"site/(?P<brand_id>[0-9]+)[.]html")
def website(download: Download, brand_id: int) -> bytes:
    brand = found(BRANDS.get(brand_id))
    return (f'<!doctype html><meta charset="utf-8"><title>{escape(brand.name)}</title>'
            '<body style="max-width: 40em; margin: 3em auto; font: 20px/1.5 serif; background: #faf6f1">'
            f'<img src="/brand_banner/{brand_id}.jpg" width="100%" alt=""><p>{escape(brand.story)}').encode()


@content(r"redirect_url[.]php")
def garment_website(download: Download) -> bytes:
    """Where a garment's link leads: here, to its brand's website."""
    garment_id = download.query.get("id", "")
    is_number = garment_id.isascii() and garment_id.isdigit() and len(garment_id) < 10
    return website(download, found(download.server.world.garment(int(garment_id) if is_number else 0)).brand_id)
