#!/usr/bin/env python3
"""Writes the game's shared id enumerations as C++ headers from the tables of the design documents.

Run by hand when a table changes, never by the build:

    tools/ids/generate.py DOCS_FOLDER [--check]
    tools/ids/generate.py --verify

DOCS_FOLDER holds the design documents (markdown). Every *.md file in it is searched for the sections
named below. With --check nothing is written; the script fails when a committed header differs. With
--verify (run by a test) every committed header is read back and must hold valid names, values inside
their groups' ranges, no repeats, and read back the same once written again.
"""

import argparse
import pathlib
import re
import shutil
import subprocess
import sys
from dataclasses import dataclass, field

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from enums import EnumEntry, EnumGroup, EnumInfo, read_enum, write_body  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]

# A member written as `Name` 12, `Name` = 12 or as a table row | `Name` | 12 |.
PAIR = re.compile(r"`([A-Za-z_][A-Za-z0-9_]*)`\s*(?:=|\|)?\s*(-?\d+)\b")
# A row of the action table: | 100 | `BuildLumberjack` | ...
VALUE_FIRST_ROW = re.compile(r"^\|\s*(-?\d+)\s*\|\s*`([A-Za-z_][A-Za-z0-9_]*)`", re.M)


@dataclass
class Enum:
    name: str
    namespace: str  # dotted, below the root namespace
    path: str  # header, relative to the repository root
    about: str  # the header's opening comment
    section: str  # title of the section that holds the table
    start: str  # the table starts at the first match of this pattern inside the section
    end: str  # and stops before the first match of this pattern after the start
    count: int
    value_first: bool = False
    flags: bool = False
    extra: list = field(default_factory=list)  # lines of C++ added after the enumeration
    names_path: str = None  # the names table in a header of its own, for a large enumeration few need by name


ENUMS = [
    Enum("ActionId", "Logic.Actions", "src/core/ids/ActionId.h",
         "Ids of the player actions. Member names are part of the saved game: a construction site stores the\n"
         "name of the action that started it.",
         "Action base, registry and parameters", r"The action table\.", r"The costs that depend", 68,
         value_first=True),
    Enum("StringId", "UI.Strings", "src/core/ids/StringId.h",
         "Ids of every text the game shows; the language assets carry the texts under these values, and a\n"
         "missing text shows its member name in brackets.",
         # More than the catalogue: OnlineTurnPendingNotification (32035), the game's own notice of a turn
         # that has not reached the service yet, the labels of the online rows of the multiplayer screen
         # (15220-15335) and of the friend-request rows (31440-31442), shown in the player's language, and the
         # question of the cloud copy when this device holds progress of another account (32040-32060).
         "Text id catalogue", r"The members, band by band", r"\*\*Edge cases", 952,
         names_path="src/core/ids/StringIdNames.h"),
    Enum("IconId", "UI.Icons", "src/core/ids/IconId.h",
         "Ids of every picture the game draws: actions, technologies, tile types, dialogs, banners and more.",
         "Icon table", r"The members, band by band", r"Related formulas", 208),
    Enum("AudioId", "Audio", "src/core/ids/AudioId.h",
         "Ids of the game's sounds and music tracks; 0 plays nothing.",
         "Audio", r"`AudioId` \(shared type", r"members in all", 50),
    Enum("TopicId", "Logic.Tutorial", "src/core/ids/TopicId.h",
         "Ids of the tutorial topics, the help pages shown before a feature is first used.",
         "Tutorial topics", r"\): `None` 0", r"\n", 44),
    Enum("TileTypeId", "Logic.Tiles", "src/board/TileTypeId.h",
         "Ids of the tile types: terrains, buildings with their construction sites, and special states.",
         "Tile-type catalogue", r"The members:", r"`TileTypeFlags`", 63),
    Enum("TileTypeFlags", "Logic.Tiles", "src/board/TileTypeFlags.h",
         "What a tile type is: the rules ask the derived properties of a tile type, read from these bits.",
         "Tile-type catalogue", r"\| `None` \| 0", r"`ConstructionCompletionActions`", 16, flags=True),
    Enum("ConstructionCompletionActions", "Logic.Tiles", "src/board/ConstructionCompletionActions.h",
         "What happens besides the change of tile type when a construction site's work is done.",
         "Tile-type catalogue", r"\(32-bit bit set, no zero member\):", r"The turn engine applies", 5,
         flags=True),
    Enum("TileTypeActionType", "Logic.Tiles", "src/board/TileTypeActionType.h",
         "Whether an entry of a tile type's actions names one action or a shared list of them.",
         "Tile-type catalogue", r"`TileTypeActionType` \(32-bit\):", r"\n", 2),
    Enum("TileTypeGainType", "Logic.Tiles", "src/board/TileTypeGainType.h",
         "The kind of a tile type's gain entry; there is only one.",
         "Tile-type catalogue", r"`TileTypeGainType` \(32-bit\):", r"\n", 1),
    Enum("ConditionCategory", "Logic.Tiles", "src/board/ConditionCategory.h",
         "How a designer condition uses its fact: always, if, if not, never.",
         "Conditions and tile context", r"`ConditionCategory` \(32-bit\):", r"\n", 4),
    Enum("ConditionType", "Logic.Tiles", "src/board/ConditionType.h",
         "The facts about a tile that a designer condition can test.",
         "Conditions and tile context", r"\| `HasResearched` \| 0", r"A value outside", 23),
    Enum("TechnologyId", "Logic.Research", "src/board/TechnologyId.h",
         "Ids of the technologies players research; rules name several of them directly.",
         "Technologies and perks", r"counting `None`\):", r"The values are fixed", 43),
    Enum("UnitTypeId", "Assets.Scripts.Logic.Units", "src/board/UnitTypeId.h",
         "Ids of the unit types that stand on tiles: soldiers and generals on land, warships at sea.",
         "Unit types and unit lists", r"\(enumeration, 32-bit, 5 members\):", r"Soldiers and generals", 5),
]


def sections(docs):
    """Maps each section title to its text (from its heading to the next top-level heading)."""
    found = {}
    for path in sorted(pathlib.Path(docs).glob("*.md")):
        text = path.read_text(encoding="utf-8")
        heads = list(re.finditer(r"^# [^\n]*?: ([^\n]+)$", text, re.M))
        for i, head in enumerate(heads):
            stop = heads[i + 1].start() if i + 1 < len(heads) else len(text)
            found.setdefault(head.group(1).strip(), text[head.start():stop])
    return found


def members_of(enum, found):
    text = found.get(enum.section)
    if text is None:
        sys.exit(f"{enum.name}: no section titled '{enum.section}'")
    start = re.search(enum.start, text)
    if not start:
        sys.exit(f"{enum.name}: start pattern not found")
    begin = start.start()
    stop = re.compile(enum.end).search(text, start.end())
    block = text[begin:stop.start() if stop else len(text)]
    if enum.value_first:
        members = [(name, int(value)) for value, name in VALUE_FIRST_ROW.findall(block)]
    else:
        members = [(name, int(value)) for name, value in PAIR.findall(block)]
    problems = []
    if len(members) != enum.count:
        problems.append(f"{len(members)} members, expected {enum.count}")
    names = [n for n, _ in members]
    values = [v for _, v in members]
    if len(set(names)) != len(names):
        problems.append("a name repeats")
    if len(set(values)) != len(values):
        problems.append("a value repeats")
    if problems:
        sys.exit(f"{enum.name}: " + "; ".join(problems))
    return members


FLAG_OPERATORS = """\
// A bit set: combine with |, test with HasFlag.
template <>
inline constexpr bool IsFlagSet<{qualified}> = true;
"""


def render(enum, members):
    """The header's text, or with names_path the enumeration's and the names table's texts."""
    ns = "Tremvoll::Kestrune::" + enum.namespace.replace(".", "::")
    short = enum.namespace.replace(".", "::") + "::" + enum.name
    generated = "// Generated by tools/ids/generate.py from the design tables: regenerate it, do not edit it."
    lines = ["// " + line for line in enum.about.split("\n")]
    if enum.names_path:
        lines.append(f"// The members' names are in {include_of(enum.names_path)}.")
    lines += [generated, "#pragma once", "", "#include <cstdint>", "", '#include "core/EnumTable.h"']
    if enum.flags:
        lines.append('#include "core/ids/FlagSet.h"')
    lines += ["", f"namespace {ns} {{", "", f"enum class {enum.name} : std::int32_t {{"]
    info = EnumInfo(enum.name, ns, [EnumGroup(UseRange=False, Entries=[EnumEntry(n, v) for n, v in members])])
    lines += write_body(info)
    lines += ["};", "", f"}}  // namespace {ns}", ""]
    names = []
    if enum.names_path:
        names = [f"// The names of the {enum.name} members, for the code that reads or shows them.", generated,
                 "#pragma once", "", '#include "core/EnumTable.h"', f'#include "{include_of(enum.path)}"', ""]
    else:
        names = lines
    names += ["namespace Tremvoll::Kestrune {", ""]
    if enum.flags:
        names += FLAG_OPERATORS.format(qualified=short).rstrip("\n").split("\n") + [""]
    names += [
        "template <>",
        f"struct EnumTable<{short}> {{",
        f'    static constexpr std::string_view Name = "{enum.name}";',
        f"    static constexpr std::array<std::pair<{short}, std::string_view>, {len(members)}> Members{{{{",
    ]
    names += [f'        {{{short}::{name}, "{name}"}},' for name, _ in members]
    names += ["    }};", "};", "", "}  // namespace Tremvoll::Kestrune", ""]
    if enum.names_path:
        return {enum.path: "\n".join(lines), enum.names_path: "\n".join(names)}
    return {enum.path: "\n".join(names)}


def include_of(path):
    return path.removeprefix("src/")


# A row of a names table, which the formatter may break after the comma.
NAME_ROW = re.compile(r'\{[\w:]+::(\w+),\s*"(\w+)"\}')


def formatted(text, path):
    """The header as the project's clang-format style writes it, so that a regeneration makes no noise."""
    tool = shutil.which("clang-format")
    if tool is None:
        sys.exit("clang-format is needed to write the headers in the project's style")
    return subprocess.run([tool, f"--assume-filename={path}"], input=text, capture_output=True, text=True,
                          check=True, cwd=ROOT).stdout


def verify():
    """The committed headers' problems, each a line."""
    problems = []
    for enum in ENUMS:
        path = ROOT / enum.path
        info = read_enum(path.read_text(encoding="utf-8"))
        if info.Name != enum.name:
            problems.append(f"{enum.path}: holds {info.Name}, not {enum.name}")
        problems += [f"{enum.path}: {p}" for p in info.Problems()]
        again = read_enum("namespace " + info.Namespace + " {\nenum class " + info.Name + " {\n" +
                          "\n".join(write_body(info)) + "\n};\n}")
        if again != info:
            problems.append(f"{enum.path}: does not read back as written")
        if len(info.Members()) != enum.count:
            problems.append(f"{enum.path}: {len(info.Members())} members, expected {enum.count}")
        names_path = enum.names_path or enum.path
        rows = NAME_ROW.findall((ROOT / names_path).read_text(encoding="utf-8"))
        if any(member != name for member, name in rows):
            problems.append(f"{names_path}: a member carries another member's name")
        if [member for member, _ in rows] != [entry.Name for entry in info.Members()]:
            problems.append(f"{names_path}: the names table does not list the members of {enum.path} in order")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("docs", nargs="?", help="folder of the design documents")
    parser.add_argument("--check", action="store_true", help="compare with the committed headers only")
    parser.add_argument("--verify", action="store_true", help="check the committed headers by themselves")
    args = parser.parse_args()
    if args.verify:
        problems = verify()
        for problem in problems:
            print(problem)
        sys.exit(1 if problems else 0)
    if not args.docs:
        parser.error("the folder of the design documents is needed")
    found = sections(args.docs)
    stale = []
    for enum in ENUMS:
        for relative, text in render(enum, members_of(enum, found)).items():
            path = ROOT / relative
            text = formatted(text, path)
            if args.check:
                if not path.exists() or path.read_text(encoding="utf-8") != text:
                    stale.append(relative)
                continue
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
            print(f"{relative}: {enum.name}")
    if stale:
        sys.exit("out of date: " + ", ".join(stale))


if __name__ == "__main__":
    main()
