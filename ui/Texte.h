#pragma once

// Every text a window fetches at run time comes from the text database "texte.mdb" of the program folder, table
// `Texte`: four key columns (formular, element, teil, eigenschaft) and then the texts of the five languages, read by
// position. The language file "SPRACHE.DAT" keeps the chosen language from one start to the next.

#include <QString>
#include <cstdint>

namespace fq {

class Application;
class Recordset;

// The text database's file name in the program folder.
inline const QString Textdatenbank = QStringLiteral("texte.mdb");

// The text of the current language for the key, never Null: the German text where the language's text is Null,
// the empty text where no row exists. With an error number other than 0, two line feeds, the number, ": " and the
// trimmed error text follow. Keys are trimmed and bound as values, so a key may hold any character. Errors other
// than a type mismatch or a Null are raised again under their number. The last argument is accepted for callers
// that pass it and not read.
QString TextHolen(const QString& formular, const QString& element, const QString& teil = QString(),
                  const QString& eigenschaft = QString(), std::int16_t fehlerNummer = 0,
                  const QString& fehlerText = QString(), std::int16_t unbenutzt = 0);

// The text of a key that counts, in the plural form the current language uses for `anzahl` (the table holds one
// row per plural category: eigenschaft "#one" and "#other"), with `anzahl` in the place of %1 where it has one.
QString TextZaehlen(const QString& formular, const QString& element, const QString& teil, const QString& eigenschaft,
                    long long anzahl);

// The German text of the key whatever language the program speaks, the empty text where no row exists: for what
// prints on the authority's record sheets, which stay German in every language.
QString DeutschenTextHolen(const QString& formular, const QString& element, const QString& teil = QString(),
                           const QString& eigenschaft = QString());

// The rows of `Texte` for a key, on the one text source: with teil given, eigenschaft must match too (an empty one
// asks for the empty text); with eigenschaft alone any teil matches; with neither, formular and element alone.
// The recordset stays valid until the next lookup.
Recordset& TextzeilenLesen(const QString& formular, const QString& element, const QString& teil,
                           const QString& eigenschaft);
// Position of the current language's text in a row of `Texte`.
int TextSpalte();

// Closes the text database (the release of all data sources calls this); the next lookup opens it again.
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
