#!/usr/bin/env python3
"""scripts/check-layers over the tiny trees beside this file: whether it passes or fails, and
that each failure names the file, the line and the header.

  check_layers_test.py SCRIPT CASE
  check_layers_test.py --list        the case names, for ctest
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# case: (tree, allowed list or None, exit code, lines the output must hold, problems counted
#        [, the build's library links of libraries/])
CASES = {
    "Clean": ("clean", None, 0, [], 0),
    "WrongWay": ("wrong_way", None, 1, [
        "src/board/Bad.cpp:1 includes ui/Window.h: board lies below ui",
    ], 1),
    "Cycle": ("cycle", None, 1, [
        "src/board/Piece.h:3 includes upgrades/Level.h: board lies below upgrades",
        "include cycle between folders: board → upgrades → board",
        "    src/board/Piece.h:3 → upgrades/Level.h",
        "    src/upgrades/Level.h:3 → board/Piece.h",
    ], 2),
    # While the list stands, a cycle made only of listed includes passes.
    "ListedIncludesPass": ("cycle", "cycle-allowed.txt", 0, [], 0),
    "StaleListLineFails": ("wrong_way", "stale.txt", 1, [
        "stale.txt:3: 'src/board/Gone.cpp → ui/Window.h' is no wrong-way include any more; remove the line",
    ], 1),
    "FoldersOfOneRankIncludeNeitherWay": ("side_by_side", None, 1, [
        "src/app/config/Settings.cpp:1 includes app/windows/Style.h: app/config and app/windows lie side by side",
    ], 1),
    "PlatformNeverIncludesTheGame": ("platform_game", "platform.txt", 1, [
        "src/platform/render/Draw.cpp:2 includes board/Piece.h: platform code never includes the game",
        "platform.txt:1: 'src/platform/render/Draw.cpp → board/Piece.h' cannot be allowed: platform code never includes the game",
    ], 2),
    "AFolderTheTableDoesNotPlaceFails": ("unplaced", None, 1, [
        "src/misc/Helper.cpp lies in a folder the layer table of scripts/check-layers does not place",
    ], 1),
    "LibrariesLinkingDownPass": ("clean", None, 0, [], 0, "down.txt"),
    "LibrariesLinkingUpOrAsideFail": ("clean", None, 1, [
        "library mi_board links mi_ui: board lies below ui",
        "library mi_platform links mi_data: platform code never uses the game",
        "library mi_app_config links mi_app_windows: app/config and app/windows lie side by side",
        "library mi_misc holds misc, a folder the layer table of scripts/check-layers does not place",
    ], 4, "up.txt"),
    "MalformedListLineFails": ("wrong_way", "malformed.txt", 1, [
        "malformed.txt:1: expected 'src/folder/File.cpp → folder/Header.h', got 'src/board/Bad.cpp ui/Window.h'",
    ], None),
}


def main():
    if sys.argv[1:] == ["--list"]:
        print(";".join(CASES))
        return 0
    script, case = sys.argv[1], sys.argv[2]
    tree, allowed, code, expected, problems, *libraries = CASES[case]
    command = [sys.executable, script, "--root", os.path.join(HERE, "trees", tree)]
    # Without a list of its own a tree is checked against an empty one (the trees have no
    # scripts/ folder, so nothing is read from the repository's).
    if allowed:
        command += ["--allowed", os.path.join(HERE, "lists", allowed)]
    if libraries:
        command += ["--libraries", os.path.join(HERE, "libraries", libraries[0])]
    run = subprocess.run(command, capture_output=True, text=True)
    output = run.stdout + run.stderr
    faults = []
    if run.returncode != code:
        faults.append(f"exit code {run.returncode}, expected {code}")
    for line in expected:
        if line not in output:
            faults.append(f"missing: {line}")
    if problems is not None:
        summary = f"check-layers: {problems} problem(s)"
        if problems and summary not in output:
            faults.append(f"missing: {summary}")
        if not problems and output.strip():
            faults.append("expected no output")
    if faults:
        print(f"{' '.join(command)}\n--- output ---\n{output}--- faults ---", file=sys.stderr)
        for fault in faults:
            print(fault, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
