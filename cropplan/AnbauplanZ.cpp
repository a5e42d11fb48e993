/*
 * Merges two plots of one field piece into one cropping record: the first row takes over the
 * summed areas, the second row is deleted, both in one transaction. Partner tells for a plan how
 * many plots its current row could be merged with, using the same condition that fills the
 * window's plot list. Each activation reads both plots afresh and shows the expected result, and
 * OK then writes it. The display has to run before the merge, because it sets the first key, the
 * count of other plots and the row of the plot list that the merge works from.
 */
#include "cropplan/AnbauplanZ.h"

#include "cropplan/Anbauplan.h"
#include "cropplan/Zeilenkopie.h"
#include "data/Anzeigetext.h"
#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Feldpruefung.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <algorithm>
#include <optional>

namespace fq {

namespace {

// The plots a cropping record can be merged with: the same field piece, year, variant, crop kind, crop and variety,
// on another part. An empty value equals nothing, not even another empty value.
struct Partnerwahl {
    // Holds one question mark per entry of werte, in the same order. Both go into the query
    // together, so a condition added here needs its value at the same position there.
    QString where;
    QList<Variant> werte;
};

// Reads the row the recordset stands on. Without a result there is no partner: Partner returns 0
// and the window leaves the second plot blank.
std::optional<Partnerwahl> partnerwahl(Recordset& rs)
{
    QList<Variant> werte;
    for (const char* feld : {"feldstück", "Jahr", "Variante", "frucht", "kultur", "Sorte"}) {
        const Variant v = rs.Fields(QString::fromUtf8(feld)).Value();
        if (v.isNull() || v.isEmpty())
            return std::nullopt;
        werte << v;
    }
    // The row's own part number keeps it out of its own partners: for part 2 the query finds parts
    // 1 and 3. An empty part is compared as 0.
    const Variant teil = rs.Fields(QStringLiteral("Teil")).Value();
    werte << (teil.isNull() || teil.isEmpty() ? Variant(0) : teil);
    return Partnerwahl{QStringLiteral("where feldstück = ? and Jahr = ? and Variante = ? and frucht = ? and kultur = ? "
                                      "and Sorte = ? and Teil <> ?"),
                       werte};
}

Variant summe(const Variant& a, const Variant& b)
{
    return Variant(ZahlOderNull(a) + ZahlOderNull(b));
}

} // namespace

AnbauplanZ::AnbauplanZ(Application& app)
    : Schlagfenster(app, QStringLiteral("AnbauplanZ"), QStringLiteral("Anbauplanung-Schlagzusammenlegung"),
                    {QStringLiteral(" Erster zusammenzulegender Schlag:"),
                     QStringLiteral(" Zweiter zusammenzulegender Schlag:"),
                     QStringLiteral(" Zusammengelegter Gesamtschlag:")})
    , datschlag(this, QStringLiteral("datschlag"))
    , cboSchlag(this, QStringLiteral("cboSchlag"))
{
    cboSchlag.setDataSource(&datschlag);
    cboSchlag.addColumn(QStringLiteral("Nr"), QStringLiteral("Feldstücknummer"), 500);
    cboSchlag.addColumn(QStringLiteral("Bezeichnung"), QStringLiteral("Feldstückbezeichnung"), 1800);
    cboSchlag.addColumn(QStringLiteral("Teil"), QStringLiteral("Teil"), 500);
    cboSchlag.columnsChanged();
    cboSchlag.setListField(QStringLiteral("Feldstückbezeichnung"));
    // The partners are parts of one field piece and can share its name, so the list is bound to
    // the key.
    cboSchlag.setBoundColumn(QStringLiteral("Lnummer"));
    cboSchlag.setLimitToList(true);
    // The focus starts on OK; the plot list comes last.
    cmdOK.setTabIndex(0);
    cmdAbbrechen.setTabIndex(1);
    cboSchlag.setTabIndex(2);

    // zweitenAnzeigen reads the row the plot list's source stands on, so the choice has to be
    // taken over first.
    cboSchlag.onRowChosen = [this] {
        AuswahlUebernehmen(datschlag, cboSchlag, 2);
        zweitenAnzeigen();
    };
    cboSchlag.onKeyPress = [this](int& k) { EnterWeiter(k, cmdOK); };
    cmdOK.onClick = [this] { OKKlick(); };
    rahmenLayout(cboSchlag);
}

// Runs both queries on the plan's own datTemp and so replaces what it held. 0 stands for no
// current row, a row that could not be read, an empty matching field or no partner found.
int AnbauplanZ::Partner(Anbauplan& plan)
{
    const std::int32_t schluessel = plan.aktuellerSchluessel();
    if (schluessel == 0)
        return 0;
    if (!DatenOeffnen(QStringLiteral("Anbau"), plan.datTemp, QStringLiteral("select * from Anbau where lnummer = ?"),
                      QStringLiteral("load"), -1, 0, QString(), QString(), {Variant(schluessel)}))
        return 0;
    const auto wahl = partnerwahl(plan.datTemp.recordset());
    if (!wahl)
        return 0;
    // The matching values were copied into wahl before this query reuses datTemp. A Count(*)
    // without grouping gives one row even when nothing matches, so 0 can be read like any other
    // count.
    DatenOeffnen(QStringLiteral("Anbau"), plan.datTemp,
                 QStringLiteral("select Count(*) AS Anzahl from Anbau ") + wahl->where, QStringLiteral("load"), -1, 0,
                 QString(), QString(), wahl->werte);
    return plan.datTemp.recordset().Fields(QStringLiteral("Anzahl")).Value().toLong();
}

void AnbauplanZ::onActivate()
{
    DialogAktivieren(*this, cmdOK);
    ZusammenlegungAnzeigen();
}

// The first plot is the list's current row whenever the window comes to the front; the second the first partner.
void AnbauplanZ::ZusammenlegungAnzeigen()
{
    // Everything from the previous display goes first, since the method can return early below.
    // With the plot list released, neither zweitenAnzeigen nor the merge finds a second plot to
    // work on.
    m_andere = 0;
    datschlag.release();
    cboSchlag.setTag(QString());
    cboSchlag.setText(QString());
    txtSchlag2.setValue(Variant::null());
    m_erster = planZeileLesen();
    if (m_erster == 0)
        return;
    Recordset& rs = datTemp.recordset();
    const Variant jahr = rs.Fields(QStringLiteral("Jahr")).Value();
    const Variant variante = rs.Fields(QStringLiteral("Variante")).Value();
    const Variant teil = rs.Fields(QStringLiteral("Teil")).Value();
    m_teil1 = teil.isNull() ? 0 : teil.toLong();
    m_nummer = rs.Fields(QStringLiteral("Feldstücknummer")).Value();
    m_name = rs.Fields(QStringLiteral("Feldstückbezeichnung")).Value();
    txtFeldstueck1.setText(Schlagtext(m_nummer, m_name, m_teil1, m_teil1 != 0));
    txtSchlag1.setValue(rs.Fields(QStringLiteral("teilfläche")).Value());
    // The partner condition and the field piece are taken from the row now, because the count
    // below loads datTemp anew.
    const auto wahl = partnerwahl(rs);
    const Variant feldstueck = rs.Fields(QStringLiteral("feldstück")).Value();
    // Counts the other plots of the field piece in this year and variant whatever their crop, so
    // it can exceed the number of partners. The value 1 means the merge leaves a single plot.
    if (DatenOeffnen(QStringLiteral("Anbau"), datTemp,
                     QStringLiteral("select Count(*) AS Anzahl from Anbau where feldstück = ? and Jahr = ? and "
                                    "Variante = ? and lnummer <> ?"),
                     QStringLiteral("load"), -1, 0, QString(), QString(), {feldstueck, jahr, variante, Variant(m_erster)}))
        m_andere = datTemp.recordset().Fields(QStringLiteral("Anzahl")).Value().toLong();
    if (wahl)
        DatenOeffnen(QStringLiteral("Anbau"), datschlag,
                     QStringLiteral("select * from Anbau ") + wahl->where + QStringLiteral(" order by Teil"),
                     QStringLiteral("load"), -1, 0, QString(), QString(), wahl->werte);
    // Without a partner the total repeats the first plot unchanged.
    if (!datschlag.hasRecordset() || datschlag.recordset().RecordCount() == 0) {
        txtSchlag3.setValue(txtSchlag1.value());
        txtFeldstueck3.setText(txtFeldstueck1.text());
        return;
    }
    AnzeigeTextSetzen(datschlag.recordset().Fields(QStringLiteral("lnummer")).Value().toLong(), datschlag, cboSchlag, 2);
    zweitenAnzeigen();
}

void AnbauplanZ::zweitenAnzeigen()
{
    if (!datschlag.hasRecordset() || datschlag.recordset().AbsolutePosition() < 0)
        return;
    Recordset& rs = datschlag.recordset();
    txtSchlag2.setValue(rs.Fields(QStringLiteral("teilfläche")).Value());
    // This sum is for display; the merge adds the areas again from the rows it reads itself.
    txtSchlag3.setValue(summe(txtSchlag1.value(), txtSchlag2.value()));
    const Variant teil = rs.Fields(QStringLiteral("Teil")).Value();
    const std::int32_t t2 = teil.isNull() ? 0 : teil.toLong();
    // The last argument is false when just one other plot exists, matching the part 0 the merge
    // then writes.
    txtFeldstueck3.setText(Schlagtext(m_nummer, m_name, std::min(m_teil1, t2), m_andere != 1));
}

// Loads datTemp, so it has to run before the merge opens the two plot rows there.
bool AnbauplanZ::massnahmenVorhanden(std::int32_t schluessel)
{
    return DatenOeffnen(QStringLiteral("Maßnahmen"), datTemp, QStringLiteral("Select Lnummer from Maßnahmen where anbau = ?"),
                        QStringLiteral("load"), 0, 0, QString(), QString(), {Variant(schluessel)});
}

void AnbauplanZ::OKKlick()
{
    WaitCursor warten(app());
    SchlaegeZusammenlegen();
}

void AnbauplanZ::SchlaegeZusammenlegen()
{
    // Without a second plot there is nothing to merge.
    if (m_erster == 0 || !datschlag.hasRecordset() || datschlag.recordset().AbsolutePosition() < 0)
        return;
    const std::int32_t zweiter = datschlag.recordset().Fields(QStringLiteral("lnummer")).Value().toLong();
    const QString bereich = QStringLiteral("Schlagzusammenlegung");
    try {
        // Measures on either plot stop the merge before anything is written. The second row is
        // deleted below, and measures refer to their plot by its key.
        if (massnahmenVorhanden(m_erster)) {
            app().MsgBox(TextHolen(name(), QStringLiteral("cmdOK"), QStringLiteral("erster"), QStringLiteral("fehler")),
                         msg::Critical, FehlerTitel);
            return;
        }
        if (massnahmenVorhanden(zweiter)) {
            app().MsgBox(TextHolen(name(), QStringLiteral("cmdOK"), QStringLiteral("zweiter"), QStringLiteral("fehler")),
                         msg::Critical, FehlerTitel);
            return;
        }
        Database db = Database::open(Betriebspfad());
        // A return or an exception before the commit ends this scope and rolls the transaction
        // back.
        Transaction ganzOderGarNicht(db);
        // Both rows are found by their keys: the second plot may lie outside what the list shows.
        if (!DatenOeffnen(QStringLiteral("Anbau"), datTemp, QStringLiteral("select * from Anbau where lnummer = ? or "
                                                                           "lnummer = ?"),
                          QStringLiteral("load"), -1, 0, QString(), QString(), {Variant(m_erster), Variant(zweiter)}))
            return;
        Recordset& rs = datTemp.recordset();
        // The searches below rely on both keys being present; if one plot has gone in the
        // meantime, the merge ends here with nothing changed.
        if (rs.RecordCount() != 2)
            return;
        rs.FindFirst(QStringLiteral("lnummer = ?"), {Variant(zweiter)});
        // The second plot's values are copied out before its row is deleted.
        const Variant teil2 = rs.Fields(QStringLiteral("Teil")).Value();
        const Variant flaeche2 = rs.Fields(QStringLiteral("teilfläche")).Value();
        const Variant qm2 = rs.Fields(QStringLiteral("Teilflächeqm")).Value();
        const Variant ertrag2 = rs.Fields(QStringLiteral("Teilertragsmeßzahl")).Value();
        rs.Delete();
        rs.FindFirst(QStringLiteral("lnummer = ?"), {Variant(m_erster)});
        const Variant teil1 = rs.Fields(QStringLiteral("Teil")).Value();
        rs.Edit();
        // The field piece left with a single plot is undivided again.
        const std::int32_t t1 = teil1.isNull() ? 0 : teil1.toLong();
        const std::int32_t t2 = teil2.isNull() ? 0 : teil2.toLong();
        // Parts 1 and 2 alone in the field piece give part 0. If a part 3 exists as well, m_andere
        // is 2 and the merged plot keeps the lower number, 1.
        rs.Fields(QStringLiteral("Teil")).setValue(Variant(m_andere == 1 ? 0 : std::min(t1, t2)));
        rs.Fields(QStringLiteral("teilfläche")).setValue(summe(rs.Fields(QStringLiteral("teilfläche")).Value(), flaeche2));
        rs.Fields(QStringLiteral("Teilflächeqm")).setValue(summe(rs.Fields(QStringLiteral("Teilflächeqm")).Value(), qm2));
        rs.Fields(QStringLiteral("Teilertragsmeßzahl"))
            .setValue(summe(rs.Fields(QStringLiteral("Teilertragsmeßzahl")).Value(), ertrag2));
        rs.Update();
        ganzOderGarNicht.commit();
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), bereich, fehler, Fehlermodus::Teilung);
        return;
    }
    // Reached after the commit; a failed merge returns above and leaves the window open.
    if (Anbauplan* plan = liste())
        plan->ExterneKorrektur();
    Unload();
}

} // namespace fq
