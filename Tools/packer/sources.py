"""Finding and reading source files, and saying what is wrong with one."""

import json
from contextlib import contextmanager
from pathlib import Path


class SourceError(Exception):
    """A source file cannot be packed. The text names the file and the reason."""


@contextmanager
def blame(place):
    """Puts a file's or an element's name in front of whatever goes wrong inside."""
    try:
        yield
    except (SourceError, ValueError, TypeError, AttributeError, SyntaxError, OSError) as error:
        raise SourceError(f"{place}: {error}") from error
    except KeyError as error:
        raise SourceError(f"{place}: {error} is missing") from error


def _object_without_repeats(pairs):
    members = {}
    for key, value in pairs:
        if key in members:
            raise SourceError(f'"{key}" stands twice')
        members[key] = value
    return members


def read_json(path: Path):
    with blame(path):
        return json.loads(path.read_text(encoding="utf-8"), object_pairs_hook=_object_without_repeats)


def json_bytes(value) -> bytes:
    return json.dumps(value, ensure_ascii=False, separators=(",", ":")).encode()


def by_stem(roots: list[Path], pattern: str) -> dict[str, Path]:
    """The files of all features that match, by bare name. The package is flat, so a name may stand only once."""
    found = {}
    for root in roots:
        for path in sorted(root.glob(f"*/{pattern}")):
            if found.setdefault(path.stem, path) != path:
                raise SourceError(f"{path}: has the same name as {found[path.stem]}")
    return found


def pick(table: dict, name: str, kind: str):
    if name not in table:
        raise SourceError(f'there is no {kind} "{name}"')
    return table[name]
