#include "reports/filtershell/Berichtsfilter.h"

#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/Berichtskatalog.h"
#include "data/Rechenhilfen.h"
#include "ui/Feldpruefung.h"
#include "ui/Texte.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace fq {

const QString Berichtsfilter::Textheimat = QStringLiteral("Berichtsfilter");

namespace {

const QString Laden = QStringLiteral("load");

// The usage types of the crops by their code; another code adds no entry.
const QString& nutzungsart(int code)
{
    static const QString namen[] = {QStringLiteral("Acker"),
                                    QStringLiteral("Grünland"),
                                    QStringLiteral("Almen"),
                                    QStringLiteral("Spezialkulturen"),
                                    QStringLiteral("Weingärten im Ertrag"),
                                    QStringLiteral("Weingärten außer Ertrag"),
                                    QStringLiteral("sonstige Nutzfläche")};
    static const QString keine;
    return code >= 0 && code <= 6 ? namen[code] : keine;
}

// A numbered entry: the number right-aligned in five characters (longer ones keep their last five), a blank and
// the trimmed name; a Null number or name shows empty.
QString nummeriert(const Variant& nummer, const Variant& name)
{
    return Right(Space(5) + (nummer.isNull() ? QString() : CStr(nummer)), 5) + QLatin1Char(' ')
           + (name.isNull() ? QString() : Trim(CStr(name)));
}

// The keys of one column over the rows, joined by ","; rows with a Null key are left out.
QString schluessel(DataSource& quelle, const QString& spalte)
{
    QStringList werte;
    Recordset& rs = quelle.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const Variant wert = rs.Fields(spalte).Value();
        if (!wert.isNull())
            werte << CStr(wert);
    }
    return werte.join(QLatin1Char(','));
}

LayoutNode gruppe(Control& rahmen, std::vector<LayoutNode> kinder, int stretch = 0)
{
    LayoutNode n = layout::column(std::move(kinder), stretch);
    n.kind = LayoutNode::Kind::Group;
    n.control = &rahmen;
    return n;
}

} // namespace

Berichtsfilter::Berichtsfilter(Application& app, const Filterart& art)
    : Berichtsfenster(app, art.name, Berichtsart{art.allgemeinVorab, art.lauf, art.projektMerken}),
      datTemp1(this, QStringLiteral("datTemp1")),
      datTemp2(this, QStringLiteral("datTemp2")),
      datTemp3(this, QStringLiteral("datTemp3")),
      datTemp4(this, QStringLiteral("datTemp4")),
      panAnbauplan(this, QStringLiteral("panAnbauplan")),
      fraJahr(this, QStringLiteral("fraJahr")),
      lstJahr(this, QStringLiteral("lstJahr")),
      cmdJahr(this, QStringLiteral("cmdJahr")),
      fraNutzungsart(this, QStringLiteral("fraNutzungsart")),
      lstNutzungsart(this, QStringLiteral("lstNutzungsart")),
      cmdNutzungsart(this, QStringLiteral("cmdNutzungsart")),
      fraKultur(this, QStringLiteral("fraKultur")),
      lstKultur(this, QStringLiteral("lstKultur")),
      cmdKultur(this, QStringLiteral("cmdKultur")),
      fraSorte(this, QStringLiteral("fraSorte")),
      lstSorte(this, QStringLiteral("lstSorte")),
      cmdSorte(this, QStringLiteral("cmdSorte")),
      fraCode(this, QStringLiteral("fraCode")),
      lstCode(this, QStringLiteral("lstCode")),
      cmdCode(this, QStringLiteral("cmdCode")),
      fraSchlag(this, QStringLiteral("fraSchlag")),
      lstSchlag(this, QStringLiteral("lstSchlag")),
      cmdSchlag(this, QStringLiteral("cmdSchlag")),
      fraFruchtart(this, QStringLiteral("fraFruchtart")),
      chkHauptfrucht(this, QStringLiteral("chkHauptfrucht")),
      chkNebenfrucht(this, QStringLiteral("chkNebenfrucht")),
      chkZwischenfrucht(this, QStringLiteral("chkZwischenfrucht")),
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
      m_filterart(art),
      m_listen{{{&fraJahr, &lstJahr, &cmdJahr},
                {&fraNutzungsart, &lstNutzungsart, &cmdNutzungsart},
                {&fraKultur, &lstKultur, &cmdKultur},
                {&fraSorte, &lstSorte, &cmdSorte},
                {&fraCode, &lstCode, &cmdCode},
                {&fraSchlag, &lstSchlag, &cmdSchlag},
                {&fraModus, &lstmodus, &cmdModus}}}
{
    setCaption(art.beschriftung);
    setWidth(9900);
    setHeight(7800);
    panAnbauplan.setCaption(QString());
    const char* const rahmen[] = {" Erntejahre", " Nutzungsart", " Kultur", " Sorte", " Code", " Schläge"};
    for (int ebene = 1; ebene <= 6; ++ebene) {
        const Filterliste& f = m_listen[size_t(ebene - 1)];
        f.rahmen->setCaption(QString::fromUtf8(rahmen[ebene - 1]));
        f.liste->setMultiSelect(2);
        f.alle->setCaption(QStringLiteral("Alle"));
        f.liste->onClick = [this, ebene] { listeGeklickt(ebene); };
        f.alle->onClick = [this, ebene] { alleGeklickt(ebene); };
        CommandButton* alle = f.alle;
        f.liste->onKeyPress = [alle](int& taste) { EnterWeiter(taste, *alle); };
    }
    // The item list only decides the report's lines: a click reloads nothing, nor does its "Alle".
    lstmodus.setMultiSelect(2);
    cmdModus.setCaption(QStringLiteral("Alle"));
    cmdModus.onClick = [this] {
        const std::int16_t vorher = Sperre;
        Sperre = -1;
        AlleAuswaehlen(lstmodus);
        Sperre = vorher;
    };
    lstmodus.onKeyPress = [this](int& taste) { EnterWeiter(taste, cmdModus); };

    fraFruchtart.setCaption(QStringLiteral("Fruchtart"));
    chkHauptfrucht.setCaption(QStringLiteral("Hauptfrüchte"));
    chkNebenfrucht.setCaption(QStringLiteral("Nebenfrüchte"));
    chkZwischenfrucht.setCaption(QStringLiteral("Zwischenfrüchte"));
    for (CheckBox* box : {&chkHauptfrucht, &chkNebenfrucht, &chkZwischenfrucht}) {
        box->onClick = [this, box] { fruchtartGeklickt(*box); };
        box->onKeyPress = [this](int& taste) { EnterWeiter(taste, lstJahr); };
    }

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
        sortierung = {layout::item(*m_cboSortierung, 0, 32), layout::item(*m_optAufsteigend),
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

    LayoutNode listen = layout::column({layout::row({listengruppe(1), listengruppe(2), listengruppe(3)}, 1),
                                        layout::row({listengruppe(4), listengruppe(5), listengruppe(6)}, 1)},
                                       3);
    // The item list stands beside the six, as wide as one of them and as tall as both their rows.
    if (!art.postengruppen.empty()) {
        setWidth(12600);
        listen = layout::row({std::move(listen), listengruppe(7)}, 1);
    }
    setLayout(layout::column({
        gruppe(panAnbauplan, {std::move(listen), layout::row(std::move(unten))}, 1),
        Druckbereich(),
    }));
}

Berichtsfilter::~Berichtsfilter() = default;

LayoutNode Berichtsfilter::listengruppe(int ebene)
{
    // The crops and the items take the room of their longest names ("   18 Mähwiese 3 Schnitte",
    // "    6 Einzelkornsämaschine 6-reihig"); the other lists share what is left.
    constexpr int breite[] = {8, 0, 31, 0, 10, 0, 37};
    const Filterliste& f = m_listen[size_t(ebene - 1)];
    const int zeichen = breite[ebene - 1];
    return layout::group(*f.rahmen, {layout::item(*f.liste, 1, zeichen, 6), layout::buttons({f.alle})},
                         zeichen > 0 ? 0 : 1);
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
            if (TextzeilenLesen(name(), c->name(), QString::number(c->index()), eigenschaft).RecordCount() > 0)
                beschriftet->setCaption(TextHolen(name(), c->name(), QString::number(c->index()), eigenschaft));
            continue;
        }
        if (TextzeilenLesen(name(), c->name(), QString(), eigenschaft).RecordCount() > 0
            || TextzeilenLesen(Textheimat, c->name(), QString(), eigenschaft).RecordCount() == 0)
            continue;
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
    const std::int16_t vorher = Sperre;
    Sperre = -1;
    chkHauptfrucht.setValue(1);
    if (m_filterart.alleFruchtartenAktivieren) {
        chkNebenfrucht.setValue(1);
        chkZwischenfrucht.setValue(1);
    }
    Sperre = vorher;
}

// --- the handlers -------------------------------------------------------------------------------------------

void Berichtsfilter::listeGeklickt(int ebene)
{
    if (ebene < letzteEbene())
        FilterlistenLaden(std::int16_t(ebene + 1));
}

void Berichtsfilter::alleGeklickt(int ebene)
{
    // One refill after the walk, not one per entry.
    Sperre = -1;
    AlleAuswaehlen(*m_listen[size_t(ebene - 1)].liste);
    Sperre = 0;
    if (ebene < letzteEbene())
        FilterlistenLaden(std::int16_t(ebene + 1));
}

void Berichtsfilter::fruchtartGeklickt(CheckBox& box)
{
    // One crop kind stays ticked: unticking the main crops ticks the catch crops, the others tick the main crops.
    if (chkHauptfrucht.value() == 0 && chkNebenfrucht.value() == 0 && chkZwischenfrucht.value() == 0) {
        const std::int16_t vorher = Sperre;
        Sperre = -1;
        (&box == &chkHauptfrucht ? chkZwischenfrucht : chkHauptfrucht).setValue(1);
        Sperre = vorher;
    }
    FilterlistenLaden(2);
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
    alleGeklickt(3);
    // The grouping's own list keeps its first entry, and stands on it, so that the view shows the one chosen
    // entry rather than the last one unchosen.
    ListBox& liste = gruppenliste(option.liste);
    Sperre = -1;
    const int gewaehlt = liste.selCount();
    for (int i = 1; i <= gewaehlt - 1 && i < liste.listCount(); ++i)
        liste.setSelected(i, false);
    if (liste.listCount() > 0)
        liste.setListIndex(0);
    Sperre = 0;
    if (option.nachfolgendeLaden)
        for (int ebene = 1; ebene <= 6; ++ebene)
            if (m_listen[size_t(ebene - 1)].liste == &liste)
                FilterlistenLaden(std::int16_t(ebene + 1));
}

void Berichtsfilter::postengruppeGewaehlt(int index)
{
    Sanduhr(app(), -1);
    m_postengruppe = index;
    const Postengruppe& g = GewaehltePostengruppe();
    fraModus.setCaption(optPostengruppe(index)->caption());
    // The group's own project by its exact name, so that a user's copy never takes its place.
    for (int i = 0; !g.projekt.isEmpty() && i < cboLLFilter.listCount(); ++i)
        if (cboLLFilter.list(i) == g.projekt) {
            cboLLFilter.setListIndex(i);
            break;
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
        QString projekt = cboLLFilter.text();
        if (projekt.startsWith(LLMarker))
            projekt = projekt.mid(LLMarker.length());
        Detailstufe = projekt.compare(o.listenpraefix, Qt::CaseInsensitive) == 0 ? 1 : 30;
    }
    return DruckerPruefen();
}

// --- the clauses --------------------------------------------------------------------------------------------

QString Berichtsfilter::AuswahlFrucht() const
{
    return Fruchtartfilter(chkHauptfrucht.value() == 1, chkNebenfrucht.value() == 1, chkZwischenfrucht.value() == 1);
}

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
    AnbauFilter = {QStringLiteral(" Variante = 0 and  Jahr in (") + AuswahlListe(lstJahr)
                       + QStringLiteral(") and Feldstück in (") + AuswahlListe(lstSchlag)
                       + QStringLiteral(") and Kultur in (") + AuswahlListe(lstKultur)
                       + QStringLiteral(") and Sorte in (") + AuswahlListe(lstSorte) + QStringLiteral(")"),
                   {}};
    const SqlTeil codierung = LNrCodierung();
    SqlTeil bedingung = AnbauFilter;
    bedingung.text += AuswahlFrucht();
    if (!codierung.isEmpty()) {
        bedingung.text += QLatin1Char(' ') + codierung.text;
        bedingung.werte += codierung.werte;
    }
    return bedingung;
}

std::int16_t Berichtsfilter::Schlagteil(int index) const
{
    return index >= 0 && index < int(m_schlagteile.size()) ? m_schlagteile[size_t(index)] : 0;
}

bool Berichtsfilter::SchlagteilGewaehlt(std::int32_t feldstueck, std::int16_t teil) const
{
    if (teil <= 0)
        return true;
    for (int i = 0; i < lstSchlag.listCount(); ++i)
        if (lstSchlag.selected(i) && lstSchlag.itemData(i) == feldstueck && Schlagteil(i) == teil)
            return true;
    return false;
}

// --- the loader ---------------------------------------------------------------------------------------------

void Berichtsfilter::FilterlisteAktivieren(int ebene, bool an)
{
    if (ebene < 1 || ebene > letzteEbene())
        return;
    const Filterliste& f = m_listen[size_t(ebene - 1)];
    f.liste->setEnabled(an);
    f.alle->setEnabled(an);
    if (!an) {
        if (f.liste->listCount() > 0)
            f.liste->Clear();
        if (ebene == 6)
            m_schlagteile.clear();
    }
}

void Berichtsfilter::FilterlistenLaden(std::int16_t stufe)
{
    if (Sperre == -1)
        return;
    Sperre = -1;
    // The first list this run leaves switched off; every list from there down goes off with it.
    int ebene = std::max<int>(stufe, 1);
    m_tabelle.clear();
    try {
        if (stufe <= 0 && !datumLaden()) {
            ebene = 1;
        } else if (m_filterart.deckungsbeitrag && txtDatumVon.storedText().isEmpty()) {
            // The margin report refills nothing while the date-from field is empty.
            ebene = letzteEbene() + 1;
        } else {
            while (ebene <= letzteEbene() && listeLaden(ebene))
                ++ebene;
        }
    } catch (const RuntimeError& e) {
        FehlerMelden(app(), m_tabelle, e, Fehlermodus::Laden);
    }
    for (int e = ebene; e <= letzteEbene(); ++e)
        FilterlisteAktivieren(e, false);
    Sperre = 0;
}

bool Berichtsfilter::oeffnen(const QString& tabelle, DataSource& quelle, const QString& sql,
                             const QList<Variant>& werte)
{
    m_tabelle = tabelle;
    return DatenOeffnen(tabelle, quelle, sql, Laden, -1, 0, QString(), QString(), werte);
}

bool Berichtsfilter::datumLaden()
{
    // The earliest and the latest measure of the farm; a measure without a date counts for neither.
    if (!oeffnen(QStringLiteral("Maßnahmen"), datTemp,
                 QStringLiteral("Select Min(Datum) as Erstes, Max(Datum) as Letztes from Maßnahmen where Datum <> ''")))
        return false;
    Recordset& rs = datTemp.recordset();
    const Variant erstes = rs.Fields(QStringLiteral("Erstes")).Value();
    if (erstes.isNull())
        return false;
    txtDatumVon.setStoredText(CStr(erstes));
    txtDatumBis.setStoredText(CStr(rs.Fields(QStringLiteral("Letztes")).Value()));
    if (m_optZuteilung)
        m_optZuteilung->setValue(true);
    if (m_cboSortierung) {
        m_cboSortierung->Clear();
        for (const QString& eintrag : m_filterart.sortierungen)
            m_cboSortierung->AddItem(eintrag);
        m_cboSortierung->setListIndex(0);
    }
    return true;
}

bool Berichtsfilter::listeLaden(int ebene)
{
    if (ebene == 7)
        return postenLaden();
    ListBox& liste = *m_listen[size_t(ebene - 1)].liste;
    liste.Clear();
    if (ebene == 6)
        m_schlagteile.clear();
    const QString k = AuswahlFrucht();
    const QString y = AuswahlListe(lstJahr);
    const QString u = AuswahlListe(lstNutzungsart);
    const QString c = AuswahlListe(lstKultur);
    const QString s = AuswahlListe(lstSorte);
    // A list above with nothing chosen leaves nothing to list here.
    if ((ebene >= 2 && y.isEmpty()) || (ebene == 3 && u.isEmpty()) || (ebene >= 4 && c.isEmpty())
        || (ebene >= 5 && s.isEmpty()))
        return false;
    if (ebene == 6 && lstCode.listCount() > 0 && lstCode.selCount() == 0)
        return false;
    Recordset* rs = nullptr;
    const auto zeilen = [&](DataSource& quelle, const QString& tabelle, const QString& sql,
                            const QList<Variant>& werte = {}) {
        if (!oeffnen(tabelle, quelle, sql, werte))
            return false;
        rs = &quelle.recordset();
        return true;
    };
    const auto feld = [&](const char* name) { return rs->Fields(QString::fromUtf8(name)).Value(); };
    // One entry per row with a key: number and name, the key as item data.
    const auto nummerierteEintraege = [&](const char* schluessel, const char* nummer, const char* name) {
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            const Variant wert = feld(schluessel);
            if (wert.isNull())
                continue;
            liste.AddItem(nummeriert(feld(nummer), feld(name)));
            liste.setItemData(liste.newIndex(), CLng(wert));
        }
    };
    const QString jahre = QStringLiteral(" and Jahr in (") + y + QStringLiteral(")");

    switch (ebene) {
    case 1:
        if (!zeilen(datTemp, QStringLiteral("Anbau"),
                    QStringLiteral("Select Jahr from Anbau where Variante = 0 group by Jahr order by Jahr")))
            return false;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            const Variant jahr = feld("Jahr");
            if (jahr.isNull())
                continue;
            liste.AddItem(Trim(CStr(jahr)));
            liste.setItemData(liste.newIndex(), CLng(jahr));
        }
        break;
    case 2: {
        if (!zeilen(datTemp1, QStringLiteral("Anbau"),
                    QStringLiteral("Select Kultur from Anbau where Variante = 0") + k + jahre
                        + QStringLiteral(" group by Kultur order by Kultur")))
            return false;
        const QString kulturen = schluessel(datTemp1, QStringLiteral("Kultur"));
        if (kulturen.isEmpty()
            || !zeilen(datTemp, QStringLiteral("Kulturen"),
                       QStringLiteral("Select Nutzungsart from Kulturen where lnummer in (") + kulturen
                           + QStringLiteral(") group by Nutzungsart order by Nutzungsart")))
            return false;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            const Variant code = feld("Nutzungsart");
            if (code.isNull() || nutzungsart(CInt(code)).isEmpty())
                continue;
            liste.AddItem(nutzungsart(CInt(code)));
            liste.setItemData(liste.newIndex(), CInt(code));
        }
        break;
    }
    case 3: {
        if (!zeilen(datTemp1, QStringLiteral("Kulturen"),
                    QStringLiteral("Select lnummer from Kulturen where Nutzungsart in (") + u
                        + QStringLiteral(") order by Nummer")))
            return false;
        const QString kulturen = schluessel(datTemp1, QStringLiteral("lnummer"));
        if (kulturen.isEmpty()
            || !zeilen(datTemp, QStringLiteral("Anbau"),
                       QStringLiteral("SELECT Kultur, kulturnummer, kulturbezeichnung FROM Anbau where Variante = 0")
                           + k + jahre + QStringLiteral(" and kultur in (") + kulturen
                           + QStringLiteral(") GROUP BY kultur, kulturnummer, kulturbezeichnung order by kulturnummer")))
            return false;
        nummerierteEintraege("Kultur", "kulturnummer", "kulturbezeichnung");
        break;
    }
    case 4:
        if (!zeilen(datTemp, QStringLiteral("Anbau"),
                    QStringLiteral("SELECT Sorte, Sortenummer, Sortebezeichnung FROM Anbau where Variante = 0") + k
                        + jahre + QStringLiteral(" and Kultur in (") + c
                        + QStringLiteral(") GROUP BY Sorte, Sortenummer, Sortebezeichnung order by Sortenummer")))
            return false;
        nummerierteEintraege("Sorte", "Sortenummer", "SorteBezeichnung");
        break;
    case 5: {
        if (!zeilen(datTemp, QStringLiteral("Anbau"),
                    QStringLiteral("SELECT Codierung1,Codierung2,Codierung3,Codierung4,Codierung5,Codierung6 FROM Anbau "
                                   "where Variante = 0")
                        + k + jahre + QStringLiteral(" and Kultur in (") + c + QStringLiteral(") and sorte in (") + s
                        + QStringLiteral(") GROUP By codierung1,Codierung2,Codierung3,Codierung4,Codierung5,Codierung6 "
                                         "order by codierung1")))
            return false;
        std::int16_t spalten = 6;
        std::int16_t leer = 0;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            CodierungenSammeln(datTemp, spalten, liste, leer);
        break;
    }
    case 6: {
        const QString bedingung = k + jahre + QStringLiteral(" and Kultur in (") + c
                                  + QStringLiteral(") and sorte in (") + s + QStringLiteral(")");
        std::int16_t spalten = 6;
        m_tabelle = QStringLiteral("Anbau");
        const SqlTeil codierung =
            CodierungsFilter(lstCode, datTemp, QStringLiteral("Variante = 0") + bedingung, spalten);
        if (!zeilen(datTemp, QStringLiteral("Anbau"),
                    QStringLiteral("SELECT Feldstück, Feldstücknummer, Feldstückbezeichnung, Teil FROM Anbau where "
                                   "Variante = 0 ")
                        + codierung.text + bedingung
                        + QStringLiteral(" GROUP BY Feldstück, Feldstücknummer, Feldstückbezeichnung, Teil "
                                         "order by Feldstücknummer, Teil"),
                    codierung.werte))
            return false;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            const Variant feldstueck = feld("Feldstück");
            if (feldstueck.isNull())
                continue;
            const Variant teil = feld("Teil");
            const std::int16_t nummer = teil.isNull() ? 0 : CInt(teil);
            QString text = nummeriert(feld("Feldstücknummer"), feld("Feldstückbezeichnung"));
            if (nummer != 0)
                text += QStringLiteral(" Teil ") + QString::number(nummer);
            liste.AddItem(text);
            liste.setItemData(liste.newIndex(), CLng(feldstueck));
            m_schlagteile.push_back(nummer);
        }
        break;
    }
    default:
        return false;
    }
    if (liste.listCount() == 0)
        return false;
    FilterlisteAktivieren(ebene, true);
    if (ebene == 1)
        JahrVorauswaehlen(liste);
    else
        AlleAuswaehlen(liste);
    return true;
}

} // namespace fq

namespace fq {

// The items of the chosen group that the measures of the chosen cropping records on the chosen field parts use,
// whatever their date, in the order of their numbers.
bool Berichtsfilter::postenLaden()
{
    lstmodus.Clear();
    if (lstSchlag.selCount() == 0)
        return false;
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
        lstmodus.AddItem(nummeriert(stamm.Fields(QStringLiteral("nummer")).Value(), stamm.Fields(QStringLiteral("Name")).Value()));
        lstmodus.setItemData(lstmodus.newIndex(), CLng(schluessel));
    }
    if (lstmodus.listCount() == 0)
        return false;
    FilterlisteAktivieren(7, true);
    AlleAuswaehlen(lstmodus);
    return true;
}

} // namespace fq
