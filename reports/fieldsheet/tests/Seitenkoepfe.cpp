#include "reports/fieldsheet/tests/Seitenkoepfe.h"

#include "platform/report/tests/support/ExportReaders.h"

#include <QSet>
#include <algorithm>

namespace fq::test {

namespace {

const QString Fortsetzung = QStringLiteral(" (Fortsetzung)");

bool schlagkopf(const QString& zeile)
{
    return zeile.startsWith(QStringLiteral("Erntejahr "));
}

// The header lines of the shipped field sheets: the plot's three, the sections' titles and their captions.
bool kopfzeile(const QString& zeile)
{
    static const QStringList anfaenge{QStringLiteral("Erntejahr "), QStringLiteral("Kultur: "),
                                      QStringLiteral("Vorfrucht: "), QStringLiteral("Vorfrüchte: "),
                                      QStringLiteral("Datum "), QStringLiteral("Vorfruchtwirkung "),
                                      QStringLiteral("kg N/ha"), QStringLiteral("Dünger Menge/ha")};
    static const QSet<QString> titel{
        QStringLiteral("Stickstoffbedarf"), QStringLiteral("Saatgut"), QStringLiteral("Dünger"),
        QStringLiteral("Pflanzenschutz"), QStringLiteral("Ernte"), QStringLiteral("Bonituren"),
        QStringLiteral("Stickstoffbilanz (kg N / ha)"), QStringLiteral("Maßnahmen"), QStringLiteral("Sonstige Kosten"),
        QStringLiteral("Erntegut"), QStringLiteral("Ernterückstände"), QStringLiteral("Nebenleistungen"),
        QStringLiteral("Ausgleichszahlungen"), QStringLiteral("Geplante N-Zufuhr")};
    return titel.contains(zeile) || std::any_of(anfaenge.begin(), anfaenge.end(),
                                                [&](const QString& a) { return zeile.startsWith(a); });
}

// The lines a page's body consists of: from its first plot header to the line above its footer (the page header and
// the footer are the page's own).
QVector<QStringList> rumpfzeilen(const QVector<QStringList>& seiten)
{
    QVector<QStringList> rumpf;
    for (QStringList zeilen : seiten) {
        while (!zeilen.isEmpty() && !schlagkopf(zeilen.first()))
            zeilen.removeFirst();
        if (!zeilen.isEmpty())
            zeilen.removeLast();
        rumpf << zeilen;
    }
    return rumpf;
}

// A section's sum line and the quantity line printed under it.
bool summenzeile(const QString& zeile)
{
    return zeile == QStringLiteral("Summe") || zeile.startsWith(QStringLiteral("Summe "))
           || zeile.startsWith(QStringLiteral("kg/ha "));
}

} // namespace

QVector<QStringList> pdfSeiten(const QString& datei)
{
    QVector<QStringList> seiten;
    // pdftotext writes ligatures ("fl") as one sign and ends each page with a form feed.
    const QString text = report::test::pdfText(datei).normalized(QString::NormalizationForm_KC);
    for (const QString& seite : text.split(QLatin1Char('\f'))) {
        QStringList zeilen;
        for (const QString& zeile : seite.split(QLatin1Char('\n')))
            if (!zeile.simplified().isEmpty())
                zeilen << zeile.simplified();
        if (!zeilen.isEmpty())
            seiten << zeilen;
    }
    return seiten;
}

QStringList alleinstehendeKoepfe(const QVector<QStringList>& seiten)
{
    const QVector<QStringList> rumpf = rumpfzeilen(seiten);
    QStringList fehler;
    QSet<QString> mitZeilen;   // plots with a line printed under their header
    for (int s = 0; s < rumpf.size(); ++s) {
        const QStringList& zeilen = rumpf[s];
        if (zeilen.isEmpty())
            continue;
        const QString ort = QStringLiteral("Seite %1: ").arg(s + 1);
        if (zeilen.first().endsWith(Fortsetzung) && !mitZeilen.contains(zeilen.first().chopped(Fortsetzung.size())))
            fehler << ort + QStringLiteral("fortgesetzt ohne Zeile davor: ") + zeilen.first();
        // A header that ends a page and stands again among the headers the next page repeats has printed nothing
        // of its own. (A section's empty line prints no text: its header may end a page with it.)
        if (kopfzeile(zeilen.last()) && s + 1 < rumpf.size()) {
            QStringList wiederholt;
            for (const QString& z : rumpf[s + 1]) {
                if (!kopfzeile(z))
                    break;
                wiederholt << (z.endsWith(Fortsetzung) ? z.chopped(Fortsetzung.size()) : z);
            }
            const QString letzte = zeilen.last().endsWith(Fortsetzung) ? zeilen.last().chopped(Fortsetzung.size())
                                                                      : zeilen.last();
            if (wiederholt.contains(letzte))
                fehler << ort + QStringLiteral("endet mit dem Kopf: ") + zeilen.last();
        }
        QString schlag;
        for (const QString& z : zeilen) {
            if (schlagkopf(z))
                schlag = z.endsWith(Fortsetzung) ? z.chopped(Fortsetzung.size()) : z;
            else if (!kopfzeile(z))
                mitZeilen.insert(schlag);
        }
    }
    return fehler;
}

QStringList fortlaufendeZeilen(const QVector<QStringList>& seiten)
{
    QStringList alle;
    QStringList koepfe;   // the current plot's headers so far: what a page that continues it repeats
    for (const QStringList& zeilen : rumpfzeilen(seiten)) {
        qsizetype i = 0;
        if (!zeilen.isEmpty() && zeilen.first().endsWith(Fortsetzung))
            for (i = 1; i < zeilen.size() && kopfzeile(zeilen[i]) && koepfe.contains(zeilen[i]); ++i) {
            }
        for (; i < zeilen.size(); ++i) {
            if (schlagkopf(zeilen[i]))
                koepfe.clear();
            if (kopfzeile(zeilen[i]))
                koepfe << zeilen[i];
            alle << zeilen[i];
        }
    }
    return alle;
}

QStringList abgesetzteSummen(const QVector<QStringList>& seiten)
{
    const QVector<QStringList> rumpf = rumpfzeilen(seiten);
    QStringList fehler;
    for (int s = 0; s < rumpf.size(); ++s) {
        // A page that begins a plot may show its sums right under the header: that plot has no lines.
        const QStringList& zeilen = rumpf[s];
        if (zeilen.isEmpty() || !zeilen.first().endsWith(Fortsetzung))
            continue;
        const auto erste = std::find_if_not(zeilen.begin(), zeilen.end(), kopfzeile);
        if (erste != zeilen.end() && summenzeile(*erste))
            fehler << QStringLiteral("Seite %1: beginnt mit der Summe: ").arg(s + 1) + *erste;
    }
    return fehler;
}

} // namespace fq::test
