/*
 * Lets the user choose variant, years, codings and crop kinds, turns the choice into one SQL
 * condition and feeds the report host with rows and their extra values. DruckPruefen fixes
 * Auswertungsart from the project's name; GlobalerFilter then builds AnbauplanFilter with its
 * values, opens the rows and reads the total areas. For each row Zeilenwerte hands the key fields
 * to UebergabeFlaeche, which queries again with the same condition. The filter members are
 * therefore shared state: UebergabeFlaeche and ReadLnummerCodierung need a completed
 * GlobalerFilter before them. Sperre keeps list changes made by the code itself from starting
 * further loads.
 */
#include "reports/AusAnbauplan.h"

#include "data/Auswahllisten.h"
#include "data/Datenzugriff.h"
#include "data/Stammnamen.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/AusBaum.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/frmAus9.h"
#include "ui/Texte.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

namespace fq {

namespace {

// Erntejahre has 21 entries because its slots count from 1 and entry 0 stays unused. A higher
// number here needs a larger array there.
constexpr int Jahresspalten = 20;
// Four characters wide like a padded year. UebergabeFlaeche recognises it by its trimmed form
// "-1".
const QString OhneJahr = QStringLiteral("-1  ");
const QString Laden = QStringLiteral("load");

QString zahl(int v) { return QString::number(v); }

// Reads one sum from the current record. SQL's Sum over no rows, or over Nulls only, is Null,
// which counts as 0 here. The callers pass plain ASCII field names, so Latin-1 is enough; names
// with umlauts need fromUtf8, as in Zeilenwerte.
double summe(Recordset& rs, const char* feld)
{
    const Variant wert = rs.Fields(QString::fromLatin1(feld)).Value();
    return wert.isNull() ? 0.0 : CDbl(wert);
}

QString textOderLeer(const Variant& wert) { return wert.isNull() ? QString() : CStr(wert); }
double zahlOderNull(const Variant& wert) { return wert.isNull() ? 0.0 : CDbl(wert); }

} // namespace

// Sets up the controls and wires their events but runs no query itself; the lists are filled in
// FormularLaden. The string given to each control equals its member name, and the text lookup for
// cboVariante uses that same string.
AusAnbauplan::AusAnbauplan(Application& app)
    : Berichtsfenster(app, QStringLiteral("AusAnbauplan"), Berichtsart{true, Berichtslauf::Zeilen}),
      panVariante(this, QStringLiteral("panVariante")),
      cboVariante(this, QStringLiteral("cboVariante")),
      fraJahr(this, QStringLiteral("fraJahr")),
      lstJahr(this, QStringLiteral("lstJahr")),
      cmdJahr(this, QStringLiteral("cmdJahr")),
      fraCode(this, QStringLiteral("fraCode")),
      lstCode(this, QStringLiteral("lstCode")),
      cmdCode(this, QStringLiteral("cmdCode")),
      fraFruchtart(this, QStringLiteral("fraFruchtart")),
      chkHauptfrucht(this, QStringLiteral("chkHauptfrucht")),
      chkNebenfrucht(this, QStringLiteral("chkNebenfrucht")),
      chkZwischenfrucht(this, QStringLiteral("chkZwischenfrucht")),
      datTemp1(this, QStringLiteral("datTemp1"))
{
    setCaption(QStringLiteral("Auswertung Anbauplan"));
    setWidth(6200);
    setHeight(6600);
    panVariante.setCaption(QStringLiteral(" Variante:"));
    cboVariante.setStyle(2);
    cboVariante.setTag(QStringLiteral("0"));
    fraJahr.setCaption(QStringLiteral(" Erntejahre"));
    lstJahr.setMultiSelect(2);
    cmdJahr.setCaption(QStringLiteral("Alle"));
    fraCode.setCaption(QStringLiteral(" Code"));
    lstCode.setMultiSelect(2);
    cmdCode.setCaption(QStringLiteral("Alle"));
    fraFruchtart.setCaption(QStringLiteral("Fruchtart"));
    chkHauptfrucht.setCaption(QStringLiteral("Hauptfrüchte"));
    chkNebenfrucht.setCaption(QStringLiteral("Nebenfrüchte"));
    chkZwischenfrucht.setCaption(QStringLiteral("Zwischenfrüchte"));

    // Only the year list reloads on a click, since the codings on offer depend on the years. The
    // variant and the coding list have no handler here: GlobalerFilter reads them when the rows
    // are opened.
    lstJahr.onClick = [this] { AuswahlfelderLaden(1); };
    cmdJahr.onClick = [this] { cmdJahr_Click(); };
    cmdCode.onClick = [this] { cmdCode_Click(); };
    chkHauptfrucht.onClick = [this] { fruchtartGeklickt(chkHauptfrucht); };
    chkNebenfrucht.onClick = [this] { fruchtartGeklickt(chkNebenfrucht); };
    chkZwischenfrucht.onClick = [this] { fruchtartGeklickt(chkZwischenfrucht); };
    Enterfolge({&cboVariante});

    setLayout(layout::column({
        layout::row({layout::field(panVariante, cboVariante), layout::stretch()}),
        layout::row({
            layout::group(fraJahr, {layout::item(lstJahr, 1, 10, 8), layout::buttons({&cmdJahr})}, 1),
            layout::group(fraCode, {layout::item(lstCode, 1, 10, 8), layout::buttons({&cmdCode})}, 1),
            layout::group(fraFruchtart, {layout::item(chkHauptfrucht), layout::item(chkNebenfrucht),
                                         layout::item(chkZwischenfrucht), layout::stretch()}, 1),
        }, 1),
        Druckbereich(),
    }));
}

void AusAnbauplan::FormularLaden() { AuswahlfelderLaden(0); }

void AusAnbauplan::onActivate()
{
    // With LetzteNutzungsart back at -1 the next row by crop reads its group sums again instead of
    // reusing the stored ones. LetzteFrucht can stay, because a difference in either of the two is
    // enough.
    Berichtsfenster::onActivate();
    LetzteNutzungsart = -1;
}

// --- the selection lists -----------------------------------------------------------------------------------

void AusAnbauplan::AuswahlfelderLaden(std::int16_t index)
{
    // cmdJahr_Click and cmdCode_Click set Sperre while they select entries, so a click raised by
    // that selecting ends here without a query.
    if (Sperre == -1)
        return;
    // An index of 0 passes through both loads, 1 skips the variants and years, and anything above
    // 1 goes straight to the last two calls.
    bool codierungen = index <= 1;
    if (index < 1) {
        cboVariante.Clear();
        // The report reads the variant by its place in the list, so the entries are shown in the user's language.
        cboVariante.AddItem(TextHolen(name(), QStringLiteral("cboVariante"), QString(), QStringLiteral("Ist")));
        // Entry 0 is the actual plan and entries 1 to 9 are the planning variants, so the list
        // index is itself the number compared with Anbau.Variante. Sorting the list or inserting
        // an entry would make the filter read another variant.
        for (int i = 1; i <= 9; ++i)
            cboVariante.AddItem(
                TextHolen(name(), QStringLiteral("cboVariante"), QString(), QStringLiteral("Planung")).arg(zahl(i)));
        cboVariante.setListIndex(0);
        // The grouping gives each year once, and the ascending order matters beyond the display:
        // the year slots are filled in list order and later matched against records sorted by
        // year.
        const bool jahre = DatenOeffnen(QStringLiteral("Anbau"), datTemp,
                                        QStringLiteral("Select Jahr from Anbau group by jahr order by Jahr"), Laden,
                                        -1, 0);
        lstJahr.Clear();
        lstJahr.setEnabled(jahre);
        cmdJahr.setEnabled(jahre);
        if (jahre) {
            Recordset& rs = datTemp.recordset();
            for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
                const std::int32_t jahr = CLng(rs.Fields(QStringLiteral("Jahr")).Value());
                lstJahr.AddItem(zahl(jahr));
                // The year is also kept as a number beside its text; GlobalerFilter takes it from
                // there to fill Erntejahre.
                lstJahr.setItemData(lstJahr.newIndex(), jahr);
            }
            JahrVorauswaehlen(lstJahr);
        } else {
            // Without any years the coding query is skipped as well.
            codierungen = false;
        }
    }
    // Without a chosen year there are no codings to read: the list keeps what it shows.
    const QString jahre = AuswahlListe(lstJahr);
    if (codierungen && !jahre.isEmpty()) {
        // Reuses datTemp, so the years must have been copied into lstJahr before this point. The
        // grouping returns each combination of the six codings once for the chosen years.
        const bool zeilen = DatenOeffnen(
            QStringLiteral("anbau"), datTemp,
            QStringLiteral("Select Codierung1,Codierung2,Codierung3,Codierung4,Codierung5,Codierung6 from Anbau "
                           "where Jahr in (")
                + jahre
                + QStringLiteral(") group by codierung1,Codierung2,Codierung3,Codierung4,Codierung5,Codierung6 "
                                 "order by codierung1"),
            Laden, -1, 0);
        // The list is cleared only when the query delivered; otherwise the earlier codings stay.
        if (zeilen) {
            lstCode.Clear();
            std::int16_t spalten = 1;
            std::int16_t leer = 0;
            Recordset& rs = datTemp.recordset();
            for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
                CodierungenSammeln(datTemp, spalten, lstCode, leer);
        }
    }
    if (index <= 1) {
        // Judged by what the list holds now, not by the query, so codings kept from an earlier
        // load remain selectable.
        const bool eintraege = lstCode.listCount() > 0;
        lstCode.setEnabled(eintraege);
        cmdCode.setEnabled(eintraege);
        if (eintraege)
            lstCode.setSelected(0, true);
    }
    // Each load that gets this far ends with all codings chosen and the main crops ticked, so
    // changing the years discards a narrower choice of codings.
    cmdCode_Click();
    chkHauptfrucht.setValue(1);
}

void AusAnbauplan::cmdJahr_Click()
{
    // The lock turns many possible reloads into one: with 15 years in the list, clicks raised
    // while selecting do nothing, and the codings are read once after the lock is lifted. The
    // unlock has to come before AuswahlfelderLaden, which would otherwise return at once.
    Sperre = -1;
    for (int i = lstJahr.listCount() - 1; i >= 0; --i)
        lstJahr.setSelected(i, true);
    Sperre = 0;
    AuswahlfelderLaden(1);
}

void AusAnbauplan::cmdCode_Click()
{
    // Also runs at the end of AuswahlfelderLaden and leaves Sperre at 0, so a caller can't rely on
    // a lock of its own lasting beyond this call.
    Sperre = -1;
    for (int i = lstCode.listCount() - 1; i >= 0; --i)
        lstCode.setSelected(i, true);
    if (lstCode.listCount() > 0)
        lstCode.setListIndex(0);
    Sperre = 0;
}

void AusAnbauplan::fruchtartGeklickt(CheckBox& box)
{
    // Also ends a nested call: if setValue below raises the click of the other box, that box is
    // already ticked and nothing more happens.
    if (chkHauptfrucht.value() != 0 || chkNebenfrucht.value() != 0 || chkZwischenfrucht.value() != 0)
        return;
    // One crop kind stays ticked: the main crops fall back on the secondary ones, the others on the main crops.
    if (&box == &chkHauptfrucht)
        chkNebenfrucht.setValue(1);
    else
        chkHauptfrucht.setValue(1);
}

// --- the print run -------------------------------------------------------------------------------------------

bool AusAnbauplan::DruckPruefen()
{
    // "Schläge" is looked for first, so a name holding both words prints by field. With neither
    // word the type is 0, and GlobalerFilter later ends with the message that there is no data.
    const QString bericht = gewaehltesProjekt();
    Auswertungsart = bericht.contains(QStringLiteral("Schläge")) ? 1 : bericht.contains(QStringLiteral("Kultur")) ? 2 : 0;
    // Clears the group remembered from the last run. Its sums belong to an older filter and must
    // not be reused for a first row that happens to have the same group.
    LetzteNutzungsart = -1;
    LetzteFrucht = -1;
    // The layout by crop covers a single harvest year, so a wider choice is refused before any
    // query runs.
    if (Auswertungsart == 2 && lstJahr.selCount() > 1) {
        KeineDatenMelden(QStringLiteral("DatensatzKultur"));
        return false;
    }
    return DruckerPruefen();
}

// The returned SQL isn't needed here. What counts are the effects: the rows opened in datLL1, the
// stored filter and, when nothing can be printed, KeineDaten.
void AusAnbauplan::ZeilenOeffnen() { GlobalerFilter(); }

QString AusAnbauplan::GlobalerFilter()
{
    if (Auswertungsart == 1) {
        // Only the layout by field prints these names, in the year slots without a record.
        OhneKultur = EingebauterName(QStringLiteral("Kulturen"), QStringLiteral("keine Kultur"));
        OhneSorte = EingebauterName(QStringLiteral("Sorten"), QStringLiteral("keine Sorte"));
    }
    // Common exit for an empty choice, an unknown layout and a row query that doesn't open:
    // message, flag and empty result stay together.
    const auto nichts = [this]() -> QString {
        KeineDatenMelden();
        KeineDaten = 1;
        return QString();
    };
    try {
        const QString jahre = AuswahlListe(lstJahr);
        if (lstJahr.listCount() == 0 || jahre.isEmpty())
            return nichts();
        // Fills the slots from 1 in list order and pads the rest. If 2022 and 2024 are chosen,
        // slot 1 holds "2022", slot 2 "2024" and slots 3 to 20 "-1  ". Every slot is rewritten, so
        // no year of an earlier run survives.
        int slot = 1;
        for (int i = 0; i < lstJahr.listCount() && slot <= Jahresspalten; ++i)
            if (lstJahr.selected(i))
                Erntejahre[size_t(slot++)] = Left(zahl(lstJahr.itemData(i)) + QStringLiteral("    "), 4);
        for (; slot <= Jahresspalten; ++slot)
            Erntejahre[size_t(slot)] = OhneJahr;

        // An index of -1, no entry chosen, is raised to 0 and so reads the actual plan.
        AnbauplanFilter = QStringLiteral(" Anbau.Variante = ") + zahl(std::max(0, cboVariante.listIndex()))
                          + QStringLiteral(" and Anbau.Jahr in (") + jahre + QStringLiteral(")");
        AnbauplanFilter += Fruchtartfilter(chkHauptfrucht.value() != 0, chkNebenfrucht.value() != 0,
                                           chkZwischenfrucht.value() != 0, QStringLiteral("Anbau.Frucht"));
        std::int16_t spalten = 1;
        const SqlTeil codierung = CodierungsFilter(lstCode, datTemp, AnbauplanFilter, spalten);
        // The condition and its values belong together: a query that contains AnbauplanFilter must
        // also pass AnbauplanWerte, in the same order, or its placeholders are filled wrongly.
        AnbauplanWerte = codierung.werte;
        if (!codierung.isEmpty())
            AnbauplanFilter += QLatin1Char(' ') + codierung.text;

        QString sql;
        // The inner join drops records whose crop key is absent from Kulturen. The sums further
        // down use the same join, so they cover the same records as the rows.
        const QString von = QStringLiteral(" FROM Kulturen INNER JOIN Anbau ON Kulturen.Lnummer = Anbau.Kultur"
                                           " Where (")
                            + AnbauplanFilter + QStringLiteral(") ");
        // By field, the grouping folds the years of a plot into one row, and UebergabeFlaeche
        // fetches the years again for each row. By crop, the records come singly, sorted by usage
        // type and crop kind first, which the group sums depend on.
        if (Auswertungsart == 1)
            sql = QStringLiteral("SELECT Anbau.Feldstücknummer, Anbau.Feldstückbezeichnung, Anbau.Teilfläche, "
                                 "Anbau.Teil, Anbau.Frucht")
                  + von
                  + QStringLiteral(" Group BY Anbau.Feldstücknummer, Anbau.Feldstückbezeichnung, Anbau.Teilfläche, "
                                   "Anbau.Teilflächeqm, Anbau.Teil, Anbau.Frucht ORDER BY Anbau.Feldstücknummer, "
                                   "Anbau.Teil");
        else if (Auswertungsart == 2)
            sql = QStringLiteral("SELECT Kulturen.Nutzungsart, Anbau.Frucht, Anbau.Jahr, Anbau.Kultur, "
                                 "Anbau.Kulturnummer, Anbau.Kulturbezeichnung, Anbau.Sorte, Anbau.Sortenummer, "
                                 "Anbau.Sortebezeichnung, Anbau.Codierung1, Anbau.Feldstücknummer, "
                                 "anbau.Feldstückbezeichnung, Anbau.Teilfläche, Anbau.Teilflächeqm, Anbau.Teil")
                  + von
                  + QStringLiteral(" ORDER BY Kulturen.Nutzungsart, Anbau.Frucht, anbau.kulturnummer, "
                                   "anbau.Feldstücknummer, anbau.Teil");
        else
            return nichts();
        if (!DatenOeffnen(QStringLiteral("Anbauplan"), Berichtshost(app()).datLL1, sql, Laden, -1, 0, QString(),
                          QString(), AnbauplanWerte))
            return nichts();

        // Set to 0 first, so that a sum query without a result doesn't leave the totals of an
        // earlier run.
        FlaecheGesamtHa = 0;
        FlaecheGesamtQm = 0;
        if (DatenOeffnen(QStringLiteral("Anbauplan"), datTemp,
                         QStringLiteral("Select Sum(Anbau.Teilfläche) as SummeGesamtflaeche, Sum(Anbau.Teilflächeqm) "
                                        "as SummeGesamtflaecheqm from Kulturen INNER JOIN Anbau ON Kulturen.Lnummer "
                                        "= Anbau.Kultur where ")
                             + AnbauplanFilter,
                         Laden, -1, 0, QString(), QString(), AnbauplanWerte)) {
            FlaecheGesamtHa = summe(datTemp.recordset(), "SummeGesamtflaeche");
            FlaecheGesamtQm = summe(datTemp.recordset(), "SummeGesamtflaecheqm");
        }
        return sql;
    } catch (const RuntimeError& e) {
        // A query that fails prints nothing: without its rows the host would print what it held before.
        if (FehlerMelden(app(), QStringLiteral("Anbauplan"), e, Fehlermodus::Laden))
            KeineDatenMelden();
        // Set whatever FehlerMelden returns; only the additional message depends on its answer.
        KeineDaten = 1;
        return QString();
    }
}

void AusAnbauplan::Zeilenwerte(int)
{
    // Works on the record the host currently stands on, so the row number passed in is ignored.
    Recordset& zeile = Berichtshost(app()).datLL1.recordset();
    const auto ganz = [&](const char* feld) {
        const Variant wert = zeile.Fields(QString::fromUtf8(feld)).Value();
        return wert.isNull() ? 0 : CLng(wert);
    };
    // Each layout passes just the fields its row query selects. The query by field has no
    // Nutzungsart, hence the fixed 0; reading that field there would ask for a column the rows
    // don't have.
    if (Auswertungsart == 2)
        UebergabeFlaeche(std::int16_t(ganz("Nutzungsart")), std::int16_t(ganz("frucht")), 0, 0, QString());
    else if (Auswertungsart == 1)
        UebergabeFlaeche(0, std::int16_t(ganz("frucht")), ganz("feldstücknummer"), std::int16_t(ganz("Teil")),
                         textOderLeer(zeile.Fields(QStringLiteral("teilfläche")).Value()));
}

void AusAnbauplan::UebergabeFlaeche(std::int16_t nutzungsart, std::int16_t frucht, std::int32_t feldstueckNummer,
                                    std::int16_t teil, const QString& teilflaeche)
{
    Application& a = app();
    if (Auswertungsart == 1) {
        // The area is compared as the number it is: "1,2345" is 1.2345 ha, whatever the regional sign.
        // The filter's values come first: the filter stands first in the statement.
        QList<Variant> werte = AnbauplanWerte;
        // The order follows the statement: the filter's values, then Frucht, Feldstücknummer and
        // Teil, and last the area if there is one. Two coding values and a known area make six
        // values for six placeholders.
        werte << Variant(frucht) << Variant(feldstueckNummer) << Variant(teil);
        // A Null area arrives as empty text. In SQL a comparison with "=" never matches Null, so
        // this case needs its own condition, without a placeholder.
        QString flaeche = QStringLiteral(" and Teilfläche is Null");
        if (!Trim(teilflaeche).isEmpty()) {
            flaeche = QStringLiteral(" and Teilfläche = ?");
            werte << Variant(CCur(Variant(Val(QString(teilflaeche).replace(QLatin1Char(','), QLatin1Char('.'))))));
        }
        if (!DatenOeffnen(QStringLiteral("Anbau"), datTemp1,
                          QStringLiteral("Select Anbau.Jahr, Anbau.Kulturnummer, Anbau.Kulturbezeichnung,"
                                         "Anbau.Sortenummer,Anbau.Sortebezeichnung,Anbau.Codierung1, "
                                         "Kulturen.Kurzbezeichnung FROM Kulturen INNER JOIN Anbau ON Kulturen.Lnummer "
                                         "= Anbau.Kultur where ((")
                              + AnbauplanFilter
                              + QStringLiteral(") ) and Anbau.Frucht = ? and Feldstücknummer = ? and Teil = ?")
                              + flaeche + QStringLiteral(" order by Jahr"),
                          Laden, -1, 0, QString(), QString(), werte))
            return;
        Recordset& rs = datTemp1.recordset();
        const int anzahl = rs.RecordCount();
        // Walks slots and records side by side, both ascending by year, moving the record on only
        // after a match. With slots 2022, 2023, 2024 and records for 2022 and 2024, slot 1 takes
        // the first record, slot 2 prints as empty because 2024 is waiting, and slot 3 takes it.
        int j = 1;
        for (int k = 1; k <= Jahresspalten; ++k) {
            // The slot number leads the field name the layout uses: slot 3 gives "3Jahr",
            // "3Jahr_KulturNr" and so on.
            const QString name = zahl(k) + QStringLiteral("Jahr");
            const QString& jahr = Erntejahre[size_t(k)];
            LLWertDefinieren(a, 4, true, name, 0, 0, jahr);
            // The end and Null checks must come before CLng. The last condition keeps a padded
            // slot from matching a record whose year is really -1.
            const bool gefunden = !rs.IsEOF() && !rs.Fields(QStringLiteral("Jahr")).Value().isNull()
                                  && CLng(rs.Fields(QStringLiteral("Jahr")).Value()) == CLng(Variant(Val(jahr)))
                                  && Trim(jahr) != QLatin1String("-1");
            if (gefunden) {
                const auto wert = [&](const char* feld) { return rs.Fields(QString::fromUtf8(feld)).Value(); };
                LLWertDefinieren(a, 1, true, name + QStringLiteral("_KulturNr"), zahlOderNull(wert("Kulturnummer")));
                LLWertDefinieren(a, 4, true, name + QStringLiteral("_KulturBezeichnung"), 0, 0,
                                 textOderLeer(wert("Kulturbezeichnung")));
                LLWertDefinieren(a, 4, true, name + QStringLiteral("_KulturKurzBezeichnung"), 0, 0,
                                 textOderLeer(wert("Kurzbezeichnung")));
                LLWertDefinieren(a, 1, true, name + QStringLiteral("_SorteNr"), zahlOderNull(wert("Sortenummer")));
                LLWertDefinieren(a, 4, true, name + QStringLiteral("_SorteBezeichnung"), 0, 0,
                                 textOderLeer(wert("Sortebezeichnung")));
                LLWertDefinieren(a, 4, true, name + QStringLiteral("_Codierung"), 0, 0,
                                 textOderLeer(wert("Codierung1")));
                // The cursor stops on the last record rather than running past it. Later slots
                // hold other years or "-1" and so fail the comparison with it.
                if (j < anzahl && !rs.IsEOF()) {
                    rs.MoveNext();
                    ++j;
                }
            } else {
                // A slot without a record still defines all its fields; otherwise the values of
                // the previous row could remain in them.
                LLWertDefinieren(a, 1, true, name + QStringLiteral("_KulturNr"), 0);
                LLWertDefinieren(a, 4, true, name + QStringLiteral("_KulturBezeichnung"), 0, 0, OhneKultur);
                LLWertDefinieren(a, 4, true, name + QStringLiteral("_KulturKurzBezeichnung"), 0, 0, QString());
                LLWertDefinieren(a, 1, true, name + QStringLiteral("_SorteNr"), 0);
                LLWertDefinieren(a, 4, true, name + QStringLiteral("_SorteBezeichnung"), 0, 0, OhneSorte);
                LLWertDefinieren(a, 4, true, name + QStringLiteral("_Codierung"), 0, 0, QString());
            }
        }
    } else if (Auswertungsart == 2) {
        // The sums are queried only when the group changes, which works because the rows arrive
        // sorted by these two fields. For the pairs (1,5), (1,5), (1,7) the query runs at the
        // first and third row.
        if (nutzungsart != LetzteNutzungsart || frucht != LetzteFrucht) {
            LetzteNutzungsart = nutzungsart;
            LetzteFrucht = frucht;
            // A group whose query yields nothing prints 0, not the sums of the group before it.
            FlaecheGruppeHa = 0;
            FlaecheGruppeQm = 0;
            if (DatenOeffnen(QStringLiteral("Anbauplan"), datTemp,
                             QStringLiteral("Select Sum(Anbau.Teilfläche) as SummeTeilflaeche, Sum(Anbau.Teilflächeqm) "
                                            "as SummeTeilflaecheqm from Kulturen INNER JOIN Anbau ON "
                                            "Kulturen.Lnummer = Anbau.Kultur where ")
                                 + AnbauplanFilter + QStringLiteral(" and Kulturen.Nutzungsart = ? and Anbau.Frucht = ?"),
                             Laden, -1, 0, QString(), QString(),
                             AnbauplanWerte + QList<Variant>{Variant(nutzungsart), Variant(frucht)})) {
                FlaecheGruppeHa = summe(datTemp.recordset(), "SummeTeilflaeche");
                FlaecheGruppeQm = summe(datTemp.recordset(), "SummeTeilflaecheqm");
            }
        }
        // Defined for each row, including those that reuse the stored sums.
        LLWertDefinieren(a, 1, true, QStringLiteral("SummeTeilFlaeche"), FlaecheGruppeHa);
        LLWertDefinieren(a, 1, true, QStringLiteral("SummeTeilFlaecheqm"), FlaecheGruppeQm);
        LLWertDefinieren(a, 1, true, QStringLiteral("SummeGesamtFlaeche"), FlaecheGesamtHa);
        LLWertDefinieren(a, 1, true, QStringLiteral("SummeGesamtFlaecheqm"), FlaecheGesamtQm);
    }
}

QString AusAnbauplan::ReadLnummerCodierung(DataSource& quelle)
{
    // Reads Anbau alone, without the join, so AnbauplanFilter may name only columns of Anbau.
    if (!DatenOeffnen(QStringLiteral("Anbauplan"), datTemp1,
                      QStringLiteral("Select Kultur from Anbau where ") + AnbauplanFilter, Laden, -1, 0, QString(),
                      QString(), AnbauplanWerte))
        return QString();
    QString fehlend;
    Recordset& gefiltert = datTemp1.recordset();
    Recordset& zeilen = quelle.recordset();
    // Moves `quelle` itself and leaves it behind its last row, so a caller that still needs a
    // position must set it again.
    for (zeilen.MoveFirst(); !zeilen.IsEOF(); zeilen.MoveNext()) {
        const Variant kultur = zeilen.Fields(QStringLiteral("kultur")).Value();
        // Searches from the start for each row, so the two record sets need no common order. With
        // rows 3, 7, 9 and a filter that holds only 7, the result is "3,9"; a missing key found in
        // two rows is listed twice.
        gefiltert.FindFirst(QStringLiteral("Kultur = ?"), {kultur});
        if (gefiltert.NoMatch())
            fehlend += CStr(kultur) + QLatin1Char(',');
    }
    if (fehlend.endsWith(QLatin1Char(',')))
        fehlend.chop(1);
    return fehlend;
}

} // namespace fq
