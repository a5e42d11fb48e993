/*
 * Prints a map of one harvest year's plots and below it a table of the same plots. FormularLaden
 * fills the year box; DatenAufbereiten reads the chosen year, has the sheet drawn, passes it to
 * the shared engine and then sends the table row by row. The plot numbers tie the two halves
 * together, as a row is printed only if its Lnummer is among the map's plots. KeineDaten becomes 1
 * when the year has no plots to draw or a caught error ends the pass.
 */
#include "reports/karte/AusBetriebskarte.h"

#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "map/Geofehler.h"
#include "map/Kartendaten.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/AusBaum.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/frmAus9.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QDate>
#include <map>

namespace fq {

using namespace Qt::StringLiterals;

namespace {

const QString Formular = u"AusBetriebskarte"_s;

// Null becomes an empty string and blanks are trimmed, so callers need to test for isEmpty only.
QString feld(Recordset& rs, const QString& name) { return Trim(CStr(Nz(rs.Fields(name).Value(), QString()))); }

} // namespace

AusBetriebskarte::AusBetriebskarte(Application& app)
    : Berichtsfenster(app, Formular, Berichtsart{true, Berichtslauf::Datensaetze}),
      panJahr(this, u"panJahr"_s),
      cboJahr(this, u"cboJahr"_s)
{
    setCaption(u"Betriebskarte"_s);
    setWidth(6000);
    setHeight(2400);
    panJahr.setCaption(u"Erntejahr:"_s);
    cboJahr.setStyle(2);
    cboJahr.setTag(u"0"_s);
    Enterfolge({&cboJahr});
    setLayout(layout::column({layout::row({layout::field(panJahr, cboJahr, 8)}), Druckbereich()}));
}

QString AusBetriebskarte::text(const QString& element, const QString& eigenschaft) const
{
    return TextHolen(Formular, element, QString(), eigenschaft);
}

void AusBetriebskarte::FormularLaden()
{
    // Emptied first, so that loading again does not list the years twice.
    cboJahr.Clear();
    try {
        for (const int jahr : KartenJahre(app())) {
            cboJahr.AddItem(QString::number(jahr));
            // newIndex is the entry just added, so this has to follow its AddItem directly. The
            // year is read back from here as a number, not from the shown text.
            cboJahr.setItemData(cboJahr.newIndex(), jahr);
        }
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), Formular, fehler, Fehlermodus::Laden);
    }
    // Preselects the last year in the order KartenJahre delivers. If reading failed, the box stays
    // empty and gewaehltesJahr returns 0.
    if (cboJahr.listCount() > 0)
        cboJahr.setListIndex(cboJahr.listCount() - 1);
}

int AusBetriebskarte::gewaehltesJahr() const
{
    return cboJahr.listIndex() < 0 ? 0 : cboJahr.itemData(cboJahr.listIndex());
}

void AusBetriebskarte::jahrWaehlen(int jahr)
{
    // A year that is not in the list leaves the selection unchanged.
    for (int i = 0; i < cboJahr.listCount(); ++i)
        if (cboJahr.itemData(i) == jahr)
            cboJahr.setListIndex(i);
}

bool AusBetriebskarte::DruckPruefen() { return DruckerPruefen(); }

void AusBetriebskarte::kopfDefinieren(int jahr)
{
    // text keys: AusBetriebskarte/Kopf//Titel
    LLWertDefinieren(app(), 4, true, u"Kopf.Titel"_s, 0, 0, text(u"Kopf"_s, u"Titel"_s));
    LLWertDefinieren(app(), 4, true, u"Datenzeile.Jahr"_s, 0, 0, QString::number(jahr));
}

// The test transfer and the live table both come through here, so both define the same fields; a
// new column belongs here. The print call stays last, after the row's values are set.
void AusBetriebskarte::zeileSchreiben(std::int16_t prozent, const QString& nummer, const QString& schlag,
                                      const QString& kultur, double flaeche)
{
    LLFortschritt(app(), prozent);
    LLWertDefinieren(app(), 4, true, u"Datenzeile.Nummer"_s, 0, 0, nummer);
    LLWertDefinieren(app(), 4, true, u"Datenzeile.Schlag"_s, 0, 0, schlag);
    LLWertDefinieren(app(), 4, true, u"Datenzeile.Kultur"_s, 0, 0, kultur);
    LLZahlDefinieren(app(), u"Datenzeile.Flaeche"_s, flaeche);
    LLDatensatzDrucken(app());
}

QStringList AusBetriebskarte::herkunft(int jahr) const
{
    QStringList zeilen;
    // Forty plots imported from one file on one day give one line, the same file imported on two
    // days gives two. For dates written as yyyyMMdd, text order is also date order.
    auto rs = Database::open(Betriebspfad())
                  .openRecordset(u"Select distinct Quelldatei, Importdatum from Geometrien where Jahr = ? and Anbau <> 0 "
                                 "order by Importdatum, Quelldatei"_s,
                                 {Variant(std::int16_t(jahr))});
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString datei = feld(*rs, u"Quelldatei"_s);
        if (datei.isEmpty())
            continue;
        // "20240315" is shown as 15.03.2024. An empty or otherwise written date is invalid and
        // leads to the text without a date.
        const QDate tag = QDate::fromString(feld(*rs, u"Importdatum"_s), u"yyyyMMdd"_s);
        // text keys: AusBetriebskarte/Quelle//text, AusBetriebskarte/Quelle//ohneDatum
        zeilen << (tag.isValid() ? text(u"Quelle"_s, u"text"_s).arg(datei, tag.toString(u"dd.MM.yyyy"_s))
                                 : text(u"Quelle"_s, u"ohneDatum"_s).arg(datei));
    }
    return zeilen;
}

void AusBetriebskarte::DatenAufbereiten(const QString& modus)
{
    try {
        const int jahr = gewaehltesJahr();
        kopfDefinieren(jahr);
        // One made-up row is enough here. It returns before any geometry is read, so m_blatt keeps
        // the drawing of the last live pass.
        if (modus == QLatin1String("TestUebergabe")) {
            zeileSchreiben(100, u"1"_s, u"Schlag"_s, u"Kultur"_s, 1);
            return;
        }
        const Kartenlage lage = KartenflaechenLesen(app(), jahr, Kartenebene::Schlaege);
        if (lage.flaechen.empty()) {
            // text keys: AusBetriebskarte/keineGeometrie//text
            app().MsgBox(text(u"keineGeometrie"_s, u"text"_s).arg(jahr), msg::Information, HinweisTitel);
            KeineDaten = 1;
            return;
        }
        Kartenblatttexte texte;
        // text keys: AusBetriebskarte/Legende//text, AusBetriebskarte/Norden//text
        texte.legende = text(u"Legende"_s, u"text"_s);
        texte.norden = text(u"Norden"_s, u"text"_s);
        texte.unterschrift = herkunft(jahr);
        if (lage.ohneGeometrie > 0)
            // text keys: AusBetriebskarte/ohneGeometrie//text#one, AusBetriebskarte/ohneGeometrie//text#other
            texte.unterschrift << TextZaehlen(Formular, u"ohneGeometrie"_s, QString(), u"text"_s, lage.ohneGeometrie);
        // text keys: AusBetriebskarte/abseits//text#one, AusBetriebskarte/abseits//text#other
        texte.abseits = [](qsizetype anzahl) { return TextZaehlen(Formular, u"abseits"_s, QString(), u"text"_s, anzahl); };

        report::ReportEngine& e = Berichtshost(app()).ListLabel1();
        // Drawn to the engine's body size, on which the map's scale depends. The sheet is kept as
        // a member because letztesBlatt hands it out after the pass.
        m_blatt = KartenblattZeichnen(lage.flaechen, lage.feldstueckumrisse, e.bodySize(), texte);
        int status = e.printDrawing(m_blatt.zeichnung);
        // While the engine asks for a new page, the page is advanced and the same drawing is
        // offered again; only the final status goes on to the call after the loop.
        while (status == report::status::RepeatOnNewPage) {
            LLAufzeichnen(e, e.pageStep());
            status = e.printDrawing(m_blatt.zeichnung);
        }
        LLAufzeichnen(e, status);

        // The table lists the plots the map shows, in the plan's order, each by its number on the map.
        std::map<int, QString> aufDerKarte;
        // The first label line serves as the plot's number in the table. If a nummer occurs twice,
        // emplace keeps the first entry.
        for (const Kartenflaeche& f : lage.flaechen)
            aufDerKarte.emplace(f.nummer, f.beschriftung.value(0));
        auto rs = Database::open(Betriebspfad())
                      .openRecordset(u"Select Lnummer, feldstücknummer, feldstückbezeichnung, Teilbezeichnung, "
                                     "kulturbezeichnung, teilfläche from Anbau where Jahr = ? and Variante = 0 and frucht = 1 "
                                     "order by feldstücknummer, Teil"_s,
                                     {Variant(std::int16_t(jahr))});
        int i = 0;
        // The progress is measured against the plots on the map, not the rows of the query.
        // Skipped rows do not raise i, so with 20 plots the fifth printed row reports 5 of 20.
        const int n = int(aufDerKarte.size());
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const auto nummer = aufDerKarte.find(CLng(rs->Fields(u"Lnummer"_s).Value()));
            if (nummer == aufDerKarte.end())
                continue;
            // Number 12, name Hofacker and part Nord give "12 Hofacker Nord"; without a part name
            // no blank is left at the end.
            QString schlag = feld(*rs, u"feldstücknummer"_s) + u' ' + feld(*rs, u"feldstückbezeichnung"_s);
            if (const QString teil = feld(*rs, u"Teilbezeichnung"_s); !teil.isEmpty())
                schlag += u' ' + teil;
            zeileSchreiben(LLProzent(++i, n), nummer->second, schlag, feld(*rs, u"kulturbezeichnung"_s),
                           CDbl(Nz(rs->Fields(u"teilfläche"_s).Value(), 0)));
        }
    } catch (const geo::GeoError& fehler) {
        app().MsgBox(GeofehlerText(fehler), msg::Critical, FehlerTitel);
        KeineDaten = 1;
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), caption(), fehler, Fehlermodus::Teilung);
        KeineDaten = 1;
    }
}

void BetriebskarteEinrichten()
{
    // Only the function is registered here; the form is fetched from the application when that
    // function is called.
    BerichtsfensterAnmelden(Formular, [](Application& app) -> Form& { return app.form<AusBetriebskarte>(); });
}

} // namespace fq
