"""The packaged bodies, built-in garments and cover pictures, drawn by the same code as the server's art."""

from pathlib import Path

SOURCES = ["LocalServer/art/**/*.py", "LocalServer/art/drawings/**/*.svg"]


def generate(out_dir: Path) -> None:
    from LocalServer.art import packaged

    for name, content in packaged.files():
        (out_dir / name).write_bytes(content)
