"""Plans the package, redoes only the work whose sources changed, and brings the output folders up to date."""

import ast
import hashlib
import os
import runpy
import shutil
import sys
import tempfile
from collections.abc import Callable
from concurrent.futures import ProcessPoolExecutor
from dataclasses import dataclass, field
from pathlib import Path

from .animations import expand_animation
from .icon_font import build_icon_font
from .layouts import Layout, Library
from .sheets import build_picture, build_sheets
from .sources import SourceError, blame, by_stem, json_bytes, read_json
from .texts import gather_texts
from .theme import Theme

PACKER_SOURCES = sorted(Path(__file__).parent.glob("*.py"))


def digest(*parts) -> str:
    return hashlib.sha1(repr(parts).encode()).hexdigest()


@dataclass
class Job:
    """Slow work, kept in the cache under a digest of all that it depends on."""

    source: Path
    function: Callable[..., dict[str, bytes]]
    arguments: tuple
    key: str

    @classmethod
    def of(cls, source: Path, function, *arguments) -> "Job":
        drawing_code = [path.read_bytes() for path in PACKER_SOURCES if path.stem in ("sheets", "icon_font")]
        return cls(source, function, arguments, digest(function.__name__, arguments, drawing_code))

    def run(self, cache: Path) -> None:
        with blame(self.source):
            files = self.function(*self.arguments)
        # The folder appears whole or not at all, since several builds may share the cache.
        draft = Path(tempfile.mkdtemp(dir=cache))
        for name, content in files.items():
            (draft / name).parent.mkdir(parents=True, exist_ok=True)
            (draft / name).write_bytes(content)
        try:
            draft.rename(cache / self.key)
        except OSError:
            shutil.rmtree(draft)


@dataclass
class Folder:
    """What one output folder must hold."""

    files: dict[str, bytes] = field(default_factory=dict)
    jobs: list[Job] = field(default_factory=list)

    def write(self, target: Path, cache: Path) -> None:
        files = dict(self.files)
        for job in self.jobs:
            files |= read_folder(cache / job.key)
        target.mkdir(parents=True, exist_ok=True)
        present = read_folder(target)
        for name in present.keys() - files.keys():
            (target / name).unlink()
        for name, content in files.items():
            if present.get(name) != content:
                (target / name).parent.mkdir(parents=True, exist_ok=True)
                (target / name).write_bytes(content)


def read_folder(folder: Path) -> dict[str, bytes]:
    return {str(path.relative_to(folder)): path.read_bytes() for path in folder.rglob("*") if path.is_file()}


def generator_sources(script: Path, root: Path) -> list[Path]:
    """The files that a generate.py names in SOURCES. It is not imported: that may be slow."""
    with blame(script):
        for statement in ast.parse(script.read_text()).body:
            if isinstance(statement, ast.Assign) and getattr(statement.targets[0], "id", "") == "SOURCES":
                paths = {path for pattern in ast.literal_eval(statement.value) for path in root.glob(pattern)}
                return [script] + sorted(p for p in paths if p.is_file() and "__pycache__" not in p.parts)
        raise SourceError("SOURCES is missing")


def run_generator(script: Path, root: Path) -> dict[str, bytes]:
    sys.path.insert(0, str(root))
    with tempfile.TemporaryDirectory() as folder:
        runpy.run_path(str(script))["generate"](Path(folder))
        return read_folder(Path(folder))


def plan_layouts(folder: Folder, resources: Path, library: Library) -> None:
    for name, path in by_stem([resources], "layouts/*.json").items():
        variants = {name: Layout(library, name, phone=name.startswith("phone_"))}
        if not name.startswith("phone_") and f"phone_{name}" not in library.layouts:
            on_phone = Layout(library, name, phone=True)
            if on_phone.document != variants[name].document:
                variants[f"phone_{name}"] = on_phone
        for file_name, layout in variants.items():
            folder.files[f"{file_name}.json"] = json_bytes(layout.document)
            if layout.frames:
                folder.jobs.append(Job.of(path, build_sheets, file_name, layout.frames))


def plan_features(resources: Path, library: Library, root: Path) -> Folder:
    folder = Folder()
    plan_layouts(folder, resources, library)
    for name, path in by_stem([resources], "animations/*.json").items():
        source = read_json(path)
        with blame(path):
            folder.files[f"{name}.json"] = json_bytes(expand_animation(source, library.theme.stage))
    for name, path in by_stem([resources], "pictures/*.svg").items():
        with blame(path):
            folder.jobs.append(Job.of(path, build_picture, name, library.theme.with_colours(path.read_text())))
    for path in [*resources.glob("*/files/*"), *resources.glob("*/shaders/*")]:
        folder.files[path.name] = path.read_bytes()
    for script in sorted(resources.glob("*/generate.py")):
        key = digest([path.read_bytes() for path in generator_sources(script, root)])
        folder.jobs.append(Job(script, run_generator, (script, root), key))
    return folder


def plan(root: Path) -> dict[str, Folder]:
    resources, test_resources = root / "Resources", root / "Tests/Resources"
    theme = Theme(resources / "Theme")
    patterns = ("layouts/*.json", "templates/*.json", "art/*.svg")
    library = Library(theme, *(by_stem([resources, test_resources], pattern) for pattern in patterns))

    package = plan_features(resources, library, root)
    for font in theme.fonts.values():
        with blame(resources / "Theme/theme.json"):
            package.files[font["file"]] = Path(font["from"]).read_bytes()
    package.jobs.append(Job.of(resources / "Theme/icons.json", build_icon_font, "Tivro-Icons.ttf", theme.icons))

    built_in, downloaded = gather_texts(resources, theme)
    package.files["localizedstrings.json"] = json_bytes(built_in)
    server = Folder({f"textmap_{language}.json": json_bytes(table) for language, table in downloaded.items()})
    return {"package": package, "package-server": server, "package-tests": plan_features(test_resources, library, root)}


def fingerprint(root: Path) -> str:
    """Changes whenever a source does, without reading any."""
    paths = PACKER_SOURCES + [path for folder in ("Resources", "Tests/Resources") for path in (root / folder).rglob("*.*")]
    for script in root.glob("Resources/*/generate.py"):
        paths += generator_sources(script, root)
    return digest(sorted((str(path), (status := path.stat()).st_mtime_ns, status.st_size) for path in paths))


def pack(root: Path, out: Path, cache: Path) -> None:
    stamp, current = out / "package.stamp", fingerprint(root)
    if stamp.exists() and stamp.read_text() == current and (out / "package").is_dir():
        return

    folders = plan(root)
    cache.mkdir(parents=True, exist_ok=True)
    pending = [job for folder in folders.values() for job in folder.jobs if not (cache / job.key).exists()]
    if pending:
        pending.sort(key=lambda job: job.function is not run_generator)  # The slowest go first.
        with ProcessPoolExecutor(min(len(pending), os.cpu_count())) as pool:
            list(pool.map(Job.run, pending, [cache] * len(pending)))
    for name, folder in folders.items():
        folder.write(out / name, cache)
    stamp.write_text(current)
