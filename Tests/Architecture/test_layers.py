"""Includes point down the rows of Classes/ and on to Engine/, never up; nothing beneath the screens names one.

An upward dependency need not be an include: a forward declaration of a class from a row above, or a screen's
registered name in a string, ties a lower row to a higher one just as well; so does the name of a screen's row or
controller in a comment, which tells the reader that the lower row knows it. A new folder of Classes/ is given its row
here, or the rules could not place it. Desktop/ stands in for the phone, which reaches the library through its native
entry points: it may borrow the foundation's helpers and the engine, but nothing of the toolkit, the avatar or the
screens."""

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
SCREENS = {folder for folder, rank in RANKS.items() if rank == max(RANKS.values())}
BENEATH_SCREENS = set(RANKS) - SCREENS
# Upward names kept on purpose, as "file: name", each with its reason.
KEPT = {
    # The purchase screens hand the store themselves as the popup that a purchase locks; the store does not include
    # the popup's header, and its stand-in keeps no pointer to it.
    "Classes/Store/StoreCheckout.h: PopupScene",
    "Classes/Store/StoreCheckout.cpp: PopupScene",
    "Classes/Store/StoreScreenHost.h: PopupScene",
    # A local notification carries the scene that its tap opens, as a link does: the name is a text of the platform's
    # messages there, and nothing of the screen is used.
    "Classes/Platform/Services/LaunchLinks.cpp: InboxLevelOne",
    "Classes/Platform/Services/Notifications.cpp: InboxLevelOne",
    "Classes/Platform/Services/LaunchLinks.cpp: EventLevelOne",
    "Classes/Platform/Services/Notifications.cpp: EventLevelOne",
}
# The scene framework: the stack, the bases of scenes and popups, and the framework's own screens. The shell builds the
# game upon it, and the router of links there knows the feature screens; so the framework includes nothing of the
# shell, and reaches it through the hosts that the shell installs.
FRAMEWORK = (
    "Classes/Layouts/Framework",
    "Classes/Layouts/PushedScenes/Framework",
    "Classes/Layouts/PopupScenes/Framework",
    "Classes/Controllers/Framework",
)
OUTSIDE = re.compile(r"^(SDL|Desktop/|LocalServer/|Tests/|gtest/|gmock/)")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.MULTILINE)
REGISTERED = re.compile(r"^REGISTER_SCENE(?:_DATA)?\(\s*(\w+)\s*\)", re.MULTILINE)
# The names that the screens' rows give their scenes, popups, rows, controllers and their data, by the suffixes that
# the project's conventions give them; a nested helper of a screen with a plain word for a name is not one.
SCREEN_CLASS = re.compile(
    r"^\s*(?:class|struct)\s+"
    r"([A-Z]\w*(?:Layout|Scene|Popup|Overlay|Controller|Data|LevelOne|LevelTwo|Ultra|Alert)\w*)\b(?!\s*;)",
    re.MULTILINE,
)
DEFINED = re.compile(r"^\s*(?:class|struct|enum class|enum struct|enum)\s+(\w+)\b(?!\s*;)", re.MULTILINE)
FORWARD = re.compile(r"^\s*(?:friend\s+)?(?:class|struct)\s+(\w+)\s*;", re.MULTILINE)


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


def row_of(tree, source):
    """The row of Classes/ that a source lies in, or "Engine" or "Desktop"."""
    parts = source.relative_to(tree).parts
    return parts[1] if parts[0] == "Classes" else parts[0]


def may_use(own, target):
    """Whether code of the row `own` may depend on the row `target`."""
    if own == "Engine":
        return target == "Engine"
    if own == "Desktop":
        return target in ("Desktop", "Engine") or target in FOUNDATION
    if target in ("Desktop", "LocalServer", "Tests"):
        return False
    if target in RANKS and own in RANKS:
        if RANKS[target] == RANKS[own]:
            return target == own or own not in APART
        return RANKS[target] < RANKS[own]
    return True


def wrong_includes(tree):
    """Each include that goes up or sideways, as "file: include"."""
    wrong = []
    for top in ("Classes", "Engine", "Desktop"):
        for source in sources(tree, top):
            own = row_of(tree, source)
            for name in INCLUDE.findall(source.read_text(errors="replace")):
                target = included_folder(tree, source, name)
                if target is None:
                    allowed = own == "Desktop" or not OUTSIDE.match(name)
                else:
                    allowed = may_use(own, target)
                if not allowed:
                    wrong.append(f"{source.relative_to(tree)}: {name}")
    return wrong


def upward_declarations(tree):
    """Each forward or friend declaration of a class that only rows above define, as "file: class"."""
    rows_defining = {}
    for top in ("Classes", "Engine", "Desktop"):
        for source in sources(tree, top):
            for name in DEFINED.findall(source.read_text(errors="replace")):
                rows_defining.setdefault(name, set()).add(row_of(tree, source))
    wrong = []
    for top in ("Classes", "Engine", "Desktop"):
        for source in sources(tree, top):
            own = row_of(tree, source)
            for name in FORWARD.findall(source.read_text(errors="replace")):
                rows = rows_defining.get(name, set())
                if rows and not any(may_use(own, row) for row in rows):
                    wrong.append(f"{source.relative_to(tree)}: {name}")
    return [entry for entry in wrong if entry not in KEPT]


def screen_names(tree):
    """The registered scenes, popups and scene data, and the screens' rows, controllers and data, that no row beneath
    the screens also defines."""
    names = set()
    for source in sources(tree, "Classes"):
        names.update(REGISTERED.findall(source.read_text(errors="replace")))
    for row in sorted(SCREENS):
        for source in sources(tree, f"Classes/{row}"):
            names.update(SCREEN_CLASS.findall(source.read_text(errors="replace")))
    for folder in [f"Classes/{row}" for row in sorted(BENEATH_SCREENS)] + ["Engine"]:
        for source in sources(tree, folder):
            names.difference_update(DEFINED.findall(source.read_text(errors="replace")))
    return names


def screens_named_beneath_them(tree):
    """Each mention of a screen, or of a row or controller of one, in the rows beneath the screens and in the engine."""
    names = screen_names(tree)
    if not names:
        return []
    mention = re.compile(r"\b(" + "|".join(sorted(names)) + r")\b")
    found = []
    for folder in [f"Classes/{row}" for row in sorted(BENEATH_SCREENS)] + ["Engine"]:
        for source in sources(tree, folder):
            for number, line in enumerate(source.read_text(errors="replace").splitlines(), 1):
                if (match := mention.search(line)) and f"{source.relative_to(tree)}: {match[1]}" not in KEPT:
                    found.append(f"{source.relative_to(tree)}:{number}: {line.strip()}")
    return found


def framework_includes_of_the_shell(tree):
    """Each include of the shell in the scene framework, as "file: include"."""
    wrong = []
    for folder in FRAMEWORK:
        for source in sources(tree, folder):
            for name in INCLUDE.findall(source.read_text(errors="replace")):
                if name.startswith("Layouts/Shell/"):
                    wrong.append(f"{source.relative_to(tree)}: {name}")
    return wrong


def unranked_folders(tree):
    """Each folder of Classes/ that holds sources and has no row, and each source that lies in Classes/ itself: the
    rules above cannot place them."""
    unranked = []
    for source in sources(tree, "Classes"):
        parts = source.relative_to(tree).parts
        if len(parts) == 2:
            unranked.append(str(source.relative_to(tree)))
        elif parts[1] not in RANKS and f"Classes/{parts[1]}" not in unranked:
            unranked.append(f"Classes/{parts[1]}")
    return unranked


class LayersTest(unittest.TestCase):
    def test_no_include_goes_up_or_sideways(self):
        self.assertEqual(wrong_includes(ROOT), [])

    def test_no_class_of_a_row_above_is_declared(self):
        self.assertEqual(upward_declarations(ROOT), [])

    def test_nothing_beneath_the_screens_names_one(self):
        self.assertEqual(screens_named_beneath_them(ROOT), [])

    def test_the_scene_framework_includes_nothing_of_the_shell(self):
        self.assertEqual(framework_includes_of_the_shell(ROOT), [])

    def test_every_folder_has_a_row(self):
        self.assertEqual(unranked_folders(ROOT), [])

    def test_a_planted_fault_is_found(self):
        with tempfile.TemporaryDirectory() as folder:
            tree = Path(folder)
            files = {
                "Classes/Layouts/Shop/ShopScene.cpp": 'REGISTER_SCENE(ShopScene);\n#include "Data/Model.h"\n',
                "Classes/Layouts/Shop/ShopScene.h": "class ShopScene {};\n",
                "Classes/Data/Model.h": '#include "Layouts/Shop/ShopScene.h"\n',
                "Classes/Data/Model.cpp": "// Opens the ShopScene.\n",
                "Classes/Network/Call.h": '#include "Data/Model.h"\n#include <SDL2/SDL.h>\n',
                "Classes/Store/Checkout.h": '#include "Chat/Client.h"\n#include "Avatar/Figure.h"\n',
                "Classes/Chat/Client.h": "",
                "Classes/Avatar/Figure.h": "struct Figure {};\n",
                "Classes/Avatar/Pose.cpp": 'push("ShopScene");\n',
                "Classes/UI/Button.h": "class ShopScene;\nclass Figure;\nclass Node;\nclass Texture;\n"
                + "struct Button {\n    friend class Pose;\n};\n",
                "Classes/Avatar/Pose.h": "class Pose {};\n",
                "Engine/Scene/Node.h": '#include "Utilities/Delegate.h"\n#include <vector>\n'
                + "class Node {};\nclass Figure;\n",
                "Classes/Utilities/Delegate.h": "",
                "Desktop/Host/Phone.cpp": '#include "Layouts/Shop/ShopScene.h"\n#include "Data/Model.h"\n'
                + "#include <SDL2/SDL.h>\n",
                "Classes/Layouts/Clans/RallyBoardLayout.h": "class RallyBoardLayout : public Base {\n"
                + "    struct State {};\n};\n",
                "Classes/Layouts/Clans/RallySceneData.cpp": "REGISTER_SCENE_DATA(RallySceneData);\n",
                "Classes/Controllers/Chat/ChatController.h": "class ChatController {};\n",
                "Classes/Chat/Room.cpp": "// Fills the RallyBoardLayout.\nbool State = true;\n"
                + 'open("RallySceneData");\n',
                "Classes/Network/Poll.cpp": "// Tells the ChatController.\n",
                "Classes/Misc/Thing.cpp": "",
                "Classes/Layouts/Framework/Stack.cpp": '#include "Layouts/Shell/Router.h"\n',
                "Classes/Layouts/Shell/Router.h": '#include "Layouts/Framework/Stack.h"\n',
                "Classes/Loose.cpp": "",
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
                    "Desktop/Host/Phone.cpp: Layouts/Shop/ShopScene.h",
                ],
            )
            self.assertEqual(
                upward_declarations(tree),
                [
                    "Classes/UI/Button.h: ShopScene",
                    "Classes/UI/Button.h: Figure",
                    "Classes/UI/Button.h: Pose",
                    "Engine/Scene/Node.h: Figure",
                ],
            )
            self.assertEqual(
                screens_named_beneath_them(tree),
                [
                    'Classes/Avatar/Pose.cpp:1: push("ShopScene");',
                    "Classes/Chat/Room.cpp:1: // Fills the RallyBoardLayout.",
                    'Classes/Chat/Room.cpp:3: open("RallySceneData");',
                    "Classes/Data/Model.cpp:1: // Opens the ShopScene.",
                    'Classes/Data/Model.h:1: #include "Layouts/Shop/ShopScene.h"',
                    "Classes/Network/Poll.cpp:1: // Tells the ChatController.",
                    "Classes/UI/Button.h:1: class ShopScene;",
                ],
            )
            self.assertEqual(unranked_folders(tree), ["Classes/Loose.cpp", "Classes/Misc"])
            self.assertEqual(
                framework_includes_of_the_shell(tree), ["Classes/Layouts/Framework/Stack.cpp: Layouts/Shell/Router.h"]
            )


if __name__ == "__main__":
    unittest.main()
