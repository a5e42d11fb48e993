#include "data/Duengebedarf.h"

#include "data/Betriebslage.h"
#include "data/Datenpfad.h"
#include "data/Einheitgewicht.h"
#include "data/Pflanzenabfuhr.h"
#include "data/Stickstoffgabe.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/ErrorTable.h"
#include "ui/Sprachformat.h"
#include "ui/Texte.h"

#include <algorithm>
#include <cmath>

namespace fq {

using namespace Qt::StringLiterals;

namespace {

QString meldung(const char* element)
{
    return TextHolen(u"Duengebedarf"_s, QString::fromUtf8(element));
}

QString regelDer(const QString& bezug)
{
    return u"Bedarf."_s + bezug.trimmed();
}

std::optional<double> spalte(const std::vector<std::optional<double>>& werte, std::size_t i)
{
    return i < werte.size() ? werte[i] : std::nullopt;
}

double zahlOder(const Rechtsstand& recht, const QString& regel, double ohne)
{
    return recht.hat(regel) ? recht.zahl(regel) : ohne;
}

QString jahreText(const std::vector<int>& jahre, const QString& trenner = u", "_s)
{
    QStringList t;
    for (int j : jahre)
        t << QString::number(j);
    return t.join(trenner);
}

// The years as the field Duengebedarf.Ertragsersatz keeps them: "2019,2021".
QString jahreListe(const std::vector<int>& jahre)
{
    return jahreText(jahre, u","_s);
}

void linieAnfuegen(Bedarfsermittlung& e, int nummer, const char* element, std::optional<double> wert,
                   const QString& quelle, const QString& hinweis = QString())
{
    e.linien.push_back({nummer, QString::fromUtf8(element), wert, quelle, hinweis});
}

// The need line `nummer` (never below 0) and the excess after later circumstances as the next line, capped by
// `Bedarf.Nachtrag.hoechstens` per cent of the need where the day's rules have it.
void bedarfUndNachtrag(const Rechtsstand& recht, const Bedarfsangaben& a, double summe, int nummer,
                       const QString& tabelle, Bedarfsermittlung& e)
{
    e.bedarf = std::max(0.0, summe);
    linieAnfuegen(e, nummer, "linie12", e.bedarf, tabelle);
    double nachtrag = std::max(0.0, a.nachtrag);
    QString nachtragHinweis;
    if (recht.hat(u"Bedarf.Nachtrag.hoechstens"_s)) {
        const double hoechstens = e.bedarf * recht.zahl(u"Bedarf.Nachtrag.hoechstens"_s) / 100.0;
        if (nachtrag > hoechstens) {
            nachtragHinweis = meldung("nachtragBegrenzt")
                                  .arg(SprachZahl(nachtrag, 1), SprachZahl(hoechstens, 0),
                                       recht.text(u"Bedarf.Nachtrag.hoechstens"_s));
            e.begrenzt << nachtragHinweis;
            nachtrag = hoechstens;
        }
    }
    e.nachtrag = nachtrag;
    linieAnfuegen(e, nummer + 1, "linie13", nachtrag,
                  recht.hat(u"Bedarf.Nachtrag.hoechstens"_s) ? recht.quelle(u"Bedarf.Nachtrag.hoechstens"_s) : tabelle,
                  nachtragHinweis);
}

// Grassland, permanent grassland and multi-cut forage by the scheme of Tabelle 8: the use's need value of Tabelle 9
// corrected per 10 dt dry matter and per 1 % crude protein off the table's (Tabelle 10; without crude protein
// entered no correction for it, as § 4 Abs. 2 Satz 2 Nr. 1 allows it only where the contents are known), less
// last year's organic N, the soil's supply (Tabelle 11) and the legumes' (Tabelle 12).
// The soil's available phosphate the phosphate line names (§ 4 Abs. 3 Satz 1 Nr. 2): the analysis with its day and
// method and, where it lies above its method's limit, that § 3 Abs. 6 allows phosphate up to the removal only; or
// that no analysis of the years the ordinance asks is recorded. The ordinance names no deduction for a content,
// so the need stays the removal.
QString bodenphosphatHinweis(const Rechtsstand& recht, const Bedarfsangaben& a)
{
    if (!recht.hat(u"Duev.Phosphat.Boden.Jahre"_s))
        return QString();
    if (!a.bodenphosphat)
        return meldung("bodenphosphatFehlt").arg(SprachZahl(recht.zahl(u"Duev.Phosphat.Boden.Jahre"_s), 0),
                                                 recht.quelle(u"Duev.Phosphat.Boden.Jahre"_s));
    const Bodenphosphat& p = *a.bodenphosphat;
    const QString methode = p.methode.isEmpty() ? meldung("bodenphosphatOhneMethode") : p.methode;
    QString t = meldung("bodenphosphat").arg(SprachZahl(p.p2o5, 0), methode, p.tag.toString(u"dd.MM.yyyy"_s));
    if (const std::optional<Phosphatgrenze> g = PhosphatgrenzeDerProbe(recht, p); g && g->ueberschritten)
        t += u' ' + meldung("bodenphosphatGrenze").arg(SprachZahl(g->grenze, 0), g->quelle);
    return t;
}

// The phosphate need of § 4 Abs. 3 Satz 1 Nr. 1 where the day's rules ask for it (`Bedarf.Phosphat`): the yield
// the need reckons with times the P2O5 content of the main product by the crop's row of Anlage 7 (its
// `Kulturen.Abfuhrzeile`, a vegetable's need row where it names none). Without the row or its content the line
// names the row and gives no value.
// `trockenmasse`: the yield is of dry matter (grassland's scheme), which a row of Anlage 7 Tabelle 1 reckons as fresh
// matter of its dry-matter share.
void phosphatbedarf(const Rechtsstand& recht, const Bedarfsangaben& a, std::optional<double> ertrag,
                    Bedarfsermittlung& e, bool trockenmasse = false)
{
    if (!recht.hat(u"Bedarf.Phosphat"_s) || recht.text(u"Bedarf.Phosphat"_s) != u"ja"_s)
        return;
    Bedarfslinie l{0, u"liniePhosphat"_s, std::nullopt, recht.quelle(u"Bedarf.Phosphat"_s), QString()};
    QString zeile = a.abfuhrzeile.isEmpty() ? a.zeile : a.abfuhrzeile;
    // Grassland's removal of Anlage 7 Tabelle 3 goes by the number of uses: that of the use chosen of Tabelle 9
    // (its row `….Abfuhrzeile`), not the crop's usual one; a use the table has no row for has no content.
    const QString nutzungsregel = regelDer(a.zeile) + u".Abfuhrzeile"_s;
    const bool nachNutzung = a.zeile.startsWith(u"Gruenland."_s) && zeile.startsWith(u"Gruenland."_s);
    if (nachNutzung)
        zeile = recht.hat(nutzungsregel) ? recht.text(nutzungsregel).trimmed() : QString();
    const std::optional<Abfuhrgehalt> g = AbfuhrgehaltLesen(recht, zeile);
    if (!g || !g->phosphatHaupt) {
        // text keys: Bedarfszeilen/*//
        const QString nutzung = TextHolen(u"Bedarfszeilen"_s, a.zeile);
        l.hinweis = meldung("ohneAbfuhrzeile")
                        .arg(!zeile.isEmpty() ? zeile : nachNutzung && !nutzung.isEmpty() ? nutzung : u"–"_s);
    } else if (ertrag) {
        if (trockenmasse && !g->trockenmasse && g->tsHaupt && *g->tsHaupt > 0)
            ertrag = *ertrag * 100.0 / *g->tsHaupt;
        l.wert = *ertrag * *g->phosphatHaupt;
        l.quelle += u"; "_s + g->quelle;
        // The row by its name, as the crop's window offers it, never by its key.
        // text keys: Abfuhrzeilen/*//, Bedarfszeilen/*//
        QString name = TextHolen(u"Abfuhrzeilen"_s, zeile);
        if (name.isEmpty())
            name = TextHolen(u"Bedarfszeilen"_s, zeile);
        l.hinweis = meldung("phosphatRechnung")
                        .arg(SprachZahl(*ertrag, 1), SprachZahl(*g->phosphatHaupt, 2), name.isEmpty() ? zeile : name);
    }
    if (const QString boden = bodenphosphatHinweis(recht, a); !boden.isEmpty())
        l.hinweis += (l.hinweis.isEmpty() ? QString() : u"; "_s) + boden;
    e.phosphat = std::move(l);
}

Bedarfsermittlung gruenlandErmitteln(const Rechtsstand& recht, const Bedarfsangaben& a)
{
    Bedarfsermittlung e;
    const QString regel = regelDer(a.zeile);
    const auto werte = recht.werte(regel);
    const QString& tabelle = recht.quelle(regel);
    const std::optional<double> niveau = spalte(werte, 0);
    const std::optional<double> protein = spalte(werte, 1);
    const std::optional<double> bedarfswert = spalte(werte, 2);
    if (!bedarfswert)
        e.fehler << meldung("ohneWert").arg(a.zeile);
    const QString differenzregel = regel + u".Differenz"_s;
    const bool differenz = recht.hat(differenzregel);
    const auto stufen = differenz ? recht.werte(differenzregel) : std::vector<std::optional<double>>{};
    const QString differenzquelle = differenz ? recht.quelle(differenzregel) : tabelle;
    linieAnfuegen(e, 1, "linie1", std::nullopt, tabelle, a.zeile);
    linieAnfuegen(e, 2, "linie2", bedarfswert, tabelle);
    linieAnfuegen(e, 3, "gruen3", niveau, tabelle);
    linieAnfuegen(e, 4, "gruen4", protein, tabelle);
    if (!a.trockenmasse)
        e.fehler << meldung("ohneTrockenmasse");
    linieAnfuegen(e, 5, "gruen5", a.trockenmasse, differenzquelle);
    linieAnfuegen(e, 6, "gruen6", a.rohprotein, differenzquelle, a.rohprotein ? QString() : meldung("ohneRohprotein"));
    std::optional<double> ertragsdifferenz, proteindifferenz;
    if (a.trockenmasse && niveau)
        ertragsdifferenz = *a.trockenmasse - *niveau;
    if (a.rohprotein && protein)
        proteindifferenz = *a.rohprotein - *protein;
    linieAnfuegen(e, 7, "gruen7", ertragsdifferenz, differenzquelle);
    linieAnfuegen(e, 8, "gruen8", proteindifferenz, differenzquelle);

    double summe = bedarfswert.value_or(0);
    const double organisch = (a.organischVorjahr + a.kompost[0]) * recht.zahl(u"Bedarf.Organisch.Gruenland"_s) / 100.0;
    linieAnfuegen(e, 9, "linie9", -organisch, recht.quelle(u"Bedarf.Organisch.Gruenland"_s));
    summe -= organisch;
    const QString ohneDifferenz = differenz ? QString() : meldung("ohneDifferenz");
    const double ertragszuschlag = ertragsdifferenz ? *ertragsdifferenz / 10.0 * spalte(stufen, 0).value_or(0) : 0.0;
    linieAnfuegen(e, 10, "linie7", ertragszuschlag, differenzquelle, ohneDifferenz);
    const double proteinzuschlag = proteindifferenz ? *proteindifferenz * spalte(stufen, 1).value_or(0) : 0.0;
    linieAnfuegen(e, 11, "gruen11", proteinzuschlag, differenzquelle, ohneDifferenz);
    summe += ertragszuschlag + proteinzuschlag;

    double boden = 0;
    QString bodenquelle = tabelle;
    if (a.bodenvorrat.trimmed().isEmpty())
        e.fehler << meldung("ohneBodenvorrat");
    else if (!recht.hat(regelDer(a.bodenvorrat)))
        e.fehler << meldung("ohneVorfrucht").arg(a.bodenvorrat);
    else {
        boden = recht.zahl(regelDer(a.bodenvorrat));
        bodenquelle = recht.quelle(regelDer(a.bodenvorrat));
    }
    linieAnfuegen(e, 12, "linie8", -boden, bodenquelle);
    summe -= boden;

    double leguminosen = 0;
    QString leguminosenquelle = tabelle;
    QString anteilHinweis;
    if (!a.leguminosen.trimmed().isEmpty()) {
        const QString r = regelDer(a.leguminosen);
        if (!recht.hat(r)) {
            e.fehler << meldung("ohneVorfrucht").arg(a.leguminosen);
        } else {
            leguminosenquelle = recht.quelle(r);
            leguminosen = recht.zahl(r);
            // The row of clover and lucerne grass counts per 10 % of the legumes' share of the yield.
            if (a.leguminosen.endsWith(u"_je10"_s)) {
                if (!a.leguminosenanteil)
                    e.fehler << meldung("ohneLeguminosenanteil");
                leguminosen *= a.leguminosenanteil.value_or(0) / 10.0;
                if (a.leguminosenanteil)
                    anteilHinweis = SprachZahl(*a.leguminosenanteil, 0) + u" %"_s;
            }
        }
    }
    linieAnfuegen(e, 13, "gruen13", -leguminosen, leguminosenquelle, anteilHinweis);
    summe -= leguminosen;

    bedarfUndNachtrag(recht, a, summe, 14, tabelle, e);
    phosphatbedarf(recht, a, a.trockenmasse ? a.trockenmasse : niveau, e, true);
    return e;
}

} // namespace

Ertragsmittel ErtragsmittelBestimmen(const Rechtsstand& recht, const Bedarfsangaben& a)
{
    std::vector<int> jahre;
    if (a.rot && recht.hat(u"Bedarf.Ertragsjahre.rot"_s)) {
        const auto w = recht.werte(u"Bedarf.Ertragsjahre.rot"_s);
        if (spalte(w, 0) && spalte(w, 1))
            for (int j = int(*w[0]); j <= int(*w[1]); ++j)
                jahre.push_back(j);
    } else {
        const int anzahl = int(recht.zahl(u"Bedarf.Ertragsjahre"_s));
        for (int j = a.erntejahr - anzahl; j < a.erntejahr; ++j)
            jahre.push_back(j);
    }
    // Each year is compared with the yield recorded the year before, as the text compares the actual levels, and
    // counts with that one only where the farmer chose so: the note allows it, it does not require it.
    const double grenze = zahlOder(recht, u"Bedarf.Ertragsabweichung"_s, -1);
    Ertragsmittel m;
    double summe = 0;
    for (int j : jahre) {
        const auto it = a.ertraege.find(j);
        if (it == a.ertraege.end())
            continue;
        double menge = it->second;
        const auto vorher = a.ertraege.find(j - 1);
        // "more than" the share: a year exactly at it is not off (the tolerance only absorbs the yields' division)
        const bool abweichend = grenze >= 0 && vorher != a.ertraege.end() && vorher->second > 0
                                && std::abs(menge - vorher->second) - vorher->second * grenze / 100.0 > 1e-9;
        if (abweichend) {
            m.ersetzbar.push_back(j);
            if (std::find(a.ersatzjahre.begin(), a.ersatzjahre.end(), j) != a.ersatzjahre.end()) {
                menge = vorher->second;
                m.ersetzt.push_back(j);
            }
        }
        summe += menge;
        m.jahre.push_back(j);
    }
    if (!m.jahre.empty())
        m.mittel = summe / double(m.jahre.size());
    return m;
}

Bedarfsermittlung DuengebedarfErmitteln(const Rechtsstand& recht, const Bedarfsangaben& a)
{
    Bedarfsermittlung e;
    const QString regel = regelDer(a.zeile);
    const bool gemuese = a.zeile.startsWith(u"Gemuese."_s);
    const bool acker = a.zeile.startsWith(u"Acker."_s);
    const bool gruenland = a.zeile.startsWith(u"Gruenland."_s);
    if ((!acker && !gemuese && !gruenland) || a.zeile.count(u'.') != 1 || !recht.hat(regel)) {
        e.fehler << meldung("ohneZeile").arg(a.zeile.isEmpty() ? u"–"_s : a.zeile);
        return e;
    }
    if (gruenland)
        return gruenlandErmitteln(recht, a);
    const auto werte = recht.werte(regel);
    const QString& tabelle = recht.quelle(regel);
    const std::optional<double> niveau = spalte(werte, 0);
    const std::optional<double> bedarfswert = spalte(werte, 1);
    if (!bedarfswert)
        e.fehler << meldung("ohneWert").arg(a.zeile);
    const auto linie = [&](int nummer, const char* element, std::optional<double> wert, const QString& quelle,
                           const QString& hinweis = QString()) { linieAnfuegen(e, nummer, element, wert, quelle, hinweis); };
    linie(1, "linie1", std::nullopt, tabelle, a.zeile);
    linie(2, "linie2", bedarfswert, tabelle);
    linie(3, "linie3", niveau, tabelle);

    const Ertragsmittel mittel = ErtragsmittelBestimmen(recht, a);
    e.ertragsmittel = mittel.mittel;
    e.ersetzteJahre = mittel.ersetzt;
    e.ersetzbareJahre = mittel.ersetzbar;
    const QString jahresregel = a.rot && recht.hat(u"Bedarf.Ertragsjahre.rot"_s) ? u"Bedarf.Ertragsjahre.rot"_s
                                                                                 : u"Bedarf.Ertragsjahre"_s;
    QString jahreHinweis = mittel.jahre.empty() ? meldung("keinErtrag") : jahreText(mittel.jahre);
    if (!mittel.ersetzt.empty())
        jahreHinweis += u"; "_s + meldung("ersetzt").arg(jahreText(mittel.ersetzt));
    std::vector<int> eigene;
    for (int j : mittel.ersetzbar)
        if (std::find(mittel.ersetzt.begin(), mittel.ersetzt.end(), j) == mittel.ersetzt.end())
            eigene.push_back(j);
    if (!eigene.empty())
        jahreHinweis += u"; "_s
                        + meldung("nichtErsetzt").arg(SprachZahl(recht.zahl(u"Bedarf.Ertragsabweichung"_s), 0), jahreText(eigene));
    linie(4, "linie4", mittel.mittel, recht.quelle(jahresregel), jahreHinweis);
    std::optional<double> differenz;
    if (mittel.mittel && niveau)
        differenz = *mittel.mittel - *niveau;
    linie(5, "linie5", differenz, recht.quelle(jahresregel));

    double summe = bedarfswert.value_or(0);
    const QString nminQuelle = gemuese ? tabelle : recht.quelle(u"Bedarf.Nmin.Tiefe"_s);
    if (!a.nmin)
        e.fehler << meldung("ohneNmin");
    linie(6, "linie6", a.nmin ? std::optional<double>(-*a.nmin) : std::nullopt, nminQuelle);
    summe -= a.nmin.value_or(0);

    // The yield difference in units of the crop's group: dt/ha for arable crops, per cent of the level for vegetables.
    const QString gruppe = recht.hat(regel + u".Gruppe"_s) ? recht.text(regel + u".Gruppe"_s).trimmed()
                           : gemuese                       ? u"andere"_s
                                                           : QString();
    const QString stufenregel = (gemuese ? u"Bedarf.Gemuesedifferenz."_s : u"Bedarf.Ertragsdifferenz."_s) + gruppe;
    double zuschlag = 0;
    if (gruppe.isEmpty()) {
        linie(7, "linie7", 0.0, tabelle, meldung("ohneGruppe"));
    } else if (!recht.hat(stufenregel)) {
        e.fehler << meldung("ohneGruppenzeile").arg(a.zeile, gruppe);
        linie(7, "linie7", std::nullopt, tabelle);
    } else {
        const auto stufen = recht.werte(stufenregel);
        const double schritt = spalte(stufen, 0).value_or(0) * (gemuese ? niveau.value_or(0) / 100.0 : 1.0);
        QString hinweis;
        if (differenz && schritt > 0) {
            const double einheiten = *differenz / schritt;
            zuschlag = einheiten * (einheiten > 0 ? spalte(stufen, 1).value_or(0) : spalte(stufen, 2).value_or(0));
            const double hoechstens = zahlOder(recht, u"Bedarf.Zuschlag.hoechstens"_s, -1);
            if (acker && hoechstens >= 0 && zuschlag > hoechstens) {
                hinweis = meldung("zuschlagBegrenzt").arg(QString::number(zuschlag, 'f', 0), QString::number(hoechstens));
                e.begrenzt << hinweis;
                zuschlag = hoechstens;
            }
        }
        linie(7, "linie7", zuschlag, recht.quelle(stufenregel), hinweis);
    }
    summe += zuschlag;

    double humus = 0;
    if (a.humus && *a.humus > recht.zahl(u"Bedarf.Humus.ab"_s))
        humus = recht.zahl(u"Bedarf.Humus.Abschlag"_s);
    linie(8, "linie8", -humus, recht.quelle(u"Bedarf.Humus.Abschlag"_s),
          a.humus ? SprachZahl(*a.humus, 1) + u" %"_s : QString());
    summe -= humus;

    const double organisch = a.organischVorjahr * recht.zahl(u"Bedarf.Organisch.Vorjahr"_s) / 100.0
                             + a.kompost[0] * recht.zahl(u"Bedarf.Kompost.Folgejahr1"_s) / 100.0
                             + (a.kompost[1] + a.kompost[2]) * recht.zahl(u"Bedarf.Kompost.Folgejahre"_s) / 100.0;
    linie(9, "linie9", -organisch, recht.quelle(u"Bedarf.Organisch.Vorjahr"_s));
    summe -= organisch;

    // The pre-crop of the year before (Tabelle 7) or the vegetable crop before in the same year (Tabelle 4
    // column 5), and the catch crop (Tabelle 7).
    double vorfrucht = 0;
    QStringList vorfruchtQuellen;
    for (const QString& bezug : {a.vorfrucht, a.zwischenfrucht}) {
        if (bezug.trimmed().isEmpty())
            continue;
        const QString r = regelDer(bezug);
        if (!recht.hat(r)) {
            e.fehler << meldung("ohneVorfrucht").arg(bezug);
            continue;
        }
        vorfrucht += bezug.startsWith(u"Gemuese."_s) ? spalte(recht.werte(r), 3).value_or(0) : recht.zahl(r);
        if (!vorfruchtQuellen.contains(recht.quelle(r)))
            vorfruchtQuellen << recht.quelle(r);
    }
    // Without a pre-crop or catch crop the line stands on the table that gives none.
    if (vorfruchtQuellen.isEmpty())
        for (const QString& z : Bedarfszeilen(u"Vorfrucht."_s))
            if (recht.hat(regelDer(z))) {
                vorfruchtQuellen << recht.quelle(regelDer(z));
                break;
            }
    linie(10, "linie10", -vorfrucht, vorfruchtQuellen.join(u"; "_s));
    summe -= vorfrucht;

    double folie = std::max(0.0, a.folie);
    const double folieHoechstens = recht.zahl(u"Bedarf.Folie.hoechstens"_s);
    QString folieHinweis;
    if (folie > folieHoechstens) {
        folieHinweis = meldung("folieBegrenzt").arg(SprachZahl(folie, 1), SprachZahl(folieHoechstens, 0));
        e.begrenzt << folieHinweis;
        folie = folieHoechstens;
    }
    linie(11, "linie11", folie, recht.quelle(u"Bedarf.Folie.hoechstens"_s), folieHinweis);
    summe += folie;

    if (recht.hat(u"Bedarf.Herbstgabe"_s) && recht.text(u"Bedarf.Herbstgabe"_s) == u"ja"_s) {
        linie(0, "linieHerbst", -a.herbstgabe, recht.quelle(u"Bedarf.Herbstgabe"_s));
        summe -= a.herbstgabe;
    }

    // The sum stands on the scheme's line of Tabelle 1, not on the crop's row.
    const QString schema = u"Bedarf.Ackerschema.Bedarfszeile"_s;
    bedarfUndNachtrag(recht, a, summe, int(recht.zahl(schema)), recht.quelle(schema), e);
    phosphatbedarf(recht, a, mittel.mittel ? mittel.mittel : niveau, e);
    return e;
}

std::optional<RoteDurchschnitte> DurchschnittDerRotenFlaechen(const std::vector<Flaechengabe>& gaben)
{
    double hektar = 0, gesamt = 0, mineralisch = 0;
    for (const Flaechengabe& g : gaben)
        if (g.rot && g.flaeche > 0) {
            hektar += g.flaeche;
            gesamt += g.flaeche * g.gesamt;
            mineralisch += g.flaeche * g.mineralisch;
        }
    if (hektar <= 0)
        return std::nullopt;
    return RoteDurchschnitte{gesamt / hektar, mineralisch / hektar};
}

bool VonDenRotenRegelnAusgenommen(const Rechtsstand& recht, const std::optional<RoteDurchschnitte>& mittel,
                                  const QString& gesamtRegel, const QString& mineralischRegel)
{
    return mittel && recht.hat(gesamtRegel) && recht.hat(mineralischRegel) && mittel->gesamt <= recht.zahl(gesamtRegel)
           && mittel->mineralisch <= recht.zahl(mineralischRegel);
}

QDate DuengejahrBeginn(int jahr)
{
    return QDate(jahr, 1, 1);
}

QDate DuengejahrEnde(int jahr)
{
    return QDate(jahr, 12, 31);
}

bool DuengejahrVorbei(int jahr, const QDate& heute)
{
    return heute > DuengejahrEnde(jahr);
}

Betriebsbedarf BetriebsbedarfSummieren(const Rechtsstand& recht, const std::vector<Flaechenbedarf>& flaechen,
                                       const std::vector<Flaechengabe>& gaben, bool jahrVorbei)
{
    Betriebsbedarf b;
    for (const Flaechenbedarf& f : flaechen) {
        b.gesamt += f.flaeche * f.bedarf;
        if (f.phosphat)
            b.phosphat = b.phosphat.value_or(0) + f.flaeche * *f.phosphat;
        if (f.rot)
            b.rot += f.flaeche * f.bedarf;
    }
    const std::optional<RoteDurchschnitte> mittel = DurchschnittDerRotenFlaechen(gaben);
    if (mittel) {
        b.rotGesamtN = mittel->gesamt;
        b.rotMineralischN = mittel->mineralisch;
    }
    if (!recht.hat(u"Bedarf.Rot.Abschlag"_s))
        return b;
    b.ausgenommen = jahrVorbei && VonDenRotenRegelnAusgenommen(recht, mittel, u"Bedarf.Rot.Ausnahme.Gesamt"_s,
                                                                u"Bedarf.Rot.Ausnahme.Mineralisch"_s);
    if (!b.ausgenommen)
        b.rotVerringert = b.rot * (1.0 - recht.zahl(u"Bedarf.Rot.Abschlag"_s) / 100.0);
    return b;
}

namespace {

Variant wert(Recordset& rs, const QString& feld)
{
    return rs.Fields(feld).Value();
}

double zahlVon(const Variant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

QString textVon(const Variant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

QDate tagVon(const Variant& v)
{
    return QDate::fromString(textVon(v), u"yyyyMMdd"_s);
}

bool tabelleDa(const Database& db, const QString& name)
{
    return db.tableNames().contains(name, Qt::CaseInsensitive);
}

// The stored determination of a record, none where the farm has none (or no table of them yet).
std::shared_ptr<Recordset> gespeicherteZeile(const Database& db, long anbau)
{
    if (!tabelleDa(db, u"Duengebedarf"_s))
        return nullptr;
    auto rs = db.openRecordset(u"Select * from Duengebedarf where Anbau = ?"_s, {Variant(qint32(anbau))});
    return rs->IsEOF() ? nullptr : rs;
}

// The kilograms of each unit, by its key.
std::map<long, std::optional<double>> einheitenLesen(const Database& db)
{
    std::map<long, std::optional<double>> einheiten;
    for (auto rs = db.openRecordset(u"Select * from Einheiten"_s); !rs->IsEOF(); rs->MoveNext())
        einheiten[long(zahlVon(wert(*rs, u"Lnummer"_s)))] = EinheitLesen(*rs).faktor;
    return einheiten;
}

// One fertiliser line of a recorded dressing on a plot: the record, its crop year, the dressing's day, kg total N
// per ha of the plot, whether its fertiliser is mineral or compost, and the available N as the nitrogen check counts
// it (mineral N whole, an organic line by DüV Anlage 3 of its day for the crop's land use where the day has the
// ordinance's rules, else by the line's own factors; none where they are missing).
struct Gabe {
    long anbau = 0;
    long feldstueck = 0;
    int teil = 0;
    int jahr = 0;
    QDate tag;
    double flaeche = 0;
    double n = 0;
    bool mineralisch = true;
    bool kompost = false;
    std::optional<double> verfuegbar;
};

// The fertiliser lines of the plan's records (variant 0) that `bedingung` picks (over the record `a` and the
// measure `m`), with its `werte`; the available N is reckoned only with a farm's situation `lage`.
std::vector<Gabe> gabenLesen(const Database& db, const std::map<long, std::optional<double>>& einheiten,
                             const QString& bedingung, const QList<Variant>& werte, const Betriebslage* lage)
{
    auto rs = db.openRecordset(
        u"Select a.Lnummer, a.Jahr, a.teilfläche, d.menge, d.N, d.einheit, d.Preiseingabe, m.fläche, m.BFläche, g.Art, "
        "g.wdart, g.einheit, m.datum, d.FaktorAÖPUL2007, d.FaktorCC, k.Duengeklasse, k.Nutzungsart, a.feldstück, a.Teil, "
        "g.Anlage3 from Maßnahmendünger "
        "d inner join Maßnahmen m on d.Maßnahme = m.Lnummer inner join Anbau a on m.anbau = a.Lnummer inner join "
        "Dünger g on d.dünger = g.Lnummer left join Kulturen k on a.kultur = k.Lnummer where a.Variante = 0 and "_s
            + bedingung,
        werte);
    std::map<std::pair<QDate, Bodennutzung>, std::optional<Wirkungstabelle>> wirkungAm;
    std::vector<Gabe> gaben;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        auto einheit = einheiten.find(long(zahlVon(rs->Fields(5).Value())));
        if (einheit == einheiten.end())
            einheit = einheiten.find(long(zahlVon(rs->Fields(11).Value())));
        if (einheit == einheiten.end() || !einheit->second)
            continue;
        const Variant exLager = StickstoffJeHektar(rs->Fields(3).Value(), rs->Fields(4).Value(),
                                                   Variant(*einheit->second), rs->Fields(7).Value(),
                                                   rs->Fields(8).Value(), zahlVon(rs->Fields(6).Value()) == 1);
        if (exLager.isNull())
            continue;
        Gabe g;
        g.anbau = long(zahlVon(rs->Fields(0).Value()));
        g.feldstueck = long(zahlVon(rs->Fields(17).Value()));
        g.teil = int(zahlVon(rs->Fields(18).Value()));
        g.jahr = int(zahlVon(rs->Fields(1).Value()));
        g.flaeche = zahlVon(rs->Fields(2).Value());
        g.tag = tagVon(rs->Fields(12).Value());
        g.n = exLager.toDouble();
        const Variant art = rs->Fields(9).Value();
        g.mineralisch = art.isNull() || art.toLong() == 0;
        g.kompost = !g.mineralisch && WirkungsspalteDerArt(art, rs->Fields(10).Value()) == Wirkungsspalte::Kompost;
        if (g.mineralisch) {
            g.verfuegbar = g.n;
        } else if (lage) {
            const Bodennutzung nutzung = BodennutzungDerKultur(rs->Fields(15).Value(), rs->Fields(16).Value());
            auto w = wirkungAm.find({g.tag, nutzung});
            if (w == wirkungAm.end())
                w = wirkungAm.emplace(std::pair{g.tag, nutzung}, WirkungDerGabe(*lage, g.jahr, g.tag, nutzung)).first;
            const Zeilenwirkung faktoren =
                WirkungDerZeile(w->second, art, rs->Fields(10).Value(), rs->Fields(19).Value(),
                                rs->Fields(13).Value(), rs->Fields(14).Value());
            const Variant v = JahreswirksamerStickstoff(exLager, faktoren.feldfallend, faktoren.jahreswirksam);
            if (!v.isNull())
                g.verfuegbar = v.toDouble();
        }
        gaben.push_back(g);
    }
    return gaben;
}

// The pre-crop proposed from the field piece's main crop of the year before (the plot's own part, else the largest
// plot of it): the row of Tabelle 7 whose `….Kulturen` names that crop's row; and the name of the catch crop of the
// autumn before. A proposal only: the window shows it, the farmer keeps or changes it.
void vorfruechteVorschlagen(const Database& db, const Rechtsstand& recht, long feldstueck, int teil, Bedarfsangaben& a)
{
    auto rs = db.openRecordset(u"Select a.Teil, k.Bedarfszeile, a.kulturbezeichnung, k.Abfuhrzeile from Anbau a inner join Kulturen k on "
                               "a.kultur = k.Lnummer where a.Variante = 0 and a.frucht = 1 and a.feldstück = ? and a.Jahr = ? "
                               "order by a.teilfläche desc, a.Lnummer"_s,
                               {Variant(qint32(feldstueck)), Variant(a.erntejahr - 1)});
    QString zeile, abfuhrzeile, kultur;
    for (bool erste = true; !rs->IsEOF(); rs->MoveNext(), erste = false) {
        const bool eigenerTeil = int(zahlVon(rs->Fields(0).Value())) == teil;
        if (erste || eigenerTeil) {
            zeile = textVon(rs->Fields(1).Value());
            kultur = textVon(rs->Fields(2).Value());
            abfuhrzeile = textVon(rs->Fields(3).Value());
        }
        if (eigenerTeil)
            break;
    }
    rs.reset();
    // The catch crop the records hold on the field piece in the autumn before is named, not turned into a row:
    // Tabelle 7 tells it by whether it froze off and when it was worked in, which no record keeps.
    auto zf = db.openRecordset(u"Select kulturbezeichnung from Anbau where Variante = 0 and frucht = 3 and feldstück = ? "
                               "and Jahr = ? order by teilfläche desc, Lnummer"_s,
                               {Variant(qint32(feldstueck)), Variant(a.erntejahr - 1)});
    if (!zf->IsEOF())
        a.zwischenfruchtAus = textVon(zf->Fields(0).Value());
    // The crop by its need row, else (a grain legume, which Tabelle 2 lacks) by its row of Anlage 7.
    const QString kulturzeile = zeile.isEmpty() ? abfuhrzeile : zeile;
    if (kulturzeile.isEmpty())
        return;
    for (const QString& vorfrucht : Bedarfszeilen(u"Vorfrucht."_s)) {
        const QString kulturen = regelDer(vorfrucht) + u".Kulturen"_s;
        if (recht.hat(kulturen) && recht.text(kulturen).split(u',', Qt::SkipEmptyParts).contains(kulturzeile)) {
            a.vorfrucht = vorfrucht;
            a.vorfruchtAus = kultur;
            return;
        }
    }
}

} // namespace

std::optional<Nminprobe> LetzteNminprobe(const Database& db, long feldstueck, const QDate& von, const QDate& bis,
                                         double tiefe)
{
    if (!tabelleDa(db, u"Nminproben"_s))
        return std::nullopt;
    auto rs = db.openRecordset(u"Select Datum, Tiefebis, Nmin from Nminproben where feldstück = ? and Datum <= ? and "
                               "Datum >= ? order by Datum desc"_s,
                               {Variant(qint32(feldstueck)), Variant(bis.toString(u"yyyyMMdd"_s)),
                                Variant(von.toString(u"yyyyMMdd"_s))});
    std::optional<Nminprobe> probe;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QDate tag = QDate::fromString(textVon(rs->Fields(0).Value()), u"yyyyMMdd"_s);
        if (probe && tag != probe->tag)
            break;
        if (!probe)
            probe = Nminprobe{tag};
        const double schicht = zahlVon(rs->Fields(1).Value());
        if (tiefe <= 0 || schicht <= tiefe) {
            probe->nmin += zahlVon(rs->Fields(2).Value());
            probe->tiefe = std::max(probe->tiefe, schicht);
        }
    }
    return probe;
}

std::optional<Nminprobe> LetzteNminprobe(long feldstueck, const QDate& von, const QDate& bis, double tiefe)
{
    return LetzteNminprobe(Database::open(Betriebspfad()), feldstueck, von, bis, tiefe);
}

QDate Bedarfsregeltag(int erntejahr, const QDate& tag)
{
    const QDate ende = DuengejahrEnde(erntejahr);
    return tag.isValid() && tag > ende ? ende : tag;
}

std::optional<Bedarfsangaben> BedarfsangabenLesen(long anbau, const QDate& eingegeben, const Betriebslage& lage)
{
    const Database db = Database::open(Betriebspfad());
    auto satz = db.openRecordset(u"Select a.feldstück, a.Teil, a.Jahr, a.kultur, k.Bedarfszeile, k.Abfuhrzeile from Anbau "
                                 "a left join "
                                 "Kulturen k on a.kultur = k.Lnummer where a.Lnummer = ?"_s,
                                 {Variant(qint32(anbau))});
    if (satz->IsEOF())
        return std::nullopt;
    Bedarfsangaben a;
    const long feldstueck = long(zahlVon(satz->Fields(0).Value()));
    const int teil = int(zahlVon(satz->Fields(1).Value()));
    a.erntejahr = int(zahlVon(satz->Fields(2).Value()));
    a.zeile = textVon(satz->Fields(4).Value());
    a.abfuhrzeile = textVon(satz->Fields(5).Value()).trimmed();
    a.rot = lage.gebiet == u"rot"_s;
    const QDate tag = Bedarfsregeltag(a.erntejahr, eingegeben);
    const std::shared_ptr<Recordset> gespeichert = gespeicherteZeile(db, anbau);
    // A grassland plot's use (its number of cuts, pasture) is the farmer's choice of a row of Tabelle 9, kept with
    // the determination; the crop's row is the first proposal.
    if (gespeichert && a.zeile.startsWith(u"Gruenland."_s)) {
        const QString nutzung = textVon(wert(*gespeichert, u"Bedarfszeile"_s));
        if (nutzung.startsWith(u"Gruenland."_s))
            a.zeile = nutzung;
    }
    const Rechtsstand recht = RegelnAm(tag, lage);
    const std::map<long, std::optional<double>> einheiten = einheitenLesen(db);

    // The yields of the crop's row on the plot, else on the whole farm: kg of every harvest line over the record's area.
    struct Ernte {
        double kilogramm = 0, flaeche = 0;
        bool schlag = false;
        int jahr = 0;
    };
    std::map<long, Ernte> jeAnbau;
    if (!a.zeile.isEmpty()) {
        auto rs = db.openRecordset(
            u"Select a.Lnummer, a.Jahr, a.feldstück, a.Teil, a.teilfläche, e.menge, e.einheit, e.Preiseingabe, m.BFläche "
            "from Maßnahmenerntegüter e inner join Maßnahmen m on e.Maßnahme = m.Lnummer inner join Anbau a on m.anbau = "
            "a.Lnummer inner join Kulturen k on a.kultur = k.Lnummer where a.Variante = 0 and k.Bedarfszeile = ? and "
            "a.Jahr < ?"_s,
            {Variant(a.zeile), Variant(a.erntejahr)});
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const auto faktor = einheiten.find(long(zahlVon(rs->Fields(6).Value())));
            const Variant menge = rs->Fields(5).Value();
            const std::optional<double> kg = ErntezeileKilogramm(
                menge.isNull() ? std::nullopt : std::optional<double>(menge.toDouble()),
                faktor == einheiten.end() ? std::nullopt : faktor->second, zahlVon(rs->Fields(7).Value()) == 1,
                zahlVon(rs->Fields(8).Value()));
            if (!kg || *kg <= 0)
                continue;
            Ernte& e = jeAnbau[long(zahlVon(rs->Fields(0).Value()))];
            e.jahr = int(zahlVon(rs->Fields(1).Value()));
            e.schlag = long(zahlVon(rs->Fields(2).Value())) == feldstueck && int(zahlVon(rs->Fields(3).Value())) == teil;
            e.flaeche = zahlVon(rs->Fields(4).Value());
            e.kilogramm += *kg;
        }
    }
    std::map<int, std::pair<double, double>> schlag, betrieb;   // by year: kg and ha
    for (const auto& [nummer, e] : jeAnbau) {
        if (e.flaeche <= 0)
            continue;
        betrieb[e.jahr].first += e.kilogramm;
        betrieb[e.jahr].second += e.flaeche;
        if (e.schlag) {
            schlag[e.jahr].first += e.kilogramm;
            schlag[e.jahr].second += e.flaeche;
        }
    }
    for (const auto& [jahr, kgha] : schlag.empty() ? betrieb : schlag)
        a.ertraege[jahr] = kgha.first / 100.0 / kgha.second;

    // The latest Nmin sample of the year before the day, down to the depth the crop's table names.
    double tiefe = recht.hat(u"Bedarf.Nmin.Tiefe"_s) ? recht.zahl(u"Bedarf.Nmin.Tiefe"_s) : 0;
    if (a.zeile.startsWith(u"Gemuese."_s) && recht.hat(regelDer(a.zeile)))
        tiefe = spalte(recht.werte(regelDer(a.zeile)), 2).value_or(tiefe);
    if (const auto probe = LetzteNminprobe(db, feldstueck, tag.addYears(-1).addDays(1), tag, tiefe))
        a.nmin = probe->nmin;
    if (recht.hat(u"Duev.Phosphat.Boden.Jahre"_s))
        a.bodenphosphat = BodenphosphatSuchen(db, feldstueck, a.erntejahr, int(recht.zahl(u"Duev.Phosphat.Boden.Jahre"_s)));

    // The total N of organic and organic-mineral fertilisers on the field piece in the years before: compost for
    // three years, the others for the one before.
    for (const Gabe& g : gabenLesen(db, einheiten, u"a.feldstück = ? and a.Jahr >= ? and a.Jahr < ?"_s,
                                    {Variant(qint32(feldstueck)), Variant(a.erntejahr - 3), Variant(a.erntejahr)},
                                    nullptr)) {
        const int vorher = a.erntejahr - g.jahr;
        if (g.kompost)
            a.kompost[std::size_t(vorher - 1)] += g.n;
        else if (!g.mineralisch && vorher == 1)
            a.organischVorjahr += g.n;
    }

    // The available N given to rape or winter barley in the autumn before: the record's dressings of the year before
    // its crop year up to the day of the rule (§ 4 Abs. 1 Satz 2 Nr. 7), each counted as the nitrogen check counts it.
    const QString herbstKulturen = u"Bedarf.Herbstgabe.Kulturen"_s;
    if (recht.hat(herbstKulturen) && recht.hat(u"Bedarf.Herbstgabe.bis"_s)
        && recht.text(herbstKulturen).split(u',', Qt::SkipEmptyParts).contains(a.zeile)) {
        const QString vorjahr = QString::number(a.erntejahr - 1);
        for (const Gabe& g : gabenLesen(db, einheiten, u"a.Lnummer = ? and m.datum >= ? and m.datum <= ?"_s,
                                        {Variant(qint32(anbau)), Variant(vorjahr + u"0101"_s),
                                         Variant(vorjahr + recht.tag(u"Bedarf.Herbstgabe.bis"_s))},
                                        &lage))
            a.herbstgabe += g.verfuegbar.value_or(0);
    }

    if (!gespeichert)
        vorfruechteVorschlagen(db, recht, feldstueck, teil, a);
    if (gespeichert) {
        const auto optionalVon = [](const Variant& v) { return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble()); };
        a.humus = optionalVon(wert(*gespeichert, u"Humusgehalt"_s));
        a.vorfrucht = textVon(wert(*gespeichert, u"Vorfruchtklasse"_s));
        a.zwischenfrucht = textVon(wert(*gespeichert, u"Zwischenfruchtklasse"_s));
        a.folie = zahlVon(wert(*gespeichert, u"Folie"_s));
        a.nachtrag = zahlVon(wert(*gespeichert, u"Nachtrag"_s));
        a.trockenmasse = optionalVon(wert(*gespeichert, u"Trockenmasse"_s));
        a.rohprotein = optionalVon(wert(*gespeichert, u"Rohprotein"_s));
        a.bodenvorrat = textVon(wert(*gespeichert, u"Bodenvorratsklasse"_s));
        a.leguminosen = textVon(wert(*gespeichert, u"Leguminosenklasse"_s));
        a.leguminosenanteil = optionalVon(wert(*gespeichert, u"Leguminosenanteil"_s));
        for (const QString& j : textVon(wert(*gespeichert, u"Ertragsersatz"_s)).split(u',', Qt::SkipEmptyParts))
            if (const int jahr = j.trimmed().toInt(); jahr > 0)
                a.ersatzjahre.push_back(jahr);
    }
    return a;
}

std::vector<Flaechengabe> AufgebrachterStickstoff(int erntejahr)
{
    const Database db = Database::open(Betriebspfad());
    const Gebietsschlaege rot = SchlaegeImGebiet(erntejahr);
    std::vector<Flaechengabe> flaechen;
    // The main crop's plot by its field piece and part, which the year's catch crops there share.
    std::map<std::pair<long, int>, std::size_t> stelle;
    for (auto rs = db.openRecordset(u"Select Lnummer, teilfläche, feldstück, Teil from Anbau where Variante = 0 and "
                                    "frucht = 1 and Jahr = ? order by feldstücknummer, Teil, Lnummer"_s,
                                    {Variant(erntejahr)});
         !rs->IsEOF(); rs->MoveNext()) {
        const long anbau = long(zahlVon(rs->Fields(0).Value()));
        stelle.try_emplace({long(zahlVon(rs->Fields(2).Value())), int(zahlVon(rs->Fields(3).Value()))}, flaechen.size());
        flaechen.push_back({zahlVon(rs->Fields(1).Value()), 0, 0,
                            std::find(rot.anbau.begin(), rot.anbau.end(), anbau) != rot.anbau.end()});
    }
    for (const Gabe& g : gabenLesen(db, einheitenLesen(db), u"a.Jahr = ?"_s, {Variant(erntejahr)}, nullptr)) {
        const auto it = stelle.find({g.feldstueck, g.teil});
        if (it == stelle.end())
            continue;
        flaechen[it->second].gesamt += g.n;
        if (g.mineralisch)
            flaechen[it->second].mineralisch += g.n;
    }
    return flaechen;
}

std::optional<GespeicherterBedarf> GespeicherterBedarfLesen(long anbau)
{
    const auto rs = gespeicherteZeile(Database::open(Betriebspfad()), anbau);
    if (!rs)
        return std::nullopt;
    GespeicherterBedarf g;
    g.anbau = anbau;
    g.tag = tagVon(wert(*rs, u"Datum"_s));
    g.bedarf = zahlVon(wert(*rs, u"Bedarf"_s));
    g.nachtrag = zahlVon(wert(*rs, u"Nachtrag"_s));
    if (const Variant p = wert(*rs, u"Phosphat"_s); !p.isNull())
        g.phosphat = zahlVon(p);
    g.nachtragGrund = textVon(wert(*rs, u"Nachtraggrund"_s));
    g.nachtragTag = tagVon(wert(*rs, u"Nachtragdatum"_s));
    return g;
}

std::optional<double> ErmittelterStickstoffbedarf(long anbau)
{
    const auto g = GespeicherterBedarfLesen(anbau);
    return g ? std::optional<double>(g->gesamt()) : std::nullopt;
}

void DuengebedarfSpeichern(long anbau, const QDate& tag, const Bedarfsangaben& a, const Bedarfsermittlung& e,
                           const QString& gebiet, const QString& nachtragGrund, const QDate& nachtragTag)
{
    Database db = Database::open(Betriebspfad());
    auto satz = db.openRecordset(u"Select feldstück, Teil from Anbau where Lnummer = ?"_s, {Variant(qint32(anbau))});
    if (satz->IsEOF())
        throw RuntimeError(err::InvalidProcedureCall, meldung("ohneAnbau"));
    const Variant feldstueck = satz->Fields(0).Value();
    const Variant teil = satz->Fields(1).Value();
    satz.reset();
    // The lines kept, by their caption's element: the schemes of Tabelle 1 and 8 share the fields of their like lines.
    const auto zahlDer = [&](const char* element) -> Variant {
        for (const Bedarfslinie& l : e.linien)
            if (l.element == QString::fromUtf8(element))
                return l.wert ? Variant(*l.wert) : Variant::null();
        return Variant::null();
    };
    const bool gruenland = a.zeile.startsWith(u"Gruenland."_s);
    const auto optional = [](const std::optional<double>& w) { return w ? Variant(*w) : Variant::null(); };
    db.beginTrans();
    try {
        auto rs = db.openRecordset(u"Select * from Duengebedarf where Anbau = ?"_s, {Variant(qint32(anbau))});
        if (rs->IsEOF())
            rs->AddNew();
        else
            rs->Edit();
        const auto setze = [&](const char* feld, const Variant& v) { rs->Fields(QString::fromUtf8(feld)).setValue(v); };
        setze("Anbau", Variant(qint32(anbau)));
        setze("feldstück", feldstueck);
        setze("Teil", teil);
        setze("Jahr", Variant(a.erntejahr));
        setze("Datum", Variant(tag.toString(u"yyyyMMdd"_s)));
        setze("Bedarfszeile", Variant(a.zeile));
        setze("Humusgehalt", optional(a.humus));
        setze("Vorfruchtklasse", Variant(a.vorfrucht));
        setze("Zwischenfruchtklasse", Variant(a.zwischenfrucht));
        setze("Folie", Variant(a.folie));
        setze("Herbstgabe", Variant(a.herbstgabe));
        // Each field and the line it keeps: of Tabelle 1, and of Tabelle 8 where the grassland line differs.
        static constexpr const char* LINIENFELDER[][3] = {
            {"Bedarfswert", "linie2", "linie2"},           {"Ertragsniveau", "linie3", "gruen3"},
            {"Ertragsmittel", "linie4", "gruen5"},         {"Ertragsdifferenz", "linie5", "gruen7"},
            {"Nmin", "linie6", "linie6"},                  {"Ertragszuschlag", "linie7", "linie7"},
            {"Bodenvorrat", "linie8", "linie8"},           {"Organisch", "linie9", "linie9"},
            {"Vorfrucht", "linie10", "linie10"},           {"Folienzuschlag", "linie11", "linie11"},
            {"Herbstabzug", "linieHerbst", "linieHerbst"}, {"Rohproteinzuschlag", "gruen11", "gruen11"},
            {"Leguminosenabzug", "gruen13", "gruen13"}};
        for (const auto& feld : LINIENFELDER)
            setze(feld[0], zahlDer(feld[gruenland ? 2 : 1]));
        setze("Trockenmasse", optional(a.trockenmasse));
        setze("Rohprotein", optional(a.rohprotein));
        setze("Bodenvorratsklasse", Variant(a.bodenvorrat));
        setze("Leguminosenklasse", Variant(a.leguminosen));
        setze("Leguminosenanteil", optional(a.leguminosenanteil));
        setze("Phosphat", optional(e.phosphat ? e.phosphat->wert : std::nullopt));
        setze("Ertragsersatz", Variant(jahreListe(e.ersetzteJahre)));
        setze("Bedarf", Variant(e.bedarf));
        setze("Gebiet", Variant(gebiet));
        setze("Nachtrag", Variant(e.nachtrag));
        setze("Nachtragdatum", Variant(e.nachtrag > 0 ? nachtragTag.toString(u"yyyyMMdd"_s) : QString()));
        setze("Nachtraggrund", Variant(e.nachtrag > 0 ? nachtragGrund.trimmed() : QString()));
        rs->Update();
        db.commitTrans();
    } catch (...) {
        db.rollback();
        throw;
    }
}

QStringList Bedarfszeilen(const QString& art)
{
    QStringList zeilen;
    const QString anfang = u"Bedarf."_s + art;
    for (const Rechtszeile& r : Rechtsregeln())
        if (r.regel.startsWith(anfang) && r.regel.count(u'.') == 2 && !zeilen.contains(r.regel.mid(7)))
            zeilen << r.regel.mid(7);
    return zeilen;
}

QStringList Kulturbedarfszeilen()
{
    return Bedarfszeilen(u"Acker."_s) + Bedarfszeilen(u"Gemuese."_s) + Bedarfszeilen(u"Gruenland."_s);
}

} // namespace fq
