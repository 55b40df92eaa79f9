"""The pictures of the match-me quiz and the clan feature picture, drawn by the same code as the server's art: each
question's scene, and for each of its two answers a stylist dressed for it."""

from pathlib import Path

SOURCES = ["Resources/Clans/generate.py", "LocalServer/art/**/*.py", "LocalServer/art/drawings/**/*.svg"]

_QUESTION_SIZE = (720, 720)
_ANSWER_SIZE = (480, 480)
_FEATURE_SIZE = (1408, 704)
# For each question in key order: its scene, which sets the question where it is asked (the runway for a look, the
# seaside for home, a salon for winning together, a street for the street, a garden for a calm house), and the outfit
# and person of its two answers.
_QUESTIONS = (
    ("runway", ("boardroom", 0), ("gala", 1)),
    ("riviera", ("riviera", 2), ("midnight", 3)),
    ("salon", ("left_bank", 4), ("downtown", 5)),
    ("city", ("premiere", 1), ("boardroom", 3)),
    ("garden", ("downtown", 2), ("gala", 0)),
)


def generate(out_dir: Path) -> None:
    from LocalServer import art

    for number, (scene, *answers) in enumerate(_QUESTIONS, start=1):
        (out_dir / f"fashion_house_quiz_question_{number}.jpeg").write_bytes(
            art.render_background(scene, _QUESTION_SIZE))
        for side, (outfit, person) in enumerate(answers, start=1):
            look = art.PERSONS[person].wearing(*art.OUTFITS[outfit])
            (out_dir / f"fashion_house_quiz_question_{number}_{side}.jpeg").write_bytes(
                art.render_look(look, _ANSWER_SIZE, "half", scene))
    figures = tuple(art.PERSONS[index].wearing(*art.OUTFITS[name])
                    for index, name in ((0, "gala"), (3, "left_bank"), (5, "riviera")))
    (out_dir / "fashion_house_feature.jpeg").write_bytes(
        art.render_banner("Fashion houses", "Style is better together.", figures, _FEATURE_SIZE, "Blush"))
