"""Gathers each feature's texts into the built-in table and the tables that the server sends."""

from pathlib import Path

from .sources import SourceError, blame, read_json
from .theme import Theme

LANGUAGES = ("en", "pt", "fr", "it", "de", "es")


def _translations(entry, built_in: bool, theme: Theme) -> dict[str, str]:
    texts = {"en": entry} if isinstance(entry, str) else entry
    if unknown := texts.keys() - set(LANGUAGES):
        raise SourceError(f'"{unknown.pop()}" is not one of our languages')
    if built_in and len(texts) < len(LANGUAGES):
        raise SourceError("a built-in text needs all six languages")
    return {language: theme.with_glyphs(texts.get(language, texts["en"])) for language in LANGUAGES}


def text_files(resources: Path) -> list[Path]:
    return sorted(resources.glob("*/texts/*.json"))


def gather_texts(resources: Path, theme: Theme) -> tuple[dict, dict]:
    """Returns the built-in table (key, language, text) and the server's tables (language, key, text)."""
    built_in, everything = {}, {}
    for path in text_files(resources):
        is_built_in = path.stem.startswith("builtin")
        for key, entry in read_json(path).items():
            with blame(f'{path}: "{key}"'):
                everything[key] = _translations(entry, is_built_in, theme)
            if is_built_in:
                built_in[key] = everything[key]
    everything |= built_in
    return built_in, {language: {key: texts[language] for key, texts in everything.items()} for language in LANGUAGES}
