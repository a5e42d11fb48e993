/*
 * Moves the farm's settings between the globals BetriebsEinstellungen and EnterAlsTab and their
 * database rows. Static tables pair column names with member pointers and both directions walk
 * them, so a new setting normally needs one more line there and no new code. Loading goes table by
 * table through the caller's one DataSource, collects the first failure in a Ladefehler and
 * reports it at the end. Saving walks the tables in edit mode inside one transaction and stops at
 * the first failure. The password query sits in the middle of the load, between opening and
 * reading Einstellungenspeziell.
 */
#include "shell/Betriebseinstellungen.h"

#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "data/Kennwort.h"
#include "platform/db/Database.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Globals.h"

#include <optional>
#include <variant>
#include <vector>

namespace fq {

namespace {

using E = TBetriebsEinstellungen;

// One field of the record and the column it mirrors. Texts with a width hold exactly that many characters.
struct Feld {
    const char* spalte;
    // The type held picks the conversion: CCur for Currency, CInt for int16, CStr for text. A null
    // int16 pointer stands for the global EnterAlsTab, which is no member of the record.
    std::variant<Currency E::*, std::int16_t E::*, QString E::*> ziel;
    // 0 leaves a text at its own length; the numeric fields ignore it.
    int breite = 0;
    // False makes a column read-only for this record: the load takes it, the save passes it over.
    bool speichern = true;
};

struct Tabelle {
    // Name for DatenOeffnen and for messages; it need not be the table's name, as "Einstellungen"
    // for Einstellungenallgemein shows.
    const char* meldename;
    const char* abfrage;
    std::vector<Feld> felder;
};

QString spalte(const Feld& f) { return QString::fromUtf8(f.spalte); }

// With width 3, "AB" becomes "AB " and "ABCD" becomes "ABC"; width 0 returns the text unchanged.
QString aufBreite(const QString& text, int breite)
{
    return breite <= 0 ? text : text.left(breite).leftJustified(breite, QLatin1Char(' '));
}

const Tabelle& einstellungenAllgemein()
{
    static const Tabelle t{"Einstellungen", "Select * from Einstellungenallgemein", {
        {"Druckseitelinks", &E::Druckseitelinks},
        {"Druckseiterechts", &E::Druckseiterechts},
        {"Druckseiteoben", &E::Druckseiteoben},
        {"Druckseiteunten", &E::Druckseiteunten},
        {"DruckQuerformatLinks", &E::DruckQuerformatLinks},
        {"DruckQuerformatoben", &E::DruckQuerformatoben},
        {"DruckQuerformatrechts", &E::DruckQuerformatrechts},
        {"DruckQuerformatunten", &E::DruckQuerformatunten},
        {"AuswertungPfad", &E::AuswertungPfad},
    }};
    return t;
}

const Tabelle& allgemein()
{
    static const Tabelle t{"Allgemein", "Select * from Allgemein", {
        {"Stickstoffmenge", &E::Stickstoffmenge},
        {"Stickstoffmenge2", &E::Stickstoffmenge2},
        {"Stickstoffmenge3", &E::Stickstoffmenge3},
        {"Düngerart1", &E::Duengerart1},
        {"Düngerart2", &E::Duengerart2},
        {"Düngerart3", &E::Duengerart3},
        {"Düngerart4", &E::Duengerart4},
        {"Pflschmgruppe1", &E::Pflschmgruppe1},
        {"Pflschmgruppe2", &E::Pflschmgruppe2},
        {"Pflschmgruppe3", &E::Pflschmgruppe3},
        {"Pflschmgruppe4", &E::Pflschmgruppe4},
        {"Pflschmgruppe5", &E::Pflschmgruppe5},
        {"Pflschmgruppe6", &E::Pflschmgruppe6},
        {"Pflschmgruppe7", &E::Pflschmgruppe7},
        {"Codierung1", &E::Codierung1, 3},
        {"Codierung2", &E::Codierung2, 3},
        {"Codierung3", &E::Codierung3, 3},
        {"Kontrolle1", &E::Kontrolle1},
        {"Kontrolle2", &E::Kontrolle2},
        {"Kontrolle3", &E::Kontrolle3},
        {"Kontrolle9", &E::Kontrolle9},
        {"Kontrolle10", &E::Kontrolle10},
        {"ÖPUL2007M1", &E::OEPUL2007M1},
        {"ÖPUL2007M2", &E::OEPUL2007M2},
        {"ÖPUL2007M3", &E::OEPUL2007M3},
        {"ÖPUL2007M4", &E::OEPUL2007M4},
        {"ÖPUL2007M5", &E::OEPUL2007M5},
        {"ÖPUL2007M6", &E::OEPUL2007M6},
        {"ÖPUL2007M7", &E::OEPUL2007M7},
        {"ÖPUL2007M8", &E::OEPUL2007M8},
        {"ÖPUL2015M1", &E::OEPUL2015M1},
        // The farm window writes the farm's name and telephone; the record only reads them.
        {"Betriebname", &E::Betriebname, 30, false},
        {"Telefon", &E::Telefon, 15, false},
    }};
    return t;
}

// EinstellungEnter travels in the global EnterAlsTab; it stands between the entry options and the backup check.
constexpr const char* EnterSpalte = "EinstellungEnter";

const Tabelle& einstellungenSpeziell()
{
    // The null pointer of the EnterSpalte line is cast because a bare nullptr would fit every
    // alternative of the variant and not compile.
    static const Tabelle t{"Einstellungenspeziell", "Select * from Einstellungenspeziell", {
        {"PreisN", &E::PreisN},
        {"PreisP", &E::PreisP},
        {"PreisK", &E::PreisK},
        {"PreisC", &E::PreisC},
        {"PreisM", &E::PreisM},
        {"PreisS", &E::PreisS},
        {"PreisB", &E::PreisB},
        {"PreisCu", &E::PreisCu},
        {"PreisZN", &E::PreisZN},
        {"PreisMN", &E::PreisMN},
        {"PreisFE", &E::PreisFE},
        {"EinstellungTextEingabe", &E::EinstellungTextEingabe},
        {"EinstellungECEingabe", &E::EinstellungECEingabe},
        {"Einstallunglager", &E::Einstallunglager},
        {"EinstellungHaEingabe", &E::EinstellungHaEingabe},
        {"EinstellungFaktor1", &E::EinstellungFaktor1},
        {"EinstellungFaktor2", &E::EinstellungFaktor2},
        {"EinstellungMinuten", &E::EinstellungMinuten},
        {EnterSpalte, static_cast<std::int16_t E::*>(nullptr)},
        {"KontrolleSicherung", &E::KontrolleSicherung},
        {"Emailadresse", &E::Emailadresse, 200},
    }};
    return t;
}

const Tabelle& system()
{
    static const Tabelle t{"System", "Select * from System", {
        {"SicherungsDatum", &E::SicherungsDatum, 8, false},
    }};
    return t;
}

// The first failure of a load, reported when the load is through.
struct Ladefehler {
    std::optional<RuntimeError> fehler;
    QString tabelle;
    void merken(const Tabelle& t, const RuntimeError& e)
    {
        // Later failures are dropped, so the message names the table where the trouble began.
        if (!fehler) {
            fehler = e;
            tabelle = QString::fromUtf8(t.meldename);
        }
    }
};

// Reads one column into its field; a Null leaves the field as it is.
void lesen(Recordset& rs, const Feld& f)
{
    const Variant wert = rs.Fields(spalte(f)).Value();
    if (wert.isNull())
        return;
    E& e = BetriebsEinstellungen;
    if (auto* z = std::get_if<Currency E::*>(&f.ziel))
        e.*(*z) = CCur(wert);
    else if (auto* z = std::get_if<std::int16_t E::*>(&f.ziel)) {
        // Converted before the target is chosen, so a value CInt rejects leaves both the member
        // and EnterAlsTab as they were.
        const std::int16_t v = CInt(wert);
        if (*z)
            e.*(*z) = v;
        else
            EnterAlsTab = v;
    } else
        e.*std::get<QString E::*>(f.ziel) = aufBreite(CStr(wert), f.breite);
}

// Mirrors lesen, but sets only the open row's column; the caller stores the row with
// DatenSpeichern.
void schreiben(Recordset& rs, const Feld& f)
{
    const E& e = BetriebsEinstellungen;
    Variant wert;
    if (auto* z = std::get_if<Currency E::*>(&f.ziel))
        wert = Variant(e.*(*z));
    else if (auto* z = std::get_if<std::int16_t E::*>(&f.ziel))
        wert = Variant(*z ? e.*(*z) : EnterAlsTab);
    else
        wert = Variant(aufBreite(e.*std::get<QString E::*>(f.ziel), f.breite));
    rs.Fields(spalte(f)).setValue(wert);
}

// Opens the table on its first row; false when it has none or cannot be opened (then noted as a failure).
bool oeffnen(const Tabelle& t, DataSource& quelle, const char* modus, Ladefehler& fehler)
{
    // A table without a row and a failed open both give false; only the second leaves a trace in
    // `fehler`.
    try {
        return DatenOeffnen(QString::fromUtf8(t.meldename), quelle, QString::fromUtf8(t.abfrage),
                            QString::fromLatin1(modus), -1, 0);
    } catch (const RuntimeError& e) {
        fehler.merken(t, e);
        return false;
    }
}

void tabelleLesen(const Tabelle& t, DataSource& quelle, Ladefehler& fehler)
{
    Recordset& rs = quelle.recordset();
    for (const Feld& f : t.felder) {
        // The try sits inside the loop, so one unreadable column costs only its own field.
        try {
            lesen(rs, f);
        } catch (const RuntimeError& e) {
            fehler.merken(t, e);
        }
    }
}

} // namespace

void einstellungenladen(Application& app, DataSource& quelle)
{
    Ladefehler fehler;
    for (const Tabelle* t : {&einstellungenAllgemein(), &allgemein()})
        if (oeffnen(*t, quelle, "load", fehler))
            tabelleLesen(*t, quelle, fehler);

    const Tabelle& speziell = einstellungenSpeziell();
    // Kept in a variable because the row serves twice, for the stored password text and, after the
    // query, for the fields.
    const bool gefunden = oeffnen(speziell, quelle, "load", fehler);
    // The password comes before anything of the farm is taken over; a refused password ends the program inside
    // the query. A missing row leaves no store to read, which the query reports as a damaged one. A password
    // given for this farm moments ago (the farm window of the first start asks before this load) is not asked
    // again.
    if (!KennwortBestaetigt()) {
        // Stays a null string when the row is missing or the column cannot be read;
        // KennwortAbfragen gets it either way.
        QString gespeichert;
        try {
            if (gefunden)
                gespeichert = CStr(quelle.recordset().Fields(QStringLiteral("Emailadresse")).Value());
        } catch (const RuntimeError& e) {
            fehler.merken(speziell, e);
        }
        KennwortAbfragen(app, BetriebDatei, gespeichert);
    }
    if (gefunden)
        tabelleLesen(speziell, quelle, fehler);

    if (oeffnen(system(), quelle, "load", fehler))
        tabelleLesen(system(), quelle, fehler);

    if (fehler.fehler)
        FehlerMelden(app, fehler.tabelle, *fehler.fehler, Fehlermodus::Laden);
}

bool EinstellungenSpeichern(Application& app, DataSource& quelle)
{
    // Declared outside the try so that the catch can name the table at work; it is still empty if
    // opening the database failed, hence the fallback there.
    QString tabelle;
    try {
        Database db = Database::open(Betriebspfad());
        // Declared after `db`, so it ends before the database closes; a return ahead of the commit
        // leaves it uncommitted.
        Transaction einheit(db);
        for (const Tabelle* t : {&einstellungenAllgemein(), &allgemein(), &einstellungenSpeziell()}) {
            tabelle = QString::fromUtf8(t->meldename);
            if (!DatenOeffnen(tabelle, quelle, QString::fromUtf8(t->abfrage), QStringLiteral("edit"), -1, 0))
                continue;
            Recordset& rs = quelle.recordset();
            // Whatever is thrown, the half-filled edit is cancelled first; a RuntimeError then
            // goes on to the report below.
            try {
                for (const Feld& f : t->felder)
                    if (f.speichern)
                        schreiben(rs, f);
            } catch (...) {
                rs.CancelUpdate();
                throw;
            }
            // A false result ends the save without FehlerMelden, and the rows stored earlier stay
            // uncommitted with the transaction.
            if (!DatenSpeichern(app, tabelle, quelle)) {
                rs.CancelUpdate();
                return false;
            }
        }
        // Reached only when each table was stored or had no row.
        einheit.commit();
        return true;
    } catch (const RuntimeError& e) {
        FehlerMelden(app, tabelle.isEmpty() ? QStringLiteral("Einstellungen") : tabelle, e, Fehlermodus::Speichern);
        return false;
    }
}

} // namespace fq
