#include "reports/filtershell/Berichtsfilter.h"

#include "data/Betriebslage.h"
#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "data/Rechtsstand.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/AusBaum.h"
#include "reports/Berichtskatalog.h"
#include "data/Rechenhilfen.h"
#include "ui/Feldpruefung.h"
#include "ui/Texte.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

// The windows of every kind of filter build on these controls (the kinds in Filterarten.cpp).
// text form: AusDB, AusSchlagblatt, AusUBAG, AusIP, AusGW2010B, AusGW2010S, AusCCSchlagblatt, AusHitliste
// text form: AusBetriebsertraege, AusBetriebsmittel, AusEinsatzstunden

namespace fq {

const QString Berichtsfilter::Textheimat = QStringLiteral("Berichtsfilter");

namespace {

LayoutNode gruppe(Control& rahmen, std::vector<LayoutNode> kinder, int stretch = 0)
{
    LayoutNode n = layout::column(std::move(kinder), stretch);
    n.kind = LayoutNode::Kind::Group;
    n.control = &rahmen;
    return n;
}

// The crop years the sheet's rules were valid: those on whose first day the rule has a row.
std::function<bool(int)> ErntejahrNachRegel(const QString& regel)
{
    if (regel.isEmpty())
        return {};
    return [regel, land = BetriebslandLesen()](int jahr) {
        return jahr >= 1 && RegelnAm(Erntejahrstichtag(jahr), land).hat(regel);
    };
}

} // namespace

Berichtsfilter::Berichtsfilter(Application& app, const Filterart& art)
    : Berichtsfenster(app, art.name, Berichtsart{art.allgemeinVorab, art.lauf}, art.projektMerken),
      Anbaukaskade(*this, datTemp, datTemp1,
                   {.jahre = Jahrwahl::Zusammen,
                    .vorauswahl = [](const Variant& jahr) { return GemerktesJahr(CLng(jahr)); },
                    .jahrAngeboten = ErntejahrNachRegel(art.jahresregel),
                    .jahreNachFruchtart = false,
                    .listenCodierungen = 6,
                    .codierungsspalten = 6,
                    .felderNurMitCodierung = true},
                   &txtDatumVon, &txtDatumBis),
      datTemp1(this, QStringLiteral("datTemp1")),
      datTemp2(this, QStringLiteral("datTemp2")),
      datTemp3(this, QStringLiteral("datTemp3")),
      datTemp4(this, QStringLiteral("datTemp4")),
      panAnbauplan(this, QStringLiteral("panAnbauplan")),
      fraDatum(this, QStringLiteral("fraDatum")),
      panDatum(this, QStringLiteral("panDatum")),
      txtDatumVon(this, QStringLiteral("txtDatumVon")),
      panbis(this, QStringLiteral("panbis")),
      txtDatumBis(this, QStringLiteral("txtDatumBis")),
      fraModus(this, QStringLiteral("fraModus")),
      lstmodus(this, QStringLiteral("lstmodus")),
      cmdModus(this, QStringLiteral("cmdModus")),
      fraModus1(this, QStringLiteral("fraModus1")),
      fraFormularArt(this, QStringLiteral("fraFormularArt")),
      fraSortierung(this, QStringLiteral("fraSortierung")),
      m_filterart(art)
{
    setCaption(art.beschriftung);
    setWidth(9900);
    setHeight(7800);
    panAnbauplan.setCaption(QString());
    // Enter moves from a list to its "Alle" and from a crop-kind box to the years, and goes no further.
    for (auto [liste, alle] : {std::pair<ListBox*, CommandButton*>{&lstJahr, &cmdJahr}, {&lstNutzungsart, &cmdNutzungsart},
                               {&lstKultur, &cmdKultur}, {&lstSorte, &cmdSorte}, {&lstCode, &cmdCode},
                               {&lstSchlag, &cmdSchlag}, {&lstmodus, &cmdModus}})
        liste->onKeyPress = [alle](int& taste) { EnterWeiter(taste, *alle); };
    for (CheckBox* box : {&chkHauptfrucht, &chkNebenfrucht, &chkZwischenfrucht})
        box->onKeyPress = [this](int& taste) { EnterWeiter(taste, lstJahr); };
    // The item list only decides the report's lines: a click reloads nothing, nor does its "Alle".
    lstmodus.setMultiSelect(2);
    cmdModus.setCaption(QStringLiteral("Alle"));
    cmdModus.onClick = [this] {
        Ruhe ruhe(*this);
        AlleAuswaehlen(lstmodus);
    };
    fraFruchtart.setCaption(QStringLiteral("Fruchtart"));

    fraDatum.setCaption(QString());
    panDatum.setCaption(QStringLiteral(" Datum:"));
    panbis.setCaption(QStringLiteral("bis"));

    std::vector<LayoutNode> optionen;
    std::vector<LayoutNode> sortierung;
    fraFormularArt.setCaption(QString());
    for (size_t i = 0; i < art.gruppierungen.size(); ++i) {
        const Gruppierungsoption& o = art.gruppierungen[i];
        auto option = std::make_unique<OptionButton>(this, o.name, -1, QStringLiteral("fraFormularArt"));
        option->setCaption(o.beschriftung);
        option->onClick = [this, i] { gruppierungGewaehlt(m_filterart.gruppierungen[i]); };
        optionen.push_back(layout::item(*option));
        m_gruppierungen.push_back(std::move(option));
    }
    if (art.deckungsbeitrag) {
        m_optZuteilung = std::make_unique<OptionButton>(this, QStringLiteral("optZuteilung"), -1,
                                                        QStringLiteral("fraSortierung"));
        m_optZuteilung->setCaption(QStringLiteral("Dünger nach Zuteilung"));
        m_optNaehrstoffentzug = std::make_unique<OptionButton>(this, QStringLiteral("optNaehrstoffentzug"), -1,
                                                               QStringLiteral("fraSortierung"));
        m_optNaehrstoffentzug->setCaption(QStringLiteral("Dünger nach Nährstoffentzug"));
        sortierung = {layout::item(*m_optZuteilung), layout::item(*m_optNaehrstoffentzug)};
    }
    if (!art.sortierungen.isEmpty()) {
        m_cboSortierung = std::make_unique<ComboBox>(this, QStringLiteral("cboSortierung"));
        m_cboSortierung->setStyle(2);
        m_cboSortierung->setTag(QStringLiteral("0"));
        m_optAufsteigend = std::make_unique<OptionButton>(this, QStringLiteral("optAufsteigend"), -1,
                                                          QStringLiteral("fraSortierung"));
        m_optAufsteigend->setCaption(QStringLiteral("aufsteigend"));
        m_optAbsteigend = std::make_unique<OptionButton>(this, QStringLiteral("optAbsteigend"), -1,
                                                         QStringLiteral("fraSortierung"));
        m_optAbsteigend->setCaption(QStringLiteral("absteigend"));
        sortierung = {layout::item(*m_cboSortierung, 0, 40), layout::item(*m_optAufsteigend),
                      layout::item(*m_optAbsteigend)};
    }
    std::vector<LayoutNode> postengruppen;
    fraModus1.setCaption(QString());
    for (size_t i = 0; i < art.postengruppen.size(); ++i) {
        auto option = std::make_unique<OptionButton>(this, art.postengruppen[i].name, -1, QStringLiteral("fraModus1"));
        option->setCaption(art.postengruppen[i].beschriftung);
        option->onClick = [this, i] { postengruppeGewaehlt(int(i)); };
        postengruppen.push_back(layout::item(*option));
        m_postengruppen.push_back(std::move(option));
    }
    // A window without item groups shows no item list: its list and button stand in no layout, and shown they
    // would take a row of their own under the print panel.
    for (Control* c : std::initializer_list<Control*>{&fraModus, &lstmodus, &cmdModus, &fraModus1})
        c->setVisible(!postengruppen.empty());
    if (!postengruppen.empty())
        fraModus.setCaption(QLatin1Char(' ') + art.postengruppen.front().beschriftung);
    std::vector<LayoutNode> schalterzeilen;
    for (size_t i = 0; i < art.gruppen.size(); ++i) {
        auto box = std::make_unique<CheckBox>(this, QStringLiteral("chkGruppen"), int(i));
        box->setCaption(art.gruppen[i].beschriftung);
        box->setValue(art.gruppen[i].angehakt ? 1 : 0);
        m_chkGruppen.push_back(std::move(box));
    }
    // The switches stand in two columns, the first half on the left.
    const size_t links = (m_chkGruppen.size() + 1) / 2;
    for (size_t i = 0; i < links; ++i) {
        std::vector<LayoutNode> zelle{layout::cell(*m_chkGruppen[i])};
        if (i + links < m_chkGruppen.size())
            zelle.push_back(layout::cell(*m_chkGruppen[i + links]));
        schalterzeilen.push_back(layout::row(std::move(zelle)));
    }
    if (!schalterzeilen.empty())
        sortierung = {layout::table(std::move(schalterzeilen))};
    // A window without grouping options or switches shows neither frame.
    fraFormularArt.setVisible(!optionen.empty());
    fraSortierung.setCaption(QString());
    fraSortierung.setVisible(art.gruppenSichtbar && !sortierung.empty());

    // The crop kinds and the date range share their row with the options and switches, so that the window
    // keeps to the height of a small screen.
    std::vector<LayoutNode> unten{
        layout::group(fraFruchtart,
                      {layout::item(chkHauptfrucht), layout::item(chkNebenfrucht), layout::item(chkZwischenfrucht)}),
        layout::group(fraDatum, {layout::field(panDatum, txtDatumVon, 12), layout::field(panbis, txtDatumBis, 12)})};
    if (!postengruppen.empty())
        unten.push_back(gruppe(fraModus1, std::move(postengruppen)));
    if (!optionen.empty())
        unten.push_back(gruppe(fraFormularArt, std::move(optionen)));
    if (!sortierung.empty())
        unten.push_back(gruppe(fraSortierung, std::move(sortierung)));
    unten.push_back(layout::stretch());

    // The crops and the items take the room of their longest names ("   18 Mähwiese 3 Schnitte",
    // "    6 Einzelkornsämaschine 6-reihig"), the years and codings what theirs need; the others share the rest.
    LayoutNode listen = layout::column(
        {layout::row({listengruppe(fraJahr, lstJahr, cmdJahr, 8), listengruppe(fraNutzungsart, lstNutzungsart, cmdNutzungsart, 0),
                      listengruppe(fraKultur, lstKultur, cmdKultur, 31)},
                     1),
         layout::row({listengruppe(fraSorte, lstSorte, cmdSorte, 0), listengruppe(fraCode, lstCode, cmdCode, 10),
                      listengruppe(fraSchlag, lstSchlag, cmdSchlag, 0)},
                     1)},
        3);
    // The item list stands beside the six, as tall as both their rows.
    if (!art.postengruppen.empty()) {
        setWidth(12600);
        listen = layout::row({std::move(listen), listengruppe(fraModus, lstmodus, cmdModus, 37)}, 1);
    }
    setLayout(layout::column({
        gruppe(panAnbauplan, {std::move(listen), layout::row(std::move(unten))}, 1),
        Druckbereich(),
    }));
}

Berichtsfilter::~Berichtsfilter() = default;

LayoutNode Berichtsfilter::listengruppe(Frame& rahmen, ListBox& liste, CommandButton& alle, int zeichen)
{
    // A list of a fixed width leaves the room beside it to the others.
    return layout::group(rahmen, {layout::item(liste, 1, zeichen, 6), layout::buttons({&alle})}, zeichen > 0 ? 0 : 1);
}

OptionButton* Berichtsfilter::optGruppierung(int index) const
{
    return index >= 0 && index < int(m_gruppierungen.size()) ? m_gruppierungen[size_t(index)].get() : nullptr;
}

OptionButton* Berichtsfilter::optPostengruppe(int index) const
{
    return index >= 0 && index < int(m_postengruppen.size()) ? m_postengruppen[size_t(index)].get() : nullptr;
}

const Postengruppe& Berichtsfilter::GewaehltePostengruppe() const
{
    return m_filterart.postengruppen.at(size_t(m_postengruppe));
}

CheckBox& Berichtsfilter::chkGruppen(int index) const
{
    if (index < 0 || index >= int(m_chkGruppen.size()))
        raise(err::SubscriptOutOfRange);
    return *m_chkGruppen[size_t(index)];
}

// --- load, activation ---------------------------------------------------------------------------------------

// The frame's captions that the window's own texts leave alone come from the frame's texts; a section switch
// takes its window's text of its index.
void Berichtsfilter::rahmenUebersetzen()
{
    const QString eigenschaft = QStringLiteral("caption");
    for (Control* c : controls()) {
        auto* beschriftet = dynamic_cast<CaptionControl*>(c);
        if (!beschriftet || c == &cmdLL || c == &cmdLLDown)
            continue;
        if (c->index() >= 0) {
            // text keys: the report filter's own captions, where its rows exist
            if (!TextzeilenLesen(name(), c->name(), QString::number(c->index()), eigenschaft).empty())
                beschriftet->setCaption(TextHolen(name(), c->name(), QString::number(c->index()), eigenschaft));
            continue;
        }
        if (!TextzeilenLesen(name(), c->name(), QString(), eigenschaft).empty()
            || TextzeilenLesen(Textheimat, c->name(), QString(), eigenschaft).empty())
            continue;
        // text keys: Berichtsfilter/*//caption
        const QString text = TextHolen(Textheimat, c->name(), QString(), eigenschaft);
        if (!text.isEmpty())
            beschriftet->setCaption(c->kind() == ControlKind::Panel ? QStringLiteral(" ") + text : text);
    }
}

void Berichtsfilter::FormularLaden()
{
    rahmenUebersetzen();
    for (DataSource* quelle : {&datTemp1, &datTemp2})
        quelle->setDatabaseName(Betriebspfad());
    // The first item group is chosen before the lists are filled, which then list its items.
    if (!m_postengruppen.empty()) {
        m_laedt = true;
        m_postengruppen.front()->setValue(true);
        m_laedt = false;
    }
    FilterlistenLaden(0);
    // The first grouping and the ascending order are chosen once: the user's choice outlives a preview.
    if (!m_gruppierungen.empty())
        m_gruppierungen.front()->setValue(true);
    if (m_optAufsteigend)
        m_optAufsteigend->setValue(true);
}

void Berichtsfilter::onActivate()
{
    Berichtsfenster::onActivate();
    // The main crops (or every crop kind) are ticked again at every activation; the lists keep what they show.
    Ruhe ruhe(*this);
    chkHauptfrucht.setValue(1);
    if (m_filterart.alleFruchtartenAktivieren) {
        chkNebenfrucht.setValue(1);
        chkZwischenfrucht.setValue(1);
    }
}

// --- the handlers -------------------------------------------------------------------------------------------

void Berichtsfilter::FelderGewaehlt()
{
    if (!m_filterart.postengruppen.empty())
        FilterlistenLaden(7);
}

ListBox& Berichtsfilter::gruppenliste(Gruppenliste liste)
{
    switch (liste) {
    case Gruppenliste::Schlag:
        return lstSchlag;
    case Gruppenliste::Kultur:
        return lstKultur;
    case Gruppenliste::Sorte:
        break;
    }
    return lstSorte;
}

void Berichtsfilter::gruppierungGewaehlt(const Gruppierungsoption& option)
{
    LLDateienLaden(*this, *this, option.listenpraefix, QString(), 0, false);
    if (!option.grafikpraefix.isEmpty())
        LLDateienLaden(*this, *this, option.grafikpraefix, QString(), 0, true);
    AlleWaehlen(Kulturen);
    // The grouping's own list keeps its first entry, and stands on it, so that the view shows the one chosen
    // entry rather than the last one unchosen.
    ListBox& liste = gruppenliste(option.liste);
    {
        Ruhe ruhe(*this);
        const int gewaehlt = liste.selCount();
        for (int i = 1; i <= gewaehlt - 1 && i < liste.listCount(); ++i)
            liste.setSelected(i, false);
        if (liste.listCount() > 0)
            liste.setListIndex(0);
    }
    if (option.nachfolgendeLaden)
        FilterlistenLaden(std::int16_t(option.liste == Gruppenliste::Kultur ? Sorten : Codierungen));
}

void Berichtsfilter::postengruppeGewaehlt(int index)
{
    Sanduhr(app(), -1);
    m_postengruppe = index;
    const Postengruppe& g = GewaehltePostengruppe();
    fraModus.setCaption(optPostengruppe(index)->caption());
    // The group's own project by its exact name, so that a user's copy never takes its place; where a project
    // the user chose stays, only while the list still shows the one a group chose (always when the window opens).
    if (m_laedt || !m_filterart.projektDesBenutzersBleibt || gewaehltesProjekt() == m_gruppenprojekt) {
        if (!g.projekt.isEmpty())
            projektAuswaehlen(g.projekt);
        m_gruppenprojekt = gewaehltesProjekt();
    }
    if (!m_laedt)
        FilterlistenLaden(m_filterart.postenLadestufe);
    Sanduhr(app(), 0);
}

// --- the print button ---------------------------------------------------------------------------------------

bool Berichtsfilter::DruckPruefen()
{
    if (!m_gruppierungen.empty()) {
        // The grouping's list project, shipped or the user's copy of it, prints one line per section.
        size_t gewaehlt = m_gruppierungen.size() - 1;
        for (size_t i = 0; i < m_gruppierungen.size(); ++i)
            if (m_gruppierungen[i]->value()) {
                gewaehlt = i;
                break;
            }
        const Gruppierungsoption& o = m_filterart.gruppierungen[gewaehlt];
        Gruppierung = o.gruppierung;
        QString projekt = gewaehltesProjekt();
        if (projekt.startsWith(LLMarker))
            projekt = projekt.mid(LLMarker.length());
        Detailstufe = projekt.compare(o.listenpraefix, Qt::CaseInsensitive) == 0 ? 1 : 30;
    }
    return DruckerPruefen();
}

// --- the clauses --------------------------------------------------------------------------------------------

SqlTeil Berichtsfilter::LNrCodierung()
{
    if (lstCode.selCount() == lstCode.listCount())
        return {};
    std::int16_t spalten = 6;
    bool leerGewaehlt = false;
    for (int i = 0; i < lstCode.listCount(); ++i)
        leerGewaehlt = leerGewaehlt || (lstCode.selected(i) && lstCode.list(i) == QLatin1String(" "));
    if (!leerGewaehlt) {
        // Without the records lacking a coding, the chosen codings narrow the condition itself.
        std::int16_t modus = 2;
        const SqlTeil codierungen = CodierungLikeFilter(lstCode, modus, spalten);
        if (!codierungen.isEmpty()) {
            AnbauFilter.text += QStringLiteral(" and") + codierungen.text;
            AnbauFilter.werte += codierungen.werte;
        }
        return {};
    }
    return CodierungsFilter(lstCode, datTemp, AnbauFilter.text, spalten);
}

bool Berichtsfilter::Auswahlpruefen()
{
    for (const ListBox* liste : {&lstJahr, &lstSchlag, &lstKultur, &lstSorte, &lstmodus})
        if (liste->selCount() == 0 && (liste != &lstmodus || !m_filterart.postengruppen.empty())) {
            KeineDatenMelden();
            KeineDaten = 1;
            return false;
        }
    return true;
}

SqlTeil Berichtsfilter::Anbauauswahl()
{
    AnbauFilter = {AnbauBedingung(), {}};
    const SqlTeil codierung = LNrCodierung();
    SqlTeil bedingung = AnbauFilter;
    bedingung.text += AuswahlFrucht();
    if (!codierung.isEmpty()) {
        bedingung.text += QLatin1Char(' ') + codierung.text;
        bedingung.werte += codierung.werte;
    }
    return bedingung;
}

// --- the loader ---------------------------------------------------------------------------------------------

void Berichtsfilter::FilterlistenLaden(std::int16_t stufe)
{
    if (gesperrt())
        return;
    // The margin report refills nothing while the date-from field is empty.
    if (stufe > 0 && m_filterart.deckungsbeitrag && txtDatumVon.storedText().isEmpty())
        return;
    ListenLaden(stufe);
    if (stufe <= 0 && !txtDatumVon.storedText().isEmpty()) {
        if (m_optZuteilung)
            m_optZuteilung->setValue(true);
        if (m_cboSortierung) {
            m_cboSortierung->Clear();
            // The ranking reads the order by its place in the list; each entry is shown in the user's language.
            for (const QString& eintrag : m_filterart.sortierungen)
                // text keys: */cboSortierung/*/Eintrag
                m_cboSortierung->AddItem(
                    TextHolen(name(), QStringLiteral("cboSortierung"), eintrag, QStringLiteral("Eintrag")));
            m_cboSortierung->setListIndex(0);
        }
    }
    if (stufe <= 7 && !m_filterart.postengruppen.empty())
        postenNachladen();
    // A click in the years refills from the usage types.
    if (stufe <= 2)
        programmBeschriften();
}

void Berichtsfilter::programmBeschriften()
{
    if (m_filterart.jahresregel.isEmpty())
        return;
    QList<int> jahre;
    for (int i = 0; i < lstJahr.listCount(); ++i)
        if (lstJahr.selected(i))
            jahre << lstJahr.list(i).toInt();
    setCaption(Programmbeschriftung(name(), m_filterart.jahresregel, jahre, m_filterart.beschriftung));
}

void Berichtsfilter::postenSchalten(bool an)
{
    lstmodus.setEnabled(an);
    cmdModus.setEnabled(an);
    if (!an && lstmodus.listCount() > 0)
        lstmodus.Clear();
}

// The item list follows the fields: it goes off with them, and a statement that fails is reported and leaves it
// off.
void Berichtsfilter::postenNachladen()
{
    Ruhe ruhe(*this);
    QString tabelle;
    try {
        postenSchalten(lstSchlag.listCount() > 0 && postenLaden(tabelle));
    } catch (const RuntimeError& e) {
        FehlerMelden(app(), tabelle, e, Fehlermodus::Laden);
        postenSchalten(false);
    }
}

} // namespace fq

namespace fq {

// The items of the chosen group that the measures of the chosen cropping records on the chosen field parts use,
// whatever their date, in the order of their numbers.
bool Berichtsfilter::postenLaden(QString& tabelle)
{
    lstmodus.Clear();
    if (lstSchlag.selCount() == 0)
        return false;
    const auto oeffnen = [&](const QString& name, DataSource& quelle, const QString& sql, const QList<Variant>& werte = {}) {
        tabelle = name;
        OeffnenOptionen optionen;
        optionen.werte = werte;
        return DatenOeffnen(name, quelle, sql, optionen);
    };
    const Postengruppe& g = GewaehltePostengruppe();
    const SqlTeil anbau = Anbauauswahl();
    if (!oeffnen(g.detailtabelle, datTemp,
                 QStringLiteral("Select E.") + g.verweis
                     + QStringLiteral(" as Posten, M.feldstück as Feld, M.Teil as Feldteil from Maßnahmen as M inner join ")
                     + g.detailtabelle
                     + QStringLiteral(" as E on E.Maßnahme = M.Lnummer where M.Anbau in (SELECT Lnummer FROM Anbau where ")
                     + anbau.text + QStringLiteral(") group by E.") + g.verweis + QStringLiteral(", M.feldstück, M.Teil"),
                 anbau.werte))
        return false;
    QSet<std::int32_t> verwendet;
    Recordset& rs = datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const Variant posten = rs.Fields(QStringLiteral("Posten")).Value();
        const Variant feld = rs.Fields(QStringLiteral("Feld")).Value();
        const Variant teil = rs.Fields(QStringLiteral("Feldteil")).Value();
        if (posten.isNull() || feld.isNull())
            continue;
        if (SchlagteilGewaehlt(CLng(feld), teil.isNull() ? std::int16_t(0) : CInt(teil)))
            verwendet.insert(CLng(posten));
    }
    if (verwendet.isEmpty()
        || !oeffnen(g.stammtabelle, datTemp,
                    QStringLiteral("Select lnummer, nummer, ") + g.namensfeld + QStringLiteral(" as Name from ")
                        + g.stammtabelle + QStringLiteral(" order by nummer")))
        return false;
    Recordset& stamm = datTemp.recordset();
    for (stamm.MoveFirst(); !stamm.IsEOF(); stamm.MoveNext()) {
        const Variant schluessel = stamm.Fields(QStringLiteral("lnummer")).Value();
        if (schluessel.isNull() || !verwendet.contains(CLng(schluessel)))
            continue;
        lstmodus.AddItem(
            Kaskadeneintrag(stamm.Fields(QStringLiteral("nummer")).Value(), stamm.Fields(QStringLiteral("Name")).Value()));
        lstmodus.setItemData(lstmodus.newIndex(), CLng(schluessel));
    }
    AlleAuswaehlen(lstmodus);
    return lstmodus.listCount() > 0;
}

} // namespace fq
