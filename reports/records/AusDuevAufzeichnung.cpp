#include "reports/records/AusDuevAufzeichnung.h"

#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "data/Betriebslage.h"
#include "data/Duevbefreiung.h"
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

const QString Formular = QStringLiteral("AusDuevAufzeichnung");

constexpr Bitname FEHLTELEMENTE[] = {
    {dafehlt::Verspaetet, "Verspaetet"},
    {dafehlt::VerfuegbarerN, "VerfuegbarerN"},
    {dafehlt::Bedarfsermittlung, "Bedarfsermittlung"},
};

QString datum(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

} // namespace

DuevErgaenzung& DuevErgaenzen()
{
    static DuevErgaenzung ergaenzen;
    return ergaenzen;
}

AusDuevAufzeichnung::AusDuevAufzeichnung(Application& app)
    : Jahresaufzeichnung(app, Formular, DuevAufzeichnungJahresregel),
      lblFrist(this, QStringLiteral("lblFrist")),
      fraFehlt(this, QStringLiteral("fraFehlt")),
      lstFehlt(this, QStringLiteral("lstFehlt"))
{
    setCaption(QStringLiteral("Aufzeichnungen nach § 10 DüV"));
    // Wide enough for a line of the missing items beside the report tree at 1366 pixels.
    setWidth(12600);
    setHeight(5600);
    panjahr.setCaption(QStringLiteral(" Düngejahr:"));
    lblFrist.setWordWrap(true);
    fraFehlt.setCaption(QStringLiteral(" Fehlende Angaben (Doppelklick: ergänzen)"));
    lstFehlt.onDblClick = [this] { ergaenzen(); };

    using namespace layout;
    setLayout(column({
        row({field(panjahr, cbojahr, 12), stretch()}),
        item(lblKontrolle, 1, 100, 2),
        item(lblFrist, 1, 100, 6),
        group(fraFehlt, {item(lstFehlt, 1, 100, 9)}),
        Druckbereich(),
    }));
}

QString AusDuevAufzeichnung::text(const QString& element, const QString& teil, const QString& eigenschaft) const
{
    return TextHolen(Formular, element, teil, eigenschaft);
}

bool AusDuevAufzeichnung::Anzeigen()
{
    bool gelesen = true;
    m_aufzeichnung = {};
    lstFehlt.Clear();
    const int jahr = Jahr();
    QString befreiung;   // whether § 10 Abs. 3 spares the farm these records, said after the deadline
    if (jahr > 0) {
        try {
            Database db = Database::open(Betriebspfad());
            m_aufzeichnung = DuevAufzeichnungRechnen(DuevBestandLesen(db, jahr), jahr, QDate::currentDate());
            befreiung = AufzeichnungsbefreiungText(jahr, BetriebslageLesen());
        } catch (const RuntimeError& fehler) {
            FehlerMelden(app(), QStringLiteral("Anbau"), fehler, Fehlermodus::Laden);
            gelesen = false;
        }
    }
    lblFrist.setCaption(befreiung.isEmpty() ? FristText() : FristText() + QStringLiteral("\n") + befreiung);
    for (const DaLuecke& l : m_aufzeichnung.luecken)
        for (const auto& [bit, element] : GesetzteBits(FEHLTELEMENTE, l.fehlt)) {
            // text keys: AusDuevAufzeichnung/Fehlt/*/
            QString was = text(QStringLiteral("Fehlt"), QString::fromUtf8(element));
            if (bit == dafehlt::Verspaetet)
                was = was.arg(datum(l.erfasst)).arg(l.tage).arg(l.quelle);
            // A plot without a part name is named by its field piece alone; a plot's item has no day.
            const QString schlag = l.schlag.isEmpty() ? l.feldstueck : l.feldstueck + u' ' + l.schlag;
            lstFehlt.AddItem(l.tag.isValid() ? text(QStringLiteral("lstFehlt"), QString(), QStringLiteral("eintrag"))
                                                   .arg(datum(l.tag), schlag, l.kultur, was)
                                             : text(QStringLiteral("lstFehlt"), QString(), QStringLiteral("schlag"))
                                                   .arg(schlag, l.kultur, was));
        }
    if (m_aufzeichnung.jahrOffen && jahr > 0)
        lstFehlt.AddItem(text(QStringLiteral("lstFehlt"), QString(), QStringLiteral("jahrOffen")).arg(jahr));
    return gelesen;
}

QString AusDuevAufzeichnung::FristText() const
{
    const DaAufzeichnung& a = m_aufzeichnung;
    if (!a.frist.isValid())
        return QString();
    QString t = text(QStringLiteral("Frist"), QString(), QStringLiteral("frist")).arg(datum(a.frist), a.fristQuelle);
    if (a.aufbewahrungJahre > 0)
        t += u' ' + text(QStringLiteral("Frist"), QString(), QStringLiteral("aufbewahrung"))
                        .arg(a.aufbewahrungJahre)
                        .arg(datum(QDate(a.jahr + a.aufbewahrungJahre, 12, 31)), a.aufbewahrungQuelle);
    if (QDate::currentDate() > a.frist)
        t += u' ' + text(QStringLiteral("Frist"), QString(), QStringLiteral("fristVorbei")).arg(datum(a.frist));
    return t;
}

void AusDuevAufzeichnung::ergaenzen()
{
    const int i = lstFehlt.listIndex();
    // The lines name the dressings' items in their order; the closing line of an open year names none.
    std::vector<const DaLuecke*> zeilen;
    for (const DaLuecke& l : m_aufzeichnung.luecken)
        for (std::size_t n = GesetzteBits(FEHLTELEMENTE, l.fehlt).size(); n > 0; --n)
            zeilen.push_back(&l);
    if (i < 0 || std::size_t(i) >= zeilen.size() || !DuevErgaenzen())
        return;
    // The hook may bring this window back to the front, which reads the year anew: it gets its own copy.
    const DaLuecke gewaehlt = *zeilen[std::size_t(i)];
    app().DoEvents();
    ErgaenzungGeoeffnet();
    DuevErgaenzen()(app(), gewaehlt);
}

void AusDuevAufzeichnung::zeile(const QString& abschnitt, const QString& bezeichnung, const std::optional<double>& wert,
                                const QString& einheit)
{
    ListenzeileDrucken(app(), Formular, {"Titel", "Betriebsnummer", "Jahr", "Abschnitt", "Bezeichnung", "Wert", "Einheit"},
                       FristText(), m_aufzeichnung.jahr, {abschnitt, bezeichnung, wert, einheit});
}

void AusDuevAufzeichnung::DatenAufbereiten(const QString& modus)
{
    try {
        if (modus == QLatin1String("TestUebergabe")) {
            zeile(QStringLiteral("Abschnitt"), QStringLiteral("Bezeichnung"), 1.0, QStringLiteral("kg"));
            return;
        }
        // A failed read has said why; there is nothing more to tell.
        if (!Anzeigen()) {
            KeineDaten = 1;
            return;
        }
        if (!m_aufzeichnung.frist.isValid()) {
            KeineDatenMelden();
            KeineDaten = 1;
            return;
        }
        const DaAufzeichnung& a = m_aufzeichnung;
        // text keys: AusDuevAufzeichnung/Abschnitt/*/, AusDuevAufzeichnung/Zeile/*/
        const auto bezeichnung = [this](const char* teil) { return text(QStringLiteral("Zeile"), QString::fromUtf8(teil)); };
        const QString summen = text(QStringLiteral("Abschnitt"), QStringLiteral("Summen"));
        zeile(summen, bezeichnung("Bedarf"), a.bedarf, QStringLiteral("kg N"));
        if (a.phosphatbedarf)
            zeile(summen, bezeichnung("Phosphatbedarf"), a.phosphatbedarf, QStringLiteral("kg P2O5"));
        zeile(summen, bezeichnung("Flaeche"), a.flaeche, QStringLiteral("ha"));
        zeile(summen, bezeichnung("GesamtN"), a.gesamtN, QStringLiteral("kg N"));
        zeile(summen, bezeichnung("VerfuegbarN"), a.verfuegbarN, QStringLiteral("kg N"));
        if (a.rotVerfuegbarN && a.rotVerringert) {
            zeile(summen, bezeichnung("RotVerfuegbarN"), a.rotVerfuegbarN, QStringLiteral("kg N"));
            zeile(summen, bezeichnung("RotVerringert"), a.rotVerringert, QStringLiteral("kg N"));
            if (*a.rotVerfuegbarN > *a.rotVerringert + 0.005)
                zeile(summen, bezeichnung("RotUeberschritten"), *a.rotVerfuegbarN - *a.rotVerringert, QStringLiteral("kg N"));
        }
        zeile(summen, bezeichnung("Phosphat"), a.phosphat, QStringLiteral("kg P2O5"));
        const QString fehlt = text(QStringLiteral("Abschnitt"), QStringLiteral("Fehlt"));
        for (int i = 0; i < lstFehlt.listCount(); ++i)
            zeile(fehlt, lstFehlt.list(i), std::nullopt, QString());
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), caption(), fehler, Fehlermodus::Teilung);
        KeineDaten = 1;
    }
}

} // namespace fq
