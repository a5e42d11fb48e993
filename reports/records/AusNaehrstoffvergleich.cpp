#include "reports/records/AusNaehrstoffvergleich.h"

#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "platform/db/Database.h"
#include "platform/forms/Application.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/Berichtslauf.h"
#include "reports/records/Bitnamen.h"
#include "ui/Globals.h"
#include "ui/Sprachformat.h"
#include "ui/Texte.h"

#include <QDate>
#include <algorithm>

namespace fq {

namespace {

const QString Formular = QStringLiteral("AusNaehrstoffvergleich");

constexpr Bitname FEHLTELEMENTE[] = {
    {nvfehlt::Abfuhrzeile, "Abfuhrzeile"},
    {nvfehlt::Erntemenge, "Erntemenge"},
    {nvfehlt::Phosphat, "Phosphat"},
    {nvfehlt::Trockenmasse, "Trockenmasse"},
};

QString datum(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

} // namespace

VergleichErgaenzung& VergleichErgaenzen()
{
    static VergleichErgaenzung ergaenzen;
    return ergaenzen;
}

AusNaehrstoffvergleich::AusNaehrstoffvergleich(Application& app)
    : Jahresaufzeichnung(app, Formular, NaehrstoffvergleichJahresregel),
      lblErgebnis(this, QStringLiteral("lblErgebnis")),
      fraVergleich(this, QStringLiteral("fraVergleich")),
      lstVergleich(this, QStringLiteral("lstVergleich")),
      fraFehlt(this, QStringLiteral("fraFehlt")),
      lstFehlt(this, QStringLiteral("lstFehlt"))
{
    setCaption(QStringLiteral("Nährstoffvergleich nach §§ 8, 9 DüV 2017"));
    setWidth(12600);
    setHeight(7600);
    panjahr.setCaption(QStringLiteral(" Düngejahr:"));
    lblErgebnis.setWordWrap(true);
    fraVergleich.setCaption(QStringLiteral(" Betrieblicher Nährstoffvergleich (Anlagen 5 und 6)"));
    fraFehlt.setCaption(QStringLiteral(" Fehlende Angaben der Abfuhr (Doppelklick: ergänzen)"));
    lstFehlt.onDblClick = [this] { ergaenzen(); };

    using namespace layout;
    setLayout(column({
        row({field(panjahr, cbojahr, 12), stretch()}),
        item(lblKontrolle, 1, 120, 2),
        item(lblErgebnis, 1, 120, 6),
        group(fraVergleich, {item(lstVergleich, 1, 120, 14)}),
        group(fraFehlt, {item(lstFehlt, 1, 120, 5)}),
        Druckbereich(),
    }));
}

void AusNaehrstoffvergleich::ergaenzen()
{
    const int i = lstFehlt.listIndex();
    // The list names each plot's missing items in their order, one line each.
    std::vector<const NvLuecke*> zeilen;
    for (const NvLuecke& l : m_vergleich.luecken)
        for (std::size_t n = GesetzteBits(FEHLTELEMENTE, l.fehlt).size(); n > 0; --n)
            zeilen.push_back(&l);
    if (i < 0 || std::size_t(i) >= zeilen.size() || !VergleichErgaenzen())
        return;
    // The hook may bring this window back to the front, which reads the year anew: it gets its own copy, with the
    // one item of the line chosen.
    NvLuecke gewaehlt = *zeilen[std::size_t(i)];
    std::size_t vorher = 0;
    for (std::size_t k = std::size_t(i); k > 0 && zeilen[k - 1] == zeilen[std::size_t(i)]; --k)
        ++vorher;
    gewaehlt.fehlt = GesetzteBits(FEHLTELEMENTE, gewaehlt.fehlt)[vorher].first;
    app().DoEvents();
    ErgaenzungGeoeffnet();
    VergleichErgaenzen()(app(), gewaehlt);
}

QString AusNaehrstoffvergleich::text(const QString& element, const QString& teil, const QString& eigenschaft) const
{
    return TextHolen(Formular, element, teil, eigenschaft);
}

bool AusNaehrstoffvergleich::Anzeigen()
{
    bool gelesen = true;
    m_vergleich = {};
    const int jahr = Jahr();
    if (jahr > 0) {
        try {
            Database db = Database::open(Betriebspfad());
            m_vergleich = NaehrstoffvergleichRechnen(NaehrstoffvergleichBestandLesen(db, jahr), jahr);
        } catch (const RuntimeError& fehler) {
            FehlerMelden(app(), QStringLiteral("Anbau"), fehler, Fehlermodus::Laden);
            gelesen = false;
        }
    }
    lstFehlt.Clear();
    for (const NvLuecke& l : m_vergleich.luecken)
        for (const auto& [bit, element] : GesetzteBits(FEHLTELEMENTE, l.fehlt)) {
            const QString schlag = l.schlag.isEmpty() ? l.feldstueck : l.feldstueck + u' ' + l.schlag;
            // text keys: AusNaehrstoffvergleich/Fehlt/*/
            lstFehlt.AddItem(text(QStringLiteral("lstFehlt"), QString(), QStringLiteral("eintrag"))
                                 .arg(schlag, l.kultur, text(QStringLiteral("Fehlt"), QString::fromUtf8(element))));
        }
    zeilenBilden();
    lstVergleich.Clear();
    // Each section's heading stands above its lines.
    const QString* abschnitt = nullptr;
    for (const Listenzeile& z : m_zeilen) {
        if (!abschnitt || *abschnitt != z.abschnitt)
            lstVergleich.AddItem(z.abschnitt);
        abschnitt = &z.abschnitt;
        lstVergleich.AddItem(text(QStringLiteral("lstVergleich"), QString(), QStringLiteral("eintrag"))
                                 .arg(z.bezeichnung, z.wert ? SprachZahl(*z.wert, 1) + u' ' + z.einheit : QString(), z.quelle)
                                 .trimmed());
    }
    lblErgebnis.setCaption(ergebnisText());
    return gelesen;
}

void AusNaehrstoffvergleich::zeilenBilden()
{
    m_zeilen.clear();
    const NvVergleich& v = m_vergleich;
    if (!v.gilt || v.jahre.empty())
        return;
    const NvJahr& j = v.letztes();
    // text keys: AusNaehrstoffvergleich/Quelle/*/, AusNaehrstoffvergleich/Zeile/*/, AusNaehrstoffvergleich/Abschnitt/*/
    const auto quelle = [this](const char* teil) { return text(QStringLiteral("Quelle"), QString::fromUtf8(teil)); };
    const QString anlage5 = quelle("Anlage5");
    const QString nichtErfasst = quelle("nichtErfasst");
    for (const Naehrstoff n : {Naehrstoff::N, Naehrstoff::P2O5}) {
        const bool stickstoff = n == Naehrstoff::N;
        const QString einheit = stickstoff ? QStringLiteral("kg N") : QStringLiteral("kg P2O5");
        const QString abschnitt =
            // text keys: AusNaehrstoffvergleich/Abschnitt/Anlage5N/, AusNaehrstoffvergleich/Abschnitt/Anlage5P/
            text(QStringLiteral("Abschnitt"), stickstoff ? QStringLiteral("Anlage5N") : QStringLiteral("Anlage5P")).arg(v.jahr);
        const NvMengen& m = j.mengen[std::size_t(n)];
        const auto z = [&](const char* teil, const std::optional<double>& wert, const QString& e, const QString& q) {
            // text keys: AusNaehrstoffvergleich/Zeile/*/
            m_zeilen.push_back({abschnitt, text(QStringLiteral("Zeile"), QString::fromUtf8(teil)), wert, wert ? e : QString(), q});
        };
        z("Betrieb", j.flaeche, QStringLiteral("ha"), quelle("Flaeche"));
        m_zeilen.push_back({abschnitt,
                            text(QStringLiteral("Zeile"), QStringLiteral("Duengejahr"))
                                .arg(datum(Erntejahrstichtag(v.jahr)), datum(Erntejahrstichtag(v.jahr + 1).addDays(-1))),
                            std::nullopt, QString(), anlage5});
        z("Z1", m.mineral, einheit, quelle("Duengung"));
        z("Z2", m.wirtschaftsduenger, einheit, quelle("Duengung"));
        z("Z3", std::nullopt, einheit, nichtErfasst);
        z("Z4", m.organisch, einheit, quelle("Duengung"));
        for (const char* teil : {"Z5", "Z6", "Z7", "Z8"})
            z(teil, std::nullopt, einheit, quelle("Duengerzeilen"));
        if (stickstoff)
            z("Z9", m.leguminosen, einheit, quelle("Leguminosen"));
        else
            z("Z9", std::nullopt, einheit, quelle("nurStickstoff"));
        z("Z10", m.zufuhr(), einheit, anlage5);
        z("A1", m.haupt, einheit, stickstoff ? quelle("HauptN").arg(v.abfuhrQuelle) : quelle("HauptP"));
        z("A2", m.neben, einheit, stickstoff ? quelle("NebenN").arg(v.abfuhrQuelle) : quelle("NebenP"));
        z("A3", std::nullopt, einheit, nichtErfasst);
        z("A10", m.abfuhr(), einheit, anlage5);
        if (stickstoff && !v.verlusteQuelle.isEmpty())
            z("Z11", m.verluste, einheit, quelle("Gemueseverluste").arg(SprachZahl(v.gemueseverluste, 0), v.verlusteQuelle));
        else
            z("Z11", std::nullopt, einheit, quelle("Verluste"));
        z("Z12", m.differenz(), einheit, anlage5);
        z("Z12ha", j.jeHektar(n), einheit + QStringLiteral("/ha"), anlage5);
    }
    for (const Naehrstoff n : {Naehrstoff::N, Naehrstoff::P2O5}) {
        const bool stickstoff = n == Naehrstoff::N;
        const NvMittel& mi = v.mittel[std::size_t(n)];
        const QString einheit = stickstoff ? QStringLiteral("kg N/ha") : QStringLiteral("kg P2O5/ha");
        const QString abschnitt =
            // text keys: AusNaehrstoffvergleich/Abschnitt/Anlage6N/, AusNaehrstoffvergleich/Abschnitt/Anlage6P/
            text(QStringLiteral("Abschnitt"), stickstoff ? QStringLiteral("Anlage6N") : QStringLiteral("Anlage6P")).arg(mi.jahre);
        for (const NvJahr& y : v.jahre) {
            if (y.jahr <= v.jahr - mi.jahre)
                continue;
            const bool gezaehlt = std::find(mi.gezaehlt.begin(), mi.gezaehlt.end(), y.jahr) != mi.gezaehlt.end();
            m_zeilen.push_back({abschnitt,
                                // text keys: AusNaehrstoffvergleich/Zeile/Duengejahr6/, AusNaehrstoffvergleich/Zeile/Vorjahr/
                                text(QStringLiteral("Zeile"), y.jahr == v.jahr ? QStringLiteral("Duengejahr6") : QStringLiteral("Vorjahr"))
                                    .arg(y.jahr),
                                gezaehlt ? y.jeHektar(n) : std::nullopt, gezaehlt ? einheit : QString(),
                                gezaehlt ? quelle("Anlage6Jahr") : quelle("nichtGezaehlt")});
        }
        m_zeilen.push_back({abschnitt, text(QStringLiteral("Zeile"), QStringLiteral("Mittel")), mi.mittel,
                            mi.mittel ? einheit : QString(), quelle("Anlage6").arg(mi.jahreQuelle)});
        m_zeilen.push_back({abschnitt, text(QStringLiteral("Zeile"), QStringLiteral("Kontrollwert")), mi.kontrollwert,
                            einheit, mi.kontrollQuelle});
        // text keys: AusNaehrstoffvergleich/Ergebnis/*/
        m_zeilen.push_back({abschnitt,
                            text(QStringLiteral("Ergebnis"), !mi.mittel              ? QStringLiteral("keinMittel")
                                                             : mi.ueberschritten() ? QStringLiteral("ueber")
                                                                                   : QStringLiteral("eingehalten")),
                            std::nullopt, QString(), mi.kontrollQuelle});
    }
    const QString fehlt = text(QStringLiteral("Abschnitt"), QStringLiteral("Fehlt"));
    for (int i = 0; i < lstFehlt.listCount(); ++i)
        m_zeilen.push_back({fehlt, lstFehlt.list(i), std::nullopt, QString(), quelle("Fehlt")});
}

QString AusNaehrstoffvergleich::ergebnisText() const
{
    const NvVergleich& v = m_vergleich;
    if (!v.gilt)
        return QString();
    QStringList saetze;
    for (const Naehrstoff n : {Naehrstoff::N, Naehrstoff::P2O5}) {
        const NvMittel& mi = v.mittel[std::size_t(n)];
        QStringList jahre;
        for (const int y : mi.gezaehlt)
            jahre << QString::number(y);
        // text keys: AusNaehrstoffvergleich/Ergebnis/*/
        const QString ergebnis = text(QStringLiteral("Ergebnis"), !mi.mittel              ? QStringLiteral("keinMittel")
                                                                  : mi.ueberschritten() ? QStringLiteral("ueber")
                                                                                        : QStringLiteral("eingehalten"));
        // text keys: AusNaehrstoffvergleich/lblErgebnis//N, AusNaehrstoffvergleich/lblErgebnis//P2O5
        saetze << text(QStringLiteral("lblErgebnis"), QString(), n == Naehrstoff::N ? QStringLiteral("N") : QStringLiteral("P2O5"))
                      .arg(jahre.isEmpty() ? QStringLiteral("–") : jahre.join(QStringLiteral(", ")), mi.mittel ? SprachZahl(*mi.mittel, 1) : QStringLiteral("–"),
                           SprachZahl(mi.kontrollwert, 0), mi.kontrollQuelle, ergebnis);
    }
    return saetze.join(u'\n');
}

void AusNaehrstoffvergleich::DatenAufbereiten(const QString& modus)
{
    const auto drucken = [this](const Listenzeile& z) {
        ListenzeileDrucken(app(), Formular,
                           {"Titel", "Betriebsnummer", "Jahr", "Abschnitt", "Bezeichnung", "Wert", "Einheit", "Quelle"},
                           ergebnisText(), m_vergleich.jahr, z);
    };
    try {
        if (modus == QLatin1String("TestUebergabe")) {
            drucken({QStringLiteral("Abschnitt"), QStringLiteral("Bezeichnung"), 1.0, QStringLiteral("kg"), QStringLiteral("Quelle")});
            return;
        }
        // A failed read has said why; there is nothing more to tell.
        if (!Anzeigen()) {
            KeineDaten = 1;
            return;
        }
        if (m_zeilen.empty()) {
            KeineDatenMelden();
            KeineDaten = 1;
            return;
        }
        for (const Listenzeile& z : m_zeilen)
            drucken(z);
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), caption(), fehler, Fehlermodus::Teilung);
        KeineDaten = 1;
    }
}

} // namespace fq
