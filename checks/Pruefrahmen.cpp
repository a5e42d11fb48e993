#include "checks/Pruefrahmen.h"

#include "checks/Begruenungskontrolle.h"
#include "checks/Pruefwerte.h"
#include "data/Betriebslage.h"
#include "data/Duengeklassen.h"
#include "data/Stickstoffgabe.h"
#include "data/Zwischenfrucht.h"
#include "platform/forms/Application.h"
#include "ui/Texte.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <tuple>
#include <utility>

namespace fq::stickstoff {

using namespace Qt::StringLiterals;
using namespace pruefwerte;

// A text of the findings in the chosen language; its values go in as %1, %2, ...
QString stickstofftext(const char* element)
{
    return TextHolen(Stickstofftexte, QString::fromUtf8(element));
}

QString zahl(const Variant& v)
{
    return QString::number(CLng(v));
}

// "dd.mm" of an MMDD text.
QString tagMonat(const QString& mmdd)
{
    return Right(mmdd, 2) + u'.' + Left(mmdd, 2);
}

// "dd.mm.yyyy" of a stored date text.
QString datumText(const QString& datum)
{
    return Mid(datum, 7, 2) + u'.' + Mid(datum, 5, 2) + u'.' + Left(datum, 4);
}

// A window over the turn of the year, both days included; a window that ends on 28 February ends with the
// month in a leap year too.
bool imVerbot(const QString& mmdd, const QString& beginn, QString ende)
{
    if (ende == u"0228"_s)
        ende = u"0229"_s;
    return mmdd >= beginn || mmdd <= ende;
}

QString fensterende(const QString& ende, const QString& datum)
{
    // A dressing after February lies in the winter whose February is that of the next year.
    const int jahr = Left(datum, 4).toInt() + (Mid(datum, 5, 4) > u"0229"_s ? 1 : 0);
    return ende == u"0228"_s && QDate::isLeapYear(jahr) ? tagMonat(u"0229"_s) : tagMonat(ende);
}

Pruefung::Pruefung(Application& app, const Regelwerk& regeln, const Betriebslage& lage, Betriebslage schlaglage,
                   bool bodenzustand, std::int32_t lnummer, std::int16_t jahr, std::int32_t feldstueck, std::int16_t teil)
    : m_app(app), m_regeln(regeln), m_lnummer(lnummer), m_jahr(jahr), m_feldstueck(feldstueck), m_teil(teil),
      m_allgemein(app, u"datallgemein"_s), m_anbau(app, u"datanbau"_s), m_kultur(app, u"datkultur"_s),
      m_massnahmen(app, u"datmass"_s), m_lage(lage), m_schlaglage(std::move(schlaglage)), m_zeilen(app, bodenzustand)
{
}

bool Pruefung::schalter(const QString& name) const
{
    return an(m_allgemein.feldOderNull(name));
}

Stickstoffbefund Pruefung::lauf()
{
    // The settings row is read whole: older farm files lack some of its switches.
    if (!m_allgemein.oeffnen(u"Select * from Allgemein"_s)
        || !m_anbau.oeffnen(u"Select Jahr, kultur, feldstücknummer, feldstückbezeichnung, Teil, Stickstoffmenge, "
                            u"Stickstoffmenge2, Stickstoffmenge3, Ertragserwartung, frucht, Begruenungsvariante from Anbau "
                            u"where lnummer = ?"_s,
                            {Variant(m_lnummer)}))
        return m_ergebnis;
    const Variant kultur = m_anbau.feld(u"kultur"_s);
    if (leer(kultur)
        || !m_kultur.oeffnen(u"Select bezeichnung, Nutzungsart, Kulturgruppe, NCC, NCC2, NCC3, NCC4, NCC5, NÖPUL, "
                             u"NÖPUL2, NÖPUL3, NÖPUL4, Obergrenzenzeile, Duengeklasse, EPPOCode from Kulturen "
                             u"where lnummer = ?"_s,
                             {Variant(CLng(kultur))}))
        return m_ergebnis;
    m_ergebnis.geprueft = true;

    // Without measures there is nothing to weigh: every amount and limit stays 0.
    if (m_massnahmen.oeffnen(u"Select Lnummer from Maßnahmen where anbau = ?"_s, {Variant(m_lnummer)})) {
        kopf();
        verbotsdaten();
        flaechenblock();
        if (std::any_of(m_regeln.kulturblockSchalter.begin(), m_regeln.kulturblockSchalter.end(),
                        [this](const QString& s) { return schalter(s); })) {
            kulturgrenzen();
            // The bans are judged by the crop's class: one without is named first.
            if (m_klasseFehlt)
                hinweisMelden(stickstofftext("klasseFehlt").arg(text(m_kulturname).trimmed()) + LF + LF);
            kulturdurchgang();
        }
        kulturbefunde();
    }
    uebersicht();
    m_ergebnis.verstoss = m_ergebnis.befund.size() > m_hinweislaenge;
    m_ergebnis.ungewogen = m_ungewogen.angezeigterHinweis();
    m_ergebnis.begruenung =
        BegruenungsKontrolle(m_lnummer, m_anbau.feld(u"Jahr"_s), m_anbau.feld(u"Begruenungsvariante"_s));
    return m_ergebnis;
}

void Pruefung::kopf()
{
    QString& kopf = m_ergebnis.meldungskopf;
    kopf = m_regeln.kopfTitel + LF + LF;
    const Variant nummer = m_anbau.feld(u"feldstücknummer"_s);
    const Variant name = m_anbau.feld(u"feldstückbezeichnung"_s);
    if (!leer(nummer) && !leer(name))
        kopf += stickstofftext("Schlag").arg(zahl(nummer), Trim(name.toString()));
    const Variant teil = m_anbau.feld(u"Teil"_s);
    if (!leer(teil) && teil != Variant(0))
        kopf += stickstofftext("Teil").arg(zahl(teil));
    kopf += LF;
    m_kulturname = m_kultur.feld(u"bezeichnung"_s);
    if (m_regeln.kopfMitKultur && !leer(m_kulturname))
        kopf += stickstofftext("Kultur").arg(Trim(m_kulturname.toString())) + LF;
    kopf += LF;

    w.erlaubtWirtschaftsduenger = betrag(m_anbau.feld(u"Stickstoffmenge"_s));
    w.erlaubtMineralduenger = betrag(m_anbau.feld(u"Stickstoffmenge2"_s));
    w.erlaubtFeldfallend = betrag(m_anbau.feld(u"Stickstoffmenge3"_s));
}

// The crop's usage, class and the years its autumn lies in. The rules name crops by their class
// (data/Duengeklassen.h): a crop without a known one is of none they name.
void Pruefung::kulturLesen()
{
    const QString eigene = text(m_kultur.feld(u"Duengeklasse"_s)).trimmed();
    if (duengeklasse::Kulturklassen().contains(eigene))
        m_klasse = eigene;
    const Variant nutzung = m_kultur.feld(u"Nutzungsart"_s);
    m_gruenland = gleich(nutzung, 1) || gleich(nutzung, 2)
                  || (m_regeln.gruenlandMitKulturgruppe29 && gleich(nutzung, 0)
                      && gleich(m_kultur.feld(u"Kulturgruppe"_s), 29));
    const Variant jahr = m_anbau.feld(u"Jahr"_s);
    if (!leer(jahr))
        m_vorjahr = QString::number(CLng(jahr) - 1);
    m_herbstjahr = m_vorjahr;
}

// The first sowing measure by date; one without a date leaves no sowing date. A catch crop's autumn is the year
// it is sown in.
void Pruefung::saatLesen()
{
    Abfrage suche(m_app, u"datmass"_s);
    // A seed line is looked up by its measure (the index of Maßnahmensaatgut.Maßnahme): "Lnummer in (Select Maßnahme
    // from Maßnahmensaatgut)" read every seed line of the farm for each record.
    const QString gesaet = m_regeln.saatsuche == Saatsuche::Saatgutzeilen
                               ? u"exists (Select 1 from Maßnahmensaatgut s where s.Maßnahme = Maßnahmen.Lnummer)"_s
                               : u"MaßnahmenArt in (Select Lnummer from Maßnahmenarten where Gruppe = 1)"_s;
    m_saatdatum =
        suche.oeffnen(u"Select datum from Maßnahmen where anbau = ? and "_s + gesaet + u" order by datum"_s,
                      {Variant(m_lnummer)})
            ? text(suche.feld(u"datum"_s))
            : QString();
    const Variant jahr = m_anbau.feld(u"Jahr"_s);
    if (!leer(jahr) && gleich(m_anbau.feld(u"frucht"_s), 3))
        m_herbstjahr = QString::number(Zwischenfruchtjahr(CLng(jahr), m_saatdatum));
}

namespace {

// A master row read once per reader by its key: null when the key is empty or names no row.
template <class Wert, class Lesen>
const Wert* gemerkt(std::unordered_map<std::int32_t, std::optional<Wert>>& gelesen, const Variant& schluessel,
                    Lesen lesen)
{
    if (leer(schluessel))
        return nullptr;
    const std::int32_t lnummer = CLng(schluessel);
    auto it = gelesen.find(lnummer);
    if (it == gelesen.end())
        it = gelesen.emplace(lnummer, lesen(QString::number(lnummer))).first;
    return it->second.has_value() ? &*it->second : nullptr;
}

} // namespace

const Zeilenleser::Duengerstamm* Zeilenleser::duengerstamm(const Variant& schluessel)
{
    return gemerkt(m_duenger, schluessel, [this](const QString& lnummer) -> std::optional<Duengerstamm> {
        Abfrage duenger(m_app, u"datdünger"_s);
        if (!duenger.oeffnen(u"Select Art, wdart, Anlage3, Schnellwirksam, Duengeklasse, einheit, bezeichnung from Dünger where "
                             u"lnummer = "_s + lnummer))
            return std::nullopt;
        const Variant art = duenger.feld(u"Art"_s);
        const Variant wdart = duenger.feld(u"wdart"_s);
        // The share of NH4-N the window keeps for every kind but mineral fertiliser.
        const Variant anteil = gleich(art, 0) ? Variant::null() : duenger.feld(u"Schnellwirksam"_s);
        return Duengerstamm{art, wdart, duenger.feld(u"Anlage3"_s), leer(anteil) ? Variant::null() : anteil,
                            gleich(art, 1) && !leer(wdart) && wdart < Variant(4),
                            duengeklasse::Duengerklasse(duenger.feld(u"Duengeklasse"_s), art, wdart),
                            duenger.feld(u"einheit"_s), duenger.feld(u"bezeichnung"_s)};
    });
}

const Einheitangabe* Zeilenleser::einheit(const Variant& schluessel)
{
    return gemerkt(m_einheiten, schluessel, [this](const QString& lnummer) -> std::optional<Einheitangabe> {
        Abfrage einheit(m_app, u"dateinheit"_s);
        if (!einheit.oeffnen(u"Select faktor, Kurzbezeichnung from Einheiten where lnummer = "_s + lnummer))
            return std::nullopt;
        return EinheitLesen([&](const QString& name) { return einheit.feld(name); });
    });
}

// The fertiliser lines of every measure row of a record, measure by measure.
void Pruefung::duengerzeilen(const Variant& anbau, const std::function<void(const Duengerzeile&)>& zaehlen)
{
    duengerzeilen(u"Anbau = ?"_s, {Variant(CLng(anbau))}, zaehlen);
}

void Pruefung::duengerzeilen(const QString& bedingung, const QList<Variant>& werte,
                             const std::function<void(const Duengerzeile&)>& zaehlen)
{
    m_zeilen.lesen(bedingung, werte, [this](const QString& datum) { return wirkung(datum); }, m_ungewogen, zaehlen);
}

void Zeilenleser::lesen(const QString& bedingung, const QList<Variant>& werte, const Wirkung& wirkung,
                        UngewogenePosten& ungewogen, const std::function<void(const Duengerzeile&)>& zaehlen)
{
    struct Massnahme {
        QString datum;
        Variant flaeche, bflaeche;
        bool bodenBestaetigt = false;
    };
    QHash<std::int32_t, Massnahme> massnahmen;
    QStringList schluessel;
    Abfrage reihen(m_app, u"datmass"_s);
    const QString boden = m_bodenzustand ? u", Bodenzustand"_s : QString();
    if (!reihen.oeffnen(u"Select Lnummer, datum, fläche, BFläche"_s + boden + u" from Maßnahmen where "_s + bedingung, werte))
        return;
    for (; !reihen.ende(); reihen.weiter()) {
        const std::int32_t lnummer = CLng(reihen.feld(u"Lnummer"_s));
        massnahmen.insert(lnummer, {text(reihen.feld(u"datum"_s)), doppelt(reihen.feld(u"fläche"_s)),
                                    doppelt(reihen.feld(u"BFläche"_s)),
                                    m_bodenzustand && an(reihen.feld(u"Bodenzustand"_s))});
        schluessel << QString::number(lnummer);
    }
    Abfrage zeilen(m_app, u"datmassdünger"_s);
    if (!zeilen.oeffnen(u"Select Maßnahme, dünger, menge, einheit, N, P, Preiseingabe, FaktorAÖPUL2007, FaktorCC, "
                        u"FaktorJÖPUL2007 from Maßnahmendünger where Maßnahme in ("_s
                        + schluessel.join(u',') + u") order by Maßnahme, Lnummer"_s))
        return;
    for (; !zeilen.ende(); zeilen.weiter()) {
        const Duengerstamm* duenger = duengerstamm(zeilen.feld(u"dünger"_s));
        if (!duenger)
            continue;
        // The quantity is in the line's own unit; a line without one is in the fertiliser's.
        const Einheitangabe* e = einheit(zeilen.feld(u"einheit"_s));
        if (!e)
            e = einheit(duenger->einheit);
        if (!e)
            continue;
        Duengerzeile z;
        z.massnahme = CLng(zeilen.feld(u"Maßnahme"_s));
        const Massnahme& m = massnahmen[z.massnahme];
        z.datum = m.datum;
        z.flaeche = m.flaeche;
        z.bodenBestaetigt = m.bodenBestaetigt;
        z.n = zeilen.feld(u"N"_s);
        z.p = zeilen.feld(u"P"_s);
        // A unit without weight (a count unit) brings no nitrogen, as an empty factor brings none; a line with
        // nitrogen in it is named.
        UngewogenMerken(e->faktor, {leer(z.n) ? std::nullopt : std::optional<double>(CDbl(z.n))},
                        text(duenger->bezeichnung), e->kurz, ungewogen);
        const Variant faktor = e->faktor ? Variant(*e->faktor) : Variant::null();
        z.nha = StickstoffJeHektar(zeilen.feld(u"menge"_s), z.n, faktor, m.flaeche, m.bflaeche,
                                   gleich(zeilen.feld(u"Preiseingabe"_s), 1));
        z.p2o5ha = StickstoffJeHektar(zeilen.feld(u"menge"_s), z.p, faktor, m.flaeche, m.bflaeche,
                                      gleich(zeilen.feld(u"Preiseingabe"_s), 1));
        z.ammonium = z.nha * duenger->ammoniumanteil / Variant(100);
        const Zeilenwirkung gewirkt = WirkungDerZeile(wirkung(m.datum), duenger->art, duenger->wdart,
                                                      duenger->ausgangsstoff, zeilen.feld(u"FaktorAÖPUL2007"_s),
                                                      zeilen.feld(u"FaktorCC"_s));
        z.faktorA = gewirkt.feldfallend;
        z.faktorCC = gewirkt.jahreswirksam;
        z.faktorJ = zeilen.feld(u"FaktorJÖPUL2007"_s);
        z.art = duenger->art;
        z.festmist = duenger->festmist;
        z.klasse = duenger->klasse;
        z.bezeichnung = duenger->bezeichnung;
        zaehlen(z);
    }
}

// Every actual-plan record of the plot in the year counts: the main crops' limits and all their applications.
void Pruefung::flaechenblock()
{
    if (!schalter(u"Kontrolle1"_s))
        return;
    w.ausgebrachtWirtschaftsduenger = w.ausgebrachtMineralduenger = w.ausgebrachtFeldfallend = Currency{};
    w.erlaubtWirtschaftsduenger = w.erlaubtMineralduenger = w.erlaubtFeldfallend = Currency{};
    Abfrage plot(m_app, u"datanbau"_s);
    if (plot.oeffnen(u"Select lnummer, frucht, Stickstoffmenge, Stickstoffmenge2, Stickstoffmenge3 from Anbau "
                     u"where Jahr = ? and feldstück = ? and teil = ? and variante = 0"_s,
                     {Variant(m_jahr), Variant(m_feldstueck), Variant(m_teil)})) {
        for (; !plot.ende(); plot.weiter()) {
            if (gleich(plot.feld(u"frucht"_s), 1)) {
                addieren(w.erlaubtWirtschaftsduenger, plot.feld(u"Stickstoffmenge"_s));
                addieren(w.erlaubtMineralduenger, plot.feld(u"Stickstoffmenge2"_s));
                addieren(w.erlaubtFeldfallend, plot.feld(u"Stickstoffmenge3"_s));
            }
            duengerzeilen(plot.feld(u"lnummer"_s), [this](const Duengerzeile& z) {
                addieren(w.ausgebrachtFeldfallend, FeldfallenderStickstoff(z.nha, z.faktorA));
                if (gleich(z.art, 0))
                    addieren(w.ausgebrachtMineralduenger, z.nha);
                if (gleich(z.art, 1))
                    addieren(w.ausgebrachtWirtschaftsduenger, z.nha);
            });
        }
    }

    const std::array<std::pair<Currency, Currency>, 3> vergleiche{{
        {w.ausgebrachtWirtschaftsduenger, w.erlaubtWirtschaftsduenger},
        {w.ausgebrachtMineralduenger, w.erlaubtMineralduenger},
        {w.ausgebrachtFeldfallend, w.erlaubtFeldfallend},
    }};
    for (std::size_t i = 0; i < vergleiche.size(); ++i) {
        const auto [ausgebracht, erlaubt] = vergleiche[i];
        if (ausgebracht > erlaubt)
            m_ergebnis.befund += m_regeln.flaechenTitel[i] + LF
                                 + stickstofftext("Erntejahr").arg(QString::number(m_jahr), Format(Variant(erlaubt), Ganz),
                                                            Format(Variant(ausgebracht), Betrag))
                                 + LF + LF;
    }
}

// The crop's annual-effective limits by the record's yield level (the ÖPUL values have no fifth level): where the
// year's law gives them by its table of crop rows, the crop's row; a crop without one keeps its own and is named.
void Pruefung::kulturgrenzen()
{
    w.ausgebrachtJahreswirksamCC = w.ausgebrachtJahreswirksamOEPUL = w.ausgebrachtHerbst = Currency{};
    static const std::array<std::pair<const char16_t*, const char16_t*>, 5> stufen{{
        {u"NÖPUL", u"NCC"}, {u"NÖPUL2", u"NCC2"}, {u"NÖPUL3", u"NCC3"}, {u"NÖPUL4", u"NCC4"}, {u"NÖPUL4", u"NCC5"}}};
    const Variant stufe = m_anbau.feld(u"Ertragserwartung"_s);
    for (int i = 0; i < 5; ++i) {
        if (!gleich(stufe, i + 1))
            continue;
        if (m_regeln.mitOepul) {
            const Variant oepul = m_kultur.feld(QStringView(stufen[i].first).toString());
            if (!leer(oepul))
                w.erlaubtJahreswirksamOEPUL = CCur(oepul);
        }
        const Kulturobergrenze tabelle =
            ObergrenzeNachRecht(m_regeln.recht, text(m_kultur.feld(u"Obergrenzenzeile"_s)), i + 1);
        if (tabelle.quelle == Kulturobergrenze::Quelle::Tabelle) {
            w.erlaubtJahreswirksamCC = CCur(Variant(tabelle.wert));
            continue;
        }
        // A row without a value at the level is told apart from a crop without a row.
        if (tabelle.quelle == Kulturobergrenze::Quelle::OhneZeile && tabelle.ohneWert) {
            static const std::array<const char16_t*, 5> stufennamen{u"opt11", u"opt12", u"opt13", u"opt13a", u"opt13b"};
            // text keys: AnbauplanDetails/opt1*//caption
            const QString stufenname =
                TextHolen(u"AnbauplanDetails"_s, QStringView(stufennamen[size_t(i)]).toString(), {}, u"caption"_s);
            hinweisMelden(stickstofftext("ohneObergrenzenwert").arg(text(m_kulturname).trimmed(), stufenname) + LF + LF);
        } else if (tabelle.quelle == Kulturobergrenze::Quelle::OhneZeile) {
            hinweisMelden(stickstofftext("ohneObergrenzenzeile").arg(text(m_kulturname).trimmed()) + LF + LF);
        }
        const Variant cc = m_kultur.feld(QStringView(stufen[i].second).toString());
        if (!leer(cc))
            w.erlaubtJahreswirksamCC = CCur(cc);
    }
}

void Pruefung::kulturklasse()
{
    if (m_klasse.isEmpty()) {
        if (gleich(m_anbau.feld(u"frucht"_s), 3))
            m_klasse = duengeklasse::Zwischenfrucht;
        else if (gleich(m_kultur.feld(u"Nutzungsart"_s), 1) || gleich(m_kultur.feld(u"Nutzungsart"_s), 2))
            m_klasse = duengeklasse::Gruenland;
        else {
            m_klasse = duengeklasse::Acker;
            m_klasseFehlt = true;
        }
    }
    m_gruenland = m_klasse == duengeklasse::Gruenland;
}

// The first harvest measure (measure type group 5) of the year's main-crop records of the actual plan on the same
// field piece and part; the baling or transport of straw that the group also holds comes after it.
const QString& Pruefung::hauptfruchternte(const QString& jahr)
{
    return ernte(jahr).datum;
}

const Pruefung::Ernte& Pruefung::ernte(const QString& jahr)
{
    auto it = m_ernten.find(jahr);
    if (it == m_ernten.end()) {
        Abfrage ernte(m_app, u"datmass"_s);
        const bool gefunden =
            ernte.oeffnen(u"Select datum, anbau from Maßnahmen where anbau in (Select lnummer from Anbau where Jahr = ? and "
                          u"feldstück = ? and teil = ? and variante = 0 and frucht = 1) and MaßnahmenArt in "
                          u"(Select Lnummer from Maßnahmenarten where Gruppe = 5) and datum <> '' order by datum"_s,
                          {Variant(std::int16_t(jahr.toInt())), Variant(m_feldstueck), Variant(m_teil)});
        it = m_ernten.emplace(jahr, gefunden ? Ernte{text(ernte.feld(u"datum"_s)), ernte.feld(u"anbau"_s)} : Ernte{}).first;
    }
    return it->second;
}

void Pruefung::hinweisMelden(const QString& absatz)
{
    m_ergebnis.befund += absatz;
    m_hinweislaenge += absatz.size();
}

bool Pruefung::verbotMelden(const Duengerzeile& zeile, const QString& verbot)
{
    QString kopf = m_regeln.verbotsbefund.arg(datumText(zeile.datum));
    kopf = kopf.arg(leer(zeile.bezeichnung) ? QString() : Trim(zeile.bezeichnung.toString()));
    m_ergebnis.befund += kopf + LF + verbot + LF + LF;
    return true;
}

void Pruefung::uebersicht()
{
    const std::array<std::pair<Currency, Currency>, 4> zeilen{{
        {w.ausgebrachtFeldfallend, w.erlaubtFeldfallend},
        {w.ausgebrachtWirtschaftsduenger, w.erlaubtWirtschaftsduenger},
        {w.ausgebrachtJahreswirksamCC, w.erlaubtJahreswirksamCC},
        {w.ausgebrachtJahreswirksamOEPUL, w.erlaubtJahreswirksamOEPUL},
    }};
    for (int i = 0; i < m_regeln.uebersichtZeilen; ++i) {
        Uebersichtszeile& z = m_ergebnis.uebersicht[std::size_t(i)];
        std::tie(z.ausgebracht, z.erlaubt) = zeilen[std::size_t(i)];
        z.ausgebrachtText = Format(Variant(z.ausgebracht), Betrag);
        z.erlaubtText = Format(Variant(z.erlaubt), Ganz);
        z.ueberschritten = z.ausgebracht > z.erlaubt;
    }
}

// Whether the law of the farm's country holds a check for the crop year: a country whose tables have no row of

} // namespace fq::stickstoff
