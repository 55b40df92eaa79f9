"""Includes point down the rows of Classes/ and on to Engine/, never up; the foundation names no screen."""

import re
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

# The rows of Classes/, from the top. A folder may include its own row and those beneath it; the rows of one rank
# may include each other, but for the features that screens call, which stand apart.
RANKS = {
    "Layouts": 4,
    "Controllers": 4,
    "Tutorials": 3,
    "Store": 3,
    "Chat": 3,
    "Avatar": 2,
    "UI": 1,
    "TouchHandler": 1,
    "Data": 0,
    "Network": 0,
    "Platform": 0,
    "Utilities": 0,
}
APART = {"Tutorials", "Store", "Chat"}
FOUNDATION = {folder for folder, rank in RANKS.items() if rank == 0}
OUTSIDE = re.compile(r"^(SDL|Desktop/|LocalServer/|Tests/|gtest/|gmock/)")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.MULTILINE)
REGISTERED = re.compile(r"REGISTER_SCENE\(\s*(\w+)\s*\)")


def sources(tree, folder):
    return sorted(path for path in (tree / folder).rglob("*") if path.suffix in (".h", ".cpp"))


def included_folder(tree, source, name):
    """The top folder of the project that an include names, or None for a library's header."""
    for base in (source.parent, tree / "Classes", tree):
        target = (base / name).resolve()
        if target.is_file():
            parts = target.relative_to(tree.resolve()).parts
            return parts[1] if parts[0] == "Classes" else parts[0]
    return None


def wrong_includes(tree):
    """Each include that goes up or sideways, as "file: include"."""
    wrong = []
    for top in ("Classes", "Engine"):
        for source in sources(tree, top):
            own = source.relative_to(tree).parts[1] if top == "Classes" else "Engine"
            for name in INCLUDE.findall(source.read_text(errors="replace")):
                target = included_folder(tree, source, name)
                if top == "Engine":
                    allowed = target in (None, "Engine") and not OUTSIDE.match(name)
                elif OUTSIDE.match(name) or target in ("Desktop", "LocalServer", "Tests"):
                    allowed = False
                elif target in RANKS and own in RANKS:
                    allowed = RANKS[target] < RANKS[own] or target == own
                    allowed = allowed or (RANKS[target] == RANKS[own] and own not in APART)
                else:
                    allowed = True
                if not allowed:
                    wrong.append(f"{source.relative_to(tree)}: {name}")
    return wrong


def screens_named_in_foundation(tree):
    """Each mention of a registered scene or popup in Data/, Network/, Platform/ or Utilities/."""
    names = set()
    for source in sources(tree, "Classes"):
        names.update(REGISTERED.findall(source.read_text(errors="replace")))
    if not names:
        return []
    mention = re.compile(r"\b(" + "|".join(sorted(names)) + r")\b")
    found = []
    for folder in sorted(FOUNDATION):
        for source in sources(tree, f"Classes/{folder}"):
            for number, line in enumerate(source.read_text(errors="replace").splitlines(), 1):
                if mention.search(line):
                    found.append(f"{source.relative_to(tree)}:{number}: {line.strip()}")
    return found


class LayersTest(unittest.TestCase):
    def test_no_include_goes_up_or_sideways(self):
        self.assertEqual(wrong_includes(ROOT), [])

    def test_the_foundation_names_no_screen(self):
        self.assertEqual(screens_named_in_foundation(ROOT), [])

    def test_a_planted_fault_is_found(self):
        with tempfile.TemporaryDirectory() as folder:
            tree = Path(folder)
            files = {
                "Classes/Layouts/Shop/ShopScene.cpp": 'REGISTER_SCENE(ShopScene);\n#include "Data/Model.h"\n',
                "Classes/Data/Model.h": '#include "Layouts/Shop/ShopScene.h"\n',
                "Classes/Data/Model.cpp": "// Opens the ShopScene.\n",
                "Classes/Network/Call.h": '#include "Data/Model.h"\n#include <SDL2/SDL.h>\n',
                "Classes/Store/Checkout.h": '#include "Chat/Client.h"\n#include "Avatar/Figure.h"\n',
                "Classes/Chat/Client.h": "",
                "Classes/Avatar/Figure.h": "",
                "Classes/Layouts/Shop/ShopScene.h": "",
                "Engine/Scene/Node.h": '#include "Utilities/Delegate.h"\n#include <vector>\n',
                "Classes/Utilities/Delegate.h": "",
            }
            for name, text in files.items():
                (tree / name).parent.mkdir(parents=True, exist_ok=True)
                (tree / name).write_text(text)

            self.assertEqual(
                wrong_includes(tree),
                [
                    "Classes/Data/Model.h: Layouts/Shop/ShopScene.h",
                    "Classes/Network/Call.h: SDL2/SDL.h",
                    "Classes/Store/Checkout.h: Chat/Client.h",
                    "Engine/Scene/Node.h: Utilities/Delegate.h",
                ],
            )
            self.assertEqual(
                screens_named_in_foundation(tree),
                [
                    "Classes/Data/Model.cpp:1: // Opens the ShopScene.",
                    'Classes/Data/Model.h:1: #include "Layouts/Shop/ShopScene.h"',
                ],
            )


if __name__ == "__main__":
    unittest.main()
