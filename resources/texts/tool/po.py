#!/usr/bin/env python3
"""A translator's own file: one language of the text table "Texte.tsv" as a gettext .po file, and back.

    po.py export <Texte.tsv> <language code> <file.po> [--source <source dir>]
    po.py import <Texte.tsv> <file.po>
    po.py check <Texte.tsv> [--stamp FILE]

`export` writes every row of the table as one entry: msgctxt is the row's key (formular|element|teil|eigenschaft,
that is the window, the control, its part and the property) followed by the row's kontext in brackets where it
has one; msgid is the German text, msgstr the language's text ("" where it is Null). Comments give the English
text beside it, the kontext, and with --source the files and lines of the code that ask for the key (gettext's
"#:" references). The file is UTF-8 and is read by Poedit, Lokalize, Virtaal, Weblate and msgfmt.

`import` folds a file back: the language is the file's "Language:" header; each entry's msgstr replaces that
language's text of the row its msgctxt names, and nothing else of the table changes (no other column, no other
row, no line's place). An entry whose German differs from the table's (the German changed since the export) or
whose key is not in the table is refused with its line; the table is then left as it was. An entry marked
"#, fuzzy" (a translation not yet confirmed) is left out as msgfmt leaves it out of a catalogue: its row keeps
the text it had, and the import names the entry's line.

`check` exports and imports every language in memory and fails unless the table comes back byte for byte: the
build runs it, so the table stays one that a translator's file round-trips.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import texttable  # noqa: E402

SEPARATOR = "|"


class Refused(Exception):
    pass


def escape(text):
    return (text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\r", "\\r")
            .replace("\t", "\\t"))


def unescape(text):
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            n = text[i + 1]
            out.append({"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\"}.get(n, n))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def context_of(row):
    key = SEPARATOR.join(row.keys)
    return key + (" [%s]" % row.context if row.context else "")


def language_index(code):
    if code not in texttable.CODES:
        raise Refused("unknown language \"%s\"; the table's languages are %s" % (code, ", ".join(texttable.CODES)))
    return texttable.CODES.index(code)


def references(source):
    """Key (folded) -> "file:line" of the code that asks for it, read by the key extractor."""
    import textkeys
    keys, _ = textkeys.extract(source)
    found = {}
    for k in keys:
        if any(textkeys.WILD in part for part in k.keys):
            continue
        wanted = ([k.keys[:3] + [k.keys[3] + texttable.PLURAL_MARK + c] for c in texttable.PLURAL_CATEGORIES]
                  if k.plural else [k.keys])
        for key in wanted:
            found.setdefault(tuple(texttable.fold(p) for p in key), []).append("%s:%d" % (k.src.path, k.line))
    return found


def export(table, code, refs=None):
    language = language_index(code)
    if language == 0:
        raise Refused("German is the table's source; export another language")
    out = ['msgid ""', 'msgstr ""',
           '"Project-Id-Version: Flurantis texts\\n"',
           '"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n"',
           '"Last-Translator: \\n"',
           '"Language-Team: \\n"',
           '"Language: %s\\n"' % code,
           '"MIME-Version: 1.0\\n"',
           '"Content-Type: text/plain; charset=UTF-8\\n"',
           '"Content-Transfer-Encoding: 8bit\\n"',
           ""]
    index = texttable.Index(table)
    for row in table.rows:
        english = row.texts[1]
        out.append("#. %s" % " / ".join(row.keys))
        if row.context:
            out.append("#. kontext: %s" % row.context)
        if language != 1 and english is not None:
            out.append("#. English: %s" % escape(english))
        if refs is not None:
            key = tuple(texttable.fold(p) for p in row.keys)
            places = refs.get(key, [])
            if not places and not row.keys[2] and row.keys[3]:
                places = refs.get(key[:2] + ("",) + key[3:], [])
            if places and index.find(*row.keys) is row:
                out.append("#: %s" % " ".join(sorted(set(places))))
        if "%" in row.texts[0]:
            out.append("#, qt-format")
        out.append('msgctxt "%s"' % escape(context_of(row)))
        out.append('msgid "%s"' % escape(row.texts[0]))
        text = row.texts[language]
        out.append('msgstr "%s"' % escape(text if text is not None else ""))
        out.append("")
    return "\n".join(out)


def parse(po):
    """(language code, [(line, msgctxt, msgid, msgstr, fuzzy)]) of a .po file; fuzzy: the entry's flags ("#,")
    hold "fuzzy", a translation its translator has not confirmed."""
    entries = []
    language = None
    current = {}
    field = None
    start = 0
    flagged = False  # the flags before the entry that begins next

    def flush():
        if "msgid" in current:
            entries.append((start, current.get("msgctxt"), current["msgid"], current.get("msgstr", ""),
                            current.get("fuzzy", False)))

    for number, raw in enumerate(po.split("\n"), 1):
        line = raw.strip()
        if line.startswith("#,") and "fuzzy" in [flag.strip() for flag in line[2:].split(",")]:
            flagged = True
        if not line or line.startswith("#"):
            continue
        if line.startswith('"'):
            if field is None:
                raise Refused("line %d: a continued string without its field" % number)
            current[field] += unescape(line[1:-1])
            continue
        name, _, value = line.partition(" ")
        if name not in ("msgctxt", "msgid", "msgstr") or not value.startswith('"') or not value.endswith('"'):
            raise Refused("line %d: not a line of a .po file: %s" % (number, line))
        if name == "msgctxt" or (name == "msgid" and "msgctxt" not in current):
            flush()
            current = {"fuzzy": flagged}
            flagged = False
            start = number
        current[name] = unescape(value[1:-1])
        field = name
    flush()
    body = []
    for entry in entries:
        if entry[1] is None and entry[2] == "":
            for header in entry[3].split("\n"):
                if header.startswith("Language:"):
                    language = header.split(":", 1)[1].strip()
        else:
            body.append(entry)
    if not language:
        raise Refused("the file names no language (its header has no \"Language:\")")
    return language, body


def fold_in(table, po, left_out=None):
    """Sets the language's texts of the table's lines from the .po text; returns the language code. An entry
    marked fuzzy is left out, as msgfmt leaves it out of a catalogue: its row keeps its text, and `left_out`
    (a list) gets the entry's line and key."""
    code, entries = parse(po)
    language = language_index(code)
    if language == 0:
        raise Refused("a file of German would change the table's source; German is edited in Texte.tsv")
    rows = {context_of(row): row for row in table.rows}
    faults = []
    changes = []
    for line, ctxt, german, text, fuzzy in entries:
        if fuzzy:
            if left_out is not None:
                left_out.append("line %d: %s: marked fuzzy, left out (the row keeps its text)" % (line, ctxt))
            continue
        row = rows.get(ctxt)
        if row is None:
            faults.append("line %d: the key \"%s\" is not in the table" % (line, ctxt))
            continue
        if german != row.texts[0]:
            faults.append("line %d: %s: the German \"%s\" is now \"%s\" in the table; export the file anew"
                          % (line, ctxt, german, row.texts[0]))
            continue
        changes.append((row, None if text == "" else text))
    if faults:
        raise Refused("\n".join(faults))
    column = 4 + language
    for row, text in changes:
        fields = table.lines[row.line - 1].rstrip("\r").split("\t")
        ending = "\r" if table.lines[row.line - 1].endswith("\r") else ""
        if text is None and column >= len(fields):
            continue  # left off at the end of the row: Null already
        while len(fields) <= column:
            fields.append(texttable.NULL)
        fields[column] = texttable.NULL if text is None else text
        if "\t" in fields[column] or "\n" in fields[column]:
            raise Refused("%s: a text cannot hold a tab or a line feed" % context_of(row))
        table.lines[row.line - 1] = "\t".join(fields) + ending
    return code


def check(path):
    """Faults of a round trip through every language's file."""
    with open(path, encoding="utf-8", newline="") as f:
        original = f.read()
    faults = []
    for code in texttable.CODES[1:]:
        table = texttable.read(path)
        try:
            fold_in(table, export(table, code))
        except Refused as e:
            faults.append("%s: %s" % (code, e))
            continue
        result = "\n".join(table.lines)
        if result != original:
            a, b = original.split("\n"), result.split("\n")
            first = next(i for i in range(min(len(a), len(b)) + 1) if i >= len(a) or i >= len(b) or a[i] != b[i])
            faults.append("%s: the round trip changes line %d" % (code, first + 1))
    return faults


def main(argv):
    try:
        if len(argv) >= 5 and argv[1] == "export":
            table = texttable.read(argv[2])
            refs = references(argv[argv.index("--source") + 1]) if "--source" in argv else None
            with open(argv[4], "w", encoding="utf-8", newline="\n") as f:
                f.write(export(table, argv[3], refs) + "\n")
            return 0
        if len(argv) == 4 and argv[1] == "import":
            table = texttable.read(argv[2])
            left_out = []
            with open(argv[3], encoding="utf-8") as f:
                code = fold_in(table, f.read(), left_out)
            table.write()
            for entry in left_out:
                print(entry, file=sys.stderr)
            print("%s: the %s texts are folded in; the build checks the table" % (argv[2], code))
            return 0
        if len(argv) >= 3 and argv[1] == "check":
            faults = check(argv[2])
            for fault in faults:
                print(fault, file=sys.stderr)
            if faults:
                return 1
            texttable.stamp(argv, "round trip of %s" % " ".join(texttable.CODES[1:]))
            return 0
    except Refused as e:
        print(e, file=sys.stderr)
        return 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
