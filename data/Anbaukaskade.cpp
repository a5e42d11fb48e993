/*
 * Fills a chain of lists, from years through kinds of use, crops, varieties and codes to fields,
 * in which a list offers what the Anbau rows with Variante 0 hold for the choices before it. A
 * click on a list leads to ListenLaden() for the levels after it, which queries level by level,
 * selects what it finds and switches off what has nothing to offer. While the code itself changes
 * controls, a Ruhe object keeps the resulting clicks from starting another load. m_schlagteile
 * runs parallel to the field list and holds the part of each row. The choice leaves as SQL through
 * AnbauBedingung() and AnbauAbfrage(), with TeilGewaehlt() as the check per row.
 */
#include "data/Anbaukaskade.h"

#include "data/Anzeigetext.h"
#include "data/Auswahllisten.h"
#include "data/Datenzugriff.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/FormDataSource.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Feldpruefung.h"

#include <QStringList>
#include <algorithm>

// Several windows build on these controls: each window's rows of a control hold its design-time caption.
// text form: *

namespace fq {

namespace {


// Null becomes 0, which suits a part number, where 0 means undivided. For keys 0 would be a false
// entry, so the loaders test for null first.
std::int32_t Zahl(const Variant& wert) { return CLng(Nz(wert, 0)); }

// The columns Codierung1 to Codierung<n>, joined by ",".
QString Codierungsspalten(std::int16_t n)
{
    // For n = 3 this gives "Codierung1,Codierung2,Codierung3"; codierungenLaden() uses the same
    // text for the select list and the grouping.
    QStringList spalten;
    for (int k = 1; k <= n; ++k)
        spalten << QStringLiteral("Codierung%1").arg(k);
    return spalten.join(QLatin1Char(','));
}

} // namespace

// Puts five blanks before the number and keeps the last five characters, so numbers of up to five
// digits line up on the right: 7 and "Feld 7" give "    7 Feld 7". A null number leaves five
// blanks, a null name leaves the end empty.
QString Kaskadeneintrag(const Variant& nummer, const Variant& name)
{
    return Right(Space(5) + CStr(Nz(nummer, QString())), 5) + QLatin1Char(' ') + Trim(CStr(Nz(name, QString())));
}

// Sets the lists up and attaches the handlers but loads nothing; that starts with ErstesFuellen().
// The handlers hold this, so the object must stay in place for as long as the controls can raise
// clicks.
Kaskade::Kaskade(Form& fenster, const Kaskadenelemente& elemente, FormDataSource& datTemp, FormDataSource& datTemp1,
                 Kaskadenart art)
    : m_fenster(fenster), m_elemente(elemente), m_datTemp(datTemp), m_datTemp1(datTemp1), m_art(std::move(art))
{
    // Levels count from 1 and the control arrays from 0, hence ebene - 1 for the button.
    for (int ebene = Jahre; ebene <= Schlaege; ++ebene) {
        ListBox& l = liste(ebene);
        // The year list takes a single entry when the window works with one year; the other lists
        // take several.
        l.setMultiSelect(ebene == Jahre && m_art.jahre == Jahrwahl::Eines ? 0 : 2);
        // ebene is captured by value, because the loop variable is gone by the time of a click.
        l.onClick = [this, ebene] { listeKlick(ebene); };
        m_elemente.alle[size_t(ebene - 1)]->onClick = [this, ebene] { AlleWaehlen(ebene); };
    }
    for (CheckBox* c : {m_elemente.hauptfrucht, m_elemente.nebenfrucht, m_elemente.zwischenfrucht})
        c->onClick = [this, c] { fruchtartKlick(*c); };
}

void Kaskade::ErstesFuellen()
{
    if (m_gefuellt)
        return;
    // Set before the load, so a load that fails is not repeated by the next call.
    m_gefuellt = true;
    {
        // Ticking the box would otherwise count as a click and start a load of its own before the
        // one below.
        Ruhe ruhe(*this);
        m_elemente.hauptfrucht->setValue(1);
    }
    // Starts at Jahre and not below it, so the date fields keep their content.
    ListenLaden(Jahre);
}

// The result is appended directly to "Variante = 0" and followed by " and", so it has to bring its
// own leading " and" or be empty.
QString Kaskade::AuswahlFrucht() const
{
    return Fruchtartfilter(m_elemente.hauptfrucht->value() == 1, m_elemente.nebenfrucht->value() == 1,
                           m_elemente.zwischenfrucht->value() == 1);
}

// Switching off also empties the list, so the levels after it find no selection there to build a
// query on.
void Kaskade::schalten(int ebene, bool an)
{
    ListBox& l = liste(ebene);
    l.setEnabled(an);
    m_elemente.alle[size_t(ebene - 1)]->setEnabled(an);
    if (!an) {
        if (l.listCount() > 0)
            l.Clear();
        // The parts belong to the rows by index and must go together with them.
        if (ebene == Schlaege)
            m_schlagteile.clear();
    }
}

bool Kaskade::oeffnen(const QString& tabelle, DataSource& quelle, const QString& sql, const QList<Variant>& werte)
{
    // Noted before the statement runs, so that the handler in ListenLaden() can name the right
    // table when it fails.
    m_tabelle = tabelle;
    OeffnenOptionen optionen;
    optionen.werte = werte;
    return DatenOeffnen(tabelle, quelle, sql, optionen);
}

// Reloads the given level and those after it; 0 or less also refills the date fields. After a
// click on a crop it starts at Sorten: varieties, codes and then fields are loaded, while years,
// kinds of use and crops keep their selection.
void Kaskade::ListenLaden(int ebene)
{
    // Ends a load that a control sets off while another load is still changing the lists.
    if (gesperrt() || ebene > Schlaege)
        return;
    Ruhe ruhe(*this);
    const QString frucht = AuswahlFrucht();
    // The level whose statements run; when one fails, the lists go off from there down.
    int e = std::max(ebene, int(Jahre));
    try {
        // Schlaege here means that no level dropped out: the loop that switches off then has
        // nothing to do.
        int aus = Schlaege;
        // A farm without a dated measure gets no years either, and with them the whole chain goes
        // off.
        if (ebene <= 0 && m_elemente.datumVon && !datumLaden()) {
            aus = Jahre;
        } else {
            for (; e <= Codierungen; ++e) {
                // The first level without an offer ends the walk. If it is Sorten, varieties and
                // codes go off; kinds of use and crops stay on.
                if (!stufeLaden(e, frucht)) {
                    aus = e;
                    break;
                }
                schalten(e, true);
            }
        }
        for (int k = aus; k <= Codierungen; ++k)
            schalten(k, false);
        // From here an error concerns the fields alone, so the handler leaves the lists before
        // them on.
        e = Schlaege;
        // Codes are not required: when they are off, the fields can still load from crops and
        // varieties. This has to run after the loop above, since it asks which lists ended up
        // enabled.
        const bool felder = (liste(Kulturen).enabled() || liste(Sorten).enabled()) && schlaegeLaden(frucht);
        schalten(Schlaege, felder);
    } catch (const RuntimeError& fehler) {
        // A level that failed halfway may already hold entries; switching it off clears them.
        FehlerMelden(m_fenster.app(), m_tabelle, fehler, Fehlermodus::Laden);
        for (int k = e; k <= Schlaege; ++k)
            schalten(k, false);
    }
}

// True means the level has something to offer and may be enabled. The fields are not handled here,
// because they follow conditions of their own in ListenLaden().
bool Kaskade::stufeLaden(int ebene, const QString& frucht)
{
    switch (ebene) {
    case Jahre: return jahreLaden(frucht);
    case Nutzungsarten: return nutzungsartenLaden(frucht);
    case Kulturen: return kulturenLaden(frucht);
    case Sorten: return sortenLaden(frucht);
    default: return codierungenLaden(frucht);
    }
}

// The earliest and the latest measure of the farm; a measure without a date counts for neither.
bool Kaskade::datumLaden()
{
    // The comparison with '' also drops null dates, since null compares as neither equal nor
    // unequal in SQL.
    if (!oeffnen(QStringLiteral("Maßnahmen"), m_datTemp,
                 QStringLiteral("Select Min(Datum) as Erstes, Max(Datum) as Letztes from Maßnahmen where Datum <> ''")))
        return false;
    Recordset& rs = m_datTemp.recordset();
    const Variant erstes = rs.Fields(QStringLiteral("Erstes")).Value();
    // Min and Max return one row even if no measure matches, so the test is for null and not for
    // the end of the records. If Min has a value, Max has one too.
    if (erstes.isNull())
        return false;
    m_elemente.datumVon->setStoredText(CStr(erstes));
    m_elemente.datumBis->setStoredText(CStr(rs.Fields(QStringLiteral("Letztes")).Value()));
    return true;
}

// Gives the year of the list's current row, or an empty text if there is none. In the single-year
// mode the row must also be selected; in the other modes being current is enough here, and
// listenjahre() checks the selection.
QString Kaskade::aktuellesJahr() const
{
    const ListBox& jahre = liste(Jahre);
    const int i = jahre.listIndex();
    if (i < 0 || i >= jahre.listCount() || (m_art.jahre == Jahrwahl::Eines && !jahre.selected(i)))
        return QString();
    return QString::number(jahre.itemData(i));
}

// With Jahrwahl::Zusammen the later levels look at the selected years together. Otherwise they
// look at the current one: with 2014 and 2015 selected and 2015 current, they offer what grew in
// 2015. Callers stop on an empty text instead of asking for "Jahr in ()".
QString Kaskade::listenjahre() const
{
    if (m_art.jahre == Jahrwahl::Zusammen)
        return AuswahlListe(liste(Jahre));
    // A list whose entries were all deselected gives the levels after it nothing to look for.
    return liste(Jahre).selCount() == 0 ? QString() : aktuellesJahr();
}

// Selects the first year that vorauswahl accepts, or else the last in the list. As the query sorts
// ascending, that is the latest: of 2013, 2014 and 2015 without a match, index 2 is taken.
bool Kaskade::jahreLaden(const QString& frucht)
{
    ListBox& jahre = liste(Jahre);
    jahre.Clear();
    if (!oeffnen(QStringLiteral("Anbau"), m_datTemp,
                 QStringLiteral("Select Jahr from Anbau where Variante = 0 ")
                     + (m_art.jahreNachFruchtart ? frucht : QString())
                     + QStringLiteral(" group by Jahr order by Jahr")))
        return false;
    int gefunden = -1;
    Recordset& rs = m_datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const Variant jahr = rs.Fields(QStringLiteral("Jahr")).Value();
        // Null has to be ruled out first, as the year is converted for the check. Without a
        // jahrAngeboten function every year is offered.
        if (jahr.isNull() || (m_art.jahrAngeboten && !m_art.jahrAngeboten(CLng(jahr))))
            continue;
        jahre.AddItem(Trim(CStr(jahr)));
        jahre.setItemData(jahre.newIndex(), Zahl(jahr));
        if (gefunden < 0 && m_art.vorauswahl && m_art.vorauswahl(jahr))
            gefunden = jahre.newIndex();
    }
    // Has to come before the choice below, where listCount() - 1 would be -1 for an empty list.
    if (jahre.listCount() == 0)
        return false;
    const int gewaehlt = gefunden >= 0 ? gefunden : jahre.listCount() - 1;
    if (m_art.jahre == Jahrwahl::Eines)
        jahre.setListIndex(gewaehlt);
    else
        jahre.setSelected(gewaehlt, true);
    return true;
}

// Works in two steps, because Anbau knows the crop and Kulturen its kind of use: first the keys of
// the crops grown in the years, then the kinds of use of these crops. The keys are read through
// m_datTemp1, the result through m_datTemp.
bool Kaskade::nutzungsartenLaden(const QString& frucht)
{
    ListBox& arten = liste(Nutzungsarten);
    arten.Clear();
    const QString jahre = listenjahre();
    if (jahre.isEmpty()
        || !oeffnen(QStringLiteral("Anbau"), m_datTemp1,
                    QStringLiteral("Select Kultur from Anbau where Variante = 0") + frucht
                        + QStringLiteral(" and Jahr in (") + jahre
                        + QStringLiteral(") group by Kultur order by Kultur")))
        return false;
    std::int16_t art = 2;
    const QString kulturen = SchluesselListe(m_datTemp1, art);
    if (kulturen.isEmpty()
        || !oeffnen(QStringLiteral("Kulturen"), m_datTemp,
                    QStringLiteral("Select Nutzungsart from Kulturen where Lnummer in (") + kulturen
                        + QStringLiteral(") group by Nutzungsart order by Nutzungsart")))
        return false;
    Recordset& rs = m_datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const Variant n = rs.Fields(QStringLiteral("Nutzungsart")).Value();
        // A missing value has to be sorted out before Zahl(), which would turn null into 0, a
        // valid kind. Values outside 0 to 6 are skipped.
        if (n.isNull() || n.isEmpty() || Zahl(n) < 0 || Zahl(n) > 6)
            continue;
        arten.AddItem(NutzungsartText(Zahl(n)));
        arten.setItemData(arten.newIndex(), Zahl(n));
    }
    // With everything selected, the next level starts from the full offer.
    AlleAuswaehlen(arten);
    return arten.listCount() > 0;
}

// First collects the crops with a chosen kind of use, whether grown or not; anbaulisteLaden() then
// narrows them to those in the plan for the listed years.
bool Kaskade::kulturenLaden(const QString& frucht)
{
    ListBox& l = liste(Kulturen);
    l.Clear();
    const QString arten = AuswahlListe(liste(Nutzungsarten));
    if (arten.isEmpty()
        || !oeffnen(QStringLiteral("Kulturen"), m_datTemp1,
                    QStringLiteral("Select Lnummer from Kulturen where Nutzungsart in (") + arten
                        + QStringLiteral(") order by Nummer")))
        return false;
    std::int16_t art = 3;
    const QString kulturen = SchluesselListe(m_datTemp1, art);
    return !kulturen.isEmpty() && anbaulisteLaden(l, QStringLiteral("Kultur"), frucht, kulturen);
}

bool Kaskade::sortenLaden(const QString& frucht)
{
    ListBox& l = liste(Sorten);
    l.Clear();
    const QString kulturen = AuswahlListe(liste(Kulturen));
    return !kulturen.isEmpty() && anbaulisteLaden(l, QStringLiteral("Sorte"), frucht, kulturen);
}

// The crops or varieties (the column `spalte` with its number and name) of the listed years' records of the crops;
// a row without a key is none.
bool Kaskade::anbaulisteLaden(ListBox& l, const QString& spalte, const QString& frucht, const QString& kulturen)
{
    // The column names are built from spalte: "Sorte" gives Sortenummer and Sortebezeichnung. As
    // number and name are part of the grouping, a key stored under two names appears as two
    // entries with the same key.
    const QString jahre = listenjahre();
    const QString nummer = spalte + QStringLiteral("nummer");
    const QString name = spalte + QStringLiteral("bezeichnung");
    const QString spalten = spalte + QStringLiteral(", ") + nummer + QStringLiteral(", ") + name;
    if (jahre.isEmpty()
        || !oeffnen(QStringLiteral("Anbau"), m_datTemp,
                    QStringLiteral("SELECT ") + spalten + QStringLiteral(" FROM Anbau where Variante = 0") + frucht
                        + QStringLiteral(" and Jahr in (") + jahre + QStringLiteral(") and Kultur in (") + kulturen
                        + QStringLiteral(") GROUP BY ") + spalten + QStringLiteral(" order by ") + nummer))
        return false;
    Recordset& rs = m_datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const Variant schluessel = rs.Fields(spalte).Value();
        if (schluessel.isNull())
            continue;
        l.AddItem(Kaskadeneintrag(rs.Fields(nummer).Value(), rs.Fields(name).Value()));
        l.setItemData(l.newIndex(), Zahl(schluessel));
    }
    AlleAuswaehlen(l);
    // With leereListenAn an empty list still counts as an offer and stays enabled. A missing year
    // or a query that did not open has already returned false above.
    return m_art.leereListenAn || l.listCount() > 0;
}

bool Kaskade::codierungenLaden(const QString& frucht)
{
    ListBox& l = liste(Codierungen);
    l.Clear();
    const QString jahre = listenjahre();
    const QString kulturen = AuswahlListe(liste(Kulturen));
    const QString sorten = AuswahlListe(liste(Sorten));
    const QString spalten = Codierungsspalten(m_art.listenCodierungen);
    // A missing choice in one of the three lists ends the level before its keys go into the
    // statement.
    if (jahre.isEmpty() || kulturen.isEmpty() || sorten.isEmpty()
        || !oeffnen(QStringLiteral("Anbau"), m_datTemp,
                    QStringLiteral("SELECT ") + spalten + QStringLiteral(" FROM Anbau where Variante = 0") + frucht
                        + QStringLiteral(" and Jahr in (") + jahre + QStringLiteral(") and Kultur in (") + kulturen
                        + QStringLiteral(") and Sorte in (") + sorten + QStringLiteral(") GROUP BY ") + spalten
                        + QStringLiteral(" order by Codierung1")))
        return false;
    std::int16_t n = m_art.listenCodierungen;
    std::int16_t leer = 0;
    Recordset& rs = m_datTemp.recordset();
    // leer carries the result of one row into the call for the next, so the rows have to go
    // through in one pass.
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        leer = CodierungenSammeln(m_datTemp, n, l, leer);
    AlleAuswaehlen(l);
    return l.listCount() > 0;
}

// Builds the list and m_schlagteile side by side: both are cleared here and grow by one entry per
// accepted row, so index i means the same field in both.
bool Kaskade::schlaegeLaden(const QString& frucht)
{
    ListBox& l = liste(Schlaege);
    l.Clear();
    m_schlagteile.clear();
    const ListBox& codes = liste(Codierungen);
    const QString kulturen = AuswahlListe(liste(Kulturen));
    const QString sorten = AuswahlListe(liste(Sorten));
    const QString jahre = listenjahre();
    if (kulturen.isEmpty() || sorten.isEmpty() || jahre.isEmpty())
        return false;
    // Blocks when codes are offered but all deselected. An empty code list does not block, as
    // there was nothing to choose.
    if (m_art.felderNurMitCodierung && codes.listCount() > 0 && codes.selCount() == 0)
        return false;
    // The coding condition looks at every chosen year, the field list at the listed ones.
    std::int16_t spalten = m_art.codierungsspalten;
    const SqlTeil codierung = CodierungsFilter(
        liste(Codierungen), m_datTemp1,
        QStringLiteral("Anbau.Variante = 0")
            + Fruchtartfilter(m_elemente.hauptfrucht->value() == 1, m_elemente.nebenfrucht->value() == 1,
                              m_elemente.zwischenfrucht->value() == 1, QStringLiteral("Anbau.Frucht"))
            + QStringLiteral(" and Anbau.Jahr in (") + AuswahlListe(liste(Jahre))
            + QStringLiteral(") and Anbau.Kultur in (") + kulturen + QStringLiteral(") and Anbau.Sorte in (") + sorten
            + QStringLiteral(")"),
        spalten);
    // With schlagJeAnbau a planting is a row of its own, with Lnummer as key. Without it the rows
    // are grouped by field and part, so part 1 of a field grown in two listed years appears once,
    // provided number and name are the same.
    const QString gruppe = m_art.schlagJeAnbau ? QStringLiteral("Lnummer, ") : QString();
    const QString spaltenliste = gruppe + QStringLiteral("Feldstück, Feldstücknummer, Feldstückbezeichnung, Teil");
    // codierung.text and codierung.werte belong together: the values are bound to the condition's
    // placeholders and must be passed along with it.
    if (!oeffnen(QStringLiteral("Anbau"), m_datTemp,
                 QStringLiteral("SELECT ") + spaltenliste + QStringLiteral(" FROM Anbau where Variante = 0 ")
                     + codierung.text + frucht + QStringLiteral(" and Jahr in (") + jahre
                     + QStringLiteral(") and Kultur in (") + kulturen + QStringLiteral(") and Sorte in (") + sorten
                     + QStringLiteral(") GROUP BY ") + spaltenliste + QStringLiteral(" order by Feldstücknummer, Teil")
                     + (m_art.schlagJeAnbau ? QStringLiteral(", Lnummer") : QString()),
                 codierung.werte))
        return false;
    Recordset& rs = m_datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const Variant feldstueck = rs.Fields(QStringLiteral("Feldstück")).Value();
        const Variant schluessel = m_art.schlagJeAnbau ? rs.Fields(QStringLiteral("Lnummer")).Value() : feldstueck;
        // Skips the row before anything is added, which keeps the list and m_schlagteile in step.
        if (schluessel.isNull())
            continue;
        const std::int32_t teil = Zahl(rs.Fields(QStringLiteral("Teil")).Value());
        QString text = Kaskadeneintrag(rs.Fields(QStringLiteral("Feldstücknummer")).Value(),
                               rs.Fields(QStringLiteral("Feldstückbezeichnung")).Value());
        // Part 0, or none stored, is an undivided field and gets no suffix.
        if (teil != 0)
            text += TeilText(QString::number(teil));
        l.AddItem(text);
        l.setItemData(l.newIndex(), Zahl(schluessel));
        // Stores the field piece and not the list's key, which may be a Lnummer; TeilGewaehlt()
        // compares by field piece.
        m_schlagteile.emplace_back(Zahl(feldstueck), teil);
    }
    AlleAuswaehlen(l);
    return m_art.leereListenAn || l.listCount() > 0;
}

// Covers all selected years, not just the current one. Parts and codes are not in the condition,
// so rows of a deselected part match too and have to be checked with TeilGewaehlt(). The keys of
// the field list are used as Feldstück, which they are when schlagJeAnbau is off.
QString Kaskade::AnbauBedingung() const
{
    return QStringLiteral("Variante = 0 and Jahr in (") + AuswahlListe(liste(Jahre))
           + QStringLiteral(") and Feldstück in (") + AuswahlListe(liste(Schlaege))
           + QStringLiteral(") and Kultur in (") + AuswahlListe(liste(Kulturen)) + QStringLiteral(") and Sorte in (")
           + AuswahlListe(liste(Sorten)) + QLatin1Char(')');
}

// Adds the kinds of crop and sorts like the field list, by field number and then part.
QString Kaskade::AnbauAbfrage() const
{
    return QStringLiteral("SELECT * FROM Anbau where ") + AnbauBedingung() + AuswahlFrucht()
           + QStringLiteral(" order by Feldstücknummer, Teil");
}

// Decides per row what AnbauBedingung() leaves open. If part 1 of field 3 is selected and part 2
// is not, the query returns both, and (3, 2) gives false here.
bool Kaskade::TeilGewaehlt(std::int32_t feldstueck, std::int32_t teil) const
{
    // An undivided field is settled by its key in the condition and needs no look at the list.
    if (teil <= 0)
        return true;
    const ListBox& l = liste(Schlaege);
    for (int i = l.listCount() - 1; i >= 0; --i)
        if (l.selected(i) && std::size_t(i) < m_schlagteile.size()
            && m_schlagteile[std::size_t(i)] == std::make_pair(feldstueck, teil))
            return true;
    return false;
}

// Gives 0 for an undivided field and also for an index outside the list, so callers may pass -1
// for no row.
std::int32_t Kaskade::Schlagteil(int index) const
{
    return index >= 0 && std::size_t(index) < m_schlagteile.size() ? m_schlagteile[std::size_t(index)].second : 0;
}

// Before the last level a click reloads what follows. On the fields nothing follows, so
// FelderGewaehlt() is called instead, unless the code itself is changing the list.
void Kaskade::listeKlick(int ebene)
{
    if (ebene < Schlaege)
        Nachladen(ebene + 1);
    else if (!gesperrt())
        FelderGewaehlt();
}

// With a single-year list "Alle" cannot select everything and takes the first entry, the earliest
// year.
void Kaskade::AlleWaehlen(int ebene)
{
    {
        // One refill after the walk, not one per entry.
        Ruhe ruhe(*this);
        ListBox& l = liste(ebene);
        if (ebene == Jahre && m_art.jahre == Jahrwahl::Eines) {
            if (l.listCount() > 0)
                l.setListIndex(0);
        } else {
            AlleAuswaehlen(l);
        }
    }
    // Stands outside the block on purpose: while Ruhe is in force, the reload would be dropped.
    listeKlick(ebene);
}

// One click can change the other boxes as well through FruchtartErgaenzen(); under Ruhe these
// changes lead to one reload, not several. It begins at Nutzungsarten, so the year list and its
// selection stay as they are.
void Kaskade::fruchtartKlick(CheckBox& geklickt)
{
    if (gesperrt())
        return;
    {
        Ruhe ruhe(*this);
        FruchtartErgaenzen(geklickt, *m_elemente.hauptfrucht, *m_elemente.nebenfrucht, *m_elemente.zwischenfrucht);
    }
    Nachladen(Nutzungsarten);
}

Kaskadensteuerelemente::Kaskadensteuerelemente(Form& fenster)
    : fraFruchtart(&fenster, QStringLiteral("fraFruchtart"))
    , chkHauptfrucht(&fenster, QStringLiteral("chkHauptfrucht"))
    , chkNebenfrucht(&fenster, QStringLiteral("chkNebenfrucht"))
    , chkZwischenfrucht(&fenster, QStringLiteral("chkZwischenfrucht"))
    , fraJahr(&fenster, QStringLiteral("fraJahr"))
    , lstJahr(&fenster, QStringLiteral("lstJahr"))
    , cmdJahr(&fenster, QStringLiteral("cmdJahr"))
    , fraNutzungsart(&fenster, QStringLiteral("fraNutzungsart"))
    , lstNutzungsart(&fenster, QStringLiteral("lstNutzungsart"))
    , cmdNutzungsart(&fenster, QStringLiteral("cmdNutzungsart"))
    , fraKultur(&fenster, QStringLiteral("fraKultur"))
    , lstKultur(&fenster, QStringLiteral("lstKultur"))
    , cmdKultur(&fenster, QStringLiteral("cmdKultur"))
    , fraSorte(&fenster, QStringLiteral("fraSorte"))
    , lstSorte(&fenster, QStringLiteral("lstSorte"))
    , cmdSorte(&fenster, QStringLiteral("cmdSorte"))
    , fraCode(&fenster, QStringLiteral("fraCode"))
    , lstCode(&fenster, QStringLiteral("lstCode"))
    , cmdCode(&fenster, QStringLiteral("cmdCode"))
    , fraSchlag(&fenster, QStringLiteral("fraSchlag"))
    , lstSchlag(&fenster, QStringLiteral("lstSchlag"))
    , cmdSchlag(&fenster, QStringLiteral("cmdSchlag"))
{
    fraFruchtart.setCaption(QString());
    chkHauptfrucht.setCaption(QStringLiteral("Hauptfrüchte"));
    chkNebenfrucht.setCaption(QStringLiteral("Nebenfrüchte"));
    chkZwischenfrucht.setCaption(QStringLiteral("Zwischenfrüchte"));
    // The captions, the frames below and the lists in elemente() are matched by index. A change to
    // the order or number of levels has to be made in all of them, and in the loop's 6.
    const char* const rahmen[] = {" Erntejahre", " Nutzungsart", " Kultur", " Sorte", " Code", " Schläge"};
    Frame* const rahmenfelder[] = {&fraJahr, &fraNutzungsart, &fraKultur, &fraSorte, &fraCode, &fraSchlag};
    // The date fields may be null here, because the loop uses just the lists and buttons.
    const Kaskadenelemente e = elemente(nullptr, nullptr);
    for (size_t i = 0; i < 6; ++i) {
        rahmenfelder[i]->setCaption(QString::fromUtf8(rahmen[i]));
        e.alle[i]->setCaption(QStringLiteral("Alle"));
        // Enter moves from a list to its "Alle" button, from a crop-kind box to the years.
        CommandButton* alle = e.alle[i];
        e.listen[i]->onKeyPress = [alle](int& taste) { EnterNaechstesFeld(*alle, std::int16_t(taste)); };
    }
    for (CheckBox* c : {&chkHauptfrucht, &chkNebenfrucht, &chkZwischenfrucht})
        c->onKeyPress = [this](int& taste) { EnterNaechstesFeld(lstJahr, std::int16_t(taste)); };
}

// The order must be that of the levels from Jahre to Schlaege, as Kaskade reads both arrays with
// ebene - 1. The pointers lead to members of this object, which therefore must not move. von and
// bis go together: ListenLaden() asks for von alone, and datumLaden() then fills both. Without
// them the date step is left out.
Kaskadenelemente Kaskadensteuerelemente::elemente(DateBox* von, DateBox* bis)
{
    return {{&lstJahr, &lstNutzungsart, &lstKultur, &lstSorte, &lstCode, &lstSchlag},
            {&cmdJahr, &cmdNutzungsart, &cmdKultur, &cmdSorte, &cmdCode, &cmdSchlag},
            &chkHauptfrucht,
            &chkNebenfrucht,
            &chkZwischenfrucht,
            von,
            bis,
            &m_kaskadensperre};
}

// The controls have to exist before Kaskade is built, since its constructor sets list modes and
// handlers on them. That order comes from the base classes in the class declaration, not from this
// list.
Anbaukaskade::Anbaukaskade(Form& fenster, FormDataSource& datTemp, FormDataSource& datTemp1, Kaskadenart art,
                           DateBox* datumVon, DateBox* datumBis)
    : Kaskadensteuerelemente(fenster), Kaskade(fenster, elemente(datumVon, datumBis), datTemp, datTemp1, std::move(art))
{
}

} // namespace fq
