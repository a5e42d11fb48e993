/*
 * Writes new field pieces, parcels and plots, and supplies the steps for filling such records to
 * other callers. NeuanlagenSchreiben runs everything in one transaction: field pieces first,
 * because plots may refer to them by index, then the plots one after the other. A plot is built in
 * layers on a record being added: values of its field piece, defaults of the plan, area, part and
 * finally the crop, where later layers overwrite earlier ones. A plot that cannot be made is noted
 * and skipped, while a raised error ends the whole call before the commit.
 */
#include "data/Neuanlagen.h"

#include "data/Beschraenkungen.h"
#include "data/Rechenhilfen.h"
#include "data/Stammnamen.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <algorithm>
#include <memory>

namespace fq {

using namespace Qt::StringLiterals;

namespace {

// The field names contain umlauts and ß, so the literals have to be read as UTF-8; Latin-1 would
// give names that match no column.
QString s(const char* t) { return QString::fromUtf8(t); }

// The fields a new plot takes from its field piece, as they stand.
constexpr const char* Feldstueckfelder[] = {
    "Ertragserwartung", "Gründigkeit", "bodenschwere", "NNachlieferung", "Humusgehalt", "Wasserverhältnisse",
    "Grobanteil", "pHWert", "Kalkgehalt", "KaMgVerhältnis", "KaMgVerhältnis1", "Austragungsgefährdet",
    "Stickstoffmenge", "Stickstoffmenge2", "Stickstoffmenge3", "Pflschmgruppe1", "Pflschmgruppe2",
    "Pflschmgruppe3", "Pflschmgruppe4", "Pflschmgruppe5", "Pflschmgruppe6", "Pflschmgruppe7", "Düngerart1",
    "Düngerart2", "Düngerart3", "Düngerart4", "Codierung1", "Codierung2", "Codierung3",
};

// The nutrient, planning, yield and cost fields a new plot starts with at 0.
constexpr const char* Nullfelder[] = {
    "Prämienstatus", "Stillegung", "EC", "Datum2", "N2", "P2", "k2", "C2", "M2", "S2", "B2", "Cu2", "Zn2", "Mn2",
    "Fe2", "VorfruchtwirkungN", "VorfruchtwirkungP", "VorfruchtwirkungK", "VorfruchtwirkungC", "VorfruchtwirkungM",
    "VorfruchtwirkungS", "VorfruchtwirkungB", "VorfruchtwirkungCu", "VorfruchtwirkungZn", "VorfruchtwirkungMn",
    "VorfruchtwirkungFe", "GesamtentzugN", "GesamtentzugP", "GesamtentzugK", "GesamtentzugC", "GesamtentzugM",
    "GesamtentzugS", "GesamtentzugB", "GesamtentzugCu", "GesamtentzugZn", "GesamtentzugMn", "GesamtentzugFe",
    "DüngeempfehlungEGN", "vvw1fix", "VVW1kg", "vvw2fix", "VVW2kg", "EntzugGrünlandN", "EntzugGrünlandP",
    "EntzugGrünlandK", "FixierungGrünlandN", "ZWKomponente1", "ZWKomponente2", "Datum1", "P1", "k1", "M1", "B1",
    "Cu1", "Zn1", "Mn1", "Fe1", "Kalkbedarf", "ph", "Erntegutmenge", "ErntegutPreis", "Ernterückstandmenge",
    "Ernterückstandpreis", "SonstigeErlöse", "Saatgut", "dünger", "Pflanzenschutz", "Maschinen", "Arbeitskräfte",
    "SonstigeKosten",
};

// What a crop brings into its plot, besides its key, number and name.
constexpr const char* Kulturfelder[] = {
    "Prämienstatus", "Stillegung", "Erntegutmenge", "ErntegutPreis", "Ernterückstandmenge", "Ernterückstandpreis",
    "ausgleichszahlung1", "Ausgleichszahlungwert1", "ausgleichszahlung2", "Ausgleichszahlungwert2",
    "ausgleichszahlung3", "Ausgleichszahlungwert3", "ausgleichszahlung4", "Ausgleichszahlungwert4",
    "ausgleichszahlung5", "Ausgleichszahlungwert5", "ausgleichszahlung6", "Ausgleichszahlungwert6",
    "ausgleichszahlung7", "Ausgleichszahlungwert7", "ausgleichszahlung8", "Ausgleichszahlungwert8",
    "SonstigeErlöse", "Saatgut", "dünger", "Pflanzenschutz", "Maschinen", "Arbeitskräfte", "SonstigeKosten",
    "VorfruchtwirkungN", "VorfruchtwirkungP", "VorfruchtwirkungK", "VorfruchtwirkungC", "VorfruchtwirkungM",
    "VorfruchtwirkungS", "VorfruchtwirkungB", "VorfruchtwirkungCu", "VorfruchtwirkungZn", "VorfruchtwirkungMn",
    "VorfruchtwirkungFe", "GesamtentzugN", "GesamtentzugP", "GesamtentzugK", "GesamtentzugC", "GesamtentzugM",
    "GesamtentzugS", "GesamtentzugB", "GesamtentzugCu", "GesamtentzugZn", "GesamtentzugMn", "GesamtentzugFe",
    "DüngeempfehlungEGN", "EntzugGrünlandN", "EntzugGrünlandP", "EntzugGrünlandK", "FixierungGrünlandN",
};

// Both refusals of a new field piece take their wording from the geometry import's texts,
// whichever caller runs the write.
QString importtext(const QString& teil)
{
    return TextHolen(u"GeometrieImportieren"_s, u"cmdImportieren"_s, teil, u"text"_s);
}

// A new field piece with its one parcel; its Lnummer.
int FeldstueckAnlegen(Database& db, const Feldstueckvorgaben& vorgaben, const Neuanlagen::Feldstueck& f)
{
    // Asked anew for each field piece, after the previous one has been stored, so that several
    // pieces of one call do not share a number.
    const std::optional<std::int64_t> nummer = NummerVorschlagen(db, u"Feldstücke"_s, HoechsteFeldstuecknummer);
    if (!nummer)
        raise(err::DbDuplicateKey, importtext(u"nummern"_s));
    if (f.mfaNummer > 0) {
        // The query does not filter on `Aktiv`, so an inactive field piece blocks its number too.
        // So does a piece added earlier in the same call, which makes a number given twice in one
        // call fail as a whole.
        auto vergeben = db.openRecordset(u"Select bezeichnung from Feldstücke where MFANummer = ?"_s, {Variant(f.mfaNummer)});
        if (!vergeben->IsEOF())
            raise(err::DbDuplicateKey,
                  importtext(u"vergeben"_s).arg(QString::number(f.mfaNummer), vergeben->Fields(0).Value().toString().trimmed()));
    }
    // With a blank name, aid-application number 4711 gives the name "4711"; without that number
    // too, a piece numbered 12 is called "12".
    const QString name = !f.name.trimmed().isEmpty() ? f.name.trimmed()
                         : f.mfaNummer > 0          ? QString::number(f.mfaNummer)
                                                    : QString::number(*nummer);
    auto feld = db.openRecordset(u"Select * from Feldstücke where Lnummer = 0"_s);
    feld->AddNew();
    // The defaults go in first, so that the fixed values set below win wherever both name the same
    // column.
    for (const auto& [spalte, wert] : vorgaben.spalten)
        feld->Fields(spalte).setValue(wert);
    feld->Fields(u"Status"_s).setValue(0);
    feld->Fields(u"Aktiv"_s).setValue(1);
    feld->Fields(u"nummer"_s).setValue(Variant(std::int32_t(*nummer)));
    // Trimmed again after the cut, because the 30th character may be a blank between two words.
    feld->Fields(u"bezeichnung"_s).setValue(name.left(30).trimmed());
    feld->Fields(u"MFANummer"_s).setValue(Variant(f.mfaNummer));
    // A crop rotation of 0 means none and is stored as Null rather than as a key.
    feld->Fields(u"Fruchtfolge"_s).setValue(vorgaben.fruchtfolge != 0 ? Variant(vorgaben.fruchtfolge) : Variant::null());
    feld->Fields(u"fläche"_s).setValue(f.flaeche);
    feld->Fields(u"grundstücksfläche"_s).setValue(0.0);
    feld->Fields(u"Ertragsmeßzahl"_s).setValue(0.0);
    feld->Fields(u"Anmerkung"_s).setValue(u" "_s);
    feld->Update();
    // Moves to the row just stored, so that the key read next is that of the new field piece; the
    // parcel needs it as its link.
    feld->setBookmark(feld->LastModified());
    const int lnummer = feld->Fields(u"Lnummer"_s).Value().toLong();
    ParzellenAnfuegen(db, Variant(lnummer), {ErsteParzelle(vorgaben, f.flaeche)});
    return lnummer;
}

// The part a new plot of the plan takes on its field piece: 0 where the field piece has no record of the plan, else
// the next after the highest, an undivided record becoming part 1.
std::int32_t TeilVergeben(Database& db, int feldstueck, int jahr, int variante)
{
    // Has to run before the new plot is stored, or the plot would count itself. Parts 1 and 3 give
    // 4; a single undivided record is changed to 1 and the new plot gets 2; with no record the
    // result is 0, which means undivided.
    std::int32_t teil = 0;
    for (auto teile = db.openRecordset(u"Select Lnummer, Teil from Anbau where Jahr = ? and Variante = ? and Feldstück = ?"_s,
                                       {Variant(std::int32_t(jahr)), Variant(std::int32_t(variante)), Variant(feldstueck)});
         !teile->IsEOF(); teile->MoveNext()) {
        const Variant t = teile->Fields(1).Value();
        // Null and 0 both stand for an undivided record. It is changed in the database at once, so
        // a caller should ask for a part only when the plot will really be made.
        if (t.isNull() || t.toLong() == 0) {
            teile->Edit();
            teile->Fields(1).setValue(Variant::integer(1));
            teile->Update();
            teil = std::max<std::int32_t>(teil, 1);
        } else {
            teil = std::max(teil, t.toLong());
        }
    }
    // Since each record found raises `teil` to at least 1, a value of 0 here shows that there was
    // none.
    return teil > 0 ? teil + 1 : 0;
}

// A new main-crop plot on the field piece `feld` (its row current), added to `ziel`, whose Update the caller runs.
void SchlagAnfuegen(Recordset& ziel, Recordset& feld, int jahr, int variante, Currency flaeche)
{
    // Reads from the row on which `feld` stands, so the caller must have checked that there is
    // one.
    const auto von = [&feld](const char* name) { return feld.Fields(s(name)).Value(); };
    ziel.AddNew();
    ziel.Fields(u"feldstück"_s).setValue(von("lnummer"));
    ziel.Fields(u"feldstücknummer"_s).setValue(von("nummer"));
    ziel.Fields(u"feldstückbezeichnung"_s).setValue(von("bezeichnung"));
    ziel.Fields(u"Gesamtertragsmeßzahl"_s).setValue(von("Ertragsmeßzahl"));
    ziel.Fields(u"faktor"_s).setValue(von("faktor"));
    // Total and part both start from the field piece's one figure; nothing is apportioned by area
    // here.
    ziel.Fields(u"Teilertragsmeßzahl"_s).setValue(von("Ertragsmeßzahl"));
    for (const char* name : Feldstueckfelder)
        ziel.Fields(s(name)).setValue(von(name));
    ziel.Fields(u"stickstoffmenge7"_s).setValue(Variant::integer(0));
    // The field piece supplies only codes 1 to 3, so the other three start as a blank.
    for (int c = 4; c <= 6; ++c)
        ziel.Fields(u"Codierung%1"_s.arg(c)).setValue(Variant(u" "_s));
    SchlagVorbelegen(ziel, jahr, variante);
    // This also sets the part to 0, so a part number for a divided field piece can be set only
    // after this function has returned.
    SchlagflaecheSetzen(ziel, flaeche, false);
}

} // namespace

// The cut is needed because leftJustified pads but does not shorten. With a length of 4, " AB "
// becomes "AB" and two blanks, "ABCDEF" becomes "ABCD", and an empty text becomes four blanks.
QString Gepolstert(const QString& text, int laenge) { return Trim(text).left(laenge).leftJustified(laenge); }

Grundstueckszeile ErsteParzelle(const Feldstueckvorgaben& vorgaben, double flaeche)
{
    // The yield figure and the other two areas keep the struct's initial 0; only the area passed
    // in is set.
    Grundstueckszeile g;
    g.nummer = Gepolstert(QString(), 10);
    g.katgemeinde = Gepolstert(QString(), 20);
    g.flaeche = flaeche;
    g.eigentuemer = vorgaben.eigentuemer;
    g.rechtsverhaeltnis = vorgaben.rechtsverhaeltnis;
    return g;
}

void ParzellenAnfuegen(Database& db, const Variant& feldstueck, const std::vector<Grundstueckszeile>& parzellen)
{
    // Opens no transaction of its own, so a failure halfway leaves the earlier parcels in place
    // unless the caller has one open.
    auto neu = db.openRecordset(u"Select * from Grundstücke where Lnummer = 0"_s);
    for (const Grundstueckszeile& g : parzellen) {
        neu->AddNew();
        neu->Fields(u"Status"_s).setValue(0);
        neu->Fields(u"Feldstück"_s).setValue(feldstueck);
        neu->Fields(u"Aktiv"_s).setValue(1);
        // Padding a text that is already padded changes nothing, so rows from ErsteParzelle and
        // rows with plain texts can both be passed.
        neu->Fields(u"Nummer"_s).setValue(Gepolstert(g.nummer, 10));
        neu->Fields(u"Ertragsmeßzahl"_s).setValue(g.ertragsmesszahl);
        neu->Fields(u"grundstücksfläche"_s).setValue(g.grundstuecksflaeche);
        neu->Fields(u"DKMFläche"_s).setValue(g.dkmflaeche);
        neu->Fields(u"fläche"_s).setValue(g.flaeche);
        neu->Fields(u"Eigentümer"_s).setValue(g.eigentuemer);
        neu->Fields(u"Katgemeinde"_s).setValue(Gepolstert(g.katgemeinde, 20));
        neu->Fields(u"Rechtsverhältnis"_s).setValue(g.rechtsverhaeltnis);
        neu->Update();
    }
}

Angelegt NeuanlagenSchreiben(Database& db, const Neuanlagen& neu)
{
    Angelegt ergebnis;
    // An error raised anywhere below leaves before the commit, which also takes back field pieces
    // already added and existing records renumbered to part 1.
    Transaction ganz(db);
    if (!neu.feldstuecke.isEmpty()) {
        // Read once for all the pieces of the call, and not at all when only plots are to be made.
        const Feldstueckvorgaben vorgaben = FeldstueckVorgaben(db);
        for (const Neuanlagen::Feldstueck& f : neu.feldstuecke)
            ergebnis.feldstuecke.append(FeldstueckAnlegen(db, vorgaben, f));
    }
    // One recordset serves all the plots; each is added, stored and read back before the next
    // begins.
    auto schlag = db.openRecordset(u"Select * from Anbau where Lnummer = 0"_s);
    for (int i = 0; i < neu.schlaege.size(); ++i) {
        const Neuanlagen::Schlag& a = neu.schlaege[i];
        // Holds the place with 0, so that the list keeps the same indexes as the call even when
        // the plot is skipped below; the key replaces it at the end.
        ergebnis.schlaege.append(0);
        // An existing key takes precedence over the index. With two new pieces, index 1 gives the
        // second one's key, while -1 or 2 gives 0 and the plot is reported as not made.
        const int feldstueck = a.feldstueck != 0 ? a.feldstueck
                               : a.neuesFeldstueck >= 0 && a.neuesFeldstueck < ergebnis.feldstuecke.size()
                                   ? ergebnis.feldstuecke[a.neuesFeldstueck]
                                   : 0;
        if (feldstueck == 0) {
            ergebnis.nicht.append({i, Nichtangelegt::FeldstueckNichtAngelegt});
            continue;
        }
        // A field piece made in this call passes the test as well, since it is stored with `Aktiv`
        // 1.
        auto feld = db.openRecordset(u"Select * from Feldstücke where Lnummer = ? and Aktiv <> 0"_s, {Variant(feldstueck)});
        if (feld->IsEOF()) {
            ergebnis.nicht.append({i, Nichtangelegt::FeldstueckFehlt});
            continue;
        }
        // Stays empty for a plot without a crop, which then keeps the no-crop values of the
        // defaults.
        std::shared_ptr<Recordset> frucht;
        if (a.kultur != 0) {
            frucht = db.openRecordset(u"Select * from Kulturen where Lnummer = ?"_s, {Variant(a.kultur)});
            if (frucht->IsEOF()) {
                ergebnis.nicht.append({i, Nichtangelegt::KulturFehlt});
                continue;
            }
        }
        // Comes after all the checks, because it may renumber an existing record, which must not
        // happen for a plot that is then skipped. Two plots of one call on the same empty field
        // piece get 0 and 2, and the first is changed to 1 when the second arrives.
        const std::int32_t teil = TeilVergeben(db, feldstueck, neu.jahr, neu.variante);
        // A field piece without an area counts as 0 here, which the area step turns into one
        // square metre.
        const Variant stueckflaeche = feld->Fields(u"fläche"_s).Value();
        SchlagAnfuegen(*schlag, *feld, neu.jahr, neu.variante,
                       a.flaeche.value_or(stueckflaeche.isNull() || stueckflaeche.isEmpty() ? Currency() : CCur(stueckflaeche)));
        // Must follow SchlagAnfuegen, which has just set the part to 0; for 0 there is nothing to
        // change.
        if (teil > 0)
            schlag->Fields(u"Teil"_s).setValue(Variant(teil));
        if (a.mfaSchlagnummer != 0)
            schlag->Fields(u"MFASchlagnummer"_s).setValue(Variant(a.mfaSchlagnummer));
        // Comes last because the defaults have put 0 and the no-crop names into the same columns
        // the crop fills.
        if (frucht)
            KulturUebernehmen(*schlag, *frucht, *feld);
        schlag->Update();
        // The new key is read from the stored row, so that row has to be made current first.
        schlag->setBookmark(schlag->LastModified());
        ergebnis.schlaege.back() = schlag->Fields(u"Lnummer"_s).Value().toLong();
    }
    ganz.commit();
    return ergebnis;
}

// Expects names, whereas NeuanlagenSchreiben reports indexes; the caller translates each index
// into its own name for the plot.
QString NichtAngelegtText(const QList<std::pair<QString, Nichtangelegt>>& nicht)
{
    // Checked first, as the heading would otherwise be returned alone and look like a message.
    if (nicht.isEmpty())
        return QString();
    QStringList zeilen{TextHolen(u"Neuanlagen"_s, u"nicht"_s, QString(), u"text"_s)};
    for (const auto& [name, grund] : nicht) {
        // The last branch takes every remaining reason, so a new value of the enum would be shown
        // with the text for a field piece not made unless it gets a case here.
        const QString teil = grund == Nichtangelegt::FeldstueckFehlt ? u"feldstueck"_s
                             : grund == Nichtangelegt::KulturFehlt   ? u"kultur"_s
                                                                     : u"neuesFeldstueck"_s;
        // text keys: Neuanlagen/nicht/*/text
        zeilen << TextHolen(u"Neuanlagen"_s, u"nicht"_s, teil, u"text"_s).arg(name);
    }
    return zeilen.join(u'\n');
}

// Fills a record already in add mode and does not store it. Part and area are not among the
// defaults; they come from SchlagflaecheSetzen.
void SchlagVorbelegen(Recordset& ziel, int jahr, int variante)
{
    const auto setzen = [&ziel](const char* feld, const Variant& wert) { ziel.Fields(s(feld)).setValue(wert); };
    setzen("Status", Variant::integer(0));
    setzen("Quadratmeter", Variant::integer(0));
    // Only variant 0 of a year is marked as current: variant 0 gives 1, variant 2 gives 0.
    setzen("aktuell", Variant::integer(variante == 0 ? 1 : 0));
    setzen("Jahr", Variant(std::int32_t(jahr)));
    setzen("Variante", Variant(std::int32_t(variante)));
    setzen("Teilbezeichnung", Variant(QString()));
    // Crop and variety get the keys of the built-in "none" entries together with number 0 and
    // their names, so that the three columns agree with each other.
    setzen("kultur", Variant(StandardKultur));
    setzen("kulturnummer", Variant::integer(0));
    setzen("kulturbezeichnung", Variant(EingebauterName(u"Kulturen"_s, u"keine Kultur"_s)));
    setzen("Sorte", Variant(StandardSorte));
    setzen("Sortenummer", Variant::integer(0));
    setzen("SorteBezeichnung", Variant(EingebauterName(u"Sorten"_s, u"keine Sorte"_s)));
    for (const char* feld : Nullfelder)
        setzen(feld, Variant::integer(0));
    setzen("frucht", Variant::integer(1));
    setzen("kulturlaufnummer", Variant::integer(1));
    setzen("vvw1bezeichnung", Variant(QString()));
    setzen("vvw2bezeichnung", Variant(QString()));
    setzen("Düngerplanung", Variant::integer(1));
    // All eight payment slots point to the default entry with a value of 0; a crop taken over
    // later may replace them.
    for (int i = 1; i <= 8; ++i) {
        ziel.Fields(u"ausgleichszahlung%1"_s.arg(i)).setValue(Variant(StandardAusgleichszahlung));
        ziel.Fields(u"Ausgleichszahlungwert%1"_s.arg(i)).setValue(Variant::integer(0));
    }
    setzen("Anmerkung", Variant(u" "_s));
}

void SchlagflaecheSetzen(Recordset& ziel, Currency a, bool gesamtGerundet)
{
    // The amount is held in ten-thousandths of a hectare, so a scaled 1 is 0.0001 ha, or one
    // square metre.
    if (a.scaled == 0)
        a = Currency::fromScaled(1);
    // Rounds a copy, because the exact area is still needed for the columns below.
    Currency gerundet = a;
    Runden2(gerundet);
    ziel.Fields(u"Teil"_s).setValue(Variant::integer(0));
    ziel.Fields(u"Gesamtfläche"_s).setValue(Variant(gesamtGerundet ? gerundet : a));
    ziel.Fields(u"teilfläche"_s).setValue(Variant(gerundet));
    ziel.Fields(u"Teilflächeqm"_s).setValue(Variant(a));
    // Can be negative where the area was rounded up: 1.2345 ha gives 1.23 and 45, while 1.2367 ha
    // gives 1.24 and -33. Adding it to the rounded area restores the exact one.
    ziel.Fields(u"qm"_s).setValue(Variant(std::int32_t(a.scaled - gerundet.scaled)));
}

void KulturUebernehmen(Recordset& schlag, Recordset& kultur, Recordset& feld)
{
    // Key, number and name are copied without looking whether the column exists, unlike the values
    // in the loop below.
    schlag.Fields(u"kultur"_s).setValue(kultur.Fields(u"lnummer"_s).Value());
    schlag.Fields(u"kulturnummer"_s).setValue(kultur.Fields(u"nummer"_s).Value());
    schlag.Fields(u"kulturbezeichnung"_s).setValue(kultur.Fields(u"bezeichnung"_s).Value());
    // A value the farm's crop table does not keep stays as the record has it.
    for (const char* f : Kulturfelder)
        if (kultur.fieldIndex(s(f)) >= 0)
            schlag.Fields(s(f)).setValue(kultur.Fields(s(f)).Value());
    // The field piece's restrictions are read from `feld` and not from the plot, which may already
    // hold those of an earlier crop mixed in.
    BeschraenkungenSchreiben(schlag, BeschraenkungenKombinieren(BeschraenkungenLesen(feld), BeschraenkungenLesen(kultur)));
}

} // namespace fq
