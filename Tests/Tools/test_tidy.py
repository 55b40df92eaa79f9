"""The checks run on the game's, the engine's and the desktop host's sources, with commands that clang can read."""

import unittest

from Tools import tidy


def entry(relative: str, command: str) -> dict:
    return {"directory": "/build", "file": str(tidy.ROOT / relative), "command": command}


class ClangCommandsTest(unittest.TestCase):
    def test_keeps_the_checked_folders_and_drops_what_only_g_plus_plus_reads(self):
        pch = f"-include {tidy.ROOT}/build/dev/CMakeFiles/tivrofashion.dir/cmake_pch.hxx"
        commands = [
            entry("Classes/UI/Label.cpp", f"g++ -O0 -Wno-restrict -Winvalid-pch {pch} -o a.o -c Label.cpp"),
            entry("Engine/Text/Font.cpp", "g++ -O1 -Wno-maybe-uninitialized -fno-semantic-interposition -c Font.cpp"),
            entry("Desktop/Host/Phone.cpp", "g++ -Wno-restrict"),
            entry("Tests/Engine/LabelTest.cpp", "g++ -c LabelTest.cpp"),
            {"directory": "/build", "file": "/elsewhere/Classes/Other.cpp", "command": "g++"},
        ]
        self.assertEqual(
            [(command["file"], command["command"]) for command in tidy.clang_commands(commands)],
            [
                (str(tidy.ROOT / "Classes/UI/Label.cpp"), "g++ -O0 -o a.o -c Label.cpp"),
                (str(tidy.ROOT / "Engine/Text/Font.cpp"), "g++ -O1 -c Font.cpp"),
                (str(tidy.ROOT / "Desktop/Host/Phone.cpp"), "g++"),
            ],
        )

    def test_a_finding_is_told_from_the_noise(self):
        def plain(line):
            return tidy.COLOUR.sub("", line)

        finding = "\x1b[1m/src/Classes/A.cpp:4:12: \x1b[0m\x1b[0;1;35mwarning: \x1b[0m\x1b[1muse nullptr\x1b[0m"
        self.assertTrue(tidy.FINDING.search(plain(finding)))
        self.assertFalse(tidy.NOISE.search(plain(finding)))
        for noise in (
            "1 warning generated.",
            "18663 warnings generated.",
            "Suppressed 18663 warnings (18659 in non-user code).",
            "clang-tidy-14 --use-color -p=build/dev/tidy -quiet /src/Classes/A.cpp",
        ):
            self.assertTrue(tidy.NOISE.search(plain(noise)), noise)
            self.assertFalse(tidy.FINDING.search(plain(noise)), noise)


if __name__ == "__main__":
    unittest.main()
