/*
 * Keeps a map's plots, what is derived from them, and the view, apart from the surface that shows
 * them. setzen works out colours, bounds, label points and axes once per set of plots; m_lagen
 * runs parallel to m_flaechen, index by index, and the lookups rely on that. The view is a scale
 * in pixels per drawing unit and an origin, the drawing point at the top left pixel; drawing y
 * grows upwards, pixel y downwards. handeln turns an action into a new view or selection and
 * passes on what it touches, while zeigen passes on everything.
 */
#include "map/Kartenmodell.h"

#include "ui/Sprachformat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

namespace fq {

namespace {

// Light colours that tell neighbours apart and leave black labels readable.
constexpr std::array<MapColour, 16> Palette = {
    0xf2d16b, 0x9fd18b, 0xe8a07a, 0x8ec3e6, 0xd9a7d6, 0xc7d96b, 0xf0b8b8, 0x7fcfc0,
    0xe6c79c, 0xb5b8ec, 0xf5e3a1, 0xa8d8a8, 0xd8b48c, 0xbfe0f0, 0xe3c3e8, 0xcfd8a0,
};
constexpr MapColour OhneKultur = 0xc8c8c8;

constexpr double Rand = 0.05;           // of the view, around the fitted farm
constexpr double GroessterMassstab = 50; // pixels a metre
constexpr double ZeilenHoehe = 1.3;      // of the label's pixel size
constexpr double GeraderWinkel = 10;     // degrees: an axis nearer level than this leaves its label level

QRectF grenzenVon(const std::vector<MapRing>& ringe)
{
    // The first point sets all four bounds; starting from 0 would stretch the box to the
    // coordinate system's origin. Without a single point the rectangle is null.
    bool erster = true;
    double links = 0, rechts = 0, unten = 0, oben = 0;
    for (const MapRing& ring : ringe)
        for (const QPointF& p : ring) {
            if (erster) {
                links = rechts = p.x();
                unten = oben = p.y();
                erster = false;
            }
            links = std::min(links, p.x());
            rechts = std::max(rechts, p.x());
            unten = std::min(unten, p.y());
            oben = std::max(oben, p.y());
        }
    // The smaller y goes in as the top, so the height is not negative, as contains and united
    // expect.
    return erster ? QRectF() : QRectF(QPointF(links, unten), QPointF(rechts, oben));
}

// The signed area and the area-weighted centre of one ring (the shoelace formula).
std::pair<double, QPointF> ringMoment(const MapRing& ring)
{
    double a = 0;
    double cx = 0;
    double cy = 0;
    for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
        const QPointF& p = ring[i];
        // The modulo closes the ring; one that already repeats its first point only gains an edge
        // that adds 0.
        const QPointF& q = ring[(i + 1) % n];
        const double k = p.x() * q.y() - q.x() * p.y();
        a += k;
        cx += (p.x() + q.x()) * k;
        cy += (p.y() + q.y()) * k;
    }
    // The centre is still multiplied by the area, so that the rings' values can be added before
    // one division. The square (0,0), (2,0), (2,2), (0,2) gives 4 and (4, 4), and 4 / 4 puts its
    // centre at (1, 1). A ring wound the other way gives both with a minus.
    return {a / 2, QPointF(cx / 6, cy / 6)};
}

// The convex hull of the points (Andrew's monotone chain), counter-clockwise.
std::vector<QPointF> huelle(std::vector<QPointF> punkte)
{
    std::sort(punkte.begin(), punkte.end(), [](QPointF a, QPointF b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); });
    punkte.erase(std::unique(punkte.begin(), punkte.end()), punkte.end());
    if (punkte.size() < 3)
        return punkte;
    // Positive where b lies left of the line from o to a, 0 where the three are in line. Both
    // loops below drop a point at 0 or less, so points along a straight edge do not stay in the
    // hull.
    const auto links = [](QPointF o, QPointF a, QPointF b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    std::vector<QPointF> h(2 * punkte.size());
    std::size_t k = 0;
    for (const QPointF& p : punkte) {
        while (k >= 2 && links(h[k - 2], h[k - 1], p) <= 0)
            --k;
        h[k++] = p;
    }
    // The upper chain runs back from the last but one point; unten keeps it from popping points of
    // the finished lower chain.
    for (std::size_t i = punkte.size() - 1, unten = k + 1; i-- > 0;) {
        while (k >= unten && links(h[k - 2], h[k - 1], punkte[i]) <= 0)
            --k;
        h[k++] = punkte[i];
    }
    // The way back ends on the starting point, which is already h[0], so the last entry is
    // dropped.
    h.resize(k - 1);
    return h;
}

// The rings of a plot's largest part where it has more than one (a field cut by a path): its outer ring of the
// greatest area and the holes inside it; empty for a plot of one part, so that it costs nothing.
std::vector<MapRing> groessterTeil(const std::vector<MapRing>& ringe)
{
    if (ringe.size() < 2)
        return {};
    // One vertex decides: ring i counts as inside ring j when its first point is, which takes for
    // granted that rings do not cross.
    const auto innerhalb = [&](std::size_t i, std::size_t j) { return !ringe[i].empty() && ImInnern({ringe[j]}, ringe[i].front()); };
    std::vector<std::size_t> aussen;
    for (std::size_t i = 0; i < ringe.size(); ++i) {
        bool inAnderem = false;
        for (std::size_t j = 0; j < ringe.size() && !inAnderem; ++j)
            inAnderem = j != i && innerhalb(i, j);
        if (!inAnderem)
            aussen.push_back(i);
    }
    if (aussen.size() < 2)
        return {};
    // Compared without the sign, since that depends only on the winding.
    const std::size_t groesster = *std::max_element(aussen.begin(), aussen.end(), [&](std::size_t a, std::size_t b) {
        return std::abs(ringMoment(ringe[a]).first) < std::abs(ringMoment(ringe[b]).first);
    });
    std::vector<MapRing> teil{ringe[groesster]};
    for (std::size_t i = 0; i < ringe.size(); ++i)
        if (std::find(aussen.begin(), aussen.end(), i) == aussen.end() && innerhalb(i, groesster))
            teil.push_back(ringe[i]);
    return teil;
}

QPointF gedreht(QPointF v, double winkel)
{
    const double b = winkel * std::numbers::pi / 180;
    return {v.x() * std::cos(b) - v.y() * std::sin(b), v.x() * std::sin(b) + v.y() * std::cos(b)};
}

// Where plots lie together: the boxes' centres in squares of the gap that parts a group, a square joined to its
// occupied neighbours, so that the groups cost a pass over the plots (not a pair of them). A group the frame
// keeps holds more than a quarter of the plots of the largest; the others lie apart, far from every kept one.
constexpr double AbseitsMindestens = 2000;   // drawing metres: nearer than this, no plot is apart
constexpr double AbseitsJeSchlag = 20;       // times a plot's typical size
constexpr std::size_t GruppeVomGroessten = 4;

std::vector<bool> zusammenliegend(const std::vector<QRectF>& grenzen)
{
    // With fewer than two plots there is nothing to compare, and all are kept.
    std::vector<bool> behalten(grenzen.size(), true);
    if (grenzen.size() < 2)
        return behalten;
    std::vector<double> groessen;
    groessen.reserve(grenzen.size());
    for (const QRectF& g : grenzen)
        groessen.push_back(std::hypot(g.width(), g.height()));
    // The median of the boxes' diagonals, so that a few huge plots do not widen the gap. A typical
    // 150 gives 20 * 150 = 3000; a typical 60 gives 1200, and the minimum of 2000 holds.
    std::nth_element(groessen.begin(), groessen.begin() + std::ptrdiff_t(groessen.size() / 2), groessen.end());
    const double luecke = std::max(AbseitsMindestens, AbseitsJeSchlag * groessen[groessen.size() / 2]);
    std::map<std::pair<long long, long long>, std::size_t> felder;   // square -> its group's root
    std::vector<std::size_t> wurzel;
    // Finds a group's root and shortens the path on the way, so that later lookups stay quick.
    const auto finden = [&](std::size_t i) {
        while (wurzel[i] != i)
            i = wurzel[i] = wurzel[wurzel[i]];
        return i;
    };
    std::vector<std::size_t> feldVon;
    feldVon.reserve(grenzen.size());
    for (const QRectF& g : grenzen) {
        const std::pair<long long, long long> q{std::llround(std::floor(g.center().x() / luecke)),
                                                std::llround(std::floor(g.center().y() / luecke))};
        // A new square takes the next free index and becomes its own root; for a known one emplace
        // changes nothing and gives the index it has.
        const auto [it, neu] = felder.emplace(q, wurzel.size());
        if (neu)
            wurzel.push_back(wurzel.size());
        feldVon.push_back(it->second);
    }
    // Joins each occupied square with those around it, corners included. Two centres less than one
    // gap apart are in the same or in touching squares and so always end in one group.
    for (const auto& [q, i] : felder)
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy)
                if (const auto n = felder.find({q.first + dx, q.second + dy}); n != felder.end())
                    wurzel[finden(n->second)] = finden(i);
    std::map<std::size_t, std::size_t> anzahl;
    for (const std::size_t f : feldVon)
        ++anzahl[finden(f)];
    std::size_t groesste = 0;
    for (const auto& [gruppe, n] : anzahl)
        groesste = std::max(groesste, n);
    // Whole numbers instead of a division: with 40 plots in the largest group, one of 10 gives 40
    // > 40 and lies apart, one of 11 gives 44 and is kept. The largest group itself always passes.
    for (std::size_t i = 0; i < grenzen.size(); ++i)
        behalten[i] = anzahl[finden(feldVon[i])] * GruppeVomGroessten > groesste;
    return behalten;
}

} // namespace

// Tries each edge of the hull as the direction of a rectangle around all points and keeps the one
// of the smallest area; the angle is that of its longer side. Without two different points the
// default Laengsachse comes back.
Laengsachse LaengsachseVon(const std::vector<MapRing>& ringe)
{
    std::vector<QPointF> punkte;
    for (const MapRing& ring : ringe)
        punkte.insert(punkte.end(), ring.begin(), ring.end());
    const std::vector<QPointF> h = huelle(std::move(punkte));
    Laengsachse beste;
    // Below 0 means no rectangle yet; a real area can be 0, when the points lie in one line.
    double kleinste = -1;
    // The smallest enclosing rectangle has a side along an edge of the hull.
    for (std::size_t i = 0; i < h.size(); ++i) {
        const QPointF kante = h[(i + 1) % h.size()] - h[i];
        const double l = std::hypot(kante.x(), kante.y());
        if (l <= 0)
            continue;
        const QPointF u = kante / l;
        const QPointF v(-u.y(), u.x());
        // The extents may start at 0 because h[i], the point measured from, projects to 0 on both
        // axes.
        double uMin = 0, uMax = 0, vMin = 0, vMax = 0;
        for (const QPointF& p : h) {
            const QPointF d = p - h[i];
            const double pu = d.x() * u.x() + d.y() * u.y();
            const double pv = d.x() * v.x() + d.y() * v.y();
            uMin = std::min(uMin, pu);
            uMax = std::max(uMax, pu);
            vMin = std::min(vMin, pv);
            vMax = std::max(vMax, pv);
        }
        const double a = uMax - uMin;
        const double b = vMax - vMin;
        if (kleinste >= 0 && a * b >= kleinste)
            continue;
        kleinste = a * b;
        const QPointF lang = a >= b ? u : v;
        double w = std::atan2(lang.y(), lang.x()) * 180 / std::numbers::pi;
        // Brings the angle into the range above -90 up to 90, so that text along the axis does not
        // stand on its head: 170 becomes -10, and -90 becomes 90.
        if (w > 90)
            w -= 180;
        else if (w <= -90)
            w += 180;
        beste = {w, std::max(a, b), std::min(a, b)};
    }
    return beste;
}

namespace {

std::size_t palettenplatz(int kultur)
{
    const int n = int(Palette.size());
    // The second modulo handles negative keys, for which C++ gives a negative remainder: -3 gives
    // -3 + 16 = 13, and 20 gives 4.
    return std::size_t(((kultur % n) + n) % n);
}

} // namespace

MapColour Kulturfarbe(int kultur, const std::optional<MapColour>& eigene)
{
    if (eigene)
        return *eigene;
    if (kultur == 0)
        return OhneKultur;
    return Palette[palettenplatz(kultur)];
}

MapColour Kartenmodell::farbe(const Kartenflaeche& f) const
{
    // A plot with a colour of its own or without a crop skips the palette that setzen dealt out;
    // Kulturfarbe then decides.
    const auto it = f.kulturfarbe || f.kultur == 0 ? m_palettenfarben.end() : m_palettenfarben.find(f.kultur);
    return it != m_palettenfarben.end() ? it->second : Kulturfarbe(f.kultur, f.kulturfarbe);
}

// Counts the edges to the right of the point, over all rings together; an odd count is inside.
// Holes therefore need no mark or winding: with a square from 0 to 10 and a hole from 4 to 6, (5,
// 5) meets 6 and 10 and is outside, (2, 5) meets 4, 6 and 10 and is inside.
bool ImInnern(const std::vector<MapRing>& ringe, QPointF punkt)
{
    bool innen = false;
    for (const MapRing& ring : ringe) {
        for (std::size_t i = 0, n = ring.size(), j = n - 1; i < n; j = i++) {
            const QPointF& a = ring[i];
            const QPointF& b = ring[j];
            // Comparing with > on both ends counts a vertex at the point's height once for an edge
            // passing through it, and leaves out level edges, so the division is never by 0.
            if ((a.y() > punkt.y()) != (b.y() > punkt.y())
                && punkt.x() < (b.x() - a.x()) * (punkt.y() - a.y()) / (b.y() - a.y()) + a.x())
                innen = !innen;
        }
    }
    return innen;
}

QPointF Beschriftungspunkt(const std::vector<MapRing>& ringe)
{
    double flaeche = 0;
    QPointF moment;
    for (const MapRing& ring : ringe) {
        const auto [a, m] = ringMoment(ring);
        // The areas keep their sign, so a hole wound against its outer ring is subtracted;
        // dividing the signed moment by the signed area gives the same centre for either winding.
        flaeche += a;
        moment += m;
    }
    const QRectF grenzen = grenzenVon(ringe);
    QPointF mitte = std::abs(flaeche) > 0 ? moment / flaeche : grenzen.center();
    if (ImInnern(ringe, mitte))
        return mitte;
    // Where the line through it crosses the rings; between each pair of crossings lies inside.
    std::vector<double> xs;
    const double y = mitte.y();
    for (const MapRing& ring : ringe)
        for (std::size_t i = 0, n = ring.size(), j = n - 1; i < n; j = i++) {
            const QPointF& a = ring[i];
            const QPointF& b = ring[j];
            if ((a.y() > y) != (b.y() > y))
                xs.push_back((b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()) + a.x());
        }
    std::sort(xs.begin(), xs.end());
    double breiteste = -1;
    // Takes the middle of the widest stretch: crossings at 0, 2, 5 and 9 give widths 2 and 4, so x
    // becomes 7. The stretch from 2 to 5 lies outside and is stepped over.
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
        if (xs[i + 1] - xs[i] > breiteste) {
            breiteste = xs[i + 1] - xs[i];
            mitte = QPointF((xs[i] + xs[i + 1]) / 2, y);
        }
    return mitte;
}

void Kartenmodell::setzen(std::vector<Kartenflaeche> flaechen, bool ansichtBehalten)
{
    // Has to be asked before the new plots are moved in: the first set has no earlier view worth
    // keeping and is always fitted.
    const bool behalten = ansichtBehalten && !m_flaechen.empty();
    m_flaechen = std::move(flaechen);
    // Ascending keys: a crop keeps its own palette colour unless one of a smaller key shown with it has it.
    std::set<int> kulturen;
    for (const Kartenflaeche& f : m_flaechen)
        if (!f.kulturfarbe && f.kultur != 0)
            kulturen.insert(f.kultur);
    m_palettenfarben.clear();
    std::array<bool, Palette.size()> vergeben{};
    for (const int kultur : kulturen) {
        std::size_t platz = palettenplatz(kultur);
        // Looks for the next free colour. With crops 3, 4 and 19, crop 19 would start at place 3,
        // finds 3 and 4 taken and gets 5. Once all 16 are taken, the search ends where it began
        // and the crop shares its own colour.
        for (std::size_t n = 0; n < Palette.size() && vergeben[platz]; ++n)
            platz = (platz + 1) % Palette.size();
        vergeben[platz] = true;
        m_palettenfarben[kultur] = Palette[platz];
    }
    m_lagen.clear();
    m_lagen.reserve(m_flaechen.size());
    m_umfang = QRectF();
    std::vector<QRectF> grenzen;
    grenzen.reserve(m_flaechen.size());
    for (const Kartenflaeche& f : m_flaechen) {
        const QRectF g = grenzenVon(f.ringe);
        // A plot of several parts is labelled on its largest.
        const std::vector<MapRing> teil = groessterTeil(f.ringe);
        // An empty result means one part only, and the whole plot is used.
        const std::vector<MapRing>& beschriftet = teil.empty() ? f.ringe : teil;
        m_lagen.push_back({g, Beschriftungspunkt(beschriftet), LaengsachseVon(beschriftet), teil.empty() ? g : grenzenVon(teil)});
        m_umfang = m_umfang.isNull() ? g : m_umfang.united(g);
        grenzen.push_back(g);
    }
    m_rahmen = QRectF();
    m_abseits.clear();
    const std::vector<bool> zusammen = zusammenliegend(grenzen);
    for (std::size_t i = 0; i < m_flaechen.size(); ++i) {
        if (zusammen[i])
            m_rahmen = m_rahmen.isNull() ? grenzen[i] : m_rahmen.united(grenzen[i]);
        else
            m_abseits.push_back(m_flaechen[i].nummer);
    }
    const auto fehlt = [&](int n) {
        return std::none_of(m_flaechen.begin(), m_flaechen.end(), [n](const Kartenflaeche& f) { return f.nummer == n; });
    };
    // Selected and marked numbers without a plot in the new set are dropped, so that neither list
    // names a plot that is gone.
    std::erase_if(m_auswahl, fehlt);
    std::erase_if(m_markiert, fehlt);
    if (!behalten) {
        einpassen();
        return;
    }
    // The view stays, the zoom's bounds follow the farm's new extent.
    const MapTransform ansicht = m_ansicht;
    // Called here for the smallest scale it sets; the view it fits is then replaced by the saved
    // one, which is clamped to the new bounds.
    einpassen();
    m_ansicht = ansicht;
    zoomGrenzen();
}

std::vector<MapSurface::LegendEntry> Kartenmodell::legende() const
{
    std::map<std::pair<QString, int>, MapColour> kulturen;
    // Plots of the same name and key share one line; emplace keeps the colour of the first of
    // them.
    for (const Kartenflaeche& f : m_flaechen)
        kulturen.emplace(std::pair(f.kulturname, f.kultur), farbe(f));
    // In the alphabet of the language the program speaks; two crops of one name by their key, as the map holds them.
    std::vector<std::pair<std::pair<QString, int>, MapColour>> folge(kulturen.begin(), kulturen.end());
    std::stable_sort(folge.begin(), folge.end(),
                     [](const auto& a, const auto& b) { return SprachlichVor(a.first.first, b.first.first); });
    std::vector<MapSurface::LegendEntry> zeilen;
    for (const auto& [kultur, farbe] : folge)
        zeilen.push_back({farbe, kultur.first});
    return zeilen;
}

void Kartenmodell::ansichtsgroesse(QSizeF pixel)
{
    if (pixel.width() < 1 || pixel.height() < 1 || pixel == m_groesse)
        return;
    // The drawing point at the middle stays there.
    const QPointF mitte = m_ansicht.toDrawing(QPointF(m_groesse.width() / 2, m_groesse.height() / 2));
    m_groesse = pixel;
    zoomGrenzen();
    m_ansicht.origin = mitte - QPointF(pixel.width() / 2 / m_ansicht.scale, -pixel.height() / 2 / m_ansicht.scale);
}

QString Kartenmodell::abseitsNamen() const
{
    QStringList namen;
    for (const Kartenflaeche& f : m_flaechen)
        if (std::find(m_abseits.begin(), m_abseits.end(), f.nummer) != m_abseits.end())
            namen << (f.name.isEmpty() ? f.beschriftung.value(0) : f.name);
    return namen.join(u", ");
}

// Fits m_rahmen, which leaves out the plots apart, or a 100 by 100 square without plots. A view of
// 1000 by 800 pixels and a frame of 1800 by 900 give the smaller of 900 / 1800 = 0.5 and 720 / 900
// = 0.8, so the whole frame is seen. Extents count as at least 1, so that a frame without width
// divides by no 0.
void Kartenmodell::einpassen()
{
    const auto massstab = [this](const QRectF& r) {
        return std::min(m_groesse.width() * (1 - 2 * Rand) / std::max(r.width(), 1.0),
                        m_groesse.height() * (1 - 2 * Rand) / std::max(r.height(), 1.0));
    };
    const QRectF r = m_rahmen.isNull() ? QRectF(0, 0, 100, 100) : m_rahmen;
    m_ansicht.scale = std::min(massstab(r), GroessterMassstab);
    // Zoomed out, the plots apart come into view too.
    m_kleinsterMassstab = std::min(m_ansicht.scale / 20, m_umfang.isNull() ? m_ansicht.scale : massstab(m_umfang));
    const QPointF mitte = r.center();
    m_ansicht.origin = QPointF(mitte.x() - m_groesse.width() / 2 / m_ansicht.scale,
                               mitte.y() + m_groesse.height() / 2 / m_ansicht.scale);
}

void Kartenmodell::zoomGrenzen()
{
    // std::clamp needs a lower bound that is not above the upper one, which the inner min ensures.
    m_ansicht.scale = std::clamp(m_ansicht.scale, std::min(m_kleinsterMassstab, GroessterMassstab), GroessterMassstab);
}

void Kartenmodell::zoomen(QPointF pixel, double faktor)
{
    // The drawing point under the pointer is kept there: it is read with the old scale, and the
    // origin is worked out only after clamping, with the scale that really holds.
    const QPointF fest = m_ansicht.toDrawing(pixel);
    m_ansicht.scale *= faktor;
    zoomGrenzen();
    m_ansicht.origin = QPointF(fest.x() - pixel.x() / m_ansicht.scale, fest.y() + pixel.y() / m_ansicht.scale);
}

void Kartenmodell::verschieben(QPointF pixel)
{
    // The origin moves against the drag, so the map follows the pointer; the minus on y turns
    // pixel rows into upward drawing units.
    m_ansicht.origin -= QPointF(pixel.x() / m_ansicht.scale, -pixel.y() / m_ansicht.scale);
}

const Kartenflaeche* Kartenmodell::treffer(QPointF pixel) const
{
    if (pixel.x() < 0 || pixel.y() < 0 || pixel.x() > m_groesse.width() || pixel.y() > m_groesse.height())
        return nullptr;
    const QPointF p = m_ansicht.toDrawing(pixel);
    // From the back, so that of overlapping plots the last one is hit; the box test spares most
    // rings the edge count.
    for (std::size_t i = m_flaechen.size(); i-- > 0;)
        if (m_lagen[i].grenzen.contains(p) && ImInnern(m_flaechen[i].ringe, p))
            return &m_flaechen[i];
    return nullptr;
}

// Tells whether the first n lines fit around the label point, turned by winkel degrees. The block
// is as wide as its longest line, estimated from the character count, and its pixels are divided
// by the scale into drawing units.
bool Kartenmodell::passt(std::size_t i, const QStringList& zeilen, qsizetype n, double winkel) const
{
    qsizetype zeichen = 0;
    for (qsizetype z = 0; z < n; ++z)
        zeichen = std::max(zeichen, zeilen[z].size());
    const double px = MapSurface::LabelPixels;
    const double halbeBreite = (zeichen * MapSurface::LabelCharWidth * px + 4) / 2 / m_ansicht.scale;
    const double halbeHoehe = n * ZeilenHoehe * px / 2 / m_ansicht.scale;
    const Lage& l = m_lagen[i];
    // What cannot fit the labelled part's box, or its smallest rectangle along the axis, is passed over at once.
    if (winkel == 0 ? 2 * halbeBreite > l.teilgrenzen.width() || 2 * halbeHoehe > l.teilgrenzen.height()
                    : 2 * halbeBreite > l.achse.laenge || 2 * halbeHoehe > l.achse.breite)
        return false;
    // Tests the block's middle, corners and edge middles against all rings, so a point in a hole
    // makes it fail as well.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (!ImInnern(m_flaechen[i].ringe, l.punkt + gedreht(QPointF(dx * halbeBreite, dy * halbeHoehe), winkel)))
                return false;
    return true;
}

std::vector<MapSurface::Label> Kartenmodell::beschriftungen() const
{
    std::vector<MapSurface::Label> labels;
    // normalized is needed because the y axes run against each other, which makes the height
    // negative.
    const QRectF sichtbar = QRectF(m_ansicht.toDrawing(QPointF(0, 0)),
                                   m_ansicht.toDrawing(QPointF(m_groesse.width(), m_groesse.height()))).normalized();
    // A plot smaller than one line of one character, level or along its axis, carries none: of a whole farm of
    // many thousands most are, and are passed over before any line is measured.
    const double zeichenMin = (MapSurface::LabelCharWidth * MapSurface::LabelPixels + 4) / m_ansicht.scale;
    const double zeileMin = ZeilenHoehe * MapSurface::LabelPixels / m_ansicht.scale;
    for (std::size_t i = 0; i < m_flaechen.size(); ++i) {
        const QStringList& zeilen = m_flaechen[i].beschriftung;
        const Lage& l = m_lagen[i];
        if (zeilen.isEmpty() || !sichtbar.contains(l.punkt))
            continue;
        if ((zeichenMin > l.teilgrenzen.width() || zeileMin > l.teilgrenzen.height())
            && (zeichenMin > l.achse.laenge || zeileMin > l.achse.breite))
            continue;
        const double achse = l.achse.winkel;
        // From all lines down to the first alone, level before turned at each count: three lines
        // along the axis are preferred to two level ones. An axis of 7 degrees is never used for
        // turning.
        for (qsizetype n = zeilen.size(); n > 0; --n) {
            if (passt(i, zeilen, n, 0)) {
                labels.push_back({l.punkt, zeilen.mid(0, n)});
                break;
            }
            if (std::abs(achse) >= GeraderWinkel && passt(i, zeilen, n, achse)) {
                labels.push_back({l.punkt, zeilen.mid(0, n), achse});
                break;
            }
        }
    }
    return labels;
}

// Centres the view on a plot and makes it the only selection; an unknown number leaves both as
// they were. No surface is told here, so the change has to be passed on with zeigen.
bool Kartenmodell::zeigenAuf(int nummer)
{
    const auto it = std::find_if(m_flaechen.begin(), m_flaechen.end(), [nummer](const Kartenflaeche& f) { return f.nummer == nummer; });
    if (it == m_flaechen.end())
        return false;
    const QRectF r = m_lagen[std::size_t(it - m_flaechen.begin())].grenzen;
    // The plot takes at most a third of the view, so that its neighbours show around it.
    const double s = std::min(m_groesse.width() / 3 / std::max(r.width(), 1.0), m_groesse.height() / 3 / std::max(r.height(), 1.0));
    m_ansicht.scale = s;
    zoomGrenzen();
    m_ansicht.origin = QPointF(r.center().x() - m_groesse.width() / 2 / m_ansicht.scale,
                               r.center().y() + m_groesse.height() / 2 / m_ansicht.scale);
    m_auswahl = {nummer};
    return true;
}

int Kartenmodell::suchen(const QString& text) const
{
    const QString gesucht = text.trimmed();
    if (gesucht.isEmpty())
        return 0;
    // An exact first line wins over a partial match, whatever the order: "12" finds the plot
    // headed "12" even where "112" comes before it. 0 means nothing was found.
    for (const Kartenflaeche& f : m_flaechen)
        if (!f.beschriftung.isEmpty() && f.beschriftung.front() == gesucht)
            return f.nummer;
    for (const Kartenflaeche& f : m_flaechen)
        for (const QString& zeile : f.beschriftung)
            if (zeile.contains(gesucht, Qt::CaseInsensitive))
                return f.nummer;
    return 0;
}

QString Kartenmodell::hinweis(QPointF pixel) const
{
    const Kartenflaeche* f = treffer(pixel);
    return f ? f->beschriftung.join(QLatin1Char('\n')) : QString();
}

void Kartenmodell::zeigen(MapSurface& karte) const
{
    std::vector<MapSurface::Shape> formen;
    formen.reserve(m_flaechen.size());
    for (const Kartenflaeche& f : m_flaechen)
        formen.push_back({f.nummer, f.ringe, farbe(f)});
    karte.setShapes(std::move(formen));
    karte.setOutlines(m_umrisse);
    karte.setLegend(legende());
    karte.setSelectedIds(m_auswahl);
    karte.setMarkedIds(m_markiert);
    karte.setTransform(m_ansicht);
    karte.setLabels(beschriftungen());
}

// menge depends on the action: the new size for Resize, the steps for Wheel, the pixels moved for
// Drag. Actions that change the view go on to the end, where the transform is set and the labels
// are chosen anew; the others return early, as the labels stay valid.
void Kartenmodell::handeln(MapSurface& karte, MapSurface::Action was, QPointF pixel, QPointF menge)
{
    using A = MapSurface::Action;
    switch (was) {
    case A::Resize:
        ansichtsgroesse(QSizeF(menge.x(), menge.y()));
        break;
    case A::Wheel:
        // Each step is a factor of 1.25: two steps give 1.5625, one step back 0.8.
        zoomen(pixel, std::pow(1.25, menge.x()));
        break;
    case A::Drag:
        verschieben(menge);
        break;
    case A::Click: {
        const Kartenflaeche* f = treffer(pixel);
        // A click beside every plot clears the selection, whereas a double click there leaves it.
        m_auswahl = f ? std::vector<int>{f->nummer} : std::vector<int>{};
        karte.setSelectedIds(m_auswahl);
        return;
    }
    case A::DoubleClick:
        if (const Kartenflaeche* f = treffer(pixel); f && geoeffnet) {
            m_auswahl = {f->nummer};
            karte.setSelectedIds(m_auswahl);
            // Called last, with the number and not the pointer: f points into m_flaechen and would
            // dangle if the callback set new plots.
            geoeffnet(f->nummer);
        }
        return;
    case A::Hover:
        karte.setHoverText(hinweis(pixel));
        return;
    }
    karte.setTransform(m_ansicht);
    karte.setLabels(beschriftungen());
}

} // namespace fq
