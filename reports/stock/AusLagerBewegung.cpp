/*
 * Prints the bookings of the chosen stores within a date range, one record per booking. Loading
 * the window fills the store list, and the chosen stores then give the two date fields their first
 * and last booking day, as they do again after each change of the choice. A run enters at
 * DatenAufbereiten; the base class fetches the store keys and handles an empty or failed run,
 * while zeilenAufbereiten reads the bookings, fills LagerBewegungZeilen and writes each line as
 * soon as it is filled. The dates are read from the fields at that moment, so what the user typed
 * last counts.
 */
#include "reports/stock/AusLagerBewegung.h"

#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "data/Rechenhilfen.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtssprache.h"
#include "reports/Berichtsuebergabe.h"

#include <QDate>

namespace fq {

namespace {

// Reads the literal as UTF-8, because the kind labels that pass through here hold umlauts, as in
// "Dünger".
QString s(const char* t) { return QString::fromUtf8(t); }

// Null counts as 0. The value goes through Currency before it is rounded: the double nearest to
// 1.005 lies just below it, yet the line gets 1.01.
double gerundet(const Variant& v)
{
    Currency betrag = Currency::fromDouble(CDbl(Nz(v, 0)));
    return Runden2(betrag).toDouble();
}

} // namespace

AusLagerBewegung::AusLagerBewegung(Application& app)
    : Lagerbericht(app, QStringLiteral("AusLagerBewegung"), QStringLiteral("Auswertung Lagerbewegung")),
      panDatum(this, QStringLiteral("panDatum")),
      txtDatum(this, QStringLiteral("txtDatum")),
      panbis(this, QStringLiteral("panbis")),
      txtDatumBis(this, QStringLiteral("txtDatumBis"))
{
    setWidth(7400);
    setHeight(4200);
    panDatum.setCaption(QStringLiteral(" Lagerbewegungen von"));
    panbis.setCaption(QStringLiteral("bis"));
    Enterfolge({&lstLagerstelle, &txtDatum, &txtDatumBis});
    // The base class calls this after a click in the store list or on "Alle".
    onLagerwahl = [this] { zeitraumSetzen(); };
    using namespace layout;
    setLayout(column({
        row({group(fraLagerstelle, {item(lstLagerstelle, 1, 26, 6), row({item(cmdLagerstelle), stretch()})}),
             column({field(panDatum, txtDatum, 11), field(panbis, txtDatumBis, 11), stretch()})}),
        Druckbereich(),
    }));
}

void AusLagerBewegung::FormularLaden()
{
    // LagerstellenLaden selects the stores without calling onLagerwahl, so the first range has to
    // be set here.
    if (LagerstellenLaden())
        zeitraumSetzen();
}

void AusLagerBewegung::zeitraumSetzen()
{
    const QString lager = GewaehlteLagerstellen();
    // An empty key list would make the query read "in ()". The dates stay as they were.
    if (lager.isEmpty())
        return;
    try {
        auto rs = Database::open(Betriebspfad())
                      .openRecordset(QStringLiteral("Select Min(Datum), Max(Datum) from Lagerbuchungen where Lager in (")
                                     + lager + u')');
        // Min and Max over no rows still return one row, holding Null, so the value is tested and
        // not the row count.
        const Variant erstes = rs->Fields(0).Value();
        if (erstes.isNull() || erstes.isEmpty())
            return;
        txtDatum.setStoredText(CStr(erstes));
        txtDatumBis.setStoredText(CStr(Nz(rs->Fields(1).Value(), QString())));
    } catch (const RuntimeError& fehler) {
        // The error is reported and goes no further, so a failed query does not break off the
        // loading of the window.
        FehlerMelden(app(), QStringLiteral("Lagerbuchungen"), fehler, Fehlermodus::Laden);
    }
}

void AusLagerBewegung::NeuesObject(std::int32_t zeile)
{
    if (std::int32_t(LagerBewegungZeilen.size()) <= zeile)
        LagerBewegungZeilen.resize(size_t(zeile) + 1);
    // The whole line is replaced, so nothing of an earlier run stays in the columns a booking
    // leaves alone. The sample fills both directions, 15 in and 20 out, which no booking's line
    // does.
    LagerBewegungZeilen[size_t(zeile)] =
        zeile == 0 ? LagerBewegungZeile{QDate::currentDate().toString(QStringLiteral("yyyyMMdd")), QStringLiteral("Kauf"),
                                        QStringLiteral("Dünger"), QStringLiteral("Dünger Nitramoncal"), 15, 20, 10, 10, 10}
                   : LagerBewegungZeile{};
}

void AusLagerBewegung::DatenSchreiben(std::int16_t prozentWert, std::int32_t zeile)
{
    const LagerBewegungZeile& z = LagerBewegungZeilen.at(size_t(zeile));
    // Schreiben runs the callback before it returns, so z, captured by reference, still exists
    // when it is read.
    Schreiben(prozentWert, [&] {
        const auto text = [this](const char* name, const QString& wert) { LLWertDefinieren(app(), 4, true, s(name), 0, 0, wert); };
        const auto zahl = [this](const char* name, double wert) { LLWertDefinieren(app(), 1, true, s(name), wert); };
        text("Datenzeile.Datum", z.Datum);
        text("Datenzeile.Text", z.Text);
        text("Datenzeile.Lagerstelle", z.Lagerstelle);
        text("Datenzeile.ArtikelBezeichnung", z.ArtikelBezeichnung);
        zahl("Datenzeile.MengeZugang", z.MengeZugang);
        zahl("Datenzeile.MengeAbgang", z.MengeAbgang);
        zahl("Datenzeile.Preis", z.Preis);
        zahl("Datenzeile.WertZugang", z.WertZugang);
        zahl("Datenzeile.WertAbgang", z.WertAbgang);
        // The range is the same for the whole run but goes along with each record, in the fields'
        // display form; the query takes the stored form instead.
        text("Datenzeile.DatumVon", txtDatum.text());
        text("Datenzeile.DatumBis", txtDatumBis.text());
    });
}

void AusLagerBewegung::DatenAufbereiten(const QString& modus)
{
    Aufbereiten([&](const QString& lager) { return zeilenAufbereiten(lager, modus == QLatin1String("TestUebergabe")); });
}

bool AusLagerBewegung::zeilenAufbereiten(const QString& lager, bool probe)
{
    // The store keys stand in the text as a list such as "3,1"; the two dates are bound to the
    // question marks in order. Dates are stored as YYYYMMDD, so comparing them as texts follows
    // the calendar. Lnummer as the last sort key settles the order of bookings alike in store, day
    // and article name.
    auto rs = Database::open(Betriebspfad())
                  .openRecordset(QStringLiteral("SELECT Lagerstellen.Bezeichnung AS Lagername, Lagerbuchungen.Datum AS Tag, "
                                                "Lagerbuchungen.Text AS Buchungstext, Lagerbuchungen.Art AS Artikelart, "
                                                "Lagerbuchungen.ArtikelBezeichnung AS Artikelname, Lagerbuchungen.ZuAb AS Richtung, "
                                                "Lagerbuchungen.Menge AS Buchungsmenge, Lagerbuchungen.Preis AS Buchungspreis, "
                                                "Lagerbuchungen.Betrag AS Buchungswert FROM Lagerstellen INNER JOIN "
                                                "Lagerbuchungen ON Lagerstellen.Lnummer = Lagerbuchungen.Lager "
                                                "where Lagerbuchungen.Lager in (")
                                 + lager
                                 + QStringLiteral(") and Lagerbuchungen.Datum >= ? and Lagerbuchungen.Datum <= ? "
                                                  "order by Lagerstellen.Bezeichnung, Lagerbuchungen.Datum, "
                                                  "Lagerbuchungen.ArtikelBezeichnung, Lagerbuchungen.Lnummer"),
                                 {txtDatum.storedText(), txtDatumBis.storedText()});
    const int anzahl = rs->RecordCount();
    // False makes Aufbereiten tell the user that there is no data and stop the print. As this
    // comes before the sample, the sample too needs a booking in the range.
    if (anzahl == 0)
        return false;
    if (probe) {
        NeuesObject(0);
        DatenSchreiben(100, 0);
        return true;
    }
    for (int i = 1; i <= anzahl; ++i) {
        rs->setAbsolutePosition(i - 1);
        const auto w = [&rs](const char* feld) { return rs->Fields(s(feld)).Value(); };
        NeuesObject(i);
        // Taken after NeuesObject, whose resize can move the vector's storage; the reference must
        // not outlive this pass of the loop.
        LagerBewegungZeile& z = LagerBewegungZeilen[size_t(i)];
        z.Lagerstelle = Trim(CStr(Nz(w("Lagername"), QString())));
        z.Datum = CStr(Nz(w("Tag"), QString()));
        z.Text = CStr(Nz(w("Buchungstext"), QString()));
        // A missing kind becomes -1 and so finds no label; 0 would be the valid kind "Sorten".
        const Lagerberichtsart* art = LagerberichtsartVon(CLng(Nz(w("Artikelart"), -1)));
        z.ArtikelBezeichnung = (art ? BerichtsWort(s(art->kurzname)) : QString()) + u' ' + Trim(CStr(Nz(w("Artikelname"), QString())));
        z.Preis = CDbl(Nz(w("Buchungspreis"), 0));
        // 0 or Null is a quantity in, any other value a quantity out. The opposite pair keeps the
        // 0 from NeuesObject.
        if (CLng(Nz(w("Richtung"), 0)) == 0) {
            z.MengeZugang = gerundet(w("Buchungsmenge"));
            z.WertZugang = gerundet(w("Buchungswert"));
        } else {
            z.MengeAbgang = gerundet(w("Buchungsmenge"));
            z.WertAbgang = gerundet(w("Buchungswert"));
        }
        DatenSchreiben(LLProzent(i, anzahl), i);
    }
    return true;
}

} // namespace fq
