#include "data/Wertvorschlag.h"

#include "data/Betriebslage.h"
#include "data/Betriebsschema.h"
#include "data/Datenpfad.h"
#include "data/Duengeklassen.h"
#include "data/EppoCodes.h"
#include "data/Rechtsstand.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Variant.h"
#include "resources/schema/BuiltinRows.h"
#include "resources/schema/RowNames.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QHash>

#include <functional>
#include <iterator>
#include <utility>

namespace fq {

namespace {

const QString Kulturen = QStringLiteral("Kulturen");
const QString Duenger = QStringLiteral("Dünger");
const QString Klassenfeld = QStringLiteral("Duengeklasse");

// The values of `feld` of the shipped reference rows of `tabelle` by their German name: the rows of
// reference-rows.tsv, whose name and value cells stand on one line.
QHash<QString, QString> referenzwerte(const QString& tabelle, const QString& feld)
{
    static const schema::BuiltinRows zeilen = schema::BuiltinRows::load(
        schema::SchemaCatalogue::builtInFolder() + QStringLiteral("/reference-rows.tsv"), Schemakatalog());
    QHash<int, QString> namen;
    QHash<int, QString> werte;
    for (const schema::BuiltinRows::TextValue& zelle : zeilen.texts()) {
        if (zelle.table != tabelle)
            continue;
        if (zelle.field == QStringLiteral("bezeichnung"))
            namen.insert(zelle.line, zelle.text.trimmed());
        else if (zelle.field == feld && !zelle.text.trimmed().isEmpty())
            werte.insert(zelle.line, zelle.text.trimmed());
    }
    QHash<QString, QString> nachName;
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        if (const QString name = namen.value(it.key()); !name.isEmpty())
            nachName.insert(name, it.value());
    return nachName;
}

// The German name of the reference row a farm's row of name `name` stands for, in whatever language it was made.
QString deutscherName(const QString& name)
{
    static const schema::RowNames namen = schema::RowNames::load(schema::RowNames::builtInPath());
    return namen.inLanguage(name, 0).value_or(name);
}

// Whether the farm holds the mark of the offer answered, or has no field to keep one (a farm the field could not
// be added to at its opening): either way there is nothing to offer now. Read past the catalogue, so that the
// opening of a farm that has answered costs one statement.
bool nichtZuBieten(const Database& db, const QString& feld)
{
    for (const auto& [name, wert] : db.firstRow(QStringLiteral("System")))
        if (name.compare(feld, Qt::CaseInsensitive) == 0)
            return !wert.isNull() && !wert.isEmpty() && wert.toDouble() != 0;
    return true;
}

bool leer(const Variant& wert) { return wert.isNull() || wert.toString().trimmed().isEmpty(); }

// Walks the rows of `tabelle` whose `feld` is empty, by number: `vorschlag` gives from the row's trimmed name and
// its record the value proposed and the list's line, an empty value for none.
void zeilenOhneWert(const Database& db, const QString& tabelle, const QString& feld,
                    const std::function<std::pair<QString, QString>(const QString&, Recordset&)>& vorschlag,
                    std::vector<Wertvorschlag>& vorschlaege)
{
    auto rs = db.openRecordset(QStringLiteral("Select * From [%1] Where Aktiv <> -1 Order By nummer, Lnummer").arg(tabelle),
                               {}, RecordsetType::ForwardOnly);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        if (!leer(rs->Fields(feld).Value()))
            continue;
        const auto [wert, eintrag] = vorschlag(rs->Fields(QStringLiteral("bezeichnung")).Value().toString().trimmed(), *rs);
        if (!wert.isEmpty())
            vorschlaege.push_back({tabelle, std::int32_t(rs->Fields(QStringLiteral("Lnummer")).Value().toLong()), feld, wert,
                                   QString(), eintrag});
    }
}

void eppoVorschlaege(const Database& db, std::vector<Wertvorschlag>& vorschlaege)
{
    static const QHash<QString, QString> codes = referenzwerte(Kulturen, QStringLiteral("EPPOCode"));
    zeilenOhneWert(db, Kulturen, QStringLiteral("EPPOCode"), [](const QString& name, Recordset&) {
        const QString code = codes.value(deutscherName(name));
        const EppoEintrag* e = code.isEmpty() ? nullptr : EppoEintragVon(code);
        return std::pair{code, TextHolen(QStringLiteral("Wertvorschlaege"), QStringLiteral("EPPO"), QString(), QStringLiteral("eintrag"))
                                   .arg(name, code, e ? e->name(Sprache) : QString())
                                   .trimmed()};
    }, vorschlaege);
}

// The value `wert` of a fixed list `werte` proposed to the row of name `name`, with the offer's line of element
// `eintrag` naming it as the entry of the window's combo `combo` of form `form` at its place; none for a value not
// in the list.
std::pair<QString, QString> listenwert(const QString& name, const QString& wert, const QStringList& werte,
                                       const QString& form, const QString& combo, const QString& eintrag)
{
    const int index = int(werte.indexOf(wert));
    if (index < 0)
        return std::pair{QString(), QString()};
    // text keys: frmKulturen/cboDuengeklasse/*/eintrag, frmdünger/cboDüngerAnlage3/*/eintrag
    const QString anzeige = TextHolen(form, combo, QString::number(index), QStringLiteral("eintrag"));
    return std::pair{wert, TextHolen(QStringLiteral("Wertvorschlaege"), eintrag, QString(), QStringLiteral("eintrag"))
                               .arg(name, anzeige)};
}

// The crop class proposed to the crop of name `name` with the offer's line; none for a class that is no crop class.
std::pair<QString, QString> kulturklasse(const QString& name, const QString& klasse)
{
    return listenwert(name, klasse, duengeklasse::Kulturklassen(), QStringLiteral("frmKulturen"),
                      QStringLiteral("cboDuengeklasse"), QStringLiteral("Kulturen"));
}

void klassenvorschlaege(const Database& db, std::vector<Wertvorschlag>& vorschlaege)
{
    static const QHash<QString, QString> kulturklassen = referenzwerte(Kulturen, Klassenfeld);
    static const QHash<QString, QString> duengerklassen = referenzwerte(Duenger, Klassenfeld);
    zeilenOhneWert(db, Kulturen, Klassenfeld, [](const QString& name, Recordset&) {
        return kulturklasse(name, kulturklassen.value(deutscherName(name)));
    }, vorschlaege);
    zeilenOhneWert(db, Duenger, Klassenfeld, [](const QString& name, Recordset& rs) {
        QString klasse = duengerklassen.value(deutscherName(name));
        if (!duengeklasse::Duengerklassen().contains(klasse))
            klasse = duengeklasse::Duengerklasse(Variant::null(), rs.Fields(QStringLiteral("Art")).Value(),
                                                 rs.Fields(QStringLiteral("wdart")).Value());
        const int index = int(duengeklasse::Duengerklassen().indexOf(klasse));
        // text keys: frmdünger/cboDüngerKlasse/*/eintrag
        const QString anzeige =
            TextHolen(QStringLiteral("frmdünger"), QStringLiteral("cboDüngerKlasse"), QString::number(index), QStringLiteral("eintrag"));
        return std::pair{klasse, TextHolen(QStringLiteral("Wertvorschlaege"), QStringLiteral("Dünger"), QString(), QStringLiteral("eintrag"))
                                     .arg(name, anzeige)};
    }, vorschlaege);
}

// The rows of `tabelle` without `feld` that bear the name of a reference row with one, each with that row's value,
// listed by the offer's entry of element `eintrag` with the value's name of the text table's form `namen`.
void referenzzeilenvorschlaege(const Database& db, const QString& tabelle, const QString& feld, const QString& eintrag,
                               const QString& namen, std::vector<Wertvorschlag>& vorschlaege)
{
    const QHash<QString, QString> zeilen = referenzwerte(tabelle, feld);
    zeilenOhneWert(db, tabelle, feld, [&](const QString& name, Recordset&) {
        const QString zeile = zeilen.value(deutscherName(name));
        if (zeile.isEmpty())
            return std::pair{QString(), QString()};
        // text keys: Wertvorschlaege/Kulturen//eintrag, Wertvorschlaege/Tierarten//eintrag, Obergrenzenzeilen/*//,
        // Ausscheidungszeilen/*//, Vorfruchtzeilen/*//,
        // Abfuhrzeilen/*//, Bedarfszeilen/*//
        return std::pair{zeile, TextHolen(QStringLiteral("Wertvorschlaege"), eintrag, QString(), QStringLiteral("eintrag"))
                                    .arg(name, TextHolen(namen, zeile))};
    }, vorschlaege);
}

// The parts of a crop's name by which the check of the crop years to 2022 knew the crops its ban rules named before
// it judged by the crop's class, in upper case as it compared them, each with the class that stands for it now;
// the first part the name holds gives the class.
void namensklassenvorschlaege(const Database& db, std::vector<Wertvorschlag>& vorschlaege)
{
    static const std::pair<QString, QString> teile[] = {{QStringLiteral("WINTERGERSTE"), duengeklasse::Wintergerste},
                                                        {QStringLiteral("GERSTE"), duengeklasse::Gerste},
                                                        {QStringLiteral("WINTERRAPS"), duengeklasse::Raps},
                                                        {QStringLiteral("DURUM"), duengeklasse::Durum}};
    zeilenOhneWert(db, Kulturen, Klassenfeld, [](const QString& name, Recordset&) {
        const QString gross = name.toUpper();
        for (const auto& [teil, klasse] : teile)
            if (gross.contains(teil))
                return kulturklasse(name, klasse);
        return std::pair{QString(), QString()};
    }, vorschlaege);
}

// A farm of the file in Germany, by its settings row as the farm window keeps them.
bool deutscherBetrieb(const Database& db)
{
    return DeutscherBetrieb(BetriebslandDerDatei(db));
}

void ausgangsstoffvorschlaege(const Database& db, std::vector<Wertvorschlag>& vorschlaege)
{
    if (!deutscherBetrieb(db))
        return;
    static const QHash<QString, QString> stoffe = referenzwerte(Duenger, QStringLiteral("Anlage3"));
    zeilenOhneWert(db, Duenger, QStringLiteral("Anlage3"), [](const QString& name, Recordset&) {
        return listenwert(name, stoffe.value(deutscherName(name)), Ausgangsstoffe(), QStringLiteral("frmdünger"),
                          QStringLiteral("cboDüngerAnlage3"), QStringLiteral("Dünger"));
    }, vorschlaege);
}

void wintergerstenvorschlaege(const Database& db, std::vector<Wertvorschlag>& vorschlaege)
{
    static const QHash<QString, QString> kulturklassen = referenzwerte(Kulturen, Klassenfeld);
    auto rs = db.openRecordset(QStringLiteral("Select * From Kulturen Where Aktiv <> -1 Order By nummer, Lnummer"), {},
                               RecordsetType::ForwardOnly);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const Variant klasse = rs->Fields(Klassenfeld).Value();
        if (leer(klasse) || klasse.toString().trimmed() != duengeklasse::Gerste)
            continue;
        const QString bisher = klasse.toString().trimmed();
        const QString name = rs->Fields(QStringLiteral("bezeichnung")).Value().toString().trimmed();
        const Variant code = rs->Fields(QStringLiteral("EPPOCode")).Value();
        const bool winter = (!leer(code) && code.toString().trimmed().compare(QStringLiteral("HORVW"), Qt::CaseInsensitive) == 0)
                            || kulturklassen.value(deutscherName(name)) == duengeklasse::Wintergerste;
        if (!winter)
            continue;
        auto [wert, eintrag] = kulturklasse(name, duengeklasse::Wintergerste);
        vorschlaege.push_back({Kulturen, std::int32_t(rs->Fields(QStringLiteral("Lnummer")).Value().toLong()), Klassenfeld,
                               wert, bisher, eintrag});
    }
}

// The rows of the reference-row offers.
void obergrenzenzeilen(const Database& db, std::vector<Wertvorschlag>& v)
{
    referenzzeilenvorschlaege(db, Kulturen, QStringLiteral("Obergrenzenzeile"), Kulturen, QStringLiteral("Obergrenzenzeilen"), v);
}
void vorfruchtzeilen(const Database& db, std::vector<Wertvorschlag>& v)
{
    referenzzeilenvorschlaege(db, Kulturen, QStringLiteral("Vorfruchtzeile"), Kulturen, QStringLiteral("Vorfruchtzeilen"), v);
}
void abfuhrzeilen(const Database& db, std::vector<Wertvorschlag>& v)
{
    referenzzeilenvorschlaege(db, Kulturen, QStringLiteral("Abfuhrzeile"), Kulturen, QStringLiteral("Abfuhrzeilen"), v);
}
void bedarfszeilen(const Database& db, std::vector<Wertvorschlag>& v)
{
    referenzzeilenvorschlaege(db, Kulturen, QStringLiteral("Bedarfszeile"), Kulturen, QStringLiteral("Bedarfszeilen"), v);
}
void ausscheidungszeilen(const Database& db, std::vector<Wertvorschlag>& v)
{
    if (deutscherBetrieb(db))
        referenzzeilenvorschlaege(db, QStringLiteral("Tierarten"), QStringLiteral("Ausscheidungszeile"),
                                  QStringLiteral("Tierarten"), QStringLiteral("Ausscheidungszeilen"), v);
}

// The table of offers, one row each in the order of Angebot: the field of System that remembers it answered, the
// element of its window's texts and what it offers.
struct Angebotsart {
    Angebot angebot;
    const char* merkfeld;
    const char* textelement;
    void (*lesen)(const Database& db, std::vector<Wertvorschlag>& vorschlaege);
};
constexpr Angebotsart ANGEBOTSARTEN[] = {
    {Angebot::EppoCodes, "EPPOAngeboten", "EPPO", eppoVorschlaege},
    {Angebot::Duengeklassen, "DuengeklassenAngeboten", "Duengeklassen", klassenvorschlaege},
    {Angebot::Obergrenzenzeilen, "ObergrenzenAngeboten", "Obergrenzen", obergrenzenzeilen},
    {Angebot::Vorfruchtzeilen, "VorfruchtAngeboten", "Vorfrucht", vorfruchtzeilen},
    {Angebot::Abfuhrzeilen, "AbfuhrAngeboten", "Abfuhr", abfuhrzeilen},
    {Angebot::Bedarfszeilen, "BedarfszeilenAngeboten", "Bedarfszeilen", bedarfszeilen},
    {Angebot::Namensklassen, "NamensklassenAngeboten", "Namensklassen", namensklassenvorschlaege},
    {Angebot::Wintergerste, "WintergersteAngeboten", "Wintergerste", wintergerstenvorschlaege},
    {Angebot::Ausscheidungszeilen, "AusscheidungAngeboten", "Ausscheidung", ausscheidungszeilen},
    {Angebot::Ausgangsstoffe, "Anlage3Angeboten", "Anlage3", ausgangsstoffvorschlaege},
};
static_assert(std::size(ANGEBOTSARTEN) == Angebote.size());
constexpr bool inDerOrdnung()
{
    for (std::size_t i = 0; i < std::size(ANGEBOTSARTEN); ++i)
        if (ANGEBOTSARTEN[i].angebot != Angebot(i))
            return false;
    return true;
}
static_assert(inDerOrdnung(), "the table of offers stands in the order of Angebot");

const Angebotsart& art(Angebot angebot) { return ANGEBOTSARTEN[std::size_t(angebot)]; }

QString merkfeld(Angebot angebot) { return QString::fromLatin1(art(angebot).merkfeld); }

} // namespace

QString AngebotMerkfeld(Angebot angebot) { return merkfeld(angebot); }

QString AngebotTextelement(Angebot angebot) { return QString::fromLatin1(art(angebot).textelement); }

std::vector<Wertvorschlag> VorschlaegeLesen(Angebot angebot, const QString& pfad)
{
    // The program holds the farm open: its connection serves.
    const Database db = Database::open(pfad);
    std::vector<Wertvorschlag> vorschlaege;
    if (!nichtZuBieten(db, merkfeld(angebot)))
        art(angebot).lesen(db, vorschlaege);
    return vorschlaege;
}

void VorschlaegeBeantworten(Angebot angebot, const QString& pfad, const std::vector<Wertvorschlag>& angenommen)
{
    Database db = Database::open(pfad);
    Transaction alleOderKeiner(db);
    for (const Wertvorschlag& v : angenommen) {
        auto rs = db.openRecordset(QStringLiteral("Select [%1] From [%2] Where Lnummer = ?").arg(v.feld, v.tabelle),
                                   {Variant(v.zeile)});
        if (rs->IsEOF() || (leer(rs->Fields(0).Value()) ? QString() : rs->Fields(0).Value().toString().trimmed()) != v.bisher)
            continue;
        rs->Edit();
        rs->Fields(0).setValue(Variant(v.wert));
        rs->Update();
    }
    auto system = db.openRecordset(QStringLiteral("Select %1 From System").arg(merkfeld(angebot)));
    for (; !system->IsEOF(); system->MoveNext()) {
        system->Edit();
        system->Fields(0).setValue(Variant::integer(-1));
        system->Update();
    }
    alleOderKeiner.commit();
}

void VorschlaegeAnbieten(Application& app)
{
    if (const Rechtslandfenster frage = RechtslandFenster(); frage && !BetriebDatei.isEmpty()) {
        std::optional<QString> bundesland;
        try {
            bundesland = RechtslandOffen();
        } catch (const RuntimeError&) {
        }
        if (bundesland)
            frage(app, *bundesland);
    }
    for (const Angebot angebot : Angebote) {
        const Vorschlagsfenster fenster = VorschlagFenster();
        if (!fenster || BetriebDatei.isEmpty())
            return;
        std::vector<Wertvorschlag> vorschlaege;
        try {
            vorschlaege = VorschlaegeLesen(angebot, Betriebspfad());
        } catch (const RuntimeError&) {
            continue;
        }
        if (!vorschlaege.empty())
            fenster(app, angebot, vorschlaege);
    }
}

Rechtslandfenster& RechtslandFenster()
{
    static Rechtslandfenster fenster = nullptr;
    return fenster;
}

Vorschlagsfenster& VorschlagFenster()
{
    static Vorschlagsfenster fenster = nullptr;
    return fenster;
}

} // namespace fq
