/*
 * Turns what is chosen in lists and tick boxes into pieces of SQL, and fills or preselects such
 * lists. Keys become comma-separated text, while codings become comparisons with placeholders
 * whose values travel along in a `SqlTeil`. `CodierungsFilter` joins both forms, as records
 * without a coding can only be picked by key. Functions that walk a data source leave it after its
 * last row. The year preselection reads a stored setting, and the last function writes the
 * field-piece settings back to their table.
 */
#include "data/Auswahllisten.h"

#include "data/Datenquellen.h"
#include "data/Datenzugriff.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Einstellungen.h"
#include "ui/Verweiscombo.h"
#include "ui/Globals.h"

#include <QStringList>
#include <algorithm>
#include <functional>

namespace fq {

namespace {

// The entry that stands for "no coding". `CodierungenSammeln` adds it and the filters compare with
// it exactly, so all must use this one text.
const QString LeerEintrag = QStringLiteral(" ");

QString codierungsSpalte(int k)
{
    return QStringLiteral("Codierung") + QString::number(k);
}

// Cuts the last character whatever it is, so the text must be empty or end in a comma: "7,3,"
// becomes "7,3".
QString ohneLetztesKomma(QString text)
{
    if (!text.isEmpty())
        text.chop(1);
    return text;
}

// Walks every row of the data source from the first.
void jedeZeile(DataSource& quelle, const std::function<void(Recordset&)>& tun)
{
    // An empty source is left before `MoveFirst`. The callback must not move the current row,
    // since the loop advances it itself.
    Recordset& rs = quelle.recordset();
    if (rs.RecordCount() == 0)
        return;
    rs.MoveFirst();
    while (!rs.IsEOF()) {
        tun(rs);
        rs.MoveNext();
    }
}

} // namespace

void AlleAuswaehlen(ListControl& liste)
{
    for (int i = liste.listCount() - 1; i >= 0; --i)
        liste.setSelected(i, true);
    // The walk makes each entry it chooses the current one, and the list shows the current entry: the first
    // entry ends current also when it was chosen before, so that the list stands at its top.
    if (liste.listCount() > 0)
        liste.setListIndex(0);
}

QString AuswahlListe(const ListControl& liste)
{
    // Walks from the bottom, so the keys come in reverse: with 5 and 9 chosen from 5, 8, 9 the
    // result is "9,5". Nothing chosen gives an empty text, which a caller must not put into an "in
    // ()".
    QString schluessel;
    for (int i = liste.listCount() - 1; i >= 0; --i)
        if (liste.selected(i))
            schluessel += QString::number(liste.itemData(i)) + QLatin1Char(',');
    return ohneLetztesKomma(schluessel);
}

std::int16_t ListeEnthaelt(const ListControl& liste, const QString& text)
{
    // Compares the whole text, case and blanks included, and answers in Basic style with -1 for
    // found.
    for (int i = liste.listCount() - 1; i >= 0; --i)
        if (liste.list(i) == text)
            return -1;
    return 0;
}

// Handles the current row only; the caller does the walking. `leerEintrag` carries over from call
// to call: it turns -1 once the blank entry is in the list, so later rows without a coding add no
// second one.
std::int16_t CodierungenSammeln(DataSource& quelle, std::int16_t& spalten, ListControl& liste,
                                std::int16_t& leerEintrag)
{
    if (spalten < 1)
        return leerEintrag;
    Recordset& rs = quelle.recordset();
    // Columns beyond the sixth repeat the sixth, which adds nothing new.
    bool ohneCodierung = true;
    for (int k = 1; k <= std::min<int>(spalten, 6); ++k) {
        const Variant wert = rs.Fields(codierungsSpalte(k)).Value();
        // Trimming serves only to detect a blank coding; the list gets the value as stored, which
        // the filters later compare with.
        if (wert.isNull() || Trim(CStr(wert)).isEmpty())
            continue;
        ohneCodierung = false;
        if (ListeEnthaelt(liste, CStr(wert)) == 0)
            liste.AddItem(CStr(wert));
    }
    if (ohneCodierung && leerEintrag == 0) {
        liste.AddItem(LeerEintrag);
        leerEintrag = -1;
    }
    return leerEintrag;
}

QString SchluesselListe(DataSource& quelle, std::int16_t& art)
{
    static const char* const spalten[] = {"feldstück", "kultur", "lnummer", "Erntegut", "Ernterückstand",
                                          "Nebenleistung", "Ausgleichszahlung", "Saatgut", "dünger", "pflschm",
                                          "Artikel", "arbeitskraft", "maschine"};
    QString schluessel;
    // `art` counts from 1, the array from 0: 2 reads "kultur".
    if (art >= 1 && art <= 13) {
        const QString spalte = QString::fromUtf8(spalten[art - 1]);
        jedeZeile(quelle, [&](Recordset& rs) {
            const Variant wert = rs.Fields(spalte).Value();
            if (!wert.isNull())
                schluessel += CStr(wert);
            schluessel += QLatin1Char(',');
        });
    }
    // A source without rows or a kind outside 1 to 13 ends in this error instead of returning an
    // empty list.
    if (schluessel.isEmpty())
        raise(err::InvalidProcedureCall);
    return ohneLetztesKomma(schluessel);
}

QString SchlagTeilListe(DataSource& quelle, std::int16_t& modus, const ListControl& feldliste)
{
    if (modus != 3)
        return QString();
    QString schluessel;
    jedeZeile(quelle, [&](Recordset& rs) {
        const Variant teil = rs.Fields(QStringLiteral("Teil")).Value();
        const Variant feldstueck = rs.Fields(QStringLiteral("feldstück")).Value();
        // A part that is Null or not above zero means the undivided field piece; its record then
        // needs only the field piece's entry to be selected.
        const bool ganzesFeld = teil.isNull() || !(CDbl(teil) > 0);
        for (int i = feldliste.listCount() - 1; i >= 0; --i) {
            if (!feldliste.selected(i) || feldstueck.isNull() || CDbl(feldstueck) != feldliste.itemData(i))
                continue;
            // The part is read back from the end of the entry's text: "… Teil 3" gives " 3",
            // trimmed "3". The entries must therefore keep the part as their last characters.
            if (ganzesFeld || Trim(Right(Trim(feldliste.list(i)), 2)) == CStr(teil))
                schluessel += CStr(rs.Fields(QStringLiteral("lnummer")).Value()) + QLatin1Char(',');
        }
    });
    return ohneLetztesKomma(schluessel);
}

SqlTeil CodierungLikeFilter(const ListControl& liste, std::int16_t& modus, std::int16_t& spalten)
{
    QStringList vergleiche;
    QList<Variant> werte;
    // Adds one placeholder and one value per column in the same step; the two lists must keep the
    // same length and order for the values to reach their comparisons.
    const auto vergleichen = [&](const QString& praefix, int bis, const QString& text) {
        for (int k = 1; k <= bis; ++k) {
            vergleiche << praefix + codierungsSpalte(k) + QStringLiteral(" like ?");
            werte << Variant(genauesMuster(text));
        }
    };
    for (int i = liste.listCount() - 1; i >= 0; --i) {
        // Mode 1 takes the chosen entries on unprefixed columns, mode 2 the chosen ones except the
        // blank entry on the first `spalten` columns, mode 3 the unchosen ones except the first
        // entry. In mode 2 with two columns, "A" and "B" chosen give four comparisons, those of
        // the lower entry first.
        const QString text = liste.list(i);
        if (modus == 1 && liste.selected(i))
            vergleichen(QString(), 6, text);
        else if (modus == 2 && liste.selected(i) && text != LeerEintrag)
            vergleichen(QStringLiteral("Anbau."), std::clamp<int>(spalten, 0, 6), text);
        else if (modus == 3 && !liste.selected(i) && i != 0)
            vergleichen(QStringLiteral("Anbau."), 6, text);
    }
    if (vergleiche.isEmpty())
        return {};
    // A list that holds nothing but the blank entry narrows nothing.
    if (liste.listCount() == 1 && Trim(liste.list(0)).isEmpty())
        return {};
    return {QStringLiteral(" (") + vergleiche.join(QStringLiteral(" or ")) + QLatin1Char(')'), werte};
}

SqlTeil CodierungsFilter(const ListControl& liste, DataSource& quelle, const QString& where,
                         std::int16_t& spalten)
{
    // Everything chosen needs no condition; an empty list ends here too, as 0 equals 0.
    if (liste.selCount() == liste.listCount())
        return {};

    QStringList teile;
    bool leerGewaehlt = false;
    for (int i = 0; i < liste.listCount() && !leerGewaehlt; ++i)
        leerGewaehlt = liste.selected(i) && liste.list(i) == LeerEintrag;
    if (leerGewaehlt) {
        // `where` goes into the statement as text, so it must be a complete condition on Kulturen
        // and Anbau. Opening the statement replaces whatever rows `quelle` held before.
        const QString sql = QStringLiteral(
            "Select Anbau.Lnummer, Anbau.Codierung1, Anbau.Codierung2, Anbau.Codierung3, Anbau.Codierung4, "
            "Anbau.Codierung5, Anbau.Codierung6 from Kulturen INNER JOIN Anbau ON Kulturen.Lnummer = Anbau.Kultur "
            "where ") + where;
        QString schluessel;
        if (DatenOeffnen(QStringLiteral("Anbau"), quelle, sql, OeffnenOptionen{})) {
            // A record without a coding has its codings Null, empty or blank: the list shows all three as the
            // blank entry.
            jedeZeile(quelle, [&](Recordset& rs) {
                bool ohneCodierung = true;
                // Stops at the first column with a coding, since one is enough to rule the record
                // out.
                for (int k = 1; k <= std::min<int>(spalten, 6) && ohneCodierung; ++k) {
                    const Variant wert = rs.Fields(codierungsSpalte(k)).Value();
                    ohneCodierung = wert.isNull() || Trim(CStr(wert)).isEmpty();
                }
                if (ohneCodierung)
                    schluessel += CStr(rs.Fields(QStringLiteral("Lnummer")).Value()) + QLatin1Char(',');
            });
        }
        if (!schluessel.isEmpty())
            teile << QStringLiteral("Anbau.lnummer in (") + ohneLetztesKomma(schluessel) + QLatin1Char(')');
    }

    // Passed by reference, hence a variable. Mode 2 leaves the blank entry out, which the key list
    // above already covers.
    std::int16_t modus = 2;
    const SqlTeil bedingung = CodierungLikeFilter(liste, modus, spalten);
    if (!bedingung.isEmpty())
        teile << bedingung.text.trimmed();
    // Either kind of record qualifies: the records without a coding or those with a chosen one.
    if (teile.isEmpty())
        return {};
    // With the key list alone the values are empty, matching a text without placeholders.
    if (teile.size() == 1)
        return {QStringLiteral("and ") + teile.front(), bedingung.werte};
    return {QStringLiteral("and (") + teile.join(QStringLiteral(" or ")) + QLatin1Char(')'), bedingung.werte};
}

// Only the second box ticked gives " and Frucht=2 " for the field Frucht; the first and third give
// " and Frucht<>2 ". None or all three give no condition. The blanks at both ends let the text be
// appended to a statement as it is.
QString Fruchtartfilter(bool haupt, bool neben, bool zwischen, const QString& feld)
{
    const int angehakt = int(haupt) + int(neben) + int(zwischen);
    if (angehakt == 0 || angehakt == 3)
        return QString();
    if (angehakt == 1)
        return QStringLiteral(" and ") + feld + QLatin1Char('=') + QLatin1Char(haupt ? '1' : neben ? '2' : '3')
               + QLatin1Char(' ');
    // Two kinds: all but the unticked one.
    return QStringLiteral(" and ") + feld + QStringLiteral("<>") + QLatin1Char(!haupt ? '1' : !neben ? '2' : '3')
           + QLatin1Char(' ');
}

void FruchtartErgaenzen(CheckBox& geklickt, CheckBox& haupt, CheckBox& neben, CheckBox& zwischen)
{
    // Keeps at least one box ticked, and not the one just cleared: clearing the first as the last
    // ticked box sets the third, clearing either of the others sets the first.
    if (haupt.value() == 0 && neben.value() == 0 && zwischen.value() == 0)
        (&geklickt == &haupt ? zwischen : haupt).setValue(1);
}

bool GemerktesJahr(std::int32_t jahr)
{
    QString gemerkt = EinstellungLesen(QStringLiteral("FQ"), QStringLiteral("EinstellungJahr"));
    if (gemerkt == QLatin1String("FALSE"))
        gemerkt = QStringLiteral("-1");
    // Only the first four characters count, padded with blanks: a stored "2024" matches the year
    // 2024, while "FALSE" turns into "-1  " and an empty setting into four blanks, neither of
    // which matches a year.
    return QString::number(jahr) == Left(gemerkt + Space(4), 4);
}

void JahrVorauswaehlen(ListControl& jahre)
{
    if (jahre.listCount() == 0)
        return;
    for (int i = 0; i < jahre.listCount(); ++i) {
        if (GemerktesJahr(jahre.itemData(i))) {
            jahre.setSelected(i, true);
            return;
        }
    }
    // Without a remembered year in the list the last entry is chosen, so a list that is not empty
    // gets a selection either way.
    jahre.setSelected(jahre.listCount() - 1, true);
}

void FeldstueckEinstellungSpeichern(Application& app)
{
    DataSource& quelle = Hauptdaten().datTemp;
    // Each step catches its own `RuntimeError`, reports it and lets the next one run, so a failure
    // in one field does not keep the other from being set.
    const auto schritt = [&](const std::function<void()>& tun) {
        try {
            tun();
        } catch (const RuntimeError& e) {
            FehlerMelden(app, QStringLiteral("Einstellungen"), e, Fehlermodus::Speichern);
        }
    };
    bool zeile = true;
    schritt([&] {
        zeile = DatenOeffnen(QStringLiteral("Einstellungenspeziell"), quelle,
                             QStringLiteral("Select * from Einstellungenspeziell"), QStringLiteral("EDIT"), -1, 0);
    });
    // An opening that returns false leaves no row to edit, so the remaining steps are skipped.
    if (!zeile)
        return;
    schritt([&] {
        quelle.recordset().Fields(QStringLiteral("Einstellungfeldstück")).setValue(
            Variant::integer(FeldstueckEinstellung[0]));
    });
    schritt([&] {
        quelle.recordset().Fields(QStringLiteral("EinstellungTeil")).setValue(Variant::integer(FeldstueckEinstellung[1]));
    });
    // Has to come last: the field values set above are written to the table by this call.
    schritt([&] { quelle.recordset().Update(); });
}

} // namespace fq
