"""The text table "Texte.tsv" as the tools read it: rows by line, the languages of the program's language table
(resources/texts/Languages.h) and the lookup's rules for finding a row by its key."""

import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
LANGUAGES_H = os.path.join(HERE, "..", "Languages.h")
KEY_COLUMNS = ["formular", "element", "teil", "eigenschaft"]
NOTE_COLUMNS = ["kontext", "gleich"]
NULL = "\\N"
PLURAL_MARK = "#"


def _languages():
    """(code, column) of every language, in the table's order, from the C++ language table."""
    with open(LANGUAGES_H, encoding="utf-8") as f:
        text = f.read()
    table = text[text.index("kLanguageTable = {{"):]
    table = table[:table.index("}};")]
    rows = re.findall(r'\{\s*(\d+)\s*,\s*"(\w+)"\s*,\s*"[^}]*?,\s*"(\w+)"\s*,\s*"\w*"\s*,\s*"\w*"\s*,', table)
    return [(code, column) for _, code, column in rows]


LANGUAGES = _languages()
CODES = [code for code, _ in LANGUAGES]
TEXT_COLUMNS = [column for _, column in LANGUAGES]
HEADER = KEY_COLUMNS + TEXT_COLUMNS + NOTE_COLUMNS
PLURAL_CATEGORIES = ["one", "other"]


class Row:
    def __init__(self, line, fields):
        self.line = line
        fields = fields + [""] * (len(HEADER) - len(fields))
        self.keys = fields[:4]
        self.texts = [None if t == NULL else t for t in fields[4:4 + len(LANGUAGES)]]
        self.context = fields[4 + len(LANGUAGES)]
        self.same = fields[5 + len(LANGUAGES)]


class Table:
    def __init__(self, path):
        self.path = path
        with open(path, encoding="utf-8", newline="") as f:
            self.lines = f.read().split("\n")
        self.rows = []
        header = False
        for number, raw in enumerate(self.lines, 1):
            line = raw.rstrip("\r")
            if not line.strip() or line.startswith("#"):
                continue
            if not header:
                header = True
                continue
            fields = line.split("\t")
            self.rows.append(Row(number, fields))

    def write(self, path=None):
        with open(path or self.path, "w", encoding="utf-8", newline="") as f:
            f.write("\n".join(self.lines))


def read(path):
    return Table(path)


def fold(s):
    return s.strip().casefold()


class Index:
    """Finds rows as the lookup does: with teil, eigenschaft must match too; with eigenschaft alone any teil
    matches; with neither, formular and element alone. Keys compare without regard to case."""

    def __init__(self, table):
        self.rows = {}
        for row in table.rows:
            self.rows.setdefault((fold(row.keys[0]), fold(row.keys[1])), []).append(row)

    def find(self, formular, element, teil="", eigenschaft=""):
        for row in self.rows.get((fold(formular), fold(element)), []):
            if teil.strip():
                if fold(row.keys[2]) == fold(teil) and fold(row.keys[3]) == fold(eigenschaft):
                    return row
            elif eigenschaft.strip():
                if fold(row.keys[3]) == fold(eigenschaft):
                    return row
            else:
                return row
        return None

    def matching(self, pattern):
        """The rows that match formular/element/teil/eigenschaft, "*" standing for any text of a part."""
        regexes = [re.compile("^" + ".*".join(map(re.escape, p.strip().split("*"))) + "$", re.I) for p in pattern]
        return [row for rows in self.rows.values() for row in rows
                if all(r.match(k) for r, k in zip(regexes, row.keys))]

    def matches(self, pattern):
        """Whether a row matches formular/element/teil/eigenschaft, "*" standing for any text of a part."""
        return bool(self.matching(pattern))


def stamp(argv, what):
    """Writes the file after "--stamp" in argv, which tells the build that a check passed."""
    if "--stamp" in argv:
        with open(argv[argv.index("--stamp") + 1], "w", encoding="utf-8") as f:
            f.write(what + "\n")
