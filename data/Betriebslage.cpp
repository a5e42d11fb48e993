/*
 * Works out from the current farm file which country's rules a farm falls under, along with its
 * district, area, programme flags and deviations, and keeps an area for each field and harvest
 * year. Readers that find the file themselves first ask betriebOffen and hand back a default or
 * empty result when no farm is there; functions taking a Database work on the one given. The
 * country comes by one path, landDerZeile, which falls back on LandAusAngaben. BetriebslageLesen
 * gives the farm-wide result, and LageDesFeldstuecks then puts one field's area into a copy of it
 * for German farms. Only fixed lists stay in memory between calls, so a change in the file shows
 * at the next reading.
 */
#include "data/Betriebslage.h"

#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Globals.h"

#include <QFileInfo>

#include <algorithm>

namespace fq {

// A fixed list, built at the first call and returned by reference for the rest of the run.
// BetriebslageLesen does not use it: that takes its flag names from the rule table through
// programmschalter.
const QStringList& ProgrammschalterFelder()
{
    static const QStringList felder = {
        QStringLiteral("ÖPUL2007M1"), QStringLiteral("ÖPUL2007M2"), QStringLiteral("ÖPUL2007M3"),
        QStringLiteral("ÖPUL2007M4"), QStringLiteral("ÖPUL2007M5"), QStringLiteral("ÖPUL2007M6"),
        QStringLiteral("ÖPUL2007M7"), QStringLiteral("ÖPUL2007M8"), QStringLiteral("ÖPUL2015M1"),
        QStringLiteral("ÖPULGewässerschutz"),
    };
    return felder;
}

namespace {

// A missing column, a null and a blank value all come back as an empty text, so callers can read
// columns that a given farm file lacks. Whitespace is trimmed at the ends and runs of it inside
// shrink to one space.
QString feldText(Recordset& rs, const QString& feld)
{
    if (rs.fieldIndex(feld) < 0)
        return QString();
    const Variant wert = rs.Fields(feld).Value();
    return wert.isNull() ? QString() : CStr(wert).simplified();
}

// The flags of every programme measure the programme table names in any year.
QStringList programmschalter()
{
    // A rule's value may name several flags separated by commas, and the same flag may recur in
    // other rows, so each name is trimmed and taken once, in the order first met.
    QStringList schalter;
    for (const Rechtszeile& z : Rechtsregeln())
        if (z.regel == QLatin1String("Programm.Betriebsschalter"))
            for (const QString& name : z.wert.split(u','))
                if (!schalter.contains(name.trimmed()))
                    schalter << name.trimmed();
    return schalter;
}

// Used for the checks whether the table is there. The SQL texts below spell the name out
// themselves, so a renaming has to reach both.
const QString Gebietstabelle = QStringLiteral("Feldstückgebiete");

// A country or state of the farm's choice: its code (the rows' `land`), its German name and, for a German state,
// its number in the Betriebsnummer (the statistical key). The countries stand before their states.
struct Landeintrag {
    const char* code;
    const char* name;
    // Two digits for a German state, compared with the fourth and fifth digit of the
    // Betriebsnummer. Empty for Austria and its states, which cannot be told from a number here.
    const char* nummer;
};

// The order matters to LandAusAngaben, which takes the first match: namensform drops digits, so
// "AT" and "AT-3" both become "at" and give the country, whose row stands first. The names hold
// umlauts and must be read as UTF-8; the codes are plain ASCII.
constexpr Landeintrag Laender[] = {
    {"AT", "Österreich", ""},
    {"AT-1", "Burgenland", ""},            {"AT-2", "Kärnten", ""},
    {"AT-3", "Niederösterreich", ""},      {"AT-4", "Oberösterreich", ""},
    {"AT-5", "Salzburg", ""},              {"AT-6", "Steiermark", ""},
    {"AT-7", "Tirol", ""},                 {"AT-8", "Vorarlberg", ""},
    {"AT-9", "Wien", ""},
    {"DE", "Deutschland", "276"},
    {"DE-BW", "Baden-Württemberg", "08"},  {"DE-BY", "Bayern", "09"},
    {"DE-BE", "Berlin", "11"},             {"DE-BB", "Brandenburg", "12"},
    {"DE-HB", "Bremen", "04"},             {"DE-HH", "Hamburg", "02"},
    {"DE-HE", "Hessen", "06"},             {"DE-MV", "Mecklenburg-Vorpommern", "13"},
    {"DE-NI", "Niedersachsen", "03"},      {"DE-NW", "Nordrhein-Westfalen", "05"},
    {"DE-RP", "Rheinland-Pfalz", "07"},    {"DE-SL", "Saarland", "10"},
    {"DE-SN", "Sachsen", "14"},            {"DE-ST", "Sachsen-Anhalt", "15"},
    {"DE-SH", "Schleswig-Holstein", "01"}, {"DE-TH", "Thüringen", "16"},
};

// A name as typed, for comparing: lower case, letters only, umlauts and ß spelt out.
QString namensform(const QString& text)
{
    // Hyphens, spaces and digits fall away, so "Baden-Württemberg" and "baden wuerttemberg" both
    // become "badenwuerttemberg". Both sides of a comparison have to go through here.
    QString n;
    for (const QChar c : text.toLower()) {
        if (c == u'ä')
            n += QStringLiteral("ae");
        else if (c == u'ö')
            n += QStringLiteral("oe");
        else if (c == u'ü')
            n += QStringLiteral("ue");
        else if (c == u'ß')
            n += QStringLiteral("ss");
        else if (c.isLetter())
            n += c;
    }
    return n;
}

// Opens the current farm file for the question, so callers make sure with betriebOffen first that
// there is one. Upper and lower case make no difference.
bool tabelleDa(const QString& tabelle)
{
    return Database::open(Betriebspfad()).tableNames().contains(tabelle, Qt::CaseInsensitive);
}

bool betriebOffen()
{
    return !BetriebDatei.trimmed().isEmpty() && QFileInfo::exists(Betriebspfad());
}

} // namespace

// Serves as the set of valid choices too: landDerZeile accepts a stored Rechtsland only when it is
// in this list, spelt exactly so.
const QStringList& Rechtslaender()
{
    static const QStringList laender = [] {
        QStringList l;
        for (const Landeintrag& e : Laender)
            l << QString::fromUtf8(e.code);
        return l;
    }();
    return laender;
}

// The code has to match exactly, case included; an unknown or empty one gives an empty text.
QString LandesnameDeutsch(const QString& land)
{
    for (const Landeintrag& e : Laender)
        if (land == QLatin1String(e.code))
            return QString::fromUtf8(e.name);
    return QString();
}

// "DE-BY" gives "DE"; a code without a hyphen, such as "AT", is returned as it is.
QString StaatDesLandes(const QString& land)
{
    const qsizetype strich = land.indexOf(u'-');
    return strich < 0 ? land : land.left(strich);
}

bool DeutscherBetrieb(const QString& land)
{
    return StaatDesLandes(land) == QLatin1String("DE");
}

// The typed Bundesland decides and the number only helps out: "Bayern" beside a number of another
// German state still gives DE-BY. The number alone counts when the text holds no letters.
QString LandAusAngaben(const QString& bundesland, const QString& betriebsnummer)
{
    QString nummer = betriebsnummer;
    nummer.remove(u' ');
    // A German Betriebsnummer: "276", the state's two digits, ten more.
    QString nachNummer;
    // For example "276 09 ..." loses its spaces, the digits after 276 are "09", and the result is
    // DE-BY. Digits that fit no state leave the plain "DE".
    if (nummer.startsWith(QLatin1String("276"))) {
        nachNummer = QStringLiteral("DE");
        for (const Landeintrag& e : Laender)
            if (QLatin1String(e.code).startsWith(QLatin1String("DE-")) && nummer.mid(3, 2) == QLatin1String(e.nummer))
                nachNummer = QString::fromUtf8(e.code);
    }
    const QString name = namensform(bundesland);
    if (name.isEmpty())
        return nachNummer;
    for (const Landeintrag& e : Laender) {
        const QString code = QString::fromUtf8(e.code);
        const bool deutsch = StaatDesLandes(code) == QLatin1String("DE");
        // A German state also by its code without the country ("BY"); an Austrian one's digit alone names nothing.
        if (name == namensform(QString::fromUtf8(e.name)) || name == namensform(code)
            || (deutsch && code.size() > 3 && name == namensform(code.mid(3)))) {
            // An Austrian state named beside a German number contradicts it: neither is taken.
            if (!deutsch && !nachNummer.isEmpty())
                return QString();
            return code;
        }
    }
    // A text that names no known country or state gives nothing, even beside a readable German
    // number, so that the caller can tell it was not understood.
    return QString();
}

namespace {

// The country of the farm record's row: its choice where it holds one, else what its Bundesland and Betriebsnummer
// give as they were typed before the choice (a farm not yet asked); a text that names no country is read as
// Austria, the master-data set's country, until the farm's opening asks for it (RechtslandOffen).
QString landDerZeile(Recordset& rs)
{
    const QString gewaehlt = feldText(rs, QStringLiteral("Rechtsland"));
    if (Rechtslaender().contains(gewaehlt))
        return gewaehlt;
    const QString gelesen = LandAusAngaben(feldText(rs, QStringLiteral("Bundesland")), feldText(rs, QStringLiteral("Betriebsnummer")));
    return gelesen.isEmpty() ? QStringLiteral("AT") : gelesen;
}

} // namespace

// Reads the file behind the given connection, which need not be the current farm. A file whose
// Allgemein has no row counts as Austrian.
QString BetriebslandDerDatei(const Database& db)
{
    auto rs = db.openRecordset(QStringLiteral("Select * From Allgemein"), {}, RecordsetType::ForwardOnly);
    return rs->IsEOF() ? QStringLiteral("AT") : landDerZeile(*rs);
}

// Two kinds of emptiness differ here: no value means there is nothing to ask (no farm open, no
// row, no such column, or no mark in it), while a value, even an empty text, means the choice is
// open and carries the Bundesland as typed.
std::optional<QString> RechtslandOffen()
{
    if (!betriebOffen())
        return std::nullopt;
    const Database db = Database::open(Betriebspfad());
    auto rs = db.openRecordset(QStringLiteral("Select * From Allgemein"), {}, RecordsetType::ForwardOnly);
    if (rs->IsEOF() || rs->fieldIndex(QStringLiteral("Rechtsland")) < 0
        || feldText(*rs, QStringLiteral("Rechtsland")) != RechtslandOffenMarke)
        return std::nullopt;
    return feldText(*rs, QStringLiteral("Bundesland"));
}

// Fills the country only; every other member keeps its default. Use BetriebslageLesen where area,
// flags or deviations matter.
Betriebslage BetriebslandLesen()
{
    Betriebslage lage;
    if (!betriebOffen())
        return lage;
    DataSource quelle(QStringLiteral("datland"));
    if (DatenOeffnen(QStringLiteral("Allgemein"), quelle, QStringLiteral("Select * from Allgemein"),
                     OeffnenOptionen{})) {
        Recordset& rs = quelle.recordset();
        if (!rs.IsEOF())
            lage.land = landDerZeile(rs);
    }
    quelle.release();
    return lage;
}

Betriebslage BetriebslageLesen()
{
    Betriebslage lage;
    if (!betriebOffen())
        return lage;
    DataSource quelle(QStringLiteral("datlage"));
    if (DatenOeffnen(QStringLiteral("Allgemein"), quelle, QStringLiteral("Select * from Allgemein"), OeffnenOptionen{})) {
        Recordset& rs = quelle.recordset();
        if (!rs.IsEOF())
            lage.land = landDerZeile(rs);
        lage.bezirk = feldText(rs, QStringLiteral("Bezirk"));
        const QString gebiet = feldText(rs, QStringLiteral("NAPVGebiet"));
        // The Austrian regulation's areas hold for an Austrian farm only.
        if (StaatDesLandes(lage.land) == QLatin1String("AT") && NapvGebiete().contains(gebiet))
            lage.gebiet = gebiet;
        // Flags whose column this file lacks are passed over and a null counts as 0. Every value
        // other than 0 means participation, -1 as much as 1.
        for (const QString& schalter : programmschalter())
            if (rs.fieldIndex(schalter) >= 0 && CLng(Nz(rs.Fields(schalter).Value(), 0)) != 0)
                lage.teilnahmen << schalter;
    }
    // A farm file made before the table joined the farm has no deviations.
    if (tabelleDa(QStringLiteral("Rechtsabweichungen"))
        && DatenOeffnen(QStringLiteral("Rechtsabweichungen"), quelle,
                     QStringLiteral("Select * from Rechtsabweichungen order by Lnummer"), OeffnenOptionen{})) {
        Recordset& rs = quelle.recordset();
        // The deviations keep the order of their Lnummer. An empty Ab or Bis becomes an invalid
        // date, which AbweichungstagText turns back into an empty text.
        for (; !rs.IsEOF(); rs.MoveNext())
            lage.abweichungen.push_back({feldText(rs, QStringLiteral("Regel")), feldText(rs, QStringLiteral("Wert")),
                                         AbweichungstagLesen(feldText(rs, QStringLiteral("Ab"))),
                                         AbweichungstagLesen(feldText(rs, QStringLiteral("Bis"))),
                                         feldText(rs, QStringLiteral("Bescheid"))});
    }
    // One data source serves both readings above, so it is released only after the second.
    quelle.release();
    return lage;
}

// The values a field's area may take. Writing refuses others, and both readers of stored areas
// treat others as no area.
const QStringList& DuevGebiete()
{
    static const QStringList gebiete{QStringLiteral("rot"), QStringLiteral("gelb")};
    return gebiete;
}

// Empty when no farm is open, the table is missing, there is no row for that field and year, or
// the stored value is not in DuevGebiete.
QString FeldstueckgebietLesen(long feldstueck, int erntejahr)
{
    if (!betriebOffen() || !tabelleDa(Gebietstabelle))
        return QString();
    const Database db = Database::open(Betriebspfad());
    auto rs = db.openRecordset(QStringLiteral("Select Gebiet from Feldstückgebiete where Feldstück = ? and Jahr = ?"),
                               {Variant(std::int64_t(feldstueck)), Variant::integer(std::int16_t(erntejahr))});
    const QString gebiet = rs->IsEOF() || rs->Fields(0).Value().isNull() ? QString() : CStr(rs->Fields(0).Value()).trimmed();
    return DuevGebiete().contains(gebiet) ? gebiet : QString();
}

void FeldstueckgebietSchreiben(Database& db, long feldstueck, int erntejahr, const QString& gebiet)
{
    // Checked before anything is deleted, so a refused value leaves the stored rows as they were.
    // An empty area is allowed and means removal.
    if (!gebiet.isEmpty() && !DuevGebiete().contains(gebiet))
        raise(err::InvalidProcedureCall, gebiet);
    const QList<Variant> schluessel{Variant(std::int64_t(feldstueck)), Variant::integer(std::int16_t(erntejahr))};
    auto rs = db.openRecordset(QStringLiteral("Select * from Feldstückgebiete where Feldstück = ? and Jahr = ?"), schluessel);
    // Clearing every row of this field and year first leaves one row at most after the call, even
    // where several had been stored.
    for (; !rs->IsEOF(); rs->MoveNext())
        rs->Delete();
    if (gebiet.isEmpty())
        return;
    rs->AddNew();
    rs->Fields(QStringLiteral("Feldstück")).setValue(schluessel[0]);
    rs->Fields(QStringLiteral("Jahr")).setValue(schluessel[1]);
    rs->Fields(QStringLiteral("Gebiet")).setValue(gebiet);
    rs->Update();
}

std::vector<std::pair<int, QString>> FeldstueckgebieteLesen(const Database& db, long feldstueck)
{
    std::vector<std::pair<int, QString>> gebiete;
    // Asks the given connection rather than tabelleDa, which would look into the current farm file
    // instead of the one passed in.
    if (!db.findTable(Gebietstabelle))
        return gebiete;
    for (auto rs = db.openRecordset(QStringLiteral("Select Jahr, Gebiet from Feldstückgebiete where Feldstück = ? order by Jahr"),
                                    {Variant(std::int64_t(feldstueck))});
         !rs->IsEOF(); rs->MoveNext()) {
        const QString gebiet = rs->Fields(1).Value().isNull() ? QString() : CStr(rs->Fields(1).Value()).trimmed();
        if (DuevGebiete().contains(gebiet))
            gebiete.emplace_back(int(CLng(rs->Fields(0).Value())), gebiet);
    }
    return gebiete;
}

// Returns a changed copy and leaves the farm-wide result alone, so one reading of the farm can
// serve many fields. Outside Germany the copy is unchanged.
Betriebslage LageDesFeldstuecks(const Betriebslage& betrieb, long feldstueck, int erntejahr)
{
    Betriebslage lage = betrieb;
    if (!DeutscherBetrieb(betrieb.land))
        return lage;
    const QString gebiet = FeldstueckgebietLesen(feldstueck, erntejahr);
    // A German field without a stored area gets "alle", so its area is never empty after this
    // call.
    lage.gebiet = gebiet.isEmpty() ? QStringLiteral("alle") : gebiet;
    return lage;
}

// Without an open farm or without the area table the result stays empty. The inner join leaves out
// rows whose field has no area stored for that year.
Gebietsschlaege SchlaegeImGebiet(int erntejahr, const QString& gebiet)
{
    Gebietsschlaege s;
    if (!betriebOffen() || !tabelleDa(Gebietstabelle))
        return s;
    const Database db = Database::open(Betriebspfad());
    for (auto rs = db.openRecordset(
             QStringLiteral("Select a.Lnummer, a.feldstück, a.teilfläche from Anbau a inner join Feldstückgebiete g "
                            "on g.Feldstück = a.feldstück and g.Jahr = a.Jahr where a.Jahr = ? and a.Variante = 0 "
                            "and a.frucht = 1 and g.Gebiet = ? order by a.feldstücknummer, a.Teil, a.Lnummer"),
             {Variant::integer(std::int16_t(erntejahr)), Variant(gebiet)});
         !rs->IsEOF(); rs->MoveNext()) {
        s.anbau.push_back(CLng(rs->Fields(0).Value()));
        const long feldstueck = CLng(rs->Fields(1).Value());
        // A field can have several rows in one year, so it is listed once while each row counts
        // towards anbau and the hectares. Two rows of field 7 with 1.5 and 2.0 ha give two entries
        // in anbau, one in feldstuecke and 3.5 ha; a null area adds nothing.
        if (std::find(s.feldstuecke.begin(), s.feldstuecke.end(), feldstueck) == s.feldstuecke.end())
            s.feldstuecke.push_back(feldstueck);
        s.hektar += rs->Fields(2).Value().isNull() ? 0.0 : CDbl(rs->Fields(2).Value());
    }
    return s;
}

// BetriebslageLesen takes over a stored NAPVGebiet only when it is one of these, spelt exactly so.
const QStringList& NapvGebiete()
{
    static const QStringList gebiete{QStringLiteral("Anlage5"), QStringLiteral("gruen"), QStringLiteral("weiss")};
    return gebiete;
}

// The counterpart of AbweichungstagLesen, and the two formats have to stay the same: 5 March 2024
// is "20240305" in both directions.
QString AbweichungstagText(const QDate& tag)
{
    return tag.isValid() ? tag.toString(QStringLiteral("yyyyMMdd")) : QString();
}

// An empty or unreadable text gives an invalid date and raises no error, so callers check isValid
// before they compare.
QDate AbweichungstagLesen(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("yyyyMMdd"));
}

} // namespace fq
