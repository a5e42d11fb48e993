#pragma once

// Every text a window fetches at run time comes from the text database "texte.mdb" of the program folder, table
// `Texte`: four key columns (formular, element, teil, eigenschaft) and then the texts of the five languages, read by
// position. The language file "SPRACHE.DAT" keeps the chosen language from one start to the next.

#include "platform/runtime/Variant.h"

#include <QString>
#include <QVarLengthArray>
#include <cstdint>
#include <memory>
#include <string_view>

namespace fq {

class Application;

// The text database's file name in the program folder.
inline const QString Textdatenbank = QStringLiteral("texte.mdb");

// The text of the current language for the key, never Null: the German text where the language's text is Null,
// the empty text where no row exists. With an error number other than 0, two line feeds, the number, ": " and the
// trimmed error text follow. Keys are trimmed and compared as values, so a key may hold any character. Errors other
// than a type mismatch or a Null are raised again under their number.
QString TextHolen(const QString& formular, const QString& element, const QString& teil = QString(),
                  const QString& eigenschaft = QString(), std::int16_t fehlerNummer = 0,
                  const QString& fehlerText = QString());

// The text of a key that counts, in the plural form the current language uses for `anzahl` (the table holds one
// row per plural category: eigenschaft "#one" and "#other"), with `anzahl` in the place of %1 where it has one.
QString TextZaehlen(const QString& formular, const QString& element, const QString& teil, const QString& eigenschaft,
                    long long anzahl);

// The German text of the key whatever language the program speaks, the empty text where no row exists: for what
// prints on the authority's record sheets, which stay German in every language.
QString DeutschenTextHolen(const QString& formular, const QString& element, const QString& teil = QString(),
                           const QString& eigenschaft = QString());

struct Texttabelle;
class Textzeilen;

// One row of `Texte` as the table holds it.
class Textzeile {
public:
    // The value of the row's column by position (formular, element, teil, eigenschaft, then German … Hungarian);
    // 3265 beyond the table's columns.
    Variant feld(int spalte) const;

private:
    friend struct Texttabelle;
    friend Textzeilen TextzeilenLesen(const QString&, const QString&, const QString&, const QString&);
    // Whether the row answers a key's teil and eigenschaft (case folded; an empty teil matches any).
    bool passt(std::string_view teil, std::string_view eigenschaft) const;

    const Texttabelle* m_tabelle = nullptr;
    std::uint32_t m_erste = 0;   // its first cell
    // teil and eigenschaft as a key compares them, and whether they are Null.
    std::string_view m_teil, m_eigenschaft;
    bool m_teilNull = false, m_eigenschaftNull = false;
};

// The rows of a key in the table's order. They stay as they are for as long as the caller holds them, also when
// the table is read anew meanwhile.
class Textzeilen {
public:
    bool empty() const { return m_zeilen.empty(); }
    int size() const { return int(m_zeilen.size()); }
    const Textzeile& front() const { return *m_zeilen.front(); }
    auto begin() const { return m_zeilen.begin(); }
    auto end() const { return m_zeilen.end(); }

private:
    friend Textzeilen TextzeilenLesen(const QString&, const QString&, const QString&, const QString&);
    std::shared_ptr<const Texttabelle> m_tabelle;
    QVarLengthArray<const Textzeile*, 4> m_zeilen;
};

// The rows of `Texte` for a key: with teil given, eigenschaft must match too (an empty one asks for the empty
// text); with eigenschaft alone any teil matches; with neither, formular and element alone. Keys are trimmed and
// compared without regard to case, as the text database's collation compares them. The table is read into memory
// by the first lookup after the start, a change of the program folder or TextquelleFreigeben; a failure to read
// it raises the engine's error at that lookup, and the next one tries again.
Textzeilen TextzeilenLesen(const QString& formular, const QString& element, const QString& teil,
                           const QString& eigenschaft);
// Position of the current language's text in a row of `Texte`.
int TextSpalte();

// Forgets the table read (the start calls this once it has filled the program folder, which may replace the text
// database); the next lookup reads it again.
void TextquelleFreigeben();

// Writes "SPRACHE.DAT" from `Sprache`. When the program folder refuses the file (errors 52 and 75) it shows the
// error box and returns false: the caller then ends the program at once. Other errors are raised.
bool SpracheSpeichern(Application& app);
// Writes "SPRACHE.DAT" with `sprache`. When the program folder refuses the file it shows the text of the key
// (formular, element, "fehler") with the error, in the current language, and returns false; other errors are raised.
bool SpracheSchreiben(Application& app, std::int16_t sprache, const QString& formular, const QString& element);

// The program speaks `sprache` from now on (a number of the language table, resources/texts/Languages.h): `Sprache`, and the texts the desktop draws
// itself (message-box buttons, file, folder and print dialogs), whatever language the user's desktop speaks.
void SpracheSetzen(Application& app, std::int16_t sprache);

// The six message-box titles (HinweisTitel … WarnTitel): the application title, a blank and the text of the
// current language.
void MeldungstitelSetzen(Application& app);

// The notice that the open farm database is a master-data set.
void StammdatenInfo(Application& app);
// -1 after an error box when the open farm database is a master-data set ("…0800"), otherwise 0.
std::int16_t StammdatenbetriebSperre(Application& app);

} // namespace fq
