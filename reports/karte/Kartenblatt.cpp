#include "reports/karte/Kartenblatt.h"

#include "platform/pages/PageRender.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fq {

namespace {

constexpr double LabelPt = 6;          // the labels in the plots
constexpr double LegendePt = 7;
constexpr double UnterschriftPt = 6.5;
constexpr double Abstand = 4;          // mm between map, legend and the lines under them
constexpr double Zeilenabstand = 4.5;  // mm from one legend entry to the next
constexpr double Rand = 3;             // mm inside the map's frame for the scale bar and the arrow

PageFont schrift(double pt, bool fett = false)
{
    PageFont f;
    f.family = QStringLiteral("DejaVu Sans");
    f.sizePt = pt;
    f.bold = fett;
    return f;
}

QColor farbeVon(MapColour c) { return QColor::fromRgb(QRgb(0xff000000u | c)); }

TextRun text(const QRectF& box, const QString& t, const PageFont& f, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
{
    TextRun r;
    r.box = box;
    r.text = t;
    r.font = f;
    r.alignment = a;
    return r;
}

RectItem rechteck(const QRectF& r, const QColor& fuellung, double stift = 0.2)
{
    RectItem item;
    item.rect = r;
    item.penWidthMm = stift;
    item.brushColor = fuellung;
    return item;
}

} // namespace

double RundeLaenge(double hoechstens)
{
    if (!(hoechstens > 0) || !std::isfinite(hoechstens))
        return 0;
    const double zehner = std::pow(10.0, std::floor(std::log10(hoechstens)));
    for (const double stufe : {5.0, 2.0, 1.0})
        if (stufe * zehner <= hoechstens * (1 + 1e-12))
            return stufe * zehner;
    return zehner;
}

QString Laengentext(double meter)
{
    return meter >= 1000 ? QStringLiteral("%1 km").arg(meter / 1000) : QStringLiteral("%1 m").arg(meter);
}

Kartenblatt KartenblattZeichnen(const std::vector<Kartenflaeche>& flaechen, const std::vector<std::vector<MapRing>>& umrisse,
                                QSizeF raum, const Kartenblatttexte& texte, double hoehe)
{
    Kartenblatt blatt;
    std::vector<PageItem>& items = blatt.zeichnung.items;

    // The map reckons which labels fit in its view's pixels: here a pixel is the label font's share of a millimetre,
    // so that a label that fits on the screen at some scale fits on paper at the same scale.
    const double mmJePixel = LabelPt / PointsPerMm / MapSurface::LabelPixels;
    Kartenmodell modell;
    modell.setzen(flaechen);
    const std::vector<MapSurface::LegendEntry> legende = modell.legende();

    const PageFont legendenschrift = schrift(LegendePt);
    double spaltenbreite = textWidthMm(schrift(LegendePt, true), texte.legende);
    for (const MapSurface::LegendEntry& e : legende)
        spaltenbreite = std::max(spaltenbreite, 7 + textWidthMm(legendenschrift, e.text));
    spaltenbreite = std::min(spaltenbreite + 1, raum.width() / 3);

    QStringList unterschriften = texte.unterschrift;
    if (!modell.abseits().empty() && texte.abseits)
        unterschriften << texte.abseits(qsizetype(modell.abseits().size())).arg(modell.abseitsNamen());
    const PageFont unterschrift = schrift(UnterschriftPt);
    const double zeile = lineSpacingMm(unterschrift);
    const double unten = unterschriften.isEmpty() ? 0 : Abstand / 2 + zeile * unterschriften.size();
    const QRectF umfang = modell.rahmen();
    const double seitenverhaeltnis = umfang.width() > 0 ? umfang.height() / umfang.width() : 1;
    const double hoechsteKarte = std::max(raum.height() * hoehe - unten, 20.0);

    // No crop is left out: the legend stands beside the map in as many columns as the crops need at the map's
    // highest, while they take at most half the width; a legend wider than that goes under the map in columns across
    // the whole width, and the map leaves it the room.
    const int eintraege = std::max(int(legende.size()), 1);
    const int zeilenDaneben = std::max(int(std::floor(hoechsteKarte / Zeilenabstand)) - 1, 1);
    int spalten = (eintraege + zeilenDaneben - 1) / zeilenDaneben;
    const bool daneben = spalten * spaltenbreite + (spalten - 1) * Abstand <= raum.width() / 2;
    if (!daneben)
        spalten = std::max(int(std::floor((raum.width() + Abstand) / (spaltenbreite + Abstand))), 1);
    const int zeilen = (eintraege + spalten - 1) / spalten;
    const double legendenbreite = spalten * spaltenbreite + (spalten - 1) * Abstand;
    const double legendenhoehe = Zeilenabstand * double(zeilen + 1);

    const double kartenbreite = daneben ? raum.width() - legendenbreite - Abstand : raum.width();
    const double hoechste = daneben ? hoechsteKarte
                                    : std::max(std::min(hoechsteKarte, raum.height() - unten - legendenhoehe - Abstand), 20.0);
    const double kartenhoehe = std::clamp(kartenbreite * seitenverhaeltnis * 1.1,
                                          daneben ? std::min(legendenhoehe, hoechste) : 20.0, hoechste);

    const QRectF karte(0, 0, kartenbreite, kartenhoehe);
    modell.ansichtsgroesse(QSizeF(kartenbreite / mmJePixel, kartenhoehe / mmJePixel));
    modell.einpassen();
    const MapTransform& ansicht = modell.ansicht();
    const auto aufsPapier = [&](QPointF p) { return ansicht.toPixels(p) * mmJePixel; };

    const auto formVon = [&](const std::vector<MapRing>& ringe, const QColor& stift, double breite, const QColor& fuellung) {
        ShapeItem form;
        form.penColor = stift;
        form.penWidthMm = breite;
        form.brushColor = fuellung;
        for (const MapRing& ring : ringe) {
            std::vector<QPointF>& punkte = form.rings.emplace_back();
            punkte.reserve(ring.size());
            for (const QPointF& p : ring)
                punkte.push_back(aufsPapier(p));
        }
        items.emplace_back(std::move(form));
    };
    // What lies beyond the frame is not drawn: it would stand across the legend and the table.
    const std::vector<int>& abseits = modell.abseits();
    for (const Kartenflaeche& f : modell.flaechen())
        if (std::find(abseits.begin(), abseits.end(), f.nummer) == abseits.end())
            formVon(f.ringe, QColor(0x50, 0x50, 0x50), 0.2, farbeVon(modell.farbe(f)));
    const QRectF gezeigt(ansicht.toDrawing(QPointF(0, 0)), ansicht.toDrawing(QPointF(modell.groesse().width(), modell.groesse().height())));
    for (const std::vector<MapRing>& umriss : umrisse)
        if (std::any_of(umriss.begin(), umriss.end(), [&](const MapRing& ring) {
                return std::any_of(ring.begin(), ring.end(), [&](QPointF p) { return gezeigt.normalized().contains(p); });
            }))
            formVon(umriss, QColor(0x1e, 0x1e, 0x1e), 0.45, Qt::transparent);
    const PageFont labelschrift = schrift(LabelPt);
    const double labelzeile = lineSpacingMm(labelschrift);
    for (const MapSurface::Label& l : modell.beschriftungen()) {
        const QPointF mitte = aufsPapier(l.at);
        // The lines one under the other in the label's own direction; on paper y grows downwards.
        const double b = l.angle * std::numbers::pi / 180;
        const QPointF abwaerts(std::sin(b), std::cos(b));
        for (qsizetype i = 0; i < l.lines.size(); ++i) {
            const QString& z = l.lines[i];
            const QPointF m = mitte + abwaerts * (labelzeile * (double(i) - double(l.lines.size() - 1) / 2));
            const double w = textWidthMm(labelschrift, z) + 1;
            TextRun zeile = text(QRectF(m.x() - w / 2, m.y() - labelzeile / 2, w, labelzeile), z, labelschrift,
                                 Qt::AlignHCenter | Qt::AlignVCenter);
            zeile.angleDeg = l.angle;
            items.emplace_back(std::move(zeile));
        }
    }
    RectItem rahmen = rechteck(karte, Qt::white, 0.3);
    rahmen.brushStyle = Qt::NoBrush;
    items.emplace_back(rahmen);

    // The scale bar: a round length of at most a quarter of the map's width, in two halves, black and white.
    const double meterJeMm = 1 / (ansicht.scale * mmJePixel);
    blatt.massstabMeter = RundeLaenge(kartenbreite / 4 * meterJeMm);
    if (blatt.massstabMeter > 0) {
        const double balken = blatt.massstabMeter / meterJeMm;
        const double x = Rand;
        const double y = kartenhoehe - Rand - 1.5;
        items.emplace_back(rechteck(QRectF(x, y, balken / 2, 1.5), Qt::black));
        items.emplace_back(rechteck(QRectF(x + balken / 2, y, balken / 2, 1.5), Qt::white));
        const double h = lineSpacingMm(unterschrift);
        items.emplace_back(text(QRectF(x - 2, y - h, 4, h), QStringLiteral("0"), unterschrift, Qt::AlignCenter));
        const QString laenge = Laengentext(blatt.massstabMeter);
        const double b = textWidthMm(unterschrift, laenge) + 1;
        items.emplace_back(text(QRectF(x + balken - b / 2, y - h, b, h), laenge, unterschrift, Qt::AlignCenter));
    }

    // The north arrow: the drawing's north is up.
    const double pfeilX = kartenbreite - Rand - 5;
    const PageFont nordschrift = schrift(LegendePt, true);
    const double nordhoehe = lineSpacingMm(nordschrift);
    items.emplace_back(text(QRectF(pfeilX, Rand, 5, nordhoehe), texte.norden, nordschrift, Qt::AlignCenter));
    ShapeItem pfeil;
    pfeil.brushColor = Qt::black;
    const double spitze = Rand + nordhoehe;
    pfeil.rings = {{QPointF(pfeilX + 2.5, spitze), QPointF(pfeilX + 5, spitze + 8), QPointF(pfeilX + 2.5, spitze + 6),
                    QPointF(pfeilX, spitze + 8)}};
    items.emplace_back(std::move(pfeil));

    // The legend, column by column from the top.
    const QPointF legendeOben = daneben ? QPointF(kartenbreite + Abstand, 0) : QPointF(0, kartenhoehe + Abstand);
    items.emplace_back(text(QRectF(legendeOben.x(), legendeOben.y(), spaltenbreite, Zeilenabstand), texte.legende,
                            schrift(LegendePt, true)));
    for (std::size_t i = 0; i < legende.size(); ++i) {
        const MapSurface::LegendEntry& e = legende[i];
        const double x = legendeOben.x() + double(int(i) / zeilen) * (spaltenbreite + Abstand);
        const double y = legendeOben.y() + Zeilenabstand * double(int(i) % zeilen + 1);
        items.emplace_back(rechteck(QRectF(x, y + 0.75, 5, 3), farbeVon(e.colour)));
        TextRun eintrag = text(QRectF(x + 7, y, spaltenbreite - 7, Zeilenabstand), e.text, legendenschrift);
        eintrag.clip = true;
        items.emplace_back(eintrag);
    }

    const double legendeUnten = legendeOben.y() + (legende.empty() ? Zeilenabstand : legendenhoehe);
    const double hoeheGesamt = std::min(std::max(kartenhoehe, legendeUnten), raum.height() - unten);
    double zeileY = hoeheGesamt + Abstand / 2;
    for (const QString& z : unterschriften) {
        items.emplace_back(text(QRectF(0, zeileY, raum.width(), zeile), z, unterschrift));
        zeileY += zeile;
    }
    blatt.zeichnung.heightMm = std::min(zeileY + Abstand / 2, raum.height());
    return blatt;
}

} // namespace fq
