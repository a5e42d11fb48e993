#include "data/Duevbefreiung.h"

#include "data/Betriebslage.h"
#include "data/Datenpfad.h"
#include "data/Rechtsstand.h"
#include "data/Wirtschaftsduengeranfall.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "ui/Sprachformat.h"
#include "ui/Texte.h"

#include <QDate>

#include <algorithm>

namespace fq {

using namespace Qt::StringLiterals;

namespace {

const QString Flaeche = u"Aufzeichnung.Befreiung.Flaeche"_s;
const QString Sonderkulturen = u"Aufzeichnung.Befreiung.Sonderkulturen"_s;
const QString Klassen = u"Aufzeichnung.Befreiung.Sonderkulturen.Klassen"_s;
const QString Wirtschaftsduenger = u"Aufzeichnung.Befreiung.Wirtschaftsduenger"_s;

double summe(const Database& db, const QString& sql, const QList<Variant>& werte)
{
    auto rs = db.openRecordset(sql, werte);
    if (rs->IsEOF())
        return 0;
    const Variant v = rs->Fields(0).Value();
    return v.isNull() ? 0 : v.toDouble();
}

Pflichtgrund grund(const Rechtsstand& recht, const QString& regel, double wert, bool trifft)
{
    Pflichtgrund g;
    g.regel = regel;
    g.grenze = recht.zahl(regel);
    g.wert = wert;
    g.trifft = trifft;
    g.quelle = recht.quelle(regel);
    return g;
}

QString text(const QString& element) { return TextHolen(u"Duevbefreiung"_s, element); }

} // namespace

Befreiungswerte BefreiungswerteLesen(int jahr, const QStringList& klassen)
{
    const Database db = Database::open(Betriebspfad());
    Befreiungswerte w;
    const QString hauptfrucht = u" where a.Jahr = ? and a.variante = 0 and a.frucht = 1"_s;
    w.flaeche = summe(db, u"Select sum(a.teilfläche) from Anbau a"_s + hauptfrucht, {Variant(jahr)});
    QList<Variant> werte{Variant(jahr)};
    QStringList marken;
    for (const QString& k : klassen) {
        werte << Variant(k);
        marken << u"?"_s;
    }
    const QString klasse = marken.isEmpty() ? QString() : u"k.Duengeklasse in ("_s + marken.join(u", "_s) + u") or "_s;
    w.sonderkulturen = summe(db,
                             u"Select sum(a.teilfläche) from Anbau a left join Kulturen k on a.kultur = k.Lnummer"_s
                                 + hauptfrucht + u" and ("_s + klasse + u"k.Bedarfszeile like 'Gemuese.*')"_s,
                             werte);
    const Jahresanfall anfall = JahresanfallLesen(jahr, Naehrstoff::Stickstoff);
    for (const Duengeranfall& d : anfall.rechnung.duenger)
        w.wirtschaftsduengerN += d.summe;
    return w;
}

std::optional<Aufzeichnungsbefreiung> AufzeichnungsbefreiungPruefen(const Rechtsstand& recht, const Befreiungswerte& w)
{
    if (!recht.hat(Flaeche) || !recht.hat(Sonderkulturen) || !recht.hat(Wirtschaftsduenger))
        return std::nullopt;
    Aufzeichnungsbefreiung b;
    b.gruende.push_back(grund(recht, Flaeche, w.flaeche, w.flaeche < recht.zahl(Flaeche)));
    b.gruende.push_back(grund(recht, Sonderkulturen, w.sonderkulturen, w.sonderkulturen <= recht.zahl(Sonderkulturen)));
    b.gruende.push_back(
        grund(recht, Wirtschaftsduenger, w.wirtschaftsduengerN, w.wirtschaftsduengerN <= recht.zahl(Wirtschaftsduenger)));
    b.ausgenommen = std::all_of(b.gruende.begin(), b.gruende.end(), [](const Pflichtgrund& g) { return g.trifft; });
    return b;
}

QString AufzeichnungsbefreiungText(int jahr, const Betriebslage& lage)
{
    const Rechtsstand recht = RegelnAm(QDate(jahr, 12, 31), lage);
    if (!recht.hat(Flaeche))
        return QString();
    const std::optional<Aufzeichnungsbefreiung> b
        = AufzeichnungsbefreiungPruefen(recht, BefreiungswerteLesen(jahr, recht.liste(Klassen)));
    if (!b)
        return QString();
    const auto zahl = [&](std::size_t i, int stellen) { return SprachZahl(b->gruende[i].wert, stellen); };
    const auto grenze = [&](std::size_t i) { return SprachZahl(b->gruende[i].grenze, 0); };
    // text keys: Duevbefreiung/Werte//, Duevbefreiung/ausgenommen//, Duevbefreiung/nichtAusgenommen//
    return text(u"Werte"_s).arg(QString::number(jahr), b->gruende[0].quelle, zahl(0, 2), grenze(0), zahl(1, 2), grenze(1),
                                zahl(2, 1), grenze(2))
           + u' ' + text(b->ausgenommen ? u"ausgenommen"_s : u"nichtAusgenommen"_s);
}

} // namespace fq
