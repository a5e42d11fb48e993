#include "reports/fieldsheet/Schlagblatt.h"

#include "platform/forms/Form.h"
#include "platform/runtime/Conversions.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/Mengenberechnung.h"

namespace fq {

namespace {

// Hands every value of one record on, in the projects' order.
// `stickstoffRecht`: the law the first nitrogen column counts by in the plot's crop year, empty for the
// fertilisers' own ÖPUL factors (the column's heading "N ÖPUL").
void werteDurchgehen(const SchlagblattKopf& k, const QString& stickstoffRecht, int block, const SchlagblattZeile& z,
                     const SchlagblattSumme& s, const Wertdefinierer& d)
{
    const auto t = [&](const char* name, const QString& wert) { d(QString::fromUtf8(name), 4, 0, wert); };
    const auto n = [&](const char* name, double wert) { d(QString::fromUtf8(name), 1, wert, QString()); };
    Kopfgrundwerte(k, d);
    n("Kopfzeile.EC", k.EC);
    n("Kopfzeile.AZFakt", k.AZFakt);
    t("Kopfzeile.Fruchtart", k.Fruchtart);
    t("Kopfzeile.Vorfrucht1Jahr", k.Vorfrucht1Jahr);
    t("Kopfzeile.Vorfrucht2Jahr", k.Vorfrucht2Jahr);
    t("Kopfzeile.Vorfrucht3Jahr", k.Vorfrucht3Jahr);
    t("Kopfzeile.Vorfrucht1", k.Vorfrucht1);
    t("Kopfzeile.Vorfrucht2", k.Vorfrucht2);
    t("Kopfzeile.Vorfrucht3", k.Vorfrucht3);
    t("Kopfzeile.Stickstoffrecht", stickstoffRecht);
    n("Block", block);
    Zeilengrundwerte(z, d);
    n("Datenzeile.KostenProEinheit", z.KostenProEinheit);
    n("Datenzeile.KostenProHa", z.KostenProHa);
    n("Datenzeile.KostenProSchlag", z.KostenProSchlag);
    n("Datenzeile.TKG", z.TKG);
    t("Datenzeile.Saatform", z.Saatform);
    t("Datenzeile.Saatart", z.Saatart);
    n("Datenzeile.TGKProM2", z.TGKProM2);
    t("Datenzeile.RechnungsNummer", z.RechnungsNummer);
    t("Datenzeile.LieferscheinNummer", z.LieferscheinNummer);
    t("Datenzeile.Art", z.Art);
    t("Datenzeile.DuengerNPK", z.DuengerNPK);
    n("Datenzeile.N-Oepul", z.NOepul);
    n("Datenzeile.N", z.N);
    n("Datenzeile.P", z.P);
    n("Datenzeile.K", z.K);
    t("Datenzeile.Zusatztext", z.Zusatztext);
    t("Datenzeile.Zusatztext2", z.Zusatztext2);
    n("Datenzeile.MaschinenHProHa", z.MaschinenHProHa);
    n("Datenzeile.MaschinenHProSchlag", z.MaschinenHProSchlag);
    n("Datenzeile.MaschinenEuroProHa", z.MaschinenEuroProHa);
    n("Datenzeile.MaschinenEuroProSchlag", z.MaschinenEuroProSchlag);
    n("Datenzeile.ArbeitskraftHProHa", z.ArbeitskraftHProHa);
    n("Datenzeile.ArbeitskraftHProSchlag", z.ArbeitskraftHProSchlag);
    n("Datenzeile.ArbeitskraftEuroProHa", z.ArbeitskraftEuroProHa);
    n("Datenzeile.ArbeitskraftEuroProSchlag", z.ArbeitskraftEuroProSchlag);
    t("Datenzeile.Maschinen", z.Maschinen);
    // The input blocks' names of the eight totals, then the measure block's names of the same totals.
    // The block's kilograms: none for a block of lines without weight only.
    const auto kg = [&](const char* name, double wert) { d(QString::fromUtf8(name), 1, s.gewicht.kilogramm(wert), QString()); };
    kg("Summe.AufwandmengeProSchlag", s.Summe[1]);
    kg("Summe.AufwandmengeProHa", s.Summe[2]);
    n("Summe.EuroProHa", s.Summe[4]);
    n("Summe.EuroProSchlag", s.Summe[5]);
    n("Summe.NOepul", s.Summe[6]);
    n("Summe.N", s.Summe[7]);
    n("Summe.P", s.Summe[8]);
    n("Summe.K", s.Summe[9]);
    n("Summe.MaschinenHProHa", s.Summe[1]);
    n("Summe.MaschinenHProSchlag", s.Summe[2]);
    n("Summe.MaschinenEuroProHa", s.Summe[4]);
    n("Summe.MaschinenEuroProSchlag", s.Summe[5]);
    n("Summe.ArbeitskraftHProHa", s.Summe[6]);
    n("Summe.ArbeitskraftHProSchlag", s.Summe[7]);
    n("Summe.ArbeitskraftEuroProHa", s.Summe[8]);
    n("Summe.ArbeitskraftEuroProSchlag", s.Summe[9]);
    // The note under the block's nutrient totals: the items they left out for want of a weight, empty for none.
    t("Summe.Ungewogen", s.ungewogen.hinweis());
}

} // namespace

void Kopfgrundwerte(const SchlagblattKopf& k, const Wertdefinierer& d)
{
    const auto t = [&](const char* name, const QString& wert) { d(QString::fromUtf8(name), 4, 0, wert); };
    const auto n = [&](const char* name, double wert) { d(QString::fromUtf8(name), 1, wert, QString()); };
    t("Kopfzeile.ErnteJahr", k.ErnteJahr);
    n("Kopfzeile.Teil", k.Teil);
    n("Kopfzeile.SchlagNr", Val(k.SchlagNr));
    t("Kopfzeile.SchlagBezeichnung", k.SchlagBezeichnung);
    n("Kopfzeile.KulturNr", k.KulturNr);
    t("Kopfzeile.Kulturbezeichnung", k.Kulturbezeichnung);
    n("Kopfzeile.SorteNr", k.SorteNr);
    t("Kopfzeile.SorteBezeichnung", k.SorteBezeichnung);
    n("Kopfzeile.Teilflaeche", k.Teilflaeche);
}

void WertDefinieren(Application& app, const QString& name, int art, const std::optional<double>& zahl, const QString& text)
{
    if (art == 4)
        LLWertDefinieren(app, 4, true, name, 0, 0, text);
    else if (art == 3)
        LLWertDefinieren(app, 3, true, name, 0, std::int16_t(zahl.value_or(0)));
    else
        LLZahlDefinieren(app, name, zahl);
}

QStringList SchlagblattNamen()
{
    QStringList namen;
    werteDurchgehen(SchlagblattKopf{}, QString(), 0, SchlagblattZeile{}, SchlagblattSumme{},
                    [&](const QString& name, int, const std::optional<double>&, const QString&) { namen << name; });
    return namen;
}

const Blattart& SchlagblattArt()
{
    // Every record the query finds is checked, also a part the print leaves out; a failing record is left out and
    // the next one printed.
    static const Blattart art{QStringLiteral("Auswertung Schlagblatt"), 3, -1, false, Stickstoffpruefung::JederDatensatz,
                              50, {{9, 10}, {1, 20}, {2, 30}, {3, 40}, {4, 50}, {5, 60}, {6, 70}, {7, 80}, {8, 90}},
                              {}, false, true};
    return art;
}

Schlagblatt::Schlagblatt(Form& fenster, std::function<void()> keineDatenMelden, std::vector<Abschnitt> abschnitte)
    : schreiber(fenster, puffer, std::move(abschnitte)),
      m_app(fenster.app()),
      m_lauf(fenster, SchlagblattArt(), *this, std::move(keineDatenMelden))
{
}

void Schlagblatt::datensatzBeginnen()
{
    // Every block's totals belong to one plot.
    for (int b = 1; b <= 9; ++b)
        puffer.NullDatensatz(1, b);
}

void Schlagblatt::Zeile(Recordset& anbau, Recordset& massnahme)
{
    const Variant jahr = Feldwert(anbau, QStringLiteral("Jahr"));
    schreiber.Zeile(massnahme, jahr.isNull() || jahr.isEmpty() ? 0 : CInt(jahr), Feldwert(anbau, QStringLiteral("Kultur")));
}

void Schlagblatt::DatenAufbereiten(const QString& modus, const Schlagblattauswahl& auswahl, std::int16_t& keineDaten)
{
    m_lauf.DatenAufbereiten(modus, auswahl, keineDaten);
}

void Schlagblatt::DatenUebergabe(int modus) { m_lauf.DatenUebergabe(modus); }

void Schlagblatt::DatenSchreiben(int prozentWert, int block, int zeile)
{
    LLFortschritt(m_app, std::int16_t(prozentWert));
    const SchlagblattZeile& z = puffer.zeile(block, zeile);
    werteDurchgehen(puffer.Kopf, schreiber.stickstoffRecht(puffer.Kopf.ErnteJahr.toInt()), block, z,
                    puffer.Summen[size_t(block)],
                    [&](const QString& name, int art, const std::optional<double>& zahl, const QString& text) {
                        WertDefinieren(m_app, name, art, zahl, text);
                    });
    LLDatensatzDrucken(m_app);
}

} // namespace fq
