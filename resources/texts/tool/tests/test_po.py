"""A translator's file: a round trip that changes one language's texts and nothing else."""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import po  # noqa: E402
import texttable  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SHIPPED = os.path.join(HERE, "..", "..", "Texte.tsv")


class RoundTrip(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.path = os.path.join(self.folder, "Texte.tsv")
        shutil.copyfile(SHIPPED, self.path)

    def tearDown(self):
        shutil.rmtree(self.folder)

    def lines(self):
        with open(self.path, encoding="utf-8", newline="") as f:
            return f.read().split("\n")

    def test_the_shipped_table_round_trips_in_every_language(self):
        self.assertEqual(po.check(self.path), [])

    def test_a_translator_changes_one_language_of_one_row_and_nothing_else(self):
        before = self.lines()
        table = texttable.read(self.path)
        text = po.export(table, "hu")
        row = next(r for r in table.rows if r.keys[:2] == ["Allgemein", "pf2"])
        old = 'msgctxt "Allgemein|pf2||"\nmsgid "- Fehler"\nmsgstr "- Hiba"'
        self.assertIn(old, text)
        text = text.replace(old, 'msgctxt "Allgemein|pf2||"\nmsgid "- Fehler"\nmsgstr "- Hibaüzenet"')
        self.assertEqual(po.fold_in(table, text), "hu")
        table.write()
        after = self.lines()
        self.assertEqual(len(after), len(before))
        changed = [i for i, (a, b) in enumerate(zip(before, after)) if a != b]
        self.assertEqual(changed, [row.line - 1])
        old_fields, new_fields = before[row.line - 1].split("\t"), after[row.line - 1].split("\t")
        self.assertEqual([i for i, (a, b) in enumerate(zip(old_fields, new_fields)) if a != b],
                         [4 + texttable.CODES.index("hu")])
        self.assertEqual(new_fields[8], "- Hibaüzenet")

    def test_a_file_made_before_the_german_changed_is_refused_and_the_table_kept(self):
        table = texttable.read(self.path)
        text = po.export(table, "fr").replace('msgid "- Fehler"', 'msgid "- Ein Fehler"')
        with self.assertRaises(po.Refused) as refused:
            po.fold_in(table, text)
        self.assertIn('Allgemein|pf2||: the German "- Ein Fehler" is now "- Fehler" in the table', str(refused.exception))
        with open(SHIPPED, encoding="utf-8", newline="") as f:
            self.assertEqual(self.lines(), f.read().split("\n"))

    def test_an_entry_marked_fuzzy_is_left_out_as_msgfmt_leaves_it_out(self):
        before = self.lines()
        table = texttable.read(self.path)
        old = 'msgctxt "Allgemein|pf2||"\nmsgid "- Fehler"\nmsgstr "- Hiba"'
        text = po.export(table, "hu")
        for flags in ("#, fuzzy\n", "#, qt-format, fuzzy\n#| msgid \"- Fehlerhaft\"\n"):
            with self.subTest(flags):
                left_out = []
                changed = text.replace(old, flags + old.replace('"- Hiba"', '"- Hibaüzenet"'))
                self.assertEqual(po.fold_in(table, changed, left_out), "hu")
                table.write()
                self.assertEqual(self.lines(), before)
                self.assertEqual(len(left_out), 1)
                self.assertIn("Allgemein|pf2||: marked fuzzy, left out", left_out[0])

    def test_german_and_unknown_languages_are_no_translators_file(self):
        table = texttable.read(self.path)
        for code in ("de", "pl"):
            with self.subTest(code), self.assertRaises(po.Refused):
                po.export(table, code)

    def test_escapes_round_trip(self):
        for text in ('Ein "Zitat"', "Zeile\rZeile", "Pfad C:\\Daten", "Tab\tTab"):
            with self.subTest(text):
                self.assertEqual(po.unescape(po.escape(text)), text)


if __name__ == "__main__":
    unittest.main()
