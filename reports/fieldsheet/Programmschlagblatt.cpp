#include "reports/fieldsheet/Programmschlagblatt.h"

#include "checks/kontrollen.h"
#include "data/Betriebslage.h"
#include "data/Datenzugriff.h"
#include "data/Rechenhilfen.h"
#include "data/Rechtsstand.h"
#include "data/Zwischenfrucht.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"
#include "ui/Texte.h"

#include <cmath>

namespace fq {

namespace {

Variant feld(Recordset& rs, const char* name) { return Feldwert(rs, QString::fromUtf8(name)); }

Abschnitt abschnitt(int box, int blockNr, const char* eingabe, const char* posten, const char* verweis)
{
    Abschnitt a;
    a.box = box;
    a.block = blockNr;
    a.eingabe = QString::fromUtf8(eingabe);
    a.posten = QString::fromUtf8(posten);
    a.verweis = QString::fromUtf8(verweis);
    return a;
}

constexpr int Immer = -1;

// Seed (without unit), fertiliser with its nutrients, plant protection, harvest: blocks 1 to 4 of both sheets.
std::vector<Abschnitt> programmabschnitte(int pflanzenschutzBox, bool zulassung, bool entzug = false)
{
    Abschnitt saat = abschnitt(Immer, 1, "Maßnahmensaatgut", "Sorten", "Saatgut");
    saat.saat = true;
    saat.ohneEinheit = true;
    Abschnitt duenger = abschnitt(Immer, 2, "Maßnahmendünger", "Dünger", "dünger");
    duenger.naehrstoffe = Naehrstoffe::Duenger;
    Abschnitt psm = abschnitt(pflanzenschutzBox, 3, "Maßnahmenpflschm", "Pflanzenschutzmittel", "pflschm");
    psm.zulassung = zulassung;
    psm.ohneEinheit = zulassung;
    Abschnitt ernte = abschnitt(Immer, 4, "Maßnahmenerntegüter", "Erntegüter", "Erntegut");
    if (entzug)
        ernte.naehrstoffe = Naehrstoffe::Entzug;
    return {saat, duenger, psm, ernte};
}

enum class Sorte { UBAG, IP, GW, CC };

// The programme the Cross Compliance field sheet of a crop year stands under ("Cross Compliance" up to 2022, the
// Nitrate Action Programme Regulation from 2023: `CC.Schlagblatt` of resources/law/Programme.tsv), for its title.
QString Schlagblattprogramm(const QString& erntejahr)
{
    bool ok = false;
    const int jahr = erntejahr.toInt(&ok);
    const Rechtsstand recht = RegelnAm(Erntejahrstichtag(ok ? jahr : QDate::currentDate().year()), BetriebslandLesen());
    return recht.hat(QStringLiteral("CC.Schlagblatt")) ? recht.text(QStringLiteral("CC.Schlagblatt")) : QString();
}

// The values of one record: the UBAG sheet with its one pre-crop, the limit mark and the nitrogen header's texts,
// the IP sheet with three pre-crops and their years, register number and waiting period, the GW 2010 sheet as
// the UBAG sheet with the balance terms ahead of the unit, the Cross Compliance sheet as the GW 2010 sheet with the
// programme of its year for its title.
void programmwerte(Sorte sorte, const SchlagblattKopf& k, int block, const Programmzeile& z,
                   const Programmblockwert& w, const Wertdefinierer& d)
{
    const auto t = [&](const char* name, const QString& wert) { d(QString::fromUtf8(name), 4, 0, wert); };
    const auto n = [&](const char* name, double wert) { d(QString::fromUtf8(name), 1, wert, QString()); };
    const bool ip = sorte == Sorte::IP;
    Kopfgrundwerte(k, d);
    if (sorte == Sorte::CC)
        t("Kopfzeile.Programm", Schlagblattprogramm(k.ErnteJahr));
    t("Kopfzeile.Ertragslage", k.Ertragslage);
    t("Kopfzeile.Nutzungsart", k.Nutzungsart);
    if (!ip) {
        t("Kopfzeile.Vorfrucht", k.Vorfrucht1);
    } else {
        t("Kopfzeile.Vorfrucht1", k.Vorfrucht1);
        t("Kopfzeile.Vorfrucht1Jahr", k.Vorfrucht1Jahr);
        t("Kopfzeile.Vorfrucht2", k.Vorfrucht2);
        t("Kopfzeile.Vorfrucht2Jahr", k.Vorfrucht2Jahr);
        t("Kopfzeile.Vorfrucht3", k.Vorfrucht3);
        t("Kopfzeile.Vorfrucht3Jahr", k.Vorfrucht3Jahr);
    }
    n("Block", block);
    Zeilengrundwerte(z, d, [&] {
        if (sorte != Sorte::GW && sorte != Sorte::CC)
            return;
        n("Datenzeile.Vorfruchtwirkung", z.Vorfruchtwirkung);
        n("Datenzeile.Duengung", z.Duengung);
        n("Datenzeile.EntzugErnte", z.EntzugErnte);
    });
    if (!ip) {
        d(QStringLiteral("Datenzeile.NGrenzeErreicht"), 3, w.NGrenzeErreicht ? -1 : 0, QString());
    } else {
        n("Datenzeile.Wartefrist", z.Wartefrist);
        t("Datenzeile.Registernummer", z.Registernummer);
    }
    n("Datenzeile.Saldo1", z.Saldo1);
    n("Datenzeile.Saldo2", z.Saldo2);
    n("Datenzeile.Saldo3", z.Saldo3);
    n("Datenzeile.NJahreswKgProHa", z.NJahreswKgProHa);
    n("Datenzeile.P2O5KgProHa", z.P2O5KgProHa);
    n("Datenzeile.K2OKgProHa", z.K2OKgProHa);
    t("Datenzeile.Saatform", z.Saatform);
    t("Datenzeile.Art", z.Art);
    n("Datenzeile.N1", z.N1);
    t("Datenzeile.N2", z.N2);
    n("Datenzeile.P", z.P);
    n("Datenzeile.K", z.K);
    if (!ip) {
        t("Datenzeile.Text1", z.Text1);
        t("Datenzeile.Text2", z.Text2);
    }
    // The note under the block: the items its nutrient figures left out for want of a weight, empty for none.
    t("Datenzeile.Ungewogen", w.ungewogen.hinweis());
}

template <Sorte S>
void werteVon(const SchlagblattKopf& k, int block, const Programmzeile& z, const Programmblockwert& w,
              const Wertdefinierer& d)
{
    programmwerte(S, k, block, z, w, d);
}

QStringList namen(const Programmwerte& werte)
{
    QStringList liste;
    werte(SchlagblattKopf{}, 0, Programmzeile{}, Programmblockwert{},
          [&](const QString& name, int, const std::optional<double>&, const QString&) { liste << name; });
    return liste;
}

// Whole kilograms as the sheet rounds them: to the nearest, halves to the even number.
std::int32_t ganzGerade(double wert) { return std::int32_t(std::nearbyint(wert)); }

} // namespace

namespace programmarten {

const Programmart& UBAG()
{
    static const Programmart art{
        Blattart{QStringLiteral(" Auswertung ÖPUL 2007 - UBAG Schlagblatt"), 1, 0, true, Stickstoffpruefung::ErsteMassnahme, 0,
                 {{5, 0}, {1, 25}, {2, 50}, {3, 75}, {4, 100}, {6, 100}}, {1, 2, 3, 4, 5, 6}},
        programmabschnitte(0, false), 6, QStringLiteral("UBAG"), true, werteVon<Sorte::UBAG>};
    return art;
}

const Programmart& IP()
{
    static const Programmart art{
        Blattart{QStringLiteral(" Auswertung ÖPUL 2007 - IP Schlagblatt"), 3, -1, true, Stickstoffpruefung::Keine, 0,
                 {{1, 5}, {2, 25}, {3, 50}, {4, 75}, {5, 100}}, {1, 2, 3, 4, 5}},
        programmabschnitte(Immer, true), 5, QStringLiteral("IP"), false, werteVon<Sorte::IP>};
    return art;
}

const Programmart& GW2010Bilanz()
{
    // The UBAG walk and hand-over (block 0, then 5, 1, 2, 3, 4, 6); no assessments, block 6 is the closing line.
    static const Programmart art{
        Blattart{QStringLiteral(" Auswertung ÖPUL 2007 - GW 2010 - Aufzeichnung und Bilanzierung"), 1, 0, true,
                 Stickstoffpruefung::ErsteMassnahme, 0,
                 {{5, 0}, {1, 25}, {2, 50}, {3, 75}, {4, 100}, {6, 100}}, {1, 2, 3, 4, 5, 6}},
        programmabschnitte(0, false, true), 0, QString(), true, werteVon<Sorte::GW>, true,
        Stickstoffvariante{.vorfruchtHalbAufwaerts = true}, QStringLiteral("AusGW2010B")};
    return art;
}

const Programmart& CCSchlagblatt()
{
    // The GW 2010 sheet with the requirement, captions and second factor of Cross Compliance.
    static const Programmart art{
        Blattart{QStringLiteral(" Auswertung - CC Schlagblatt"), 1, 0, true, Stickstoffpruefung::ErsteMassnahme, 0,
                 {{5, 0}, {1, 25}, {2, 50}, {3, 75}, {4, 100}, {6, 100}}, {1, 2, 3, 4, 5, 6}},
        programmabschnitte(0, false, true), 0, QString(), true, werteVon<Sorte::CC>, true,
        Stickstoffvariante{{"NCC", "NCC2", "NCC3", "NCC4", "NCC5"}, QStringLiteral("N-Bedarfswert"),
                           QStringLiteral("maximal mögliche N-Düngung"), QStringLiteral("FaktorCC"), true, true},
        QStringLiteral("AusCCSchlagblatt")};
    return art;
}

} // namespace programmarten

QStringList GW2010Namen() { return namen(programmarten::GW2010Bilanz().werte); }
QStringList UBAGNamen() { return namen(programmarten::UBAG().werte); }
QStringList IPNamen() { return namen(programmarten::IP().werte); }

Programmschlagblatt::Programmschlagblatt(Form& fenster, const Programmart& art, std::function<void()> keineDatenMelden,
                                         std::function<void()> kopfdaten)
    : schreiber(fenster, Zeilen, art.abschnitte, art.stickstoff.jahresfaktor, art.stickstoff.gesetzlicheWirkung),
      m_app(fenster.app()),
      m_art(art),
      m_kopfdaten(std::move(kopfdaten)),
      m_vorjahr(&fenster, QStringLiteral("datProgrammblattVorjahr")),
      m_lauf(fenster, art.lauf, *this, std::move(keineDatenMelden))
{
}

void Programmschlagblatt::DatenAufbereiten(const QString& modus, const Schlagblattauswahl& auswahl,
                                           std::int16_t& keineDaten)
{
    m_lauf.DatenAufbereiten(modus, auswahl, keineDaten);
}

void Programmschlagblatt::datensatzBeginnen()
{
    // Balances, limit mark and the nitrogen header belong to one cropping record.
    for (int b = 1; b <= 5; ++b)
        Zeilen.NullDatensatz(1, b);
    Stickstoff = Stickstoffkopf{};
    Bilanz = Stickstoffbilanz{};
    m_kopfGeschrieben = false;
    m_hinweisGeschrieben = false;
}

void Programmschlagblatt::DatenSchreiben(int prozentWert, int block, int zeile)
{
    LLFortschritt(m_app, std::int16_t(prozentWert));
    // A record's first line carries the farm data; they stay defined for its other lines.
    if (block == 0) {
        LLTabelleUebergeben(m_app, 1, QStringLiteral("Allgemein"));
        if (m_kopfdaten)
            m_kopfdaten();
    }
    m_art.werte(Kopf, block, Zeilen.zeile(block, zeile), Zeilen.Blockwerte[size_t(block)],
                [&](const QString& name, int art, const std::optional<double>& zahl, const QString& text) {
                    WertDefinieren(m_app, name, art, zahl, text);
                });
    LLDatensatzDrucken(m_app);
}

void Programmschlagblatt::Zeile(Recordset& anbau, Recordset& massnahme)
{
    try {
        if (m_art.stickstoffkopf && !m_kopfGeschrieben) {
            m_kopfGeschrieben = true;
            stickstoffkopf(anbau);
        }
        schreiber.erntejahr(int(Zahlwert(feld(anbau, "Jahr")).value_or(0)));
        schreiber.Abschnitte(massnahme, [&](const Abschnitt& a) {
            Programmblockwert& w = Zeilen.Blockwerte[size_t(a.block)];
            // The record's totals so far; a block without lines has not begun to count.
            const bool gezaehlt = Zeilen.ZeilenAnzahl[size_t(a.block)] > 0;
            if (m_art.stickstoffkopf && a.naehrstoffe == Naehrstoffe::Duenger)
                // Without the crop's requirement a maximum of 0 would mark every fertiliser: no mark then.
                w.NGrenzeErreicht = (Stickstoff.bekannt || !m_art.bilanz) && w.Saldo1 > Stickstoff.NMaximal;
            if (m_art.bilanz && gezaehlt && a.naehrstoffe == Naehrstoffe::Duenger) {
                Bilanz.Duengung = CCur(Variant(w.Saldo1));
                if (m_art.stickstoffkopf && !Stickstoff.bekannt)
                    hinweiszeile();
            }
            if (m_art.bilanz && gezaehlt && a.naehrstoffe == Naehrstoffe::Entzug)
                Bilanz.EntzugErnte = CCur(Variant(w.Saldo1));
        });
        if (!m_art.boniturMerkmal.isEmpty())
            schreiber.Bonituren(massnahme, m_art.boniturBlock, m_art.boniturMerkmal);
        if (m_art.bilanz)
            schlusszeile();
    } catch (const RuntimeError& e) {
        // The measure ends here; what it wrote stays, and the driver goes on with the next one.
        m_app.MsgBox(e.description(), msg::OKOnly);
    }
}

void Programmschlagblatt::schlusszeile()
{
    // Always line 1 of block 6: every measure writes it anew with the totals so far.
    Zeilen.ZeilenAnzahl[6] = 0;
    Programmzeile& z = Zeilen.zeileAnfuegen(6);
    const auto ganz = [](Currency betrag) { return RundenGanz(betrag).toDouble(); };
    z.Vorfruchtwirkung = ganz(Bilanz.Vorfruchtwirkung);
    z.Duengung = ganz(Bilanz.Duengung);
    z.EntzugErnte = ganz(Bilanz.EntzugErnte);
}

void Programmschlagblatt::hinweiszeile()
{
    if (m_hinweisGeschrieben)
        return;
    m_hinweisGeschrieben = true;
    Programmzeile& z = Zeilen.zeileAnfuegen(5);
    z.Art = QStringLiteral("Hinweis");
    // The sheet is the authority's form: its note stays German in every language.
    // text keys: */Hinweis//
    z.Text1 = DeutschenTextHolen(m_art.formular, QStringLiteral("Hinweis"));
}

namespace {

// The names of the catch crops of the autumn before crop year `jahr` on the field piece (sown in that autumn, as
// the check counts them), "/"-joined.
QString zwischenfruchtnamen(int jahr, const Variant& feldstueck)
{
    DataSource zwischen;
    OeffnenOptionen o;
    o.werte = {Variant(std::int16_t(jahr - 1)), Variant(std::int16_t(jahr)), feldstueck};
    if (!DatenOeffnen(QStringLiteral("Anbau"), zwischen,
                      QStringLiteral("Select Lnummer, Jahr, kulturbezeichnung from Anbau where Jahr in (?, ?) and Feldstück = ? "
                                     "and Variante = 0 and frucht = 3 order by lnummer"),
                      o))
        return QString();
    QStringList namen;
    for (Recordset& rs = zwischen.recordset(); !rs.IsEOF(); rs.MoveNext()) {
        DataSource saat;
        OeffnenOptionen s;
        s.werte = {feld(rs, "Lnummer")};
        const QString gesaet =
            DatenOeffnen(QStringLiteral("Maßnahmen"), saat,
                         QStringLiteral("Select datum from Maßnahmen where anbau = ? and datum <> '' and MaßnahmenArt in "
                                        "(Select Lnummer from Maßnahmenarten where Gruppe = 1) order by datum"),
                         s)
                ? Textwert(saat.recordset()[QStringLiteral("datum")].Value())
                : QString();
        const QString name = Trim(Textwert(feld(rs, "kulturbezeichnung")));
        if (Zwischenfruchtjahr(int(Zahlwert(feld(rs, "Jahr")).value_or(0)), gesaet) == jahr - 1 && !name.isEmpty()
            && !namen.contains(name))
            namen << name;
    }
    return namen.join(QLatin1Char('/'));
}

} // namespace

std::int32_t Vorfruchtwirkung(Application& app, const Betriebslage& lage, Recordset& anbau, DataSource& vorjahr,
                              bool halbAufwaerts, QString& beschriftung)
{
    const auto ganz = [&](double wert) -> std::int32_t {
        if (!halbAufwaerts)
            return ganzGerade(wert);
        Currency betrag = CCur(Variant(wert));
        return std::int32_t(RundenGanz(betrag).toDouble());
    };
    beschriftung = QStringLiteral("- Vorfruchtwirkung");
    if (const Zahl fix = Zahlwert(feld(anbau, "vvw1fix")); fix && *fix == 1) {
        beschriftung += QStringLiteral(": ") + Trim(Textwert(feld(anbau, "vvw1bezeichnung")));
        return ganz(Zahlwert(feld(anbau, "VVW1kg")).value_or(0));
    }
    const Zahl jahr = Zahlwert(feld(anbau, "Jahr"));
    const Variant feldstueck = feld(anbau, "feldstück");
    if (!jahr || feldstueck.isNull() || feldstueck.isEmpty())
        return 0;
    OeffnenOptionen o;
    o.werte = {Variant(std::int16_t(*jahr - 1)), feldstueck};
    if (!DatenOeffnen(QStringLiteral("Anbauplan"), vorjahr,
                      QStringLiteral("Select * from Anbau where Jahr = ? and Variante = 0 and Feldstück = ? "
                                     "order by lnummer"),
                      o))
        return 0;
    beschriftung += QLatin1Char(' ');
    Recordset& rs = vorjahr.recordset();
    int anzahl = 0;
    std::int32_t summe = 0;
    double flaeche = 0;
    QString liste;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const Zahl frucht = Zahlwert(feld(rs, "frucht"));
        if (!frucht || *frucht != 1)
            continue;
        ++anzahl;
        const double ha = Zahlwert(feld(rs, "teilfläche")).value_or(0);
        // Whole kilograms after every plot, as the sheet has always added them up.
        // Each previous crop's effect as the check takes it: the law's where its crop has a row of the year's rules.
        const Variant wirkung =
            VorfruchtwirkungDerVorkultur(app, lage, int(*jahr), feld(rs, "kultur"), feld(anbau, "kultur"), feld(rs, "VorfruchtwirkungN"));
        summe = ganz(summe + Zahlwert(wirkung).value_or(0) * ha);
        flaeche += ha;
        liste += QLatin1Char('/') + Trim(Textwert(feld(rs, "kulturbezeichnung")));
    }
    if (!liste.isEmpty())
        beschriftung += liste.mid(1);
    if (anzahl == 0)
        return 0;
    // The catch crops of the autumn before add their kind's effect, as the check counts them, and are named as its
    // source beside the main crops.
    const Currency zwischen = ZwischenfruchtwirkungDerVorkulturen(app, lage, int(*jahr), feldstueck).summe;
    summe = ganz(summe + zwischen.toDouble());
    beschriftung += anzahl == 1 ? QStringLiteral(": ") + liste.mid(1)
                                : QStringLiteral(": ø ") + QString::number(anzahl) + QStringLiteral(" Teilflächen");
    if (zwischen != Currency{})
        if (const QString namen = zwischenfruchtnamen(int(*jahr), feldstueck); !namen.isEmpty())
            beschriftung += QStringLiteral(" + Zwischenfrucht ") + namen;
    // Main crops without area give no effect rather than a division by zero.
    return flaeche == 0 ? 0 : ganz(summe / flaeche);
}

double Stickstoffbedarf(const Stammzeilen::Zeile& kultur, const Variant& ertragserwartung,
                        const std::array<const char*, 5>& spalten)
{
    const Zahl stufe = Zahlwert(ertragserwartung);
    if (!stufe || *stufe < 1 || *stufe > 5 || *stufe != double(int(*stufe)))
        return 0;
    return Zahlwert(Stammzeilen::wert(kultur, QString::fromUtf8(spalten[size_t(*stufe) - 1]))).value_or(0);
}

// The crop's own requirement at the record's level, or on a sheet of the law's rules the maximum of the crop's row
// of the table of maxima where the crop year's rules give them so and the row has a value at the level; a crop
// without a row keeps its own, as in the check.
double Programmschlagblatt::stickstoffbedarf(Recordset& anbau, const Stammzeilen::Zeile& kultur)
{
    const Variant stufe = feld(anbau, "Ertragserwartung");
    const double eigener = Stickstoffbedarf(kultur, stufe, m_art.stickstoff.bedarfsspalten);
    const Zahl jahr = Zahlwert(feld(anbau, "Jahr"));
    const Zahl level = Zahlwert(stufe);
    const auto zeile = kultur.find(QStringLiteral("obergrenzenzeile"));
    if (!m_art.stickstoff.gesetzlicheWirkung || !jahr || !level || zeile == kultur.end())
        return eigener;
    auto recht = m_rechtJeJahr.find(int(*jahr));
    if (recht == m_rechtJeJahr.end())
        recht = m_rechtJeJahr.emplace(int(*jahr), RegelnAm(Erntejahrstichtag(int(*jahr)), m_lauf.lage())).first;
    const Kulturobergrenze grenze = ObergrenzeNachRecht(recht->second, Textwert(zeile.value()), int(*level));
    return grenze.quelle == Kulturobergrenze::Quelle::Tabelle ? grenze.wert : eigener;
}

void Programmschlagblatt::stickstoffkopf(Recordset& anbau)
{
    Stammzeilen& stamm = schreiber.stammzeilen();
    DataSource& hilfe = schreiber.hilfe();
    const Stammzeilen::Zeile* kultur = stamm.zeile(QStringLiteral("Kulturen"), feld(anbau, "kultur"), hilfe);
    const Stammzeilen::Zeile* erntegut =
        kultur ? stamm.zeile(QStringLiteral("Erntegüter"), Stammzeilen::wert(*kultur, QStringLiteral("Erntegut")), hilfe)
               : nullptr;
    const std::optional<Stammzeilen::Einheit> einheit =
        erntegut ? stamm.einheit(Stammzeilen::wert(*erntegut, QStringLiteral("einheit")), hilfe) : std::nullopt;
    // Without the crop, its harvest good or that good's unit the sheet has no nitrogen header.
    if (!einheit)
        return;
    Stickstoff.bekannt = true;
    const auto zeile = [&](const QString& text1, double n1, const QString& text2) {
        Programmzeile& z = Zeilen.zeileAnfuegen(5);
        z.Text1 = text1;
        z.N1 = n1;
        z.Text2 = text2;
    };
    const QString kgN = QStringLiteral("kg N / ha");
    if (const Zahl nutzung = Zahlwert(Stammzeilen::wert(*kultur, QStringLiteral("Nutzungsart"))); nutzung && *nutzung != 1) {
        // The unit and the harvest good name the yield together or not at all.
        const QString gut = Textwert(Stammzeilen::wert(*erntegut, QStringLiteral("bezeichnung")));
        zeile(QStringLiteral("Ertragserwartung"), Zahlwert(feld(anbau, "Erntegutmenge")).value_or(0),
              einheit->kurz.isEmpty() || gut.isEmpty() ? QString()
                                                       : einheit->kurz + QLatin1Char(' ') + gut + QStringLiteral(" / ha"));
    }
    const Stickstoffvariante& v = m_art.stickstoff;
    Stickstoff.NBedarf = stickstoffbedarf(anbau, *kultur);
    zeile(v.bedarfText, Stickstoff.NBedarf, kgN);
    QString beschriftung;
    Stickstoff.VorfruchtN = Vorfruchtwirkung(m_app, m_lauf.lage(), anbau, m_vorjahr, v.vorfruchtHalbAufwaerts, beschriftung);
    zeile(beschriftung, Stickstoff.VorfruchtN, kgN);
    Bilanz.Vorfruchtwirkung = Currency::fromDouble(Stickstoff.VorfruchtN);
    Stickstoff.NMaximal = std::max(0.0, Stickstoff.NBedarf - Stickstoff.VorfruchtN);
    zeile(v.maximalText, Stickstoff.NMaximal, kgN);
}

} // namespace fq
