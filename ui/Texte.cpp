#include "ui/Texte.h"

#include "platform/db/Database.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Connection.h"
#include "platform/forms/Application.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TextFiles.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "resources/texts/TextTable.h"
#include "ui/Globals.h"
#include "ui/Sprachformat.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <array>
#include <string>
#include <unordered_map>

namespace fq {

// The text table as read, which never changes once read: a new reading makes a new one, and rows handed out keep
// the one they come from. The texts stay in UTF-8 as the file holds them, made text only when asked for: a window
// asks for a few hundred of them, the table holds thousands in five languages.
struct Texttabelle {
    struct Zelle {
        std::uint32_t anfang = 0;
        std::uint32_t laenge = 0;
        bool null = true;
    };

    QString programmordner;
    int spalten = 0;
    std::string daten;   // every cell's bytes, then the folded keys
    std::vector<Zelle> zellen;   // row by row
    std::vector<Textzeile> zeilen;
    // The rows by formular and element, folded and joined by a unit separator, in the table's order.
    std::unordered_map<std::string_view, QVarLengthArray<std::uint32_t, 2>> nachElement;

    static std::shared_ptr<const Texttabelle> lesen(const QString& programmordner);
};

namespace {

// The data engine's lists follow the language the texts speak from the process's start on: every process that
// shows a window links this lookup, the program, its tests and its benchmarks alike.
const bool ListenInDerSprache = (SprachfolgeEinrichten(), true);

// The holder is never destroyed: the program's end must not depend on the order in which statics go.
std::shared_ptr<const Texttabelle>& gelesen()
{
    static auto* tabelle = new std::shared_ptr<const Texttabelle>();
    return *tabelle;
}

QString textdatenbank()
{
    return os::findFile(ProgrammPfad, Textdatenbank).value_or(os::joinPath(ProgrammPfad, Textdatenbank));
}

// A key's part as the text database's collation compares it: without regard to case, for every letter. Keys in
// Latin-1, nearly all of them, fold in place (a letter and its folding take the same bytes); any other goes
// through Qt.
void falten(std::string_view utf8, std::string& aus)
{
    const size_t anfang = aus.size();
    aus.append(utf8);
    char* p = aus.data() + anfang;
    const size_t n = utf8.size();
    for (size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        if (b < 0x80) {
            if (b >= 'A' && b <= 'Z')
                p[i] = char(b + 32);
            continue;
        }
        const auto weiter = i + 1 < n ? static_cast<unsigned char>(p[i + 1]) : 0;
        if (b == 0xC3 && weiter >= 0x80 && weiter <= 0xBF) {
            if (weiter <= 0x9E && weiter != 0x97)   // À … Þ but ×
                p[i + 1] = char(weiter + 0x20);
            ++i;
        } else if (b == 0xC2 && weiter >= 0x80 && weiter <= 0xBF && weiter != 0xB5) {   // µ folds to Greek
            ++i;
        } else {
            aus.resize(anfang);
            aus += QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toCaseFolded().toStdString();
            return;
        }
    }
}

// The same for a key asked for, which is trimmed first. A window asks for hundreds of keys while it opens: the
// characters are written straight into the buffer, Latin-1 folded in place as above (µ and anything beyond Latin-1
// go through Qt).
void falten(const QString& teil, std::string& aus)
{
    const QChar* zeichen = teil.constData();
    qsizetype von = 0, bis = teil.size();
    while (von < bis && zeichen[von] == QLatin1Char(' '))
        ++von;
    while (bis > von && zeichen[bis - 1] == QLatin1Char(' '))
        --bis;
    const size_t anfang = aus.size();
    aus.resize(anfang + 2 * size_t(bis - von));
    char* z = aus.data() + anfang;
    for (qsizetype i = von; i < bis; ++i) {
        char16_t c = zeichen[i].unicode();
        if (c < 0x80) {
            *z++ = char(c >= u'A' && c <= u'Z' ? c + 32 : c);
            continue;
        }
        if (c > 0xFF || c == 0xB5) {
            aus.resize(anfang);
            aus += teil.mid(von, bis - von).toCaseFolded().toStdString();
            return;
        }
        if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
            c += 32;
        *z++ = char(0xC0 | (c >> 6));
        *z++ = char(0x80 | (c & 0x3F));
    }
    aus.resize(size_t(z - aus.data()));
}

constexpr char Trenner = '\x1f';

// The folded key of the last lookup, kept to the next: a window's lookups share their formular, and ask for an
// element's caption and tool tip one after the other. The rows of its element come from the table it holds, so
// that a table read anew is never mistaken for the one they come from. Never destroyed, as the table's holder.
struct Schluesselpuffer {
    std::string gefragt;
    QString formular, element;
    size_t elementAnfang = 0, teilAnfang = 0;
    std::shared_ptr<const Texttabelle> tabelle;
    const QVarLengthArray<std::uint32_t, 2>* zeilen = nullptr;
};

Schluesselpuffer& schluesselpuffer()
{
    static auto* puffer = new Schluesselpuffer();
    return *puffer;
}

int spalteNamens(sqlite3_stmt* abfrage, const char* name)
{
    for (int c = 0; c < sqlite3_column_count(abfrage); ++c)
        if (QString::fromUtf8(sqlite3_column_name(abfrage, c)).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return c;
    raise(err::DbItemNotFound);
}

} // namespace

std::shared_ptr<const Texttabelle> Texttabelle::lesen(const QString& programmordner)
{
    auto tabelle = std::make_shared<Texttabelle>();
    tabelle->programmordner = programmordner;
    // Opened as every data source opens its file, so that a text database out of reach or damaged fails here with
    // the error any window would meet; the file is let go at once. The rows come straight from the engine, with its
    // failures in their classic numbers: a recordset would make a value of every cell.
    // The program never writes its texts: a program folder that has turned read-only keeps them readable.
    const QString datei = textdatenbank();
    const Database db = Database::open(datei, OpenOptions{.readOnly = true});
    sqlite3* handle = db.connection()->db();
    sqlite3_stmt* abfrage = nullptr;
    if (const int fehler = sqlite3_prepare_v2(handle, "SELECT * FROM Texte", -1, &abfrage, nullptr))
        raiseSqlite(handle, fehler, DbOperation::Query);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> halter(abfrage, sqlite3_finalize);
    const int spalten = sqlite3_column_count(abfrage);
    const int schluessel[] = {spalteNamens(abfrage, "formular"), spalteNamens(abfrage, "element"),
                              spalteNamens(abfrage, "teil"), spalteNamens(abfrage, "eigenschaft")};
    tabelle->spalten = spalten;
    struct Schluessel {
        std::uint32_t anfang = 0, laenge = 0;
    };
    // Per row: formular and element, teil, eigenschaft, folded (offsets into daten once it is complete).
    std::vector<std::array<Schluessel, 3>> gefaltet;
    std::string faltung;
    // The file holds every text once: room for them all at once.
    tabelle->daten.reserve(size_t(QFileInfo(datei).size()));
    int schritt;
    while ((schritt = sqlite3_step(abfrage)) == SQLITE_ROW) {
        for (int c = 0; c < spalten; ++c) {
            Zelle z;
            // Null alone gives no text.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(abfrage, c));
            z.null = text == nullptr;
            if (!z.null) {
                z.anfang = std::uint32_t(tabelle->daten.size());
                z.laenge = std::uint32_t(sqlite3_column_bytes(abfrage, c));
                tabelle->daten.append(text, z.laenge);
            }
            tabelle->zellen.push_back(z);
        }
        const Zelle* zeile = &tabelle->zellen[tabelle->zellen.size() - size_t(spalten)];
        const auto bytes = [&](int c) {
            return std::string_view(tabelle->daten).substr(zeile[c].anfang, zeile[c].laenge);
        };
        std::array<Schluessel, 3> k;
        for (int i = 0; i < 3; ++i) {
            k[i].anfang = std::uint32_t(faltung.size());
            if (i == 0) {
                falten(bytes(schluessel[0]), faltung);
                faltung += Trenner;
                falten(bytes(schluessel[1]), faltung);
            } else {
                falten(bytes(schluessel[i + 1]), faltung);
            }
            k[i].laenge = std::uint32_t(faltung.size()) - k[i].anfang;
        }
        gefaltet.push_back(k);
    }
    if (schritt != SQLITE_DONE)
        raiseSqlite(handle, schritt, DbOperation::Query);

    // Only now do the bytes stay where they are.
    const std::uint32_t schluesselAnfang = std::uint32_t(tabelle->daten.size());
    tabelle->daten += faltung;
    const std::string_view daten(tabelle->daten);
    const size_t anzahl = gefaltet.size();
    tabelle->zeilen.resize(anzahl);
    tabelle->nachElement.reserve(anzahl);
    for (size_t r = 0; r < anzahl; ++r) {
        Textzeile& zeile = tabelle->zeilen[r];
        zeile.m_tabelle = tabelle.get();
        zeile.m_erste = std::uint32_t(r * size_t(spalten));
        const Zelle* zellen = &tabelle->zellen[zeile.m_erste];
        const auto& k = gefaltet[r];
        zeile.m_teilNull = zellen[schluessel[2]].null;
        zeile.m_eigenschaftNull = zellen[schluessel[3]].null;
        zeile.m_teil = daten.substr(schluesselAnfang + k[1].anfang, k[1].laenge);
        zeile.m_eigenschaft = daten.substr(schluesselAnfang + k[2].anfang, k[2].laenge);
        // A Null formular or element equals no key.
        if (!zellen[schluessel[0]].null && !zellen[schluessel[1]].null)
            tabelle->nachElement[daten.substr(schluesselAnfang + k[0].anfang, k[0].laenge)].push_back(
                std::uint32_t(r));
    }
    return tabelle;
}

bool Textzeile::passt(std::string_view teil, std::string_view eigenschaft) const
{
    // A Null equals no value, the empty text none.
    const bool eigenschaftPasst = !m_eigenschaftNull && m_eigenschaft == eigenschaft;
    if (!teil.empty())
        return !m_teilNull && m_teil == teil && eigenschaftPasst;
    return eigenschaft.empty() || eigenschaftPasst;
}

Variant Textzeile::feld(int spalte) const
{
    if (spalte < 0 || spalte >= m_tabelle->spalten)
        raise(err::DbItemNotFound);
    const Texttabelle::Zelle& z = m_tabelle->zellen[m_erste + std::uint32_t(spalte)];
    if (z.null)
        return Variant::null();
    return Variant(QString::fromUtf8(m_tabelle->daten.data() + z.anfang, qsizetype(z.laenge)));
}

Textzeilen TextzeilenLesen(const QString& formular, const QString& element, const QString& teil,
                           const QString& eigenschaft)
{
    std::shared_ptr<const Texttabelle>& tabelle = gelesen();
    if (!tabelle || tabelle->programmordner != ProgrammPfad)
        tabelle = Texttabelle::lesen(ProgrammPfad);
    Schluesselpuffer& b = schluesselpuffer();
    const bool formularGleich = b.elementAnfang != 0 && formular == b.formular;
    if (!formularGleich) {
        b.gefragt.clear();
        falten(formular, b.gefragt);
        b.gefragt += Trenner;
        b.elementAnfang = b.gefragt.size();
        b.formular = formular;
    }
    if (!formularGleich || b.tabelle != tabelle || element != b.element) {
        b.gefragt.resize(b.elementAnfang);
        falten(element, b.gefragt);
        b.teilAnfang = b.gefragt.size();
        b.element = element;
        b.tabelle = tabelle;
        const auto gefunden = tabelle->nachElement.find(std::string_view(b.gefragt));
        b.zeilen = gefunden == tabelle->nachElement.end() ? nullptr : &gefunden->second;
    }
    std::string& gefragt = b.gefragt;
    const size_t teilAnfang = b.teilAnfang;
    const QVarLengthArray<std::uint32_t, 2>* zeilenDesElements = b.zeilen;
    Textzeilen ergebnis;
    if (!zeilenDesElements)
        return ergebnis;
    gefragt.resize(teilAnfang);
    falten(teil, gefragt);
    const size_t eigenschaftAnfang = gefragt.size();
    falten(eigenschaft, gefragt);
    const std::string_view alles(gefragt);
    const std::string_view t = alles.substr(teilAnfang, eigenschaftAnfang - teilAnfang);
    const std::string_view p = alles.substr(eigenschaftAnfang);
    ergebnis.m_tabelle = tabelle;
    for (const std::uint32_t r : *zeilenDesElements) {
        const Textzeile& zeile = tabelle->zeilen[r];
        if (zeile.passt(t, p))
            ergebnis.m_zeilen.push_back(&zeile);
    }
    return ergebnis;
}

int TextSpalte()
{
    return Sprache + 3;
}

void TextquelleFreigeben()
{
    gelesen().reset();
    schluesselpuffer().tabelle.reset();
}

namespace {

// The text of the key in the language of `spalte` (German where that one's text is Null), or the empty text.
QString TextDerSpalte(const QString& formular, const QString& element, const QString& teil, const QString& eigenschaft,
                      int spalte)
{
    QString text;
    try {
        const Textzeilen rows = TextzeilenLesen(formular, element, teil, eigenschaft);
        if (!rows.empty()) {
            Variant value = rows.front().feld(spalte);
            if (value.isNull())
                value = rows.front().feld(4);
            if (!value.isNull())
                text = CStr(value);
        }
    } catch (const RuntimeError& e) {
        // A type mismatch or a Null only skips the reading; anything else is the caller's to report, without the
        // engine's words, but a file out of reach with the words that name it: the caller's message must say which.
        if (os::isAccessError(e.number()))
            throw;
        if (e.number() != err::TypeMismatch && e.number() != err::InvalidUseOfNull)
            raise(e.number());
    }
    return text;
}

// The error's number and text after the message, as TextHolen adds them.
QString mitFehler(QString text, std::int16_t fehlerNummer, const QString& fehlerText)
{
    if (fehlerNummer != 0)
        text += QStringLiteral("\n\n") + QString::number(fehlerNummer) + QStringLiteral(": ") + Trim(fehlerText);
    return text;
}

} // namespace

QString TextHolen(const QString& formular, const QString& element, const QString& teil, const QString& eigenschaft,
                  std::int16_t fehlerNummer, const QString& fehlerText)
{
    return mitFehler(TextDerSpalte(formular, element, teil, eigenschaft, TextSpalte()), fehlerNummer, fehlerText);
}

QString TextZaehlen(const QString& formular, const QString& element, const QString& teil, const QString& eigenschaft,
                    long long anzahl)
{
    const std::string_view kategorie = texts::pluralCategory(texts::languageOf(Sprache), anzahl);
    const QString text = TextHolen(formular, element, teil, texts::pluralProperty(eigenschaft, kategorie));
    return text.contains(QLatin1String("%1")) ? text.arg(anzahl) : text;
}

QString DeutschenTextHolen(const QString& formular, const QString& element, const QString& teil,
                           const QString& eigenschaft)
{
    return TextDerSpalte(formular, element, teil, eigenschaft, 4);
}

bool SpracheSchreiben(Application& app, std::int16_t sprache, const QString& formular, const QString& element)
{
    // The refusal is fetched before the write: a folder that refuses the file may refuse the texts beside it too,
    // and the error path must not need them.
    const QString verweigert = TextHolen(formular, element, QString(), QStringLiteral("fehler"));
    try {
        os::writeLineFile(os::joinPath(ProgrammPfad, QStringLiteral("SPRACHE.DAT")), QString::number(sprache));
        return true;
    } catch (const RuntimeError& e) {
        if (e.number() != err::BadFileNameOrNumber && e.number() != err::PathFileAccessError
            && e.number() != err::PermissionDenied && e.number() != err::PathNotFound)
            throw;
        app.MsgBox(mitFehler(verweigert, std::int16_t(e.number()), e.description()), msg::Critical, FehlerTitel);
        return false;
    }
}

bool SpracheSpeichern(Application& app)
{
    return SpracheSchreiben(app, Sprache, QStringLiteral("sprache"), QStringLiteral("sprachespeichern"));
}

void SpracheSetzen(Application& app, std::int16_t sprache)
{
    // A number no language has speaks German, as the text lookup falls back to German.
    Sprache = sprache;
    app.desktop().setLanguage(QString::fromLatin1(texts::languageOf(sprache).qtCatalogue));
}

void MeldungstitelSetzen(Application& app)
{
    const auto titel = [&app](const char* element) {
        return app.title() + QLatin1Char(' ') + TextHolen(QStringLiteral("Allgemein"), QString::fromLatin1(element));
    };
    HinweisTitel = titel("pf1");
    FehlerTitel = titel("pf2");
    FrageTitel = titel("pf3");
    LoeschFrageTitel = titel("pf4");
    InfoTitel = titel("pf5");
    WarnTitel = titel("pf7");
}

void StammdatenInfo(Application& app)
{
    app.MsgBox(TextHolen(QStringLiteral("Allgemein"), QStringLiteral("infostamm")), msg::Information, InfoTitel);
}

std::int16_t StammdatenbetriebSperre(Application& app)
{
    if (Right(BetriebDatei, 4) != QStringLiteral("0800"))
        return 0;
    app.MsgBox(TextHolen(QStringLiteral("Allgemein"), QStringLiteral("leiderstamm")), msg::Critical, FehlerTitel);
    return -1;
}

} // namespace fq
