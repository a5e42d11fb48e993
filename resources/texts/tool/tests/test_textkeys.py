"""The key extractor on small source trees: what it reads from the code and what it refuses."""

import os
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import textkeys  # noqa: E402
import texttable  # noqa: E402

TABLE = textwrap.dedent("""\
    formular\telement\tteil\teigenschaft\tdeutsch\tenglisch\tfranzoesisch\titalienisch\tungarisch\tkontext\tgleich
    frmLager\tcmdOK\t\tcaption\t&Ok\t&OK\t&OK\t&OK\t&OK
    frmLager\tAllgemein\tspeichern\tfehler\tFehler beim Speichern.\tError.\tErreur.\tErrore.\tHiba.
    frmLager\tlblName\t\tcaption\tName:\tName:\tNom :\tNome:\tNév:
    Berichtsprojekt\tkeinprojekt\t\t\tDie Datei ist kein Berichtsprojekt.\tNo project.\tPas de projet.\tNo.\tNem.
    Programmende\tSicherung\t\ttage#one\tseit %1 Tag\tfor %1 day\tdepuis %1 jour\tda %1 giorno\t%1 napja
    Programmende\tSicherung\t\ttage#other\tseit %1 Tagen\tfor %1 days\tdepuis %1 jours\tda %1 giorni\t%1 napja
    frmLager\tcboArt\t1\teintrag\tEins\tOne\tUn\tUno\tEgy
    frmLager\tcboArt\t2\teintrag\tZwei\tTwo\tDeux\tDue\tKettő
    frmLager\tcmdHilfe\t\tcaption\t&Hilfe\t&Help\t&Aide\t&Aiuto\t&Súgó
    """)

WINDOW = """\
#include "ui/Texte.h"

namespace fq {

namespace {

const QString Formular = QStringLiteral("frmLager");

// A text of this window.
QString text(const QString& element, const QString& eigenschaft, const QString& teil = QString())
{
    return TextHolen(Formular, element, teil, eigenschaft);
}

} // namespace

frmLager::frmLager(Application& app)
    : Form(app, QStringLiteral("frmLager"))
    , cmdOK(this, QStringLiteral("cmdOK"))
    , lblName(this, QStringLiteral("lblName"))
{
    cmdOK.setCaption(QStringLiteral("&Ok"));
    lblName.setCaption(QStringLiteral("%s"));
}

void frmLager::speichern()
{
    app().MsgBox(text(QStringLiteral("Allgemein"), QStringLiteral("fehler"), QStringLiteral("%s")));
    app().MsgBox(TextHolen(name(), cmdOK.name(), QString(), QStringLiteral("caption")));
    %s
}

} // namespace fq
"""


LITERAL_WRAPPER = """\
#include "ui/Texte.h"
QString X() { return TextHolen(QStringLiteral("frmA"), QStringLiteral("lblB"), QString(), QStringLiteral("caption")); }
"""

TABLE_LOOP = """}
    constexpr std::pair<int, const char*> ARTEN[] = {
        {1, "1"},
        {2, "%s"},
    };
    for (const auto& [nummer, art] : ARTEN)
        if (nummer > 0)
            TextHolen(Formular, QStringLiteral("cboArt"), s(art), QStringLiteral("eintrag"));
    {"""

BITS_LOOP = """}
    constexpr Bitname FEHLT[] = {
        {1, "1"},
        {2, "%s"},
    };
    for (const auto& [bit, element] : GesetzteBits(FEHLT, l.fehlt))
        TextHolen(Formular, QStringLiteral("cboArt"), s(element), QStringLiteral("eintrag"));
    {"""

PAGE = """\
#include "stock/Lagerseite.h"
%s
Lagerseite::Lagerseite(Lagerrahmen& r)
    : lblName(&r.formular(), QStringLiteral("lblName"))
{
    lblName.setCaption(QStringLiteral("%s"));
}
"""

SHARED = """\
// text form: *
Leiste::Leiste(Form* form)
    : cmdHilfe(form, QStringLiteral("cmdHilfe"))
{
    cmdHilfe.setCaption(QStringLiteral("%s"));
}
"""


class Extractor(unittest.TestCase):
    def run_on(self, caption="Name:", teil="speichern", extra="", files=None):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "stock"))
            with open(os.path.join(root, "stock", "frmLager.cpp"), "w", encoding="utf-8") as f:
                f.write(WINDOW % (caption, teil, extra))
            for name, text in (files or {}).items():
                with open(os.path.join(root, "stock", name), "w", encoding="utf-8") as f:
                    f.write(text)
            table_path = os.path.join(root, "Texte.tsv")
            with open(table_path, "w", encoding="utf-8") as f:
                f.write(TABLE)
            keys, dynamic = textkeys.extract(root)
            return keys, textkeys.check(keys, dynamic, texttable.read(table_path))

    def test_a_sound_window_passes_and_its_keys_are_read_through_the_wrapper(self):
        keys, faults = self.run_on()
        self.assertEqual(faults, [])
        read = {(k.kind, "/".join(k.keys)) for k in keys}
        self.assertIn(("call", "frmLager/Allgemein/speichern/fehler"), read)
        self.assertIn(("call", "frmLager/cmdOK//caption"), read)
        self.assertIn(("caption", "frmLager/lblName//caption"), read)

    def test_cases(self):
        cases = [
            ("a misspelt key names file, line and key", {"teil": "speicher"},
             "stock/frmLager.cpp:28: frmLager/Allgemein/speicher/fehler: no row in the text table"),
            ("a design-time caption that is not the table's German", {"caption": "Namen:"},
             "stock/frmLager.cpp:23: frmLager/lblName//caption: the German in the code \"Namen:\" is not the "
             "table's \"Name:\" (line 4)"),
            ("a platform text whose German differs",
             {"extra": 'platformText("Berichtsprojekt", "keinprojekt", "Die Datei ist kein Projekt.");'},
             "stock/frmLager.cpp:30: Berichtsprojekt/keinprojekt//: the German in the code \"Die Datei ist kein "
             "Projekt.\" is not the table's \"Die Datei ist kein Berichtsprojekt.\" (line 5)"),
            ("a plural key needs both rows",
             {"extra": 'TextZaehlen(QStringLiteral("Programmende"), QStringLiteral("Sicherung"), QString(), '
                       'QStringLiteral("tag"), 2);'},
             ["stock/frmLager.cpp:30: Programmende/Sicherung//tag#one: no row in the text table",
              "stock/frmLager.cpp:30: Programmende/Sicherung//tag#other: no row in the text table"]),
            ("a key built at run time without its mark", {"extra": "TextHolen(formular, element);"},
             "stock/frmLager.cpp:30: TextHolen(...): the key is built at run time (*/*//); name the keys it can "
             "reach in a comment \"text keys: formular/element/teil/eigenschaft\" (\"*\" for any part)"),
            ("a mark whose pattern matches no row",
             {"extra": "// text keys: frmLager/cboSorte/*/eintrag\n    TextHolen(formular, element);"},
             "stock/frmLager.cpp:31: TextHolen: the key pattern \"frmLager/cboSorte/*/eintrag\" matches no row of "
             "the text table"),
            ("a part built at run time is checked as a pattern",
             {"extra": 'TextHolen(Formular, QStringLiteral("cboSorte"), QString::number(i), '
                       'QStringLiteral("eintrag"));'},
             "stock/frmLager.cpp:30: frmLager/cboSorte/*/eintrag: no row of the text table matches the key "
             "(\"*\": built at run time)"),
            ("a part built at run time that matches needs its mark",
             {"extra": 'TextHolen(Formular, QStringLiteral("cboArt"), QString::number(i), QStringLiteral("eintrag"));'},
             "stock/frmLager.cpp:30: frmLager/cboArt/*/eintrag: a part of the key is built at run time; name the "
             "keys it can reach in a comment \"text keys: formular/element/teil/eigenschaft\" (\"*\" for any part)"),
            ("a function that returns a key of literals is read where it stands, called or not",
             {"files": {"Lagertexte.cpp": LITERAL_WRAPPER}},
             "stock/Lagertexte.cpp:2: frmA/lblB//caption: no row in the text table"),
            ("a table of the code: every entry a loop hands to the lookup is a key",
             {"extra": TABLE_LOOP % "Zwie"},
             "stock/frmLager.cpp:37: frmLager/cboArt/Zwie/eintrag: no row in the text table"),
            ("a table of the code walked by the bits a field sets: every entry is a key",
             {"extra": BITS_LOOP % "Zwie"},
             "stock/frmLager.cpp:36: frmLager/cboArt/Zwie/eintrag: no row in the text table"),
            ("a table of the code read by index",
             {"extra": 'constexpr const char* NAMEN[] = {"1", "3"};\n'
                       '    TextHolen(Formular, QStringLiteral("cboArt"), s(NAMEN[i]), QStringLiteral("eintrag"));'},
             "stock/frmLager.cpp:31: frmLager/cboArt/3/eintrag: no row in the text table"),
            ("a page whose window its file declares: its caption must be the window's German",
             {"files": {"Lagerseite.cpp": PAGE % ("// text form: frmLager", "Namen:")}},
             "stock/Lagerseite.cpp:6: frmLager/lblName//caption: the German in the code \"Namen:\" is not the "
             "table's \"Name:\" (line 4)"),
            ("a page whose window the tool cannot find",
             {"files": {"Lagerseite.cpp": PAGE % ("", "Name:")}},
             "stock/Lagerseite.cpp:6: lblName: the design-time caption belongs to no window the tool can find; "
             "name the window in a comment \"text form: <window>\" (\"*\" for every window that has the control)"),
            ("controls several windows build on: the windows of the classes built on them",
             {"files": {"Leiste.h": "class Leiste {\n};\nclass frmLager : public Form {\n    Leiste leiste;\n};\n",
                        "Leiste.cpp": SHARED % "Hilfe"}},
             "stock/Leiste.cpp:5: frmLager/cmdHilfe//caption: the German in the code \"Hilfe\" is not the table's "
             "\"&Hilfe\" (line 10)"),
        ]
        for what, change, fault in cases:
            with self.subTest(what):
                _, faults = self.run_on(**change)
                self.assertEqual(faults, fault if isinstance(fault, list) else [fault])

    def test_marked_and_pattern_keys_that_match_pass(self):
        for extra in ("// text keys: frmLager/cboArt/*/eintrag\n    TextHolen(formular, element);",
                      '// text keys: frmLager/cboArt/*/eintrag\n    TextHolen(Formular, QStringLiteral("cboArt"), '
                      'QString::number(i), QStringLiteral("eintrag"));',
                      TABLE_LOOP % "2",
                      'TextZaehlen(QStringLiteral("Programmende"), QStringLiteral("Sicherung"), QString(), '
                      'QStringLiteral("tage"), n);',
                      # a quote as a character literal opens no string
                      "if (c == u'\"')\n        TextHolen(Formular, QStringLiteral(\"cboArt\"), "
                      "QStringLiteral(\"1\"), QStringLiteral(\"eintrag\"));"):
            with self.subTest(extra):
                _, faults = self.run_on(extra=extra)
                self.assertEqual(faults, [])


class ProgramKeys(unittest.TestCase):
    """The program's own code against its own table: what the build checks."""

    def test_every_key_of_the_program_has_its_row(self):
        root = os.environ.get("FQ_SOURCE_DIR")
        if not root:
            self.skipTest("FQ_SOURCE_DIR names no source tree")
        keys, dynamic = textkeys.extract(root)
        faults = textkeys.check(keys, dynamic, texttable.read(os.path.join(root, "resources/texts/Texte.tsv")))
        self.assertEqual(faults, [])
        self.assertGreater(len(keys), 1000, "the extractor reads the program's keys")


if __name__ == "__main__":
    unittest.main()
