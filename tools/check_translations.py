#!/usr/bin/env python3
"""Names every Turkish literal of the sources that no row of assets/Localization accounts for.

A literal counts as Turkish by its letters, so this finds most forgotten rows and not all. It knows nothing of how
texts are put together at run time: tests/ui/TranslationTest.cpp looks at what is really drawn.
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
# Developers' tools, the on-screen keys, and files whose texts only a log or those tools show.
NOT_FOR_PLAYERS = re.compile(r"engine/|Developer|LoadTest|PerformanceMonitor|NetworkConnectionHud|IslandDefinition"
                             r"|world/NpcShipController|SeaPearl(Journal|Rules)|HttpEconomyAuthority\.Server")
NOT_DRAWN = re.compile(r"Log::|LogServerEvent|ReportOnce|_error|Scene::Create|Text::Replace")
LANGUAGE_PICKER = {"Türkçe", "Français", "Português", "LANGUAGE / DİL"}
FOR_THE_GAME_SERVER = {"Sunucu anahtarı geçersiz.", "Kayıtlı konum yok.", "Bağlı oyuncu:", "Dedicated server çalışıyor",
                       "Ada verileri yüklenemedi"}
NOT_TRANSLATED = LANGUAGE_PICKER | FOR_THE_GAME_SERVER

TOKEN = re.compile(r"""//.*|'(?:\\.|[^'\\])'|((?:"(?:\\.|[^"\\\n])*"\s*)+)|([;{}]\n)""")
TURKISH = re.compile("[çğıöşüÇĞİÖŞÜ]")
SEPARATOR = re.compile(r"\{[^}]*\}|\\n|•")


def literals(source):
    """Each literal with its line, unless its statement only logs it."""
    statement = 0
    for token in TOKEN.finditer(source):
        if token[2]:
            statement = token.end()
        elif token[1] and not NOT_DRAWN.search(source, statement, token.start()):
            yield source.count("\n", 0, token.start()) + 1, "".join(re.findall(r'"((?:\\.|[^"\\])*)"', token[1]))


def main():
    keys = "\n".join(row.split("\t")[0] for table in (ROOT / "assets/Localization").glob("*.tsv")
                     for row in table.read_text("utf-8").splitlines())
    keys = re.sub(r"(\{\d\}|\d+)", "#", keys)
    missing = 0
    for path in sorted((ROOT / "src").rglob("*.[ch]*")):
        if NOT_FOR_PLAYERS.search(path.relative_to(ROOT).as_posix()):
            continue
        for line, literal in literals(path.read_text("utf-8")):
            for piece in map(str.strip, SEPARATOR.split(literal)):
                if TURKISH.search(piece) and piece not in NOT_TRANSLATED and re.sub(r"\d+", "#", piece) not in keys:
                    print(f"{path.relative_to(ROOT)}:{line}: no row for \"{piece}\"")
                    missing += 1
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
