#include "ui/Texte.h"

#include "platform/db/DataSource.h"
#include "platform/forms/Application.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TextFiles.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "resources/texts/TextTable.h"
#include "ui/Globals.h"

#include <memory>

namespace fq {

namespace {

// The one data source of the text database, created on first use and dropped by TextquelleFreigeben. The
// holder itself is never destroyed: at exit the engine's own statics may already be gone, and closing a
// read-only connection then would crash the end of the program.
std::unique_ptr<DataSource>& textquelle()
{
    static auto* source = new std::unique_ptr<DataSource>();
    return *source;
}

QString textdatenbank()
{
    return os::findFile(ProgrammPfad, Textdatenbank).value_or(os::joinPath(ProgrammPfad, Textdatenbank));
}

} // namespace

Recordset& TextzeilenLesen(const QString& formular, const QString& element, const QString& teil,
                           const QString& eigenschaft)
{
    auto& source = textquelle();
    if (!source) {
        source = std::make_unique<DataSource>(QStringLiteral("dattexte"));
        // The program never writes its texts: a program folder that has turned read-only keeps them readable.
        source->setReadOnly(true);
    }
    const QString t = Trim(teil);
    const QString e = Trim(eigenschaft);
    QString sql = QStringLiteral("Select * from Texte where formular = ? and element = ?");
    QList<Variant> values{Variant(Trim(formular)), Variant(Trim(element))};
    if (!t.isEmpty()) {
        sql += QStringLiteral(" and teil = ? and eigenschaft = ?");
        values << Variant(t) << Variant(e);
    } else if (!e.isEmpty()) {
        sql += QStringLiteral(" and eigenschaft = ?");
        values << Variant(e);
    }
    source->setDatabaseName(textdatenbank());
    source->setRecordSource(sql, values);
    source->Refresh();
    return source->recordset();
}

int TextSpalte()
{
    return Sprache + 3;
}

void TextquelleFreigeben()
{
    auto& source = textquelle();
    if (source)
        source->release();
    source.reset();
}

namespace {

// The text of the key in the language of `spalte` (German where that one's text is Null), or the empty text.
QString TextDerSpalte(const QString& formular, const QString& element, const QString& teil, const QString& eigenschaft,
                      int spalte)
{
    QString text;
    try {
        Recordset& rows = TextzeilenLesen(formular, element, teil, eigenschaft);
        if (!rows.IsEOF()) {
            Variant value = rows.Fields(spalte).Value();
            if (value.isNull())
                value = rows.Fields(4).Value();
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
                  std::int16_t fehlerNummer, const QString& fehlerText, std::int16_t)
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
