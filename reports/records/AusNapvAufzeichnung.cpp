#include "reports/records/AusNapvAufzeichnung.h"

#include "data/Betriebslage.h"
#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "platform/db/Database.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/Berichtslauf.h"
#include "reports/records/Aufzeichnungsfenster.h"
#include "reports/records/Bitnamen.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QDate>

namespace fq {

namespace {

const QString Formular = QStringLiteral("AusNapvAufzeichnung");
const QString Jahresregel = QStringLiteral("Aufzeichnung.Frist");

QString s(const char* t) { return QString::fromUtf8(t); }

// The text of each threshold the due decision reads.
constexpr std::pair<const char*, const char*> PFLICHTTEXTE[] = {
    {"Aufzeichnung.Gemuese.ab", "GemueseAb"},       {"Aufzeichnung.LN.ueber", "LNUeber"},
    {"Aufzeichnung.LN.ab", "LNAb"},                 {"Aufzeichnung.Acker.ueber", "AckerUeber"},
    {"Aufzeichnung.Gruenland.unter", "GruenlandUnter"}, {"Aufzeichnung.Gruenland.befreit", "GruenlandBefreit"},
};

constexpr Bitname FEHLTELEMENTE[] = {
    {nafehlt::Ertragslage, "Ertragslage"},
    {nafehlt::Erntemenge, "Erntemenge"},
    {nafehlt::Wiegeschein, "Wiegeschein"},
    {nafehlt::Obergrenzenzeile, "Obergrenzenzeile"},
    {nafehlt::ObergrenzeOhneWert, "ObergrenzeOhneWert"},
};

QString zahl(double wert, int stellen) { return FormatNumber(wert, stellen, true); }

} // namespace

NapvErgaenzung& NapvErgaenzen()
{
    static NapvErgaenzung ergaenzen;
    return ergaenzen;
}

AusNapvAufzeichnung::AusNapvAufzeichnung(Application& app)
    : Jahresaufzeichnung(app, Formular, Jahresregel),
      fraPflicht(this, QStringLiteral("fraPflicht")),
      lblPflicht(this, QStringLiteral("lblPflicht")),
      lstGruende(this, QStringLiteral("lstGruende")),
      lblFrist(this, QStringLiteral("lblFrist")),
      cmdGebiet(this, QStringLiteral("cmdGebiet")),
      fraFehlt(this, QStringLiteral("fraFehlt")),
      lstFehlt(this, QStringLiteral("lstFehlt"))
{
    setCaption(QStringLiteral("NAPV-Aufzeichnung Stickstoff"));
    setWidth(9600);
    setHeight(5600);
    panjahr.setCaption(QStringLiteral(" Erntejahr:"));
    fraPflicht.setCaption(QStringLiteral(" Aufzeichnungspflicht"));
    lblPflicht.setWordWrap(true);
    lblFrist.setWordWrap(true);
    cmdGebiet.setCaption(QStringLiteral("&Gebiet festlegen …"));
    cmdGebiet.setVisible(false);
    cmdGebiet.onClick = [this] {
        if (GebietFestlegen()) {
            ErgaenzungGeoeffnet();
            GebietFestlegen()(this->app());
        }
    };
    fraFehlt.setCaption(QStringLiteral(" Fehlende Angaben (Doppelklick: ergänzen)"));
    lstFehlt.onDblClick = [this] { ergaenzen(); };

    using namespace layout;
    setLayout(column({
        row({field(panjahr, cbojahr, 12), stretch()}),
        item(lblKontrolle, 1, 100, 2),
        group(fraPflicht, {item(lblPflicht, 1, 100, 3), item(lstGruende, 1, 100, 4), item(lblFrist, 1, 100, 2),
                           row({stretch(), item(cmdGebiet)})}),
        group(fraFehlt, {item(lstFehlt, 1, 100, 7)}),
        Druckbereich(),
    }));
}

QString AusNapvAufzeichnung::text(const QString& element, const QString& teil, const QString& eigenschaft) const
{
    return TextHolen(Formular, element, teil, eigenschaft);
}

bool AusNapvAufzeichnung::Anzeigen()
{
    bool gelesen = true;
    m_bestand = {};
    m_aufzeichnung = {};
    m_pflicht.reset();
    lstFehlt.Clear();
    const int jahr = Jahr();
    if (jahr > 0) {
        try {
            Database db = Database::open(Betriebspfad());
            m_bestand = NapvBestandLesen(app(), db, jahr);
            m_aufzeichnung = NapvAufzeichnungRechnen(m_bestand, jahr, QDate::currentDate());
            m_pflicht = AufzeichnungspflichtPruefen(Pflichtaufzeichnung::Napv, jahr, m_bestand.lage,
                                                    m_aufzeichnung.flaechen);
        } catch (const RuntimeError& fehler) {
            FehlerMelden(app(), QStringLiteral("Anbau"), fehler, Fehlermodus::Laden);
            gelesen = false;
        }
    }
    lblPflicht.setCaption(PflichtText());
    lstGruende.Clear();
    for (const QString& g : GrundTexte())
        lstGruende.AddItem(g);
    lblFrist.setCaption(FristText());
    cmdGebiet.setVisible(m_pflicht && m_pflicht->gebietOffen);
    for (const NaLuecke& l : m_aufzeichnung.luecken)
        for (const auto& [bit, element] : GesetzteBits(FEHLTELEMENTE, l.fehlt))
            // A plot without a part name is named by its field piece alone.
            lstFehlt.AddItem(text(QStringLiteral("lstFehlt"), QString(), QStringLiteral("eintrag"))
                                 .arg(l.schlag.isEmpty() ? l.feldstueck : l.feldstueck + u' ' + l.schlag, l.kultur,
                                      text(QStringLiteral("Fehlt"), s(element))));
    if (m_aufzeichnung.jahrOffen && jahr > 0)
        lstFehlt.AddItem(text(QStringLiteral("lstFehlt"), QString(), QStringLiteral("jahrOffen")).arg(jahr));
    return gelesen;
}

QString AusNapvAufzeichnung::PflichtText() const
{
    return m_pflicht ? PflichtSatz(Formular, *m_pflicht, m_aufzeichnung.jahr) : QString();
}

QStringList AusNapvAufzeichnung::GrundTexte() const
{
    QStringList t;
    if (!m_pflicht)
        return t;
    for (const Pflichtgrund& g : m_pflicht->gruende)
        for (const auto& [regel, teil] : PFLICHTTEXTE)
            if (g.regel == s(regel)) {
                const bool anteil = g.regel.startsWith(QStringLiteral("Aufzeichnung.Gruenland"));
                QString regel = text(QStringLiteral("Pflicht"), s(teil))
                                    .arg(zahl(g.wert, anteil ? 1 : 2), zahl(g.grenze, anteil ? 0 : 2));
                // With the area not set, a rule of one area's own row is named with its area's short name, before
                // a colon as the language sets it.
                // text keys: AusNapvAufzeichnung/Gebiet/*/
                if (m_pflicht->gebietOffen && !g.gebiet.isEmpty())
                    regel = text(QStringLiteral("Gebiet"), QString(), QStringLiteral("vorRegel"))
                                .arg(text(QStringLiteral("Gebiet"), g.gebiet), regel);
                t << regel + (g.trifft ? QStringLiteral(" ✔") : QString());
            }
    return t;
}

QString AusNapvAufzeichnung::FristText() const
{
    if (!m_pflicht)
        return QString();
    const QString tag = m_pflicht->frist.toString(QStringLiteral("dd.MM.yyyy"));
    QString t = text(QStringLiteral("Pflicht"), QString(), QStringLiteral("frist"))
                    .arg(tag)
                    .arg(m_pflicht->aufbewahrungJahre)
                    .arg(m_pflicht->fristQuelle);
    if (m_pflicht->frist.isValid() && QDate::currentDate() > m_pflicht->frist)
        t += u' ' + text(QStringLiteral("Pflicht"), QString(), QStringLiteral("fristVorbei")).arg(tag);
    return t;
}

void AusNapvAufzeichnung::ergaenzen()
{
    const int i = lstFehlt.listIndex();
    // The lines name the plots' items in their order; the closing line of an open year names none.
    std::vector<std::pair<unsigned, const NaLuecke*>> zeilen;
    for (const NaLuecke& l : m_aufzeichnung.luecken)
        for (const auto& [bit, element] : GesetzteBits(FEHLTELEMENTE, l.fehlt))
            zeilen.push_back({bit, &l});
    if (i < 0 || size_t(i) >= zeilen.size() || !NapvErgaenzen())
        return;
    // The hook may bring this window back to the front, which reads the year anew: it gets its own copy.
    const auto [bit, luecke] = zeilen[size_t(i)];
    const NaLuecke gewaehlt = *luecke;
    // The double click's last events go to this window first, so that the window opened next stays in front.
    app().DoEvents();
    ErgaenzungGeoeffnet();
    NapvErgaenzen()(app(), bit, gewaehlt);
}

void AusNapvAufzeichnung::zeile(const QString& abschnitt, const QString& bezeichnung, const std::optional<double>& wert,
                                const QString& einheit)
{
    ++m_zeilen;
    ListenzeileDrucken(app(), Formular, {"Titel", "Betriebsnummer", "Erntejahr", "Abschnitt", "Bezeichnung", "Wert", "Einheit"},
                       FristText(), m_aufzeichnung.jahr, {abschnitt, bezeichnung, wert, einheit});
}

void AusNapvAufzeichnung::DatenAufbereiten(const QString& modus)
{
    try {
        m_zeilen = 0;
        if (modus == QLatin1String("TestUebergabe")) {
            zeile(QStringLiteral("Abschnitt"), QStringLiteral("Bezeichnung"), 1.0, QStringLiteral("ha"));
            return;
        }
        // A failed read has said why; there is nothing more to tell.
        if (!Anzeigen()) {
            KeineDaten = 1;
            return;
        }
        if (!m_pflicht) {
            KeineDatenMelden();
            KeineDaten = 1;
            return;
        }
        const NaAufzeichnung& a = m_aufzeichnung;
        const auto abschnitt = [this](const char* teil) { return text(QStringLiteral("Abschnitt"), s(teil)); };
        const auto bezeichnung = [this](const char* teil) { return text(QStringLiteral("Zeile"), s(teil)); };
        const QString ha = QStringLiteral("ha");
        const QString kgN = QStringLiteral("kg N");
        const QString flaechen = abschnitt("Flaechen");
        zeile(flaechen, bezeichnung("LN"), a.ln, ha);
        zeile(flaechen, bezeichnung("LNMitN"), a.lnMitStickstoff, ha);
        zeile(flaechen, bezeichnung("Acker"), a.flaechen.acker, ha);
        zeile(flaechen, bezeichnung("Gemuese"), a.flaechen.gemuese, ha);
        zeile(flaechen, bezeichnung("Gruenland"), a.flaechen.gruenlandUndAckerfutter, ha);
        const QString wd = abschnitt("Wirtschaftsduenger");
        zeile(wd, bezeichnung("Anfall"), a.wdAnfall, kgN);
        zeile(wd, bezeichnung("Abgegeben"), a.wdAbgegeben, kgN);
        zeile(wd, bezeichnung("Uebernommen"), a.wdUebernommen, kgN);
        zeile(wd, bezeichnung("WdAusgebracht"), a.wdAusgebracht, kgN);
        const QString n = abschnitt("Stickstoff");
        zeile(n, bezeichnung("Ausgebracht"), a.ausgebracht, kgN);
        zeile(n, bezeichnung("Feldfallend"), a.feldfallend, kgN);
        zeile(n, bezeichnung("Jahreswirksam"), a.jahreswirksam, kgN);
        const QString beregnung = abschnitt("Beregnung");
        zeile(beregnung, bezeichnung("Beregnungswasser"), a.beregnungswasser, QStringLiteral("m³"));
        zeile(beregnung, bezeichnung("BeregnungsN"), a.beregnungsStickstoff, kgN);
        const QString bedarf = abschnitt("Bedarf");
        for (const NaBedarf& b : a.bedarf) {
            // text keys: Anbauplan/Ertragsstufe/*/text
            const QString stufe = b.ertragsstufe > 0
                                      ? TextHolen(QStringLiteral("Anbauplan"), QStringLiteral("Ertragsstufe"),
                                                  QString::number(b.ertragsstufe - 1), QStringLiteral("text"))
                                      : bezeichnung("OhneStufe");
            if (b.hoechstN)
                zeile(bedarf,
                      bezeichnung("Bedarf").arg(b.kultur, stufe, zahl(b.flaeche, 2), zahl(*b.hoechstN, 0),
                                                zahl(b.vorfruchtN, 0), zahl(b.beregnungN, 0)),
                      b.bedarf, kgN);
            else if (b.ertragsstufe == 0)
                // The maximum is missing because the yield level is, not the crop's master data.
                zeile(bedarf, bezeichnung("BedarfOhneStufe").arg(b.kultur, zahl(b.flaeche, 2)), std::nullopt, QString());
            else
                zeile(bedarf, bezeichnung("BedarfOhne").arg(b.kultur, stufe, zahl(b.flaeche, 2)), std::nullopt, QString());
        }
        const QString ernte = abschnitt("Ernte");
        for (const NaErnte& e : a.ernten)
            zeile(ernte, bezeichnung("Ernte").arg(e.kultur, zahl(e.flaeche, 2)), e.tonnen, QStringLiteral("t"));
        const QString pflicht = abschnitt("Pflicht");
        zeile(pflicht, PflichtText(), std::nullopt, QString());
        for (const QString& t : GrundTexte())
            zeile(pflicht, t, std::nullopt, QString());
        const QString fehlt = abschnitt("Fehlt");
        for (int i = 0; i < lstFehlt.listCount(); ++i)
            zeile(fehlt, lstFehlt.list(i), std::nullopt, QString());
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), caption(), fehler, Fehlermodus::Teilung);
        KeineDaten = 1;
    }
}

} // namespace fq
