#include "reports/records/Immergruenbericht.h"

#include "data/Betriebslage.h"
#include "data/Datenzugriff.h"
#include "data/Rechtsstand.h"
#include "data/Rechenhilfen.h"
#include "data/Zwischenfrucht.h"
#include "platform/db/DataSource.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/records/Aufzeichnungsblatt.h"
#include "ui/Globals.h"
#include "ui/Seitendruck.h"
#include "ui/frmaus0.h"

#include <algorithm>

namespace fq {

namespace {

const QString Schrift = QStringLiteral("Arial");
const QString HaMaske = QStringLiteral("###,##0.00");
constexpr double Breite = 266;
constexpr double AchseAnfang = 26;
constexpr double Strich = 0.2;
constexpr double Pfeilstrich = 0.3;
// A row that begins below this y goes to the next page: fourteen rows of 10 mm under the head.
constexpr double Zeilengrenze = 150;

bool schaltjahr(int jahr) { return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0; }

int ziffern(const QString& text, int von, int anzahl)
{
    bool ok = false;
    const int wert = text.mid(von, anzahl).toInt(&ok);
    return ok ? wert : 0;
}

QString jahrMit(int jahr, const char* monatTag) { return QString::number(jahr) + QLatin1String(monatTag); }

Currency plus(Currency a, Currency b) { return Currency::fromScaled(a.scaled + b.scaled); }

std::int32_t ganzzahl(Recordset& zeile, const char* feld)
{
    const Variant v = zeile[QString::fromUtf8(feld)].Value();
    return v.isNull() ? 0 : v.toLong();
}

Currency flaecheVon(Recordset& zeile)
{
    const Variant v = zeile[QStringLiteral("teilfläche")].Value();
    return v.isNull() ? Currency{} : v.toCurrency();
}

PageSurface& flaeche() { return AktuellesVorschaufenster().vsp1; }

// The width of a label in the chart's small font, in mm.
double breiteKlein(const QString& text)
{
    PageSurface& s = flaeche();
    s.setFontName(Schrift);
    s.setFontSize(8);
    s.setFontBold(false);
    s.setFontUnderline(false);
    s.setFontItalic(false);
    return s.TextWidth(text);
}

void text(double x, double y, const QString& t, double groesse, std::int16_t stil,
          std::uint32_t farbe = Fenstertextfarbe)
{
    TextDrucken(x, y, t, Schrift, groesse, stil, farbe);
}

void linie(double x1, double y1, double x2, double y2, std::uint32_t farbe = Fenstertextfarbe,
           double stift = Strich)
{
    LinieZeichnen(x1, y1, x2, y2, stift, farbe);
}

const char* const Monate[12] = {"JAN", "FEB", "MAR", "APR", "MAI", "JUN", "JUL", "AUG", "SEP", "OKT", "NOV", "DEZ"};

// A neighbour's part against the plot row's: drawn in the row, in an extra row under it, or not at all.
enum class Platz { Zeile, Extrazeile, Nirgends };

Platz platzDesNachbarn(int zeilenteil, int nachbarteil)
{
    if (zeilenteil == nachbarteil || (zeilenteil == 1 && nachbarteil == 0) || (zeilenteil == 0 && nachbarteil == 1))
        return Platz::Zeile;
    if (zeilenteil == 0 && nachbarteil >= 2)
        return Platz::Extrazeile;
    return Platz::Nirgends;
}

} // namespace

// --- year axis and cover period -------------------------------------------------------------------------------

double Jahresachse(const QString& datum)
{
    const int jahr = ziffern(datum, 0, 4);
    const int m = ziffern(datum, 4, 2);
    const int d = ziffern(datum, 6, 2);
    double versatz = 0;
    switch (m) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: versatz = (d - 1) * 20.0 / 31; break;
    case 2: versatz = (d - 1) * 20.0 / (schaltjahr(jahr) ? 29 : 28); break;
    default: versatz = (d - 1) * 20.0 / 30; break;
    }
    // The axis ends at 266 with the end of 31 December.
    if (m == 12 && d == 31)
        versatz = 20;
    return Currency::fromDouble(6 + 20.0 * m + versatz).toDouble();
}

std::int32_t Bedeckung::tage() const { return TageDifferenz(kulturEnde, kulturBeginn); }

Bedeckung BedeckungEinordnen(const QString& kulturBeginn, const QString& kulturEnde, int jahr)
{
    Bedeckung b;
    b.kulturBeginn = kulturBeginn;
    b.kulturEnde = kulturEnde;
    b.bedeckungBeginn = kulturBeginn;
    b.bedeckungEnde = kulturEnde;
    const QString vorjahrEnde = jahrMit(jahr - 1, "1231");
    const QString anfang = jahrMit(jahr, "0101");
    const QString ende = jahrMit(jahr, "1231");
    const QString folgejahr = jahrMit(jahr + 1, "0101");
    if (kulturBeginn >= QLatin1String("00000001") && kulturBeginn <= vorjahrEnde) {
        b.beginnLage = 2;
        b.bedeckungBeginn = anfang;
    } else if (kulturBeginn >= anfang && kulturBeginn <= ende) {
        b.beginnLage = 1;
    } else if (kulturBeginn >= folgejahr && kulturBeginn <= QLatin1String("99999999")) {
        b.beginnLage = 0;
    }
    if (kulturEnde >= anfang && kulturEnde <= ende) {
        b.endeLage = 1;
    } else if (kulturEnde >= folgejahr && kulturEnde <= QLatin1String("99999998")) {
        b.endeLage = 2;
        b.bedeckungEnde = ende;
    }
    return b;
}

Bedeckung BedeckungFinden(std::int32_t anbau, bool dauerkultur, int jahr, const QString& offenBis)
{
    QString beginn = QStringLiteral("00000000");
    QString ende = QStringLiteral("99999999");
    DataSource massnahmen;
    OeffnenOptionen o;
    o.werte = {Variant(anbau)};
    if (DatenOeffnen(QStringLiteral("Maßnahmen"), massnahmen,
                     QStringLiteral("Select MaßnahmenArt, datum from Maßnahmen where anbau = ?"), o)) {
        for (Recordset& m = massnahmen.recordset(); !m.IsEOF(); m.MoveNext()) {
            const Variant art = m[QStringLiteral("MaßnahmenArt")].Value();
            const Variant datum = m[QStringLiteral("datum")].Value();
            if (art.isNull() || datum.isNull())
                continue;
            DataSource typ;
            OeffnenOptionen t;
            t.werte = {Variant(art.toLong())};
            // A measure whose type is gone says nothing about the cover.
            if (!DatenOeffnen(QStringLiteral("Maßnahmenarten"), typ,
                              QStringLiteral("Select gruppe from Maßnahmenarten where lnummer = ?"), t))
                continue;
            const Variant gruppe = typ.recordset()[QStringLiteral("gruppe")].Value();
            if (gruppe.isNull())
                continue;
            const QString d = datum.toString();
            const int g = gruppe.toInteger();
            if (g == 1 && d > beginn)
                beginn = d;
            else if ((g == 5 || g == 6) && d < ende)
                ende = d;
        }
    }
    if (ende == QLatin1String("99999999"))
        ende = offenBis;
    if (beginn == QLatin1String("00000000") && dauerkultur)
        beginn = jahrMit(jahr - 1, "1231");
    return BedeckungEinordnen(beginn, ende, jahr);
}

// --- day grid ---------------------------------------------------------------------------------------------------

Tagesraster::Tagesraster(int jahr) : m_jahr(jahr) {}

int Tagesraster::tageImMonat(int monat) const
{
    switch (monat) {
    case 2: return schaltjahr(m_jahr) ? 29 : 28;
    case 4: case 6: case 9: case 11: return 30;
    default: return 31;
    }
}

void Tagesraster::summieren(const QString& datum1, const QString& datum2, Currency flaeche)
{
    QString a = std::min(datum1, datum2);
    QString b = std::max(datum1, datum2);
    const QString anfang = jahrMit(m_jahr, "0101");
    const QString ende = jahrMit(m_jahr, "1231");
    const QString folgejahr = jahrMit(m_jahr + 1, "0101");
    // Days outside the year change nothing: the walk starts on 1 January at the earliest and stops with the year.
    if (a == b) {
        if (a >= anfang && a <= ende)
            b = QString();   // the single day below, then the walk ends
        else
            return;
    }
    if (a < anfang)
        a = anfang;
    if (!b.isEmpty() && b > folgejahr)
        b = folgejahr;
    if (!b.isEmpty() && !(a < b))
        return;
    QString t = a;
    // A year has at most 366 days: a malformed date cannot keep the walk going.
    for (int schritt = 0; schritt < 367; ++schritt) {
        if (t >= anfang && t <= ende) {
            const int m = ziffern(t, 4, 2);
            const int d = ziffern(t, 6, 2);
            if (m < 0 || m > 12 || d < 0 || d > 31)
                raise(err::SubscriptOutOfRange);
            m_zellen[size_t(m)][size_t(d)] = plus(m_zellen[size_t(m)][size_t(d)], flaeche);
        }
        NaechsterTag(t);
        if (b.isEmpty() || !(t < b))
            break;
    }
}

void Tagesraster::unbedeckt(Currency summe)
{
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d)
            m_zellen[size_t(m)][size_t(d)] = Currency::fromScaled(summe.scaled - m_zellen[size_t(m)][size_t(d)].scaled);
}

Currency Tagesraster::maximum(int monat) const
{
    Currency groesste;
    for (int d = 1; d <= tageImMonat(monat); ++d)
        groesste = std::max(groesste, zelle(monat, d));
    return groesste;
}

// --- the label line of a row -----------------------------------------------------------------------------------

void Beschriftungszeile::belegen(double von, double bis)
{
    m_belegt.emplace_back(std::min(von, bis), std::max(von, bis));
}

bool Beschriftungszeile::frei(double von, double bis) const
{
    return std::none_of(m_belegt.begin(), m_belegt.end(), [&](const std::pair<double, double>& b) {
        return von < b.second + m_abstand && b.first - m_abstand < bis;
    });
}

std::optional<double> Beschriftungszeile::platzieren(double breite, double balkenBeginn, double balkenEnde,
                                                     bool amEnde)
{
    // At its mark the label may run past a short bar; moved away from a text it stays on its own bar, and it moves
    // towards the bar's other end.
    const double marke = amEnde ? balkenEnde - breite : balkenBeginn;
    const double links = std::min(balkenBeginn, balkenEnde);
    const double rechts = std::max(balkenBeginn, balkenEnde) - breite;
    const bool nachRechts = amEnde ? balkenBeginn > balkenEnde : balkenEnde >= balkenBeginn;
    std::vector<double> ausweichen;
    for (const std::pair<double, double>& b : m_belegt) {
        const double a = nachRechts ? b.second + m_abstand : b.first - m_abstand - breite;
        if ((nachRechts ? a > marke : a < marke) && a >= links && a <= rechts)
            ausweichen.push_back(a);
    }
    // The nearest place to the mark first.
    std::sort(ausweichen.begin(), ausweichen.end());
    if (!nachRechts)
        std::reverse(ausweichen.begin(), ausweichen.end());
    ausweichen.insert(ausweichen.begin(), marke);
    for (const double x : ausweichen)
        if (frei(x, x + breite)) {
            belegen(x, x + breite);
            return x;
        }
    return std::nullopt;
}

// --- the run ----------------------------------------------------------------------------------------------------

namespace {

// What the programme of the application year rules on the sheet (resources/law/Gruendeckung.tsv).
struct Blattregeln {
    QString programm;
    double unbedecktProzent = 0;   // the share of the area that may lie uncovered on a day
    int lueckeTage = 0;            // a gap up to this many days counts as covered
    int lueckeZwischenfrucht = 0;  // a gap beside a catch crop above this many days is red
    int zwischenfruchtTage = 0;    // a catch crop of fewer days does not count as cover
    // The soil cover the conditionality asks from its first day to the year's end; none before it.
    std::optional<QString> gloezBeginn;
    double gloezAnteil = 0;

    explicit Blattregeln(int jahr)
    {
        const Rechtsstand r = RegelnAm(Erntejahrstichtag(jahr), BetriebslageLesen());
        programm = r.text(QStringLiteral("Immergruen.Programm"));
        unbedecktProzent = r.zahl(QStringLiteral("Immergruen.unbedeckt"));
        lueckeTage = int(r.zahl(QStringLiteral("Immergruen.Luecke.Tage")));
        lueckeZwischenfrucht = int(r.zahl(QStringLiteral("Immergruen.Luecke.Zwischenfrucht")));
        zwischenfruchtTage = int(r.zahl(QStringLiteral("Immergruen.Zwischenfrucht.Mindesttage")));
        if (r.hat(QStringLiteral("GLOEZ6.Anteil"))) {
            gloezBeginn = jahrMit(jahr, "") + r.tag(QStringLiteral("GLOEZ6.Beginn"));
            gloezAnteil = r.zahl(QStringLiteral("GLOEZ6.Anteil"));
        }
    }
};

class Immergruenbericht {
public:
    Immergruenbericht(Application& app, const Immergruenauswahl& auswahl)
        : m_auswahl(auswahl),
          m_jahr(auswahl.jahr),
          m_regeln(auswahl.jahr),
          m_blatt(app, Blattformat{true, m_regeln.programm + QStringLiteral(" - System Immergrün - Aufzeichnungsblatt")}),
          m_raster(auswahl.jahr)
    {
        m_blatt.Jahrnennen(QString::number(m_jahr));
        DataSource betrieb;
        if (DatenOeffnen(QStringLiteral("Allgemein"), betrieb, QStringLiteral("Select * from Allgemein"),
                         OeffnenOptionen{}))
            m_betriebsnummer = betrieb.recordset()[QStringLiteral("Betriebsnummer")].Value();
    }

    void zeichnen()
    {
        Seitenkopf();
        DataSource zeilen;
        if (Recordset* z = parzellen(zeilen))
            for (; !z->IsEOF(); z->MoveNext())
                parzelle(*z);
        Summenblock();
        if (m_auswahl.tagestabelle)
            Tagestabelle();
        m_blatt.Ende();
    }

private:
    // --- page head and closing lines ---------------------------------------------------------------------------

    void kopflinien()
    {
        linie(0, 0, Breite, 0);
        // A farm without its number has no farm line.
        if (!m_betriebsnummer.isNull())
            text(0, 2,
                 QStringLiteral("Betriebsnummer: ") + Trim(m_betriebsnummer.toString())
                     + QStringLiteral(", Antragsjahr: ") + m_auswahl.jahrText,
                 12, 1);
        m_y = 9;
        m_tabelleOben = 9;
        linie(0, 9, Breite, 9);
    }

    void monatskoepfe()
    {
        for (int m = 1; m <= 12; ++m)
            text(31.5 + 20 * (m - 1), 12, QString::fromLatin1(Monate[m - 1]), 10, 1);
    }

    void Seitenkopf()
    {
        kopflinien();
        m_y = 12;
        text(1, 10, QStringLiteral("Schlag"), 10, 1);
        text(4, 14, QStringLiteral("Nr."), 10, 1);
        text(14, 10, QStringLiteral("Fläche"), 10, 1);
        text(15, 14, QStringLiteral("in ha"), 10, 1);
        monatskoepfe();
        m_y = 19;
        linie(0, 19, Breite, 19);
    }

    void Seitenabschluss()
    {
        for (double x : {0.0, 13.0, 26.0})
            linie(x, m_tabelleOben, x, m_y);
        // Month boundaries as grey marks that cross each row line.
        for (double x = 46; x <= 246; x += 20) {
            linie(x, m_tabelleOben, x, m_tabelleOben + 1, FarbeGrau);
            for (double t = m_tabelleOben + 10; t <= m_y - 10; t += 10)
                linie(x, t - 1, x, t + 1, FarbeGrau);
            linie(x, m_y - 1, x, m_y, FarbeGrau);
        }
        linie(Breite, m_tabelleOben, Breite, m_y);
    }

    void seitentest()
    {
        if (m_y <= Zeilengrenze)
            return;
        Seitenabschluss();
        m_blatt.NeueSeite();
        Seitenkopf();
    }

    // --- plot rows ---------------------------------------------------------------------------------------------

    Recordset* parzellen(DataSource& quelle)
    {
        QString sql = QStringLiteral("Select * from Anbau where jahr = ? and variante = 0 and frucht = 1");
        OeffnenOptionen o;
        o.werte = {Variant(std::int16_t(m_jahr))};
        if (!m_auswahl.codierung.isEmpty()) {
            sql += QStringLiteral(" and Codierung1 = ?");
            o.werte << Variant(m_auswahl.codierung);
        }
        sql += QStringLiteral(" order by feldstücknummer, Teil, Kulturlaufnummer, Lnummer");
        if (!DatenOeffnen(QStringLiteral("Anbau"), quelle, sql, o))
            return nullptr;
        return &quelle.recordset();
    }

    struct Kultur {
        Variant nutzungsart;
        bool dauerkultur = false;    // covers since before the year when it has no sowing
        bool ohneEndmarke = false;   // a period ending within the year shows no end mark
    };

    // The crop row of a cropping record; false when the crop is gone.
    bool kulturLesen(Recordset& anbau, Kultur& kultur)
    {
        const Variant schluessel = anbau[QStringLiteral("kultur")].Value();
        if (schluessel.isNull())
            return false;
        DataSource k;
        OeffnenOptionen o;
        o.werte = {Variant(schluessel.toLong())};
        if (!DatenOeffnen(QStringLiteral("Kulturen"), k,
                          QStringLiteral("Select Nutzungsart, Dauerkultur from Kulturen where lnummer = ?"), o))
            return false;
        kultur.nutzungsart = k.recordset()[QStringLiteral("Nutzungsart")].Value();
        const Variant d = k.recordset()[QStringLiteral("Dauerkultur")].Value();
        // Only a crop marked 0 ends within the year with an end mark; an empty mark counts as permanent there.
        kultur.dauerkultur = !d.isNull() && d.toInteger() == 1;
        kultur.ohneEndmarke = d.isNull() || d.toInteger() != 0;
        return true;
    }

    void parzelle(Recordset& z)
    {
        Kultur kultur;
        // A crop without its master row, or not arable land, makes no row.
        if (!kulturLesen(z, kultur) || kultur.nutzungsart.isNull() || kultur.nutzungsart.toInteger() != 0)
            return;
        seitentest();
        m_y += 3;
        const Variant feldstueck = z[QStringLiteral("feldstücknummer")].Value();
        const int teil = ganzzahl(z, "Teil");
        if (!feldstueck.isNull())
            text(2, m_y,
                 teil == 0 ? QString::number(feldstueck.toLong())
                           : QString::number(feldstueck.toLong()) + QLatin1Char('/') + QString::number(teil),
                 10, 0);
        m_zeilenflaeche = flaecheVon(z);
        text(25, m_y, Format(Variant(m_zeilenflaeche), HaMaske), -10, 0);
        m_y += 7;
        linie(0, m_y, Breite, m_y, FarbeGrau);
        m_flaechensumme = plus(m_flaechensumme, m_zeilenflaeche);
        m_zeilenfrucht = ganzzahl(z, "frucht");

        m_summierflaeche = m_zeilenflaeche;
        m_nachbarfrucht = 0;
        neueZeile();
        berechnenkultur(z[QStringLiteral("Lnummer")].Value().toLong(),
                        z[QStringLiteral("kulturbezeichnung")].Value().isNull()
                            ? QString()
                            : z[QStringLiteral("kulturbezeichnung")].Value().toString(),
                        std::int16_t(m_zeilenfrucht), kultur, m_auswahl.heute, feldstueck.isNull() ? 0 : feldstueck.toLong(),
                        teil);
        const Bedeckung haupt = m_kultur;
        const double hauptBalkenBeginnX = m_balkenBeginnX;
        m_lueckeAb26 = false;
        m_vorherBeginne.clear();

        const int f = feldstueck.isNull() ? 0 : feldstueck.toLong();
        const Variant k = z[QStringLiteral("Kulturlaufnummer")].Value();
        // A catch crop of the year follows the row's crop or goes before it by the autumn it is sown in, whatever
        // its running number.
        if (haupt.bedeckungEnde < jahrMit(m_jahr, "1231"))
            nachbarn(QStringLiteral("(jahr = ? and (kulturlaufnummer > ? or frucht = 3) and variante = 0 and "
                                    "feldstücknummer = ?) or (jahr = ? and variante = 0 and feldstücknummer = ?)"),
                     {Variant(std::int16_t(m_jahr)), k, Variant(f), Variant(std::int16_t(m_jahr + 1)), Variant(f)},
                     teil, true, haupt, hauptBalkenBeginnX);
        if (haupt.bedeckungBeginn > jahrMit(m_jahr, "0101")) {
            nachbarn(QStringLiteral("jahr = ? and (kulturlaufnummer < ? or frucht = 3) and variante = 0 and "
                                    "feldstücknummer = ?"),
                     {Variant(std::int16_t(m_jahr)), k, Variant(f)}, teil, false, haupt, hauptBalkenBeginnX);
            // An earlier crop that reaches back before 1 January already closes the row's start.
            if (!m_lueckeAb26)
                nachbarn(QStringLiteral("jahr = ? and variante = 0 and feldstücknummer = ?"),
                         {Variant(std::int16_t(m_jahr - 1)), Variant(f)}, teil, false, haupt, hauptBalkenBeginnX);
        }
    }

    // A catch crop of the sheet's year stands after the row's crop when it is sown in the year's autumn (the year
    // it is recorded in), before it when it was sown in the autumn before; every other neighbour stands where
    // the query found it.
    bool zwischenfruchtAmPlatz(Recordset& n, bool folgend) const
    {
        if (ganzzahl(n, "frucht") != 3 || ganzzahl(n, "Jahr") != m_jahr)
            return true;
        const QString saat = BedeckungFinden(n[QStringLiteral("Lnummer")].Value().toLong(), false, m_jahr,
                                             m_auswahl.heute).kulturBeginn;
        return (Zwischenfruchtjahr(m_jahr, saat) == m_jahr) == folgend;
    }

    void nachbarn(const QString& bedingung, const QList<Variant>& werte, int zeilenteil, bool folgend,
                  const Bedeckung& haupt, double hauptBalkenBeginnX)
    {
        DataSource quelle;
        OeffnenOptionen o;
        o.werte = werte;
        if (!DatenOeffnen(QStringLiteral("Anbau"), quelle,
                          QStringLiteral("Select * from Anbau where (") + bedingung
                              + QStringLiteral(") order by jahr, feldstücknummer, Teil, Kulturlaufnummer, Lnummer"),
                          o))
            return;
        Recordset& n = quelle.recordset();
        // The starts of the earlier crops on the row's line, this query's and the one's before: an earlier crop's
        // gap runs to the next of them that begins after it ends (the catch crop sown after the harvest before the
        // row's crop), not across it to the row's crop.
        if (!folgend) {
            for (; !n.IsEOF(); n.MoveNext()) {
                Kultur kultur;
                if (kulturLesen(n, kultur) && zwischenfruchtAmPlatz(n, false)
                    && platzDesNachbarn(zeilenteil, ganzzahl(n, "Teil")) == Platz::Zeile)
                    m_vorherBeginne.push_back(BedeckungFinden(n[QStringLiteral("Lnummer")].Value().toLong(),
                                                              kultur.dauerkultur, m_jahr, m_auswahl.heute)
                                                  .kulturBeginn);
            }
            n.MoveFirst();
        }
        for (; !n.IsEOF(); n.MoveNext()) {
            Kultur kultur;
            if (!kulturLesen(n, kultur) || !zwischenfruchtAmPlatz(n, folgend))
                continue;
            const int nachbarteil = ganzzahl(n, "Teil");
            const Platz platz = platzDesNachbarn(zeilenteil, nachbarteil);
            if (platz == Platz::Nirgends)
                continue;
            if (platz == Platz::Extrazeile) {
                seitentest();
                m_y += 10;
                linie(0, m_y, Breite, m_y, FarbeGrau);
                neueZeile();
            }
            // A crop on another part covers no more than its own area of the row.
            const Currency nachbarflaeche = flaecheVon(n);
            m_summierflaeche =
                nachbarteil == zeilenteil ? m_zeilenflaeche : std::min(nachbarflaeche, m_zeilenflaeche);
            m_nachbarfrucht = ganzzahl(n, "frucht");
            if (folgend) {
                m_lueckeBeginn = m_kultur.kulturEnde;
                m_lueckeBeginnX = m_balkenEndeX;
            } else {
                m_lueckeEnde = haupt.kulturBeginn;
                m_lueckeEndeX = hauptBalkenBeginnX;
            }
            QString beschriftung = n[QStringLiteral("kulturbezeichnung")].Value().isNull()
                                       ? QString()
                                       : n[QStringLiteral("kulturbezeichnung")].Value().toString();
            if (nachbarflaeche != m_zeilenflaeche)
                beschriftung += QLatin1Char(' ') + Format(Variant(nachbarflaeche), QStringLiteral("##0.00"))
                                + QStringLiteral(" ha");
            // An earlier crop without a harvest or break-up (a catch crop killed by the frost) ended at the latest
            // when the row's crop began: it covers no day twice and leaves the row's bar uncovered.
            const bool beendet = !folgend && haupt.kulturBeginn != QLatin1String("00000000")
                                 && haupt.kulturBeginn < m_auswahl.heute;
            berechnenkultur(n[QStringLiteral("Lnummer")].Value().toLong(), beschriftung,
                            std::int16_t(m_nachbarfrucht), kultur, beendet ? haupt.kulturBeginn : m_auswahl.heute,
                            ganzzahl(n, "feldstücknummer"), nachbarteil);
            if (folgend) {
                const QString beginn = m_kultur.kulturBeginn;
                if (beginn != QLatin1String("00000000") && beginn > m_lueckeBeginn) {
                    m_lueckeEnde = beginn;
                    m_lueckeEndeX = beginn > jahrMit(m_jahr, "1231") ? Breite : m_balkenBeginnX;
                    Lueckenlinie();
                }
            } else if (naechsterBeginn(m_kultur.kulturEnde);
                       m_kultur.kulturEnde < m_lueckeEnde && m_lueckeEnde >= jahrMit(m_jahr, "0101")) {
                m_lueckeBeginn = m_kultur.kulturEnde;
                m_lueckeBeginnX = m_kultur.kulturEnde < jahrMit(m_jahr, "0101") ? AchseAnfang : m_balkenEndeX;
                if (m_lueckeBeginnX == AchseAnfang)
                    m_lueckeAb26 = true;
                Lueckenlinie();
            }
        }
    }

    // The end of the gap after an earlier crop that ended on `ende`: the start of the next earlier crop on the row's
    // line that begins after it, with its bar's start, else the row's crop's (as the caller set them).
    void naechsterBeginn(const QString& ende)
    {
        for (const QString& beginn : m_vorherBeginne)
            if (beginn != QLatin1String("00000000") && beginn > ende && beginn < m_lueckeEnde) {
                m_lueckeEnde = beginn;
                m_lueckeEndeX = beginn < jahrMit(m_jahr, "0101") ? AchseAnfang : Jahresachse(beginn);
            }
    }

    // --- one crop's bar ----------------------------------------------------------------------------------------

    // Centred on the bar; in the row's label line when `zeile` is given.
    void mittig(const QString& t, double y, std::uint32_t farbe, Beschriftungszeile* zeile = nullptr)
    {
        const double breite = breiteKlein(t);
        const double x = (m_balkenBeginnX + m_balkenEndeX) / 2 - breite / 2;
        text(x, y, t, 8, 0, farbe);
        if (zeile)
            zeile->belegen(x, x + breite);
    }

    // The day of `datum` under the start or the end of the bar, where the row's label line has room for it.
    void tagesmarke(const QString& datum, bool amEnde, double y)
    {
        const QString tag = QString::number(datum.right(2).toInt()) + QLatin1Char('.');
        if (const auto x = m_beschriftungen.platzieren(breiteKlein(tag), m_balkenBeginnX, m_balkenEndeX, amEnde))
            text(*x, y - 4, tag, 8, 0);
    }

    // A new chart row: its label line is empty; labels keep a blank's width apart.
    void neueZeile() { m_beschriftungen = Beschriftungszeile(breiteKlein(QStringLiteral(" "))); }

    // The start of the first crop after `beginn` on the field piece `feldstueck`, on its part `teil` or the whole
    // field (a crop of part 0 stands on every part), of the sheet's year or the next; empty for none.
    QString naechsterAnbau(std::int32_t lnummer, int feldstueck, int teil, const QString& beginn)
    {
        DataSource spaeter;
        OeffnenOptionen o;
        o.werte = {Variant(std::int16_t(m_jahr)), Variant(std::int16_t(m_jahr + 1)), Variant(feldstueck), Variant(lnummer)};
        if (!DatenOeffnen(QStringLiteral("Anbau"), spaeter,
                          QStringLiteral("Select Lnummer, Teil from Anbau where jahr in (?, ?) and variante = 0 and "
                                         "feldstücknummer = ? and Lnummer <> ?"),
                          o))
            return QString();
        QString naechster;
        for (Recordset& n = spaeter.recordset(); !n.IsEOF(); n.MoveNext()) {
            const int nachbarteil = ganzzahl(n, "Teil");
            if (teil != 0 && nachbarteil != 0 && nachbarteil != teil)
                continue;
            const QString b =
                BedeckungFinden(n[QStringLiteral("Lnummer")].Value().toLong(), false, m_jahr, m_auswahl.heute).kulturBeginn;
            if (b != QLatin1String("00000000") && b > beginn && (naechster.isEmpty() || b < naechster))
                naechster = b;
        }
        return naechster;
    }

    // `offenBis`: the end of a crop without a harvest or break-up; a catch crop without one ended at the latest when
    // the next crop on its field began, not at `offenBis` (a catch crop killed by the frost and sown over).
    void berechnenkultur(std::int32_t lnummer, const QString& bezeichnung, std::int16_t frucht, const Kultur& kultur,
                         const QString& offenBis, int feldstueck, int teil)
    {
        m_kultur = BedeckungFinden(lnummer, kultur.dauerkultur, m_jahr, offenBis);
        if (frucht == 3 && m_kultur.kulturEnde == offenBis && m_kultur.kulturBeginn != QLatin1String("00000000"))
            if (const QString naechster = naechsterAnbau(lnummer, feldstueck, teil, m_kultur.kulturBeginn);
                !naechster.isEmpty() && naechster < offenBis)
                m_kultur = BedeckungFinden(lnummer, kultur.dauerkultur, m_jahr, naechster);
        if (!m_kultur.sichtbar())
            return;
        m_balkenBeginnX = Jahresachse(m_kultur.bedeckungBeginn);
        m_balkenEndeX = Jahresachse(m_kultur.bedeckungEnde);
        const std::int32_t n = m_kultur.tage();
        const QString zusatz = n >= 0 && n <= 10 ? QString() : n >= 11 && n <= 24 ? QStringLiteral(" T")
                                                                                   : QStringLiteral(" Tage");
        // A catch crop of too few days does not count as cover; nor does a harvest dated before its sowing.
        const bool rot = n < 0 || (frucht == 3 && n < m_regeln.zwischenfruchtTage);
        const std::uint32_t farbe = rot ? FarbeRot : Fenstertextfarbe;
        const double y = m_y;
        RechteckZeichnen(m_balkenBeginnX, y - 9, m_balkenEndeX, y - 5, Strich, farbe, FarbeGrau);
        mittig(Trim(bezeichnung), y - 8.5, Fenstertextfarbe);
        mittig(QString::number(n) + zusatz, y - 5, farbe, &m_beschriftungen);
        if (!rot)
            m_raster.summieren(m_kultur.kulturEnde, m_kultur.kulturBeginn, m_summierflaeche);
        const double xa = m_balkenBeginnX;
        const double xe = m_balkenEndeX;
        if (m_kultur.beginnLage == 2) {
            linie(xa, y - 5, xa + 3, y - 5, Fenstertextfarbe, Pfeilstrich);
            linie(xa, y - 5, xa + 1.5, y - 6, Fenstertextfarbe, Pfeilstrich);
            linie(xa, y - 5, xa + 1.5, y - 4, Fenstertextfarbe, Pfeilstrich);
        }
        if (m_kultur.endeLage == 2) {
            linie(xe, y - 5, xe - 3, y - 5, Fenstertextfarbe, Pfeilstrich);
            linie(xe, y - 5, xe - 1.5, y - 6, Fenstertextfarbe, Pfeilstrich);
            linie(xe, y - 5, xe - 1.5, y - 4, Fenstertextfarbe, Pfeilstrich);
        }
        if (m_kultur.beginnLage == 1) {
            linie(xa, y - 9, xa, y - 4, Fenstertextfarbe, Pfeilstrich);
            tagesmarke(m_kultur.bedeckungBeginn, false, y);
        }
        if (m_kultur.endeLage == 1 && !kultur.ohneEndmarke) {
            linie(xe, y - 9, xe, y - 4, Fenstertextfarbe, Pfeilstrich);
            tagesmarke(m_kultur.bedeckungEnde, true, y);
        }
    }

    // --- a gap ---------------------------------------------------------------------------------------------------

    void Lueckenlinie()
    {
        const double y = m_y - 9;
        const std::int32_t n = std::abs(TageDifferenz(m_lueckeBeginn, m_lueckeEnde));
        const bool zwischenfrucht = m_zeilenfrucht == 3 || m_nachbarfrucht == 3;
        const bool rot = n > m_regeln.lueckeTage || (n > m_regeln.lueckeZwischenfrucht && zwischenfrucht);
        const std::uint32_t farbe = rot ? FarbeRot : Fenstertextfarbe;
        const QString zusatz = n <= 10 ? QString() : n <= 19 ? QStringLiteral(" T") : QStringLiteral(" Tage");
        linie(m_lueckeBeginnX, y, m_lueckeEndeX, y, farbe);
        const QString beschriftung = QString::number(n) + zusatz;
        text((m_lueckeBeginnX + m_lueckeEndeX) / 2 - breiteKlein(beschriftung) / 2, y, beschriftung, 8, 0, farbe);
        if (m_kultur.kulturBeginn > jahrMit(m_jahr, "1231")) {
            linie(m_lueckeEndeX, y, m_lueckeEndeX - 1.5, y - 1, farbe, Pfeilstrich);
            linie(m_lueckeEndeX, y, m_lueckeEndeX - 1.5, y + 1, farbe, Pfeilstrich);
        }
        // A short gap counts as covered.
        if (n <= m_regeln.lueckeTage)
            m_raster.summieren(m_lueckeEnde, m_lueckeBeginn, m_summierflaeche);
    }

    // --- totals and day table ------------------------------------------------------------------------------------

    double anteil() const { return m_regeln.unbedecktProzent / 100; }
    Currency schwelle() const { return Currency::fromDouble(anteil() * m_flaechensumme.toDouble()); }

    void Summenblock()
    {
        const double Hoehe = m_regeln.gloezBeginn ? 15 : 10;
        // The totals keep their lines on the page: rather on a new chart page than past the bottom margin.
        if (m_y + Hoehe > m_blatt.seitenboden()) {
            Seitenabschluss();
            m_blatt.NeueSeite();
            Seitenkopf();
        }
        linie(0, m_y, Breite, m_y);
        m_y += 1;
        text(1, m_y, QStringLiteral("Summe"), 10, 0);
        text(25, m_y, Format(Variant(m_flaechensumme), HaMaske), -10, 0);
        m_y += 5;
        text(1, m_y, QString::number(m_regeln.unbedecktProzent) + QStringLiteral(" %"), 10, 0);
        text(25, m_y, Format(Variant(anteil() * m_flaechensumme.toDouble()), HaMaske), -10, 0);
        m_raster.unbedeckt(m_flaechensumme);
        for (int m = 1; m <= 12; ++m) {
            const Currency groesste = m_raster.maximum(m);
            text(22 + 20 * m, m_y, Format(Variant(groesste), HaMaske), -10, 0,
                 groesste > schwelle() ? FarbeRot : Fenstertextfarbe);
        }
        m_y += 4;
        if (m_regeln.gloezBeginn)
            gloezZeile();
        linie(0, m_y, Breite, m_y);
        Seitenabschluss();
    }

    // The least share of the area covered on a day from the conditionality's first day to the year's end, against
    // the share it asks; the rest of its period lies in the next year's sheet.
    void gloezZeile()
    {
        const QString beginn = *m_regeln.gloezBeginn;
        double kleinster = 100;
        if (m_flaechensumme > Currency{})
            for (int m = ziffern(beginn, 4, 2); m <= 12; ++m)
                for (int d = m == ziffern(beginn, 4, 2) ? ziffern(beginn, 6, 2) : 1; d <= m_raster.tageImMonat(m); ++d) {
                    const double unbedeckt = std::max(m_raster.zelle(m, d), Currency{}).toDouble();
                    kleinster = std::min(kleinster, 100 * (1 - unbedeckt / m_flaechensumme.toDouble()));
                }
        const QString zeile = QStringLiteral("GLÖZ 6 Mindestbodenbedeckung ab %1.%2.: bedeckt mindestens %3 %, verlangt %4 %")
                                  .arg(beginn.mid(6, 2), beginn.mid(4, 2),
                                       Format(Variant(kleinster), QStringLiteral("##0.0")),
                                       QString::number(m_regeln.gloezAnteil));
        text(1, m_y, zeile, 10, 0, kleinster < m_regeln.gloezAnteil ? FarbeRot : Fenstertextfarbe);
        m_y += 5;
    }

    void Tageskopf()
    {
        kopflinien();
        m_y = 12;
        text(10, 12, QStringLiteral("Tag"), 10, 1);
        monatskoepfe();
        m_y = 19;
        linie(0, 19, Breite, 19);
    }

    void Tagesabschluss()
    {
        for (double x : {0.0, 26.0})
            linie(x, m_tabelleOben, x, m_y);
        for (double x = 46; x <= 246; x += 20)
            linie(x, m_tabelleOben, x, m_y, FarbeGrau);
        linie(Breite, m_tabelleOben, Breite, m_y);
    }

    void Tagestabelle()
    {
        m_blatt.NeueSeite();
        Tageskopf();
        const Currency grenze = schwelle();
        for (int d = 1; d <= 31; ++d) {
            m_y += 1;
            text(16, m_y, QString::number(d) + QLatin1Char('.'), -10, 0);
            for (int m = 1; m <= 12; ++m) {
                if (m_raster.tageImMonat(m) < d)
                    continue;
                // A day covered more than once has no uncovered area.
                const Currency wert = std::max(m_raster.zelle(m, d), Currency{});
                text(22 + 20 * m, m_y, Format(Variant(wert), HaMaske), -10, 0,
                     wert > grenze ? FarbeRot : Fenstertextfarbe);
            }
            m_y += 3.5;
            if (d % 5 == 0 && d <= 25) {
                m_y += 1;
                linie(0, m_y, Breite, m_y, FarbeGrau);
            }
        }
        m_y += 1;
        linie(0, m_y, Breite, m_y);
        Tagesabschluss();
    }

    const Immergruenauswahl& m_auswahl;
    const int m_jahr;
    const Blattregeln m_regeln;
    Aufzeichnungsblatt m_blatt;
    Tagesraster m_raster;
    Variant m_betriebsnummer = Variant::null();

    double m_y = 0;
    double m_tabelleOben = 9;
    Currency m_flaechensumme;
    // The area of the plot row, and the area the crop being computed adds to the day grid.
    Currency m_zeilenflaeche;
    Currency m_summierflaeche;
    int m_zeilenfrucht = 0;
    int m_nachbarfrucht = 0;

    // The crop computed last; its bar's ends stay from the last crop drawn.
    Bedeckung m_kultur;
    // The day counts and day labels of the row being drawn.
    Beschriftungszeile m_beschriftungen;
    double m_balkenBeginnX = 0;
    double m_balkenEndeX = 0;
    QString m_lueckeBeginn;
    QString m_lueckeEnde;
    double m_lueckeBeginnX = 0;
    double m_lueckeEndeX = 0;
    bool m_lueckeAb26 = false;
    // The starts of the earlier crops on the row's line (nachbarn).
    std::vector<QString> m_vorherBeginne;
};

} // namespace

void ImmergruenberichtZeichnen(Application& app, const Immergruenauswahl& auswahl)
{
    Immergruenbericht(app, auswahl).zeichnen();
}

} // namespace fq
