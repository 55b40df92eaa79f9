"""The pictures of the clan screens that come from the content server."""

from .. import art
from ..core.content import Download, Drawing, content
from .avatar import SIZE_SUFFIX

FEATURE = "story/fashion_house/fashion_house_feature.jpg"
QUIZ = "story/fashion_house/fashion_house_quiz.jpg"
_FEATURE_SIZE = (1600, 900)  # as wide for its height as the rows that show them
_QUIZ_SIZE = (1600, 800)


def _figures(*indices: int) -> tuple:
    outfits = list(art.OUTFITS.values())
    return tuple(art.PERSONS[index % len(art.PERSONS)].wearing(*outfits[index % len(outfits)]) for index in indices)


@content(rf"story/fashion_house/fashion_house_feature{SIZE_SUFFIX}?[.]jpg")
def feature(download: Download, size_class: str | None) -> Drawing:
    return Drawing(art.render_banner, "Fashion houses", "Style is better together.", _figures(0, 1, 2),
                   _FEATURE_SIZE, "Blush")


@content(rf"story/fashion_house/fashion_house_quiz{SIZE_SUFFIX}?[.]jpg")
def quiz(download: Download, size_class: str | None) -> Drawing:
    return Drawing(art.render_banner, "Match me", "Five questions, one house.", _figures(3, 4), _QUIZ_SIZE, "Ivory")
