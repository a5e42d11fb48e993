/*
 * Walks the chosen cropping records and feeds a field sheet with them. DatenAufbereiten is the
 * entry: for each record it resets the content object, fills the head, has the measures turned
 * into lines and then lets DatenUebergabe hand head and blocks to the print. The steps share the
 * content object, so head and line counts must be complete before the handover. Mode
 * "TestUebergabe" hands over one sample record, mode "Live" the real ones. Farm data and the
 * nitrogen checker are made on first need and dropped at the start of the next run.
 */
#include "reports/fieldsheet/Blattlauf.h"

#include "checks/StickstoffKontrolle.h"
#include "checks/kontrollen.h"
#include "data/Betriebslage.h"
#include "data/Datenzugriff.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/report/ReportStatus.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtssprache.h"
#include "reports/Mengenberechnung.h"
#include "ui/Globals.h"

namespace fq {

namespace {

Variant feld(Recordset& rs, const char* name) { return rs.Fields(QString::fromUtf8(name)).Value(); }

// Null and empty both count as no value, so callers can keep a default instead of converting.
bool leer(const Variant& v) { return v.isNull() || v.isEmpty(); }

// Uses a stored code as a position in `texte`. A missing, fractional, negative or too large code
// gives an empty text: with six entries, 2 yields the third, while 2.5 and 6 yield nothing.
QString tabellentext(const Variant& code, std::initializer_list<const char*> texte)
{
    const Zahl c = Zahlwert(code);
    if (!c || *c != double(qint64(*c)) || *c < 0 || *c >= double(texte.size()))
        return QString();
    return QString::fromUtf8(*(texte.begin() + qint64(*c)));
}

} // namespace

// The order of the list is the meaning of the stored code: 0 gives an empty text, 2 "mittel", 3
// "hoch1". Inserting an entry in the middle would shift the later ones.
QString Ertragslagetext(const Variant& ertragserwartung)
{
    return tabellentext(ertragserwartung, {"", "niedrig", "mittel", "hoch1", "hoch2", "hoch3"});
}

QString Nutzungsarttext(const Variant& nutzungsart)
{
    return tabellentext(nutzungsart, {"Acker", "Grünland", "Almen", "Spezialkulturen", "Weingärten im Ertrag",
                                      "Weingärten außer Ertrag", "Sonstige Nutzfläche"});
}

// Cropping records, measures and crops each have a data source of their own, so opening the
// measures or looking up a crop does not disturb the position of the walk over the cropping
// records.
Blattlauf::Blattlauf(Form& fenster, Blattart art, Blattinhalt& inhalt, std::function<void()> keineDatenMelden)
    : m_app(fenster.app()),
      m_art(std::move(art)),
      m_inhalt(inhalt),
      m_keineDatenMelden(std::move(keineDatenMelden)),
      m_anbau(&fenster, QStringLiteral("datSchlagblattAnbau")),
      m_massnahmen(&fenster, QStringLiteral("datSchlagblattMassnahmen")),
      m_kultur(&fenster, QStringLiteral("datSchlagblattKultur"))
{
}

QString Blattlauf::blattwort(const QString& deutsch) const
{
    return m_art.landessprache ? BerichtsWort(deutsch) : deutsch;
}

// Mode 1 hands over the head alone, at 100 percent. Otherwise the head is followed by the blocks
// in the order of `blockfolge`, each with its own percentage. Lines count from 1: a block with
// three lines is written as 1, 2, 3, and one with none is announced but writes nothing.
void Blattlauf::DatenUebergabe(int modus)
{
    try {
        m_inhalt.NeuesObject(0, 0);
        if (modus == 1) {
            m_inhalt.DatenSchreiben(100, 0, 0);
            return;
        }
        m_inhalt.DatenSchreiben(m_art.musterProzent, 0, 0);
        for (const auto& [b, prozent] : m_art.blockfolge) {
            m_inhalt.NeuesObject(b, 0);
            const std::int32_t anzahl = m_inhalt.zeilenAnzahl(b);
            for (std::int32_t z = 1; z <= anzahl; ++z)
                m_inhalt.DatenSchreiben(prozent, b, z);
        }
    } catch (const RuntimeError& e) {
        // The rest of this record is not handed; the driver goes on with the next one.
        m_app.MsgBox(QString::number(e.number()) + QLatin1Char(' ') + e.description(), msg::OKOnly);
    }
}

// The same head object serves every record, so a column without a value would otherwise show the
// previous plot's data.
void Blattlauf::kopfFuellen(Recordset& a)
{
    SchlagblattKopf& k = m_inhalt.kopf();
    // Everything but the pre-crops starts again; an empty column keeps the reset value.
    const SchlagblattKopf leer0;
    k.ErnteJahr = leer0.ErnteJahr;
    k.SchlagNr = leer0.SchlagNr;
    k.Fruchtart = leer0.Fruchtart;
    k.SchlagBezeichnung.clear();
    k.Kulturbezeichnung.clear();
    k.SorteBezeichnung.clear();
    k.Nutzungsart.clear();
    k.Ertragslage.clear();
    k.Teil = k.KulturNr = k.SorteNr = k.EC = k.AZFakt = 0;
    k.Teilflaeche = 0;

    // Both helpers write only when the column holds a value; that is what lets the reset values
    // above survive.
    const auto text = [&](QString& ziel, const char* name) {
        const Variant v = feld(a, name);
        if (!leer(v))
            ziel = CStr(v);
    };
    const auto ganz = [&](std::int16_t& ziel, const char* name) {
        const Variant v = feld(a, name);
        if (!leer(v))
            ziel = CInt(v);
    };
    text(k.ErnteJahr, "Jahr");
    ganz(k.Teil, "Teil");
    text(k.SchlagNr, "feldstücknummer");
    text(k.SchlagBezeichnung, "feldstückbezeichnung");
    ganz(k.KulturNr, "kulturnummer");
    text(k.Kulturbezeichnung, "kulturbezeichnung");
    ganz(k.SorteNr, "Sortenummer");
    text(k.SorteBezeichnung, "SorteBezeichnung");
    if (const Variant v = feld(a, "teilfläche"); !leer(v))
        k.Teilflaeche = CCur(v).toDouble();
    ganz(k.EC, "EC");
    ganz(k.AZFakt, "faktor");
    // Compared as a double, so a value such as 1.5 matches no kind instead of being rounded to
    // one. Values other than 1, 2 and 3 keep the reset text.
    if (const Variant v = feld(a, "frucht"); !leer(v)) {
        const double f = CDbl(v);
        if (f == 1)
            k.Fruchtart = blattwort(QStringLiteral("Hauptfrucht"));
        else if (f == 2)
            k.Fruchtart = blattwort(QStringLiteral("Nebenfrucht"));
        else if (f == 3)
            k.Fruchtart = blattwort(QStringLiteral("Zwischenfrucht"));
    }
    // Sheets without crop details skip the lookup and leave both texts empty. If the crop row is
    // not found, only the land use stays empty.
    if (m_art.kulturangaben) {
        k.Ertragslage = Ertragslagetext(feld(a, "Ertragserwartung"));
        if (ZeilenOeffnen(m_kultur, QStringLiteral("Kulturen"), QStringLiteral("lnummer"), feld(a, "kultur")))
            k.Nutzungsart = Nutzungsarttext(Feldwert(m_kultur.recordset(), QStringLiteral("Nutzungsart")));
    }
    const Variant jahr = feld(a, "Jahr");
    const std::int32_t lnummer = CLng(feld(a, "lnummer"));
    QString* texte[3] = {&k.Vorfrucht1, &k.Vorfrucht2, &k.Vorfrucht3};
    QString* jahre[3] = {&k.Vorfrucht1Jahr, &k.Vorfrucht2Jahr, &k.Vorfrucht3Jahr};
    // The slot is the distance in years: for 2010 the slots get 2009, 2008 and 2007. The bound of
    // 3 protects the two arrays from a larger `vorfruchtJahre`.
    for (int abstand = 1; abstand <= m_art.vorfruchtJahre && abstand <= 3; ++abstand) {
        if (!leer(jahr))
            *jahre[abstand - 1] = QString::number(CLng(jahr) - abstand);
        *texte[abstand - 1] = VorfruchtText(m_app, lnummer, std::int16_t(abstand), m_art.vorfruchtSorte);
    }
}

// Replaces every head field that kopfFuellen sets, so the preview shows none of the farm's own
// data. It therefore has to run after kopfFuellen.
void Blattlauf::musterkopf()
{
    SchlagblattKopf& k = m_inhalt.kopf();
    k.ErnteJahr = QStringLiteral("2010");
    k.Teil = 0;
    k.SchlagNr = QStringLiteral("1");
    k.SchlagBezeichnung = QStringLiteral("Schlag");
    k.KulturNr = 1;
    k.Kulturbezeichnung = QStringLiteral("Kultur");
    k.SorteNr = 1;
    k.SorteBezeichnung = QStringLiteral("Sorte");
    k.Teilflaeche = 10;
    k.EC = 5;
    k.AZFakt = 100;
    k.Fruchtart = blattwort(QStringLiteral("Hauptfrucht"));
    k.Nutzungsart = QStringLiteral("Acker");
    k.Ertragslage = QStringLiteral("mittel");
    k.Vorfrucht1Jahr = QStringLiteral("2009");
    k.Vorfrucht2Jahr = QStringLiteral("2008");
    k.Vorfrucht3Jahr = QStringLiteral("2007");
    k.Vorfrucht1 = k.Vorfrucht2 = k.Vorfrucht3 = QStringLiteral("keine Kultur / keine Sorte");
}

// The checker is built at the first check of a run and reused for the later records, so runs
// without checks never pay for it.
void Blattlauf::stickstoffPruefen(std::int32_t lnummer, std::int16_t jahr, std::int32_t feldstueck, std::int16_t teil)
{
    if (!m_stickstoff)
        m_stickstoff = std::make_unique<Stickstofflauf>(m_app, lage());
    m_stickstoff->pruefen(lnummer, jahr, feldstueck, teil, 1);
}

// The measures are opened first, then `pruefen` runs if there are any, and only then are lines
// produced. An empty `pruefen` means no check at this point.
void Blattlauf::massnahmenZeilen(Recordset& anbau, std::int32_t lnummer, const Schlagblattauswahl& w,
                                 const std::function<void()>& pruefen)
{
    const bool jeDatensatz = m_inhalt.zeilenJeDatensatz();
    bool massnahmen = false;
    // Content that works per record does not take its lines from this query, so it is opened for
    // such content only when a check depends on whether measures exist.
    if (!jeDatensatz || pruefen) {
        OeffnenOptionen o;
        // The values follow the question marks of the query in order. Both ends of the period are
        // included.
        o.werte = {Variant(lnummer), Variant(w.datumVon), Variant(w.datumBis)};
        massnahmen = DatenOeffnen(QStringLiteral("Maßnahmen"), m_massnahmen,
                                  QStringLiteral("Select * from Maßnahmen where Anbau = ? and Datum >= ? and "
                                                 "Datum <= ? order by Datum,Maßnahmenartbezeichnung"),
                                  o);
    }
    // A record without measures in the period is not checked.
    if (massnahmen && pruefen)
        pruefen();
    if (jeDatensatz) {
        m_inhalt.Datensatz(anbau);
        return;
    }
    if (!massnahmen) {
        // Gives each listed block one line without a measure behind it, so that DatenUebergabe
        // still prints a row there.
        for (int b : m_art.leeresBlatt) {
            m_inhalt.zeilenAnzahl(b) = 1;
            m_inhalt.NeuesObject(b, 1);
        }
        return;
    }
    for (Recordset& m = m_massnahmen.recordset(); !m.IsEOF(); m.MoveNext()) {
        // Window events are handled between measures. Blattlaufen keeps the report buttons
        // disabled meanwhile, so they cannot start a second walk over the same content.
        m_app.DoEvents();
        m_inhalt.Zeile(anbau, m);
    }
}

// Read once per run. The reference is good until the next DatenAufbereiten drops the data.
const Betriebslage& Blattlauf::lage()
{
    if (!m_lage)
        m_lage = BetriebslageLesen();
    return *m_lage;
}

// `keineDaten` is only ever set to 1 here, never cleared, so the caller has to provide its
// starting value. An unknown mode returns before anything is touched.
void Blattlauf::DatenAufbereiten(const QString& modus, const Schlagblattauswahl& w, std::int16_t& keineDaten)
{
    const bool test = modus == QLatin1String("TestUebergabe");
    const bool live = modus == QLatin1String("Live");
    if (!test && !live)
        return;
    // The condition text goes into the query and its values are bound separately below. The text
    // must not be empty, because it directly follows "where". The sorting keeps the parts of a
    // plot together, each by year.
    const QString sql = QStringLiteral("SELECT * FROM Anbau where ") + w.anbau.text
                        + QStringLiteral(" order by feldstücknummer,teil,Jahr");
    // Dropped so that changes made to the farm data since the last run take effect.
    m_lage.reset();
    m_stickstoff.reset();
    m_inhalt.laufBeginnen();
    bool gefunden = false;
    try {
        OeffnenOptionen o;
        o.werte = w.anbau.werte;
        o.letzteZeile = true;
        gefunden = DatenOeffnen(QStringLiteral("Anbau"), m_anbau, sql, o);
    } catch (const RuntimeError& e) {
        // A refused query ends the run: the source holds nothing of an earlier one that could be printed.
        m_anbau.release();
        FehlerMelden(m_app, m_art.caption, e, Fehlermodus::Teilung);
        keineDaten = 1;
        return;
    }
    if (!gefunden)
        return;
    Recordset& anbau = m_anbau.recordset();
    AnbauAnzahl = anbau.RecordCount();
    bool uebergeben = false;

    // Opening was asked for the last row, so the walk has to go back to the first one itself.
    for (anbau.MoveFirst(); !anbau.IsEOF(); anbau.MoveNext()) {
        // The try block covers a single record, which lets the general field sheet carry on after
        // a failure.
        try {
            m_inhalt.datensatzBeginnen();
            const std::int32_t lnummer = CLng(feld(anbau, "lnummer"));
            // Year, plot and part fall back to 0 when missing; the record key has no such
            // fallback.
            const std::int16_t jahr = leer(feld(anbau, "Jahr")) ? 0 : CInt(feld(anbau, "Jahr"));
            const std::int32_t feldstueck = leer(feld(anbau, "feldstück")) ? 0 : CLng(feld(anbau, "feldstück"));
            const std::int16_t teil = leer(feld(anbau, "Teil")) ? 0 : CInt(feld(anbau, "Teil"));
            const Stickstoffpruefung pruefung = live && w.stickstoffPruefen ? m_art.stickstoff : Stickstoffpruefung::Keine;
            const auto pruefen = [&] { stickstoffPruefen(lnummer, jahr, feldstueck, teil); };
            // This check comes before the part filter, so it also covers parts that are not
            // printed. The ErsteMassnahme kind runs later, inside massnahmenZeilen, and therefore
            // only for printed parts with measures in the period.
            if (pruefung == Stickstoffpruefung::JederDatensatz)
                pruefen();
            // A part is printed when its own entry of the field list is chosen.
            if (w.schlagGewaehlt && !w.schlagGewaehlt(feldstueck, teil))
                continue;
            m_inhalt.Variablen();
            kopfFuellen(anbau);
            // The preview needs one chosen record to get this far, then stops after handing over
            // the sample.
            if (test) {
                m_app.DoEvents();
                musterkopf();
                m_inhalt.musterBeginnen();
                DatenUebergabe(1);
                return;
            }
            // Set before the lines are built: a record that fails from here on has already been
            // reported as an error and does not also bring the no-data message.
            uebergeben = true;
            massnahmenZeilen(anbau, lnummer, w,
                             pruefung == Stickstoffpruefung::ErsteMassnahme ? std::function<void()>(pruefen) : nullptr);
            DatenUebergabe(2);
            // The user stopped the job in its progress box: no further record.
            if (LLErgebnis == report::status::UserAborted)
                return;
        } catch (const RuntimeError& e) {
            FehlerMelden(m_app, m_art.caption, e, Fehlermodus::Teilung);
            // The programme sheets end the run, so that no print passes for complete that lacks a record; the
            // general field sheet goes on with the next record.
            if (m_art.fehlerBeendetLauf) {
                // Set even if earlier records were already handed over, so the caller does not
                // take the partial run as complete.
                keineDaten = 1;
                return;
            }
        }
    }
    // Reached without a handover when the part filter rejected the records or they failed before
    // their head was filled. Three records with no chosen part, for example, end in the message
    // and `keineDaten` = 1.
    if (!uebergeben) {
        m_keineDatenMelden();
        keineDaten = 1;
    }
}

} // namespace fq
