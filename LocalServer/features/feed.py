"""The fashion feed: the stories, their pictures and articles, and what a player has seen of them."""

from .. import art
from ..core.actions import Call, action
from ..core.content import Download, Drawing, content, found
from ..core.control import control
from ..core.database import table
from ..core.server import Server
from . import events
from .account import chosen_account
from .avatar import SIZE_SUFFIX

table("story_clicks (story_id INTEGER NOT NULL, user_id INTEGER NOT NULL)")
table("viewed_popups (user_id INTEGER NOT NULL, kind TEXT NOT NULL, item_id INTEGER NOT NULL, "
      "PRIMARY KEY (user_id, kind, item_id))")

PAGE_SIZE = 6
FIRST_STORY_ID = 9001
SHOP_STORY_ID = 9002
PICTURE_STORY_ID = 9004
SHOP_GARMENT_COUNT = 12

_FEED_PICTURE_SIZE = (1536, 768)  # two to one, as the cards and the articles show it
_FEATURE_PICTURE_SIZE = (1536, 900)
# The pictures of an article that sizes itself to them: wider than any list, narrower than any, and one that is not.
ARTICLE_PICTURES = {"wide": (2400, 900), "narrow": (600, 400)}
MISSING_PICTURE = "stories/pictures/missing.jpg"


def _element(story_id: int, number: int, layout: str, text: str = "", elements: list[dict] | None = None,
             **details) -> dict:
    return {"$": "StoryElementData", "id": story_id * 100 + number, "story_id": story_id, "layout": layout,
            "text": text, "elements": elements or [], **details}


def _picture(url: str, version: int = 1) -> dict:
    return {"type": "picture", "url": url, "version": str(version)}


def _article(story_id: int, paragraphs: tuple[str, ...], footer: bool = True, picture_id: int = 0) -> list[dict]:
    rows = [_element(story_id, 0, "story_img_full", elements=[_picture(f"stories/{picture_id or story_id}.jpg")])]
    rows += [_element(story_id, number + 1, "story_txt", paragraph) for number, paragraph in enumerate(paragraphs)]
    if footer:
        rows.append(_element(story_id, len(rows), "story_footer"))
    return rows


def _pictured_article(story_id: int) -> list[dict]:
    """Cards, a spacer's worth of text, and feature pictures that set their own size, one of which never arrives."""
    wide, narrow = (f"stories/pictures/{name}.jpg" for name in ARTICLE_PICTURES)
    feature = {"should_image_dictate_size": True}
    return [
        _element(story_id, 0, "story_txt", "Three silhouettes that carried the week."),
        _element(story_id, 1, "story_txt", "First, the long line."),
        _element(story_id, 2, "story_img_feature", elements=[_picture(wide)], **feature),
        _element(story_id, 3, "story_txt", "Then the cropped jacket, worn closed."),
        _element(story_id, 4, "story_img_feature", elements=[
            _picture(narrow), {"type": "website", "url": "https://example.com/cropped-jacket"}], **feature),
        _element(story_id, 5, "story_img_feature", elements=[_picture(MISSING_PICTURE)], **feature),
        _element(story_id, 6, "story_footer"),
    ]


# Each story: its id, header, attribution, text, what its action is, and anything else its model holds.
_STORIES = [
    (9001, "The Spring Edit", "Tivro Fashion", "Soft tailoring and a little colour.", "", {
        "feature_image": "stories/feature/9001.jpg", "feature_version": 1, "feature_text": "Soft tailoring",
        "tag_label": "NEW", "sub_title": "More from the spring shows", "sub_webpage_link": "https://example.com/spring",
        "article": ("Soft shoulders are back.", "Colour comes in small doses.")}),
    (9002, "Shop the Week", "The Tivro Editors", "Twelve pieces we would wear now.", "Shop", {
        "footer_action": "Shop", "shop": True, "sub_title": "Prices as marked",
        "article": ("Twelve pieces, one rail.",)}),
    (9003, "Enter: Garden Party", "Events Desk", "Dress for the garden.", "Enter", {
        "footer_action": "Enter", "event_data": "1", "sub_title": "Entries close soon",
        "sub_webpage_link": "https://example.com/garden-party",
        "article": ("Florals, obviously.", "But not only florals.")}),
    (PICTURE_STORY_ID, "Three Silhouettes", "", "The shapes of the week, picture by picture.", "", {
        "pictured": True, "sub_title": "Photographed in the studio",
        "sub_webpage_link": "https://example.com/silhouettes",
        "sub_email_subscribe_link": "https://example.com/newsletter"}),
    (9005, "Night Out", "Mara Quill", "Sequins, with restraint.", "", {
        "photo_credit_text": "Studio Lune", "photo_credit_url": "https://example.com/lune",
        "article": ("A single sequinned piece is enough.",)}),
    (9006, "Street Notes", "Tivro Fashion", "What the city wore this week.", "", {
        "article": ("Trainers with everything.", "Coats a size up.")}),
    (9007, "The Denim Issue", "Jo Alder", "Every wash, every cut.", "", {
        "article": ("Raw, rinsed, stone.",)}),
    (9008, "Vote: Runway Rivals", "Events Desk", "Two looks, one winner.", "Enter", {
        "event_data": "2", "footer_action": "Enter", "article": ("The voting is open.",)}),
    (9009, "Weekend Knits", "Tivro Fashion", "Warm, and not heavy.", "", {
        "article": ("Merino over cashmere, this time.",)}),
    (9010, "Colour of the Month", "The Tivro Editors", "Rose, in every shade.", "", {
        "feature_image": "stories/feature/9010.jpg", "feature_version": 1, "feature_text": "Rose, everywhere",
        "tag_label": "", "article": ("From blush to berry.",)}),
    (9011, "Results: Beach Day", "Events Desk", "The winners are in.", "", {
        "event_data": "3", "article": ("The judges have spoken.",)}),
    (9012, "Packing Light", "Ines Varga", "One bag, seven days.", "", {
        "sub_webpage_link": "https://example.com/packing", "article": ("Start with the shoes.",)}),
    (9013, "The New Classics", "Tivro Fashion", "Pieces that will outlast the season.", "", {
        "article": ("A trench, a white shirt, good trousers.",)}),
    (9014, "Coming Soon: City Lights", "Events Desk", "Get your look ready.", "Enter", {
        "event_data": "4", "footer_action": "Enter", "article": ("The theme is the city at night.",)}),
    (9015, "Accessories Matter", "Jo Alder", "Small things, big difference.", "", {
        "article": ("A belt changes a dress.",)}),
    (9016, "Studio Visit", "Mara Quill", "Behind the seams.", "", {
        "photo_credit_text": "null", "photo_credit_url": "", "article": ("Pattern pieces on every wall.",)}),
    (9017, "Sign Up for the Letter", "The Tivro Editors", "The week in fashion, once a week.", "", {
        "sub_email_subscribe_link": "https://example.com/newsletter", "article": ("No more than one letter a week.",)}),
    (9018, "Red Carpet Recap", "Tivro Fashion", "The gowns we keep thinking about.", "", {
        "article": ("Column dresses won the night.",)}),
    (9019, "Fit Guide", "Ines Varga", "How it should sit.", "", {
        "article": ("Shoulders first, then length.",), "footer": False}),
    (9020, "Last Call", "The Tivro Editors", "Before the season turns.", "", {
        "article": ("Everything must go, nearly.",)}),
]

STORY_IDS = [story[0] for story in _STORIES]

# Who each story's picture shows, as outfits by name: the clothes are what the page is about. Two at most, since a
# third would stand on the title.
_STORY_OUTFITS = {
    9001: ("left_bank", "luncheon"),
    9002: ("downtown", "weekend"),
    9003: ("garden", "riviera"),
    PICTURE_STORY_ID: ("gala", "midnight"),
    9005: ("midnight",),
    9006: ("downtown", "city_rain"),
    9007: ("festival", "downtown"),
    9008: ("gala", "premiere"),
    9009: ("weekend",),
    9010: ("luncheon", "gala"),
    9011: ("riviera", "festival"),
    9012: ("riviera",),
    9013: ("city_rain", "boardroom"),
    9014: ("midnight", "downtown"),
    9015: ("premiere",),
    9016: ("boardroom",),
    9017: ("left_bank",),
    9018: ("gala", "premiere"),
    9019: ("boardroom", "luncheon"),
    9020: ("weekend", "festival"),
}


def story_looks(story_id: int) -> tuple[art.Look, ...]:
    """The figures of a story's pictures, each outfit worn by another of the sample people."""
    outfits = _STORY_OUTFITS.get(story_id, ())
    return tuple(art.PERSONS[(story_id + 2 * index) % len(art.PERSONS)].wearing(*art.OUTFITS[name])
                 for index, name in enumerate(outfits))


def _shop_garments(server: Server) -> list[int]:
    return [garment.id for garment in server.world.designed_garments[:SHOP_GARMENT_COUNT]]


# A feed made longer by set_feed repeats the sample stories in order, under ids from this one on.
FIRST_REPEATED_STORY_ID = 20001


def feed_story_ids(server: Server) -> list[int]:
    """The stories of the feed, in the order its pages give them."""
    length = server.db.setting("feed_length", len(STORY_IDS))
    repeated = range(FIRST_REPEATED_STORY_ID, FIRST_REPEATED_STORY_ID + max(0, length - len(STORY_IDS)))
    return (STORY_IDS + list(repeated))[:length]


def _sample_of(server: Server, story_id: int) -> tuple | None:
    """The sample story that a story of the feed is, or repeats."""
    if story_id >= FIRST_REPEATED_STORY_ID:
        if story_id not in feed_story_ids(server):
            return None
        return _STORIES[(story_id - FIRST_REPEATED_STORY_ID) % len(_STORIES)]
    return next((story for story in _STORIES if story[0] == story_id), None)


def story_model(server: Server, story_id: int) -> dict | None:
    entry = _sample_of(server, story_id)
    if entry is None:
        return None
    sample_id, header, attribution, text, action_name, details = entry
    details = dict(details)
    if details.pop("pictured", False):
        article = _pictured_article(story_id)
    else:
        article = _article(story_id, details.pop("article", ()), details.pop("footer", True), sample_id)
    shopping_page = _shop_garments(server) if details.pop("shop", False) else []
    return {
        "$": "StoryData",
        "id": story_id,
        "version": 1,
        "primary_template": "feed",
        "primary_header": header,
        "primary_attribution": attribution,
        "primary_text": text,
        "primary_action": action_name,
        "footer_action": "",
        "full_img_url": f"stories/{sample_id}.jpg",
        "shopping_page": shopping_page,
        "article_data": article,
        "photo_credit_text": "",
        "photo_credit_url": "",
        "sub_title": "",
        "sub_webpage_link": "",
        "sub_email_subscribe_link": "",
        "event_data": "",
        "feature_image": "",
        **details,
    }


# The home screen shows a story as a card of its own: the story's picture, which opens the story. Its id is the
# story's plus this, so that the feed's model of the story stays the feed's.
TEASER_OFFSET = 100


def teaser_model(server: Server, story_id: int) -> dict | None:
    """A card of one element: a feature picture (the card takes the story's own) that links to the story."""
    story = story_model(server, story_id)
    if story is None:
        return None
    teaser_id = story_id + TEASER_OFFSET
    picture = _element(teaser_id, 0, "story_img_feature", elements=[
        _picture(story["full_img_url"]), {"type": "story", "url": str(story_id)}])
    return {**story, "id": teaser_id, "article_data": [picture]}


def _read_cursor(call: Call, story_ids: list[int]) -> int:
    """Where the next page starts: after the story named "last_id", or at the start when there is none."""
    last_id = call.integer("last_id", default=0)
    return story_ids.index(last_id) + 1 if last_id in story_ids else 0


@action("GetUserStories")
def get_user_stories(call: Call) -> dict:
    story_ids = feed_story_ids(call.server)
    start = _read_cursor(call, story_ids) if "last_id" in call.params else 0
    page = story_ids[start:start + call.db.setting("feed_page_size", PAGE_SIZE)]
    stories = [story_model(call.server, story_id) for story_id in page]
    call.send(*stories)
    # The events that the stories are about come with them, so that their cards and headers can tell their state.
    event_ids = sorted({int(story["event_data"]) for story in stories if story["event_data"].isdecimal()})
    call.send(*filter(None, (events.model(call.server, call.account, event_id) for event_id in event_ids)))
    if not page:
        return {"Stories": [], "last_id": call.text("last_id", ""), "index": call.text("index", "")}
    return {"Stories": page, "last_id": str(page[-1]), "index": str(start + len(page))}


@action("HomepageTopClick")
def homepage_top_click(call: Call) -> dict:
    call.db.execute("INSERT INTO story_clicks VALUES (?, ?)", call.integer("story_id"), call.account.id)
    return {}


def record_view(server: Server, user_id: int, kind: str, item_id: int) -> None:
    server.db.execute("INSERT OR IGNORE INTO viewed_popups VALUES (?, ?, ?)", user_id, kind, item_id)


def has_viewed(server: Server, user_id: int, kind: str, item_id: int) -> bool:
    query = "SELECT 1 FROM viewed_popups WHERE (user_id, kind, item_id) = (?, ?, ?)"
    return server.db.row(query, user_id, kind, item_id) is not None


@action("ViewPopup")
def view_popup(call: Call) -> dict:
    kind = call.text("type")
    item_id = call.integer("story_id") if kind == "feature_story" else call.integer("item_id")
    record_view(call.server, call.account.id, kind, item_id)
    return {}


@action("SetViewedNewsLaunchPopup")
def set_viewed_news_launch_popup(call: Call) -> dict:
    record_view(call.server, call.account.id, "news_launch_popup", call.integer("news_id"))
    return {}


def clicks(server: Server, story_id: int) -> int:
    return server.db.value("SELECT count(*) FROM story_clicks WHERE story_id = ?", story_id)


@content(rf"stories/(?P<story_id>[0-9]+){SIZE_SUFFIX}?[.]jpg")
def feed_picture(download: Download, story_id: int, size_class: str | None) -> Drawing:
    story = found(next((story for story in _STORIES if story[0] == story_id), None))
    return Drawing(art.render_banner, story[1], story[2], story_looks(story_id), _FEED_PICTURE_SIZE, "Blush")


@content(rf"stories/feature/(?P<story_id>[0-9]+){SIZE_SUFFIX}?[.]jpg")
def feature_picture(download: Download, story_id: int, size_class: str | None) -> Drawing:
    story = found(next((story for story in _STORIES if story[0] == story_id), None))
    return Drawing(art.render_banner, story[1], story[3], story_looks(story_id), _FEATURE_PICTURE_SIZE, "Ivory")


@content(rf"stories/pictures/(?P<name>wide|narrow){SIZE_SUFFIX}?[.]jpg")
def article_picture(download: Download, name: str, size_class: str | None) -> Drawing:
    """The long line, three gowns side by side; then the cropped jacket, to the hips, in the garden."""
    if name == "wide":
        gowns = tuple(art.PERSONS[index].wearing(*art.OUTFITS[outfit])
                      for index, outfit in ((2, "gala"), (1, "midnight"), (5, "premiere")))
        return Drawing(art.render_banner, "", "", gowns, ARTICLE_PICTURES[name], "Ivory")
    jacket = art.PERSONS[0].wearing(*art.OUTFITS["luncheon"])
    return Drawing(art.render_look, jacket, ARTICLE_PICTURES[name], "half", "garden")


@control
def set_feed(server: Server, length: int = len(STORY_IDS), page_size: int = PAGE_SIZE) -> None:
    """A feed of that many stories, the sample ones first and then the same again under new ids, in pages of that
    many: a long feed to measure the client against."""
    if length < 0 or page_size < 1:
        raise ValueError("a feed of no page")
    server.db.set_setting("feed_length", length)
    server.db.set_setting("feed_page_size", page_size)


@control
def story_clicks(server: Server, story_id: int) -> dict:
    return {"count": clicks(server, story_id)}


@control
def viewed_popups(server: Server, user_id: int = 0) -> dict:
    """What a player (0: the one who came last) has been shown once, as pairs of kind and id."""
    account = chosen_account(server, user_id)
    rows = server.db.execute("SELECT kind, item_id FROM viewed_popups WHERE user_id = ?", account.id).fetchall()
    return {"viewed": [[row["kind"], row["item_id"]] for row in rows]}
