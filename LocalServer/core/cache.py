"""Rendered art and built catalogues, kept on disk and shared by every server that is given the same folder."""

import fcntl
import hashlib
import os
import tempfile
from collections.abc import Callable
from functools import cache
from pathlib import Path

_PACKAGE = Path(__file__).resolve().parent.parent


def write_atomically(path: Path, content: bytes) -> None:
    """A reader sees the old file or the whole new one. Only the owner may read it."""
    path.parent.mkdir(parents=True, exist_ok=True)
    descriptor, temporary = tempfile.mkstemp(dir=path.parent, suffix=".part")
    with os.fdopen(descriptor, "wb") as file:
        file.write(content)
    os.replace(temporary, path)


@cache
def _source_digest() -> str:
    """Changes with anything that decides what the cached files look like."""
    digest = hashlib.md5()
    for folder in ("art", "world"):
        for path in sorted((_PACKAGE / folder).rglob("*")):
            if path.is_file() and "__pycache__" not in path.parts:
                digest.update(path.read_bytes())
    return digest.hexdigest()[:12]


class FileCache:
    """Safe to use from any thread and any number of processes."""

    def __init__(self, folder: Path):
        self._folder = folder

    def get(self, key: str, make: Callable[[], bytes]) -> bytes:
        """The bytes kept under the key, made first when they are missing. The key must name all that they depend on."""
        name = hashlib.md5(key.encode()).hexdigest()
        path = self._folder / _source_digest() / name[:2] / name
        if not path.exists():
            path.parent.mkdir(parents=True, exist_ok=True)
            lock_path = path.with_suffix(".lock")
            # Servers that start together want the same files: one draws, the others wait for it.
            with open(lock_path, "w") as lock:
                fcntl.flock(lock, fcntl.LOCK_EX)
                if not path.exists():
                    write_atomically(path, make())
                lock_path.unlink(missing_ok=True)
        return path.read_bytes()
