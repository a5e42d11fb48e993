#include "reports/records/Aufzeichnungsblatt.h"

#include "data/Datenzugriff.h"
#include "platform/db/DataSource.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Globals.h"
#include "ui/Seitendruck.h"
#include "ui/frmaus0.h"

#include <QStringList>
#include <algorithm>
#include <limits>

namespace fq {

namespace {

const QString Schrift = QStringLiteral("Arial");
constexpr double Regelbreite = 0.2;
constexpr double RandUnten = 15.0;

// The first row of a one-row table; a table without its row ends the run.
void ersteZeile(DataSource& quelle, const QString& tabelle)
{
    if (!DatenOeffnen(tabelle, quelle, QStringLiteral("Select * from ") + tabelle, OeffnenOptionen{}))
        raise(err::DbNoCurrentRecord);
}

// A stored margin in mm plus the frame's own part, to whole millimetres; a Null margin keeps the one set before.
void randSetzen(std::int16_t& rand, const Variant& gespeichert, int zugabe)
{
    if (!gespeichert.isNull())
        rand = (gespeichert + Variant(zugabe)).toInteger();
}

} // namespace

std::int16_t Aufzeichnungsblatt::NaechsteVorschaunummer()
{
    std::int32_t groesste = 0;
    for (const auto& fenster : Vorschaufenster) {
        if (!fenster || !fenster->geladen() || !fenster->Tag.startsWith(QLatin1Char('0')))
            continue;
        groesste = std::max(groesste, std::int32_t(Val(fenster->Tag.mid(1))));
    }
    if (groesste >= std::numeric_limits<std::int16_t>::max())
        raise(err::Overflow);
    return std::int16_t(groesste + 1);
}

Aufzeichnungsblatt::Aufzeichnungsblatt(Application& app, const Blattformat& format)
    : m_app(app), m_querformat(format.querformat), m_titel(Trim(format.titel))
{
    m_nummer = NaechsteVorschaunummer();
    m_fenster = &VorschaufensterNeu(m_nummer);

    DataSource betrieb;
    ersteZeile(betrieb, QStringLiteral("Allgemein"));
    DataSource einstellungen;
    ersteZeile(einstellungen, QStringLiteral("Einstellungenallgemein"));
    Recordset& e = einstellungen.recordset();
    randSetzen(DruckRandLinks, e[m_querformat ? "DruckQuerformatLinks" : "Druckseitelinks"].Value(), 10);
    randSetzen(DruckRandOben, e[m_querformat ? "DruckQuerformatoben" : "Druckseiteoben"].Value(), 20);

    PageSurface& seite = m_fenster->vsp1;
    seite.setOrientation(m_querformat ? PageOrientation::Landscape : PageOrientation::Portrait);
    seite.setHdrFontName(Schrift);
    seite.setHdrFontSize(12);
    seite.setHdrFontBold(true);
    const Variant name = betrieb.recordset()["Betriebname"].Value();
    if (!name.isNull())
        seite.setHeader(Trim(name.toString()) + QLatin1Char('|') + format.titel + QStringLiteral("|Seite %d"));
    seite.setMarginLeft(DruckRandLinks);
    seite.setMarginTop(DruckRandOben);
    seite.setMarginRight(std::max(0, 33 - int(DruckRandLinks)));
    seite.setMarginBottom(RandUnten);
    seite.StartDoc();
    seite.setDocumentTitle(m_titel);
    m_fenster->Tag = QStringLiteral("0") + QString::number(m_nummer);

    // Kept for the first-page block, which the sheet draws once it knows its year.
    m_betriebsnummer = betrieb.recordset()["Betriebsnummer"].Value();
}

Aufzeichnungsblatt::~Aufzeichnungsblatt()
{
    // A run that did not come to its end leaves no hidden window behind to count in the numbering.
    if (!m_gezeigt && m_nummer > 0 && size_t(m_nummer) < Vorschaufenster.size()
        && Vorschaufenster[size_t(m_nummer)].get() == m_fenster)
        Vorschaufenster[size_t(m_nummer)].reset();
}

double Aufzeichnungsblatt::seitenboden() const
{
    const double hoehe = m_querformat ? 210.0 : 297.0;
    return hoehe - RandUnten - DruckRandOben;
}

void Aufzeichnungsblatt::Jahrnennen(const QString& erntejahr)
{
    m_fenster->vsp1.setDocumentTitle(m_titel + QLatin1Char(' ') + Trim(erntejahr));
}

void Aufzeichnungsblatt::Kopfblock(const QString& erntejahr)
{
    Jahrnennen(erntejahr);
    y = 0;
    LinieZeichnen(0, 0, breite(), 0, Regelbreite, Fenstertextfarbe);
    TextDrucken(0, 2, QStringLiteral("Betriebsnummer:"), Schrift, 12, 1, Fenstertextfarbe);
    if (!m_betriebsnummer.isNull())
        TextDrucken(40, 2, Trim(m_betriebsnummer.toString()), Schrift, 12, 1, Fenstertextfarbe);
    TextDrucken(0, 7, QStringLiteral("Erntejahr:"), Schrift, 12, 1, Fenstertextfarbe);
    TextDrucken(40, 7, erntejahr, Schrift, 12, 1, Fenstertextfarbe);
    LinieZeichnen(0, 14, breite(), 14, Regelbreite, Fenstertextfarbe);
    y = 20;
}

void Aufzeichnungsblatt::Seitentest(double grenze)
{
    if (y > grenze)
        NeueSeite();
}

void Aufzeichnungsblatt::NeueSeite()
{
    m_fenster->vsp1.NewPage();
    y = 0;
}

void Aufzeichnungsblatt::Text(double x, double dy, const QString& text, double groesse, std::int16_t stil,
                              std::uint32_t farbe)
{
    TextDrucken(x, y + dy, text, Schrift, groesse, stil, farbe);
}

void Aufzeichnungsblatt::Zahl(double x, double dy, const Variant& wert, const QString& maske, std::int16_t stil,
                              std::uint32_t farbe, double groesse)
{
    if (wert.isNull())
        return;
    TextDrucken(x, y + dy, Format(wert, maske), Schrift, -std::abs(groesse), stil, farbe);
}

void Aufzeichnungsblatt::Regel() { LinieZeichnen(0, y, breite(), y, Regelbreite, Fenstertextfarbe); }

void Aufzeichnungsblatt::Senkrechte(double x, double von, double bis)
{
    LinieZeichnen(x, von, x, bis, Regelbreite, Fenstertextfarbe);
}

void Aufzeichnungsblatt::Linie(double x1, double y1, double x2, double y2)
{
    LinieZeichnen(x1, y1, x2, y2, Regelbreite, Fenstertextfarbe);
}

void Aufzeichnungsblatt::Hinweis(const QString& text)
{
    if (text.isEmpty())
        return;
    // Characters of the small type that fit the width of the sheet.
    const int zeichen = int(breite() / 1.6);
    QStringList zeilen{QString()};
    const QStringList teile = text.split(QStringLiteral(", "));
    for (int i = 0; i < teile.size(); ++i) {
        const QString teil = teile[i] + (i + 1 < teile.size() ? QStringLiteral(",") : QString());
        if (!zeilen.last().isEmpty() && zeilen.last().size() + 1 + teil.size() > zeichen)
            zeilen << QString();
        zeilen.last() += (zeilen.last().isEmpty() ? QString() : QStringLiteral(" ")) + teil;
    }
    constexpr double Zeilenhoehe = 4;
    y += 3;
    if (y + Zeilenhoehe * zeilen.size() > seitenboden())
        NeueSeite();
    for (const QString& zeile : zeilen) {
        Text(0, 0, zeile, 8, 0);
        y += Zeilenhoehe;
    }
}

void Aufzeichnungsblatt::Ende()
{
    m_fenster->vsp1.EndDoc();
    m_fenster->Show(m_app);
    m_gezeigt = true;
}

// --- boxes -----------------------------------------------------------------------------------------------------

Kasten::Kasten(Aufzeichnungsblatt& blatt, std::vector<Senkrechte> senkrechte, std::function<void()> kopf,
               double abstand)
    : m_blatt(blatt), m_senkrechte(std::move(senkrechte)), m_kopf(std::move(kopf)), m_abstand(abstand)
{
    oeffnen();
}

void Kasten::oeffnen()
{
    m_blatt.y += m_abstand;
    m_oben = m_blatt.y;
    m_blatt.Regel();
    if (m_kopf)
        m_kopf();
}

void Kasten::Raum(double hoehe)
{
    if (m_blatt.y + hoehe <= m_blatt.seitenboden())
        return;
    // The rules of the rows drawn so far end at the last rule; the heads open the box again on the next page.
    for (const Senkrechte& s : m_senkrechte)
        if (m_oben + s.von < m_blatt.y)
            m_blatt.Senkrechte(s.x, m_oben + s.von, m_blatt.y);
    m_blatt.NeueSeite();
    oeffnen();
}

void Kasten::Zeile(const std::function<void()>& texte)
{
    Raum(8);
    m_blatt.y += 2;
    texte();
    m_blatt.y += 6;
    m_blatt.Regel();
}

void Kasten::Schliessen()
{
    for (const Senkrechte& s : m_senkrechte) {
        const double bis = m_blatt.y - s.bisUnten;
        if (bis > m_oben + s.von)
            m_blatt.Senkrechte(s.x, m_oben + s.von, bis);
    }
}

} // namespace fq
