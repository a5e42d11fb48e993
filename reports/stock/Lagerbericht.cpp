/*
 * Gives the two stock windows their store list and the frame of a print run. LagerstellenLaden
 * fills and preselects the list; later clicks reach the derived window through onLagerwahl, which
 * m_alleLaeuft holds back while the code itself selects entries. A run goes through Aufbereiten,
 * which passes the chosen keys to the derived window's function, and that function sends each line
 * through Schreiben.
 */
#include "reports/stock/Lagerbericht.h"

#include "data/Auswahllisten.h"
#include "data/Datenzugriff.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"

// Several windows build on these controls: each window's rows of a control hold its design-time caption.
// text form: *

namespace fq {

const Lagerberichtsart* LagerberichtsartVon(std::int32_t art)
{
    // The table has five entries: 4 gives the last one, while 5 and the -1 that stands for a
    // missing kind give nullptr.
    return art >= 0 && art < std::int32_t(std::size(Lagerberichtsarten)) ? &Lagerberichtsarten[art] : nullptr;
}

Lagerbericht::Lagerbericht(Application& app, const QString& name, const QString& bezeichnung)
    : Berichtsfenster(app, name, Berichtsart{}),
      fraLagerstelle(this, QStringLiteral("fraLagerstelle")),
      lstLagerstelle(this, QStringLiteral("lstLagerstelle")),
      cmdLagerstelle(this, QStringLiteral("cmdLagerstelle")),
      m_bezeichnung(bezeichnung)
{
    setCaption(bezeichnung);
    fraLagerstelle.setCaption(QStringLiteral(" Lagerstelle"));
    lstLagerstelle.setMultiSelect(2);
    cmdLagerstelle.setCaption(QStringLiteral("Alle"));
    cmdLagerstelle.onClick = [this] {
        // Keeps the list's click handler quiet while the entries are being selected, so the
        // derived window reacts once, after the last one, and not to each entry.
        m_alleLaeuft = true;
        AlleAuswaehlen(lstLagerstelle);
        m_alleLaeuft = false;
        if (onLagerwahl)
            onLagerwahl();
    };
    lstLagerstelle.onClick = [this] {
        if (!m_alleLaeuft && onLagerwahl)
            onLagerwahl();
    };
}

bool Lagerbericht::LagerstellenLaden()
{
    // Stays false when the query throws, so a failed load ends like one that found no store.
    bool gefunden = false;
    try {
        gefunden = DatenOeffnen(QStringLiteral("Lagerstellen"), datTemp,
                                QStringLiteral("SELECT Lagerstellen.Lnummer, Lagerstellen.Bezeichnung FROM Lagerstellen "
                                               "INNER JOIN Lagerbuchungen ON Lagerstellen.Lnummer = Lagerbuchungen.Lager "
                                               "where aktiv > 0 group by Lagerstellen.Bezeichnung, Lagerstellen.Lnummer "
                                               "order by Lagerstellen.Bezeichnung"),
                                OeffnenOptionen{});
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), QStringLiteral("Lagerstellen"), fehler, Fehlermodus::Laden);
    }
    // Has to come before the filling, because it also clears the list.
    steuerungSchalten(gefunden);
    if (!gefunden)
        return false;
    Recordset& rs = datTemp.recordset();
    for (int i = 0; i < rs.RecordCount(); ++i) {
        rs.setAbsolutePosition(i);
        lstLagerstelle.AddItem(Trim(CStr(Nz(rs.Fields(1).Value(), QString()))));
        // The key belongs to the entry just added, the last one; column 0 is the key, column 1 the
        // name.
        lstLagerstelle.setItemData(lstLagerstelle.listCount() - 1, CLng(rs.Fields(0).Value()));
    }
    // The preselection does not call onLagerwahl; the derived window follows it up itself once
    // this returns true.
    m_alleLaeuft = true;
    AlleAuswaehlen(lstLagerstelle);
    m_alleLaeuft = false;
    return true;
}

// Without a store that holds bookings there is nothing to choose and nothing to print.
void Lagerbericht::steuerungSchalten(bool an)
{
    for (Control* c : std::initializer_list<Control*>{&lstLagerstelle, &cmdLagerstelle, &cboLLFilter, &cmdLL, &cmdLLDown,
                                                      &cboLL})
        c->setEnabled(an);
    lstLagerstelle.Clear();
}

QString Lagerbericht::GewaehlteLagerstellen() const { return AuswahlListe(lstLagerstelle); }

void Lagerbericht::Aufbereiten(const std::function<bool(const QString& lager)>& fuellen)
{
    const QString lager = GewaehlteLagerstellen();
    try {
        // The test for an empty choice comes first, so fuellen can put the keys into an in-list
        // unchecked. Success leaves here, before KeineDaten is set.
        if (!lager.isEmpty() && fuellen(lager))
            return;
        KeineDatenMelden();
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), m_bezeichnung, fehler, Fehlermodus::Teilung);
    }
    // A failed preparation prints nothing: the print button stops here.
    KeineDaten = 1;
}

void Lagerbericht::Schreiben(std::int16_t prozentWert, const std::function<void()>& werte)
{
    LLFortschritt(app(), prozentWert);
    LLTabelleUebergeben(app(), 0, QStringLiteral("Allgemein"));
    // The values are defined between the farm data and the print call, so they belong to the
    // record printed next.
    werte();
    LLDatensatzDrucken(app());
}

} // namespace fq
