#include "planning/Planliste.h"

#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "planning/Planlistendruck.h"
#include "planning/Planstatus.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/Berichtskatalog.h"
#include "shell/Fensterverzeichnis.h"
#include "ui/Einstellungen.h"
#include "ui/EscWaechter.h"
#include "ui/Feldpruefung.h"
#include "ui/Fensterposition.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Listenspalten.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"
#include "ui/Verweiscombo.h"

#include <QDate>

// The windows of every kind of plan build on these controls.
// text form: Duengerplanung, PSMplanung, Saatgutplanung

namespace fq {

namespace {

constexpr Listenspalte Spalten[] = {
    {"Nr.", "Nummer", 600, "Nummer"},
    {"Bezeichnung", "Bezeichnung", 4200, "Bezeichnung"},
};

} // namespace

Planliste::Planliste(Application& app, const Planart& art) : Planliste(app, art, EigenerRahmen{})
{
    tab0.setNumTabs(1);
    tab0.setTabCaption(0, QStringLiteral("Detailplanung"));
    using namespace layout;
    setLayout(column({
        row({field(panjahr, cbojahr, 8), stretch()}),
        tabs(tab0, {item(grddpl, 1, 60, 14)}),
        buttons({&cmdNeu, &cmdEditieren, &cmdKopieren, &cmdLoeschen, &cmdschliessen}),
        row({field(panLL, cboLLFilter), stretch()}),
        row({item(cmdLL), item(cmdLLDown, 0, 3), item(cboLL), stretch()}),
    }));
}

Planliste::Planliste(Application& app, const Planart& art, EigenerRahmen)
    : Form(app, art.liste),
      Druckleiste(this),
      datdpl(this, QStringLiteral("datdpl")),
      datTemp(this, QStringLiteral("datTemp")),
      panjahr(this, QStringLiteral("panjahr")),
      cbojahr(this, QStringLiteral("cbojahr")),
      tab0(this, QStringLiteral("tab0")),
      grddpl(this, QStringLiteral("grddpl")),
      cmdNeu(this, QStringLiteral("cmdNeu")),
      cmdEditieren(this, QStringLiteral("cmdEditieren")),
      cmdKopieren(this, QStringLiteral("cmdKopieren")),
      cmdLoeschen(this, QStringLiteral("cmdLöschen")),
      cmdschliessen(this, QStringLiteral("cmdschliessen")),
      m_art(art),
      m_druckknopf(*this, *this, *this, datTemp, Berichtsart{}),
      m_kopfBeobachtung(art.kopftabelle, [this] {
          const std::int32_t plan = aktuellerPlan();
          anzeigedpl();
          planZeigen(plan);
      })
{
    setCaption(art.listentitel);
    setMdiChild(true);
    setKeyPreview(true);
    // Wide enough for the grid and the project names of the print panel.
    setMinimumSize(9600, 7200);
    panjahr.setCaption(QStringLiteral(" Jahr:"));
    cbojahr.setStyle(2);
    cbojahr.setTag(QStringLiteral("0"));
    cmdNeu.setCaption(QStringLiteral("&Neu"));
    cmdEditieren.setCaption(QStringLiteral("&Editieren"));
    cmdKopieren.setCaption(QStringLiteral("&Kopieren"));
    cmdLoeschen.setCaption(QStringLiteral("&Löschen"));
    cmdschliessen.setCaption(QStringLiteral("&Schließen"));

    grddpl.setCaption(art.listentitel);
    grddpl.setDataSource(&datdpl);
    grddpl.setAllowUpdate(false);
    grddpl.setAllowAddNew(false);
    grddpl.setAllowDelete(false);
    grddpl.setAlternatingRowStyle(true);
    ListenspaltenAnlegen(grddpl, Spalten);
    grddpl.column(1).filterable = true;
    grddpl.column(0).alignment = Alignment::Right;
    grddpl.columnsChanged();
    grddpl.setFilterBar(Windows9x != 1);

    cbojahr.onClick = [this] { anzeigedpl(); };
    grddpl.onHeadClick = [this](int spalte) {
        if (const std::optional<QString> s = KopfSortierung(Spalten, spalte))
            Sortierung = *s;
        anzeigedpl();
    };
    grddpl.onFilterChange = [this](int) { anzeigedpl(); };
    grddpl.onDblClick = [this] {
        if (grddpl.filterEditingColumn() >= 0 || !cmdEditieren.enabled())
            return;
        *m_art.aufruf = 1;
        this->app().DoEvents();
        cmdEditieren.SetFocus();
        bearbeiten(PlanBearbeiten);
    };
    grddpl.onKeyPress = [this](int& taste) {
        if (EnterAlsTab == 1 && taste == key::Return) {
            taste = 0;
            cmdNeu.SetFocus();
        }
    };
    cmdNeu.onClick = [this] { bearbeiten(PlanNeu); };
    cmdEditieren.onClick = [this] { bearbeiten(PlanBearbeiten); };
    cmdKopieren.onClick = [this] { bearbeiten(PlanKopieren); };
    cmdLoeschen.onClick = [this] { loeschendpl(); };
    cmdschliessen.onClick = [this] { schliessen(); };
    m_druckknopf.pruefen = [this] { return m_druckknopf.druckerPruefen(); };
    cmdLL.onClick = [this] { cmdLL_Click(); };
    cmdLLDown.onClick = [this] { LLListeAufklappen(cboLL); };
    cboLL.onClick = [this] {
        LLAktionWaehlen(*this);
        cmdLL_Click();
    };
}

Planliste::~Planliste() = default;

void Planliste::onLoad()
{
    FensterpositionLaden(*this, 1, 0);
    FormularUebersetzen(*this);
    JahreLaden();
    Sortierung = QStringLiteral("Nummer");
    jahreEintragen();
    datTemp.setDatabaseName(Betriebspfad());
    LLAktionenLaden(*this);
    LLDateienLaden(*this, *this, m_art.druckpraefix);
}

void Planliste::JahreLaden()
{
    JahrVon = JahrBis = QStringLiteral("0");
    auto rs = Database::open(Betriebspfad())
                  .openRecordset(QStringLiteral("Select Min(Jahr) AS Erstes, Max(Jahr) AS Letztes from Anbau"));
    if (rs->RecordCount() > 0) {
        rs->MoveFirst();
        const Variant erstes = rs->Fields(QStringLiteral("Erstes")).Value();
        if (!erstes.isNull()) {
            JahrVon = QString::number(CLng(erstes));
            JahrBis = QString::number(CLng(rs->Fields(QStringLiteral("Letztes")).Value()));
        }
    }
    JahrGemerkt = EinstellungLesen(QStringLiteral("FQ"), QStringLiteral("EinstellungJahr"));
    if (JahrGemerkt == QLatin1String("FALSE") || JahrGemerkt.isEmpty())
        JahrGemerkt = JahrBis;
}

// One entry per year from the year before the first cropping year to the year after the last; without cropping
// records the current year alone. Selecting the entry runs the list query once.
void Planliste::jahreEintragen()
{
    cbojahr.Clear();
    if (JahrVon == QLatin1String("0")) {
        const int jahr = QDate::currentDate().year();
        cbojahr.AddItem(QString::number(jahr));
        cbojahr.setItemData(0, jahr);
        cbojahr.setListIndex(0);
        return;
    }
    int gewaehlt = -1;
    for (int jahr = JahrVon.toInt() - 1; jahr <= JahrBis.toInt() + 1; ++jahr) {
        cbojahr.AddItem(QString::number(jahr));
        cbojahr.setItemData(cbojahr.newIndex(), jahr);
        if (QString::number(jahr) == Trim(JahrGemerkt))
            gewaehlt = cbojahr.newIndex();
    }
    cbojahr.setListIndex(gewaehlt >= 0 ? gewaehlt : 0);
}

std::int32_t Planliste::jahr() const
{
    return cbojahr.listIndex() >= 0 ? cbojahr.itemData(cbojahr.listIndex()) : 0;
}

std::int32_t Planliste::aktuellerPlan() const
{
    if (!datdpl.hasRecordset())
        return 0;
    Recordset& rs = const_cast<FormDataSource&>(datdpl).recordset();
    if (rs.RecordCount() == 0 || rs.AbsolutePosition() < 0)
        return 0;
    return CLng(Nz(rs.Fields(QStringLiteral("Lnummer")).Value(), 0));
}

void Planliste::planZeigen(std::int32_t schluessel)
{
    if (!datdpl.hasRecordset() || schluessel == 0)
        return;
    Recordset& rs = datdpl.recordset();
    if (rs.RecordCount() == 0)
        return;
    const BookmarkId vorher = rs.AbsolutePosition() >= 0 ? rs.Bookmark() : BookmarkId{};
    rs.FindFirst(QStringLiteral("Lnummer = ?"), {schluessel});
    if (rs.NoMatch() && vorher.isValid())
        rs.setBookmark(vorher);
}

void Planliste::anzeigedpl()
{
    if (cbojahr.listIndex() < 0)
        return;
    app().screen().setMousePointer(pointer::Hourglass);
    const int filterZelle = grddpl.filterEditingColumn();
    const int spalte = grddpl.col();
    try {
        QString bedingung = QStringLiteral("Jahr = ?");
        QList<Variant> werte{jahr()};
        const QString name = Trim(grddpl.filterText(1));
        if (!name.isEmpty()) {
            bedingung += QStringLiteral(" and Bezeichnung Like ?");
            werte << beginntMitMuster(name);
        }
        DatenOeffnen(m_art.kopftabelle, datdpl,
                     QStringLiteral("Select * from [%1] where %2 order by %3").arg(m_art.kopftabelle, bedingung, Sortierung),
                     QStringLiteral("load"), -1, -1, QString(), QString(), werte);
        grddpl.ReBind();
        if (spalte >= 0 && spalte < grddpl.columnCount())
            grddpl.setCol(spalte);
    } catch (const RuntimeError& fehler) {
        AnzeigeFehlerMelden(*this, m_art.liste, fehler);
    }
    if (filterZelle >= 0)
        grddpl.setFilterEditing(filterZelle);
    app().screen().setMousePointer(pointer::Default);
    Funktionen();
}

void Planliste::Funktionen()
{
    cmdNeu.setEnabled(true);
    const bool plaene = aktuellerPlan() != 0;
    cmdEditieren.setEnabled(plaene);
    cmdKopieren.setEnabled(plaene);
    cmdLoeschen.setEnabled(plaene);
    // text keys: */cmdschliessen//caption
    cmdschliessen.setCaption(beschriftung(QStringLiteral("cmdschliessen"), QStringLiteral("caption")));
}

QString Planliste::beschriftung(const QString& element, const QString& eigenschaft) const
{
    return TextHolen(name(), element, QString(), eigenschaft);
}

void Planliste::bearbeiten(std::int16_t modus)
{
    if (!FensterAngemeldet(m_art.editor))
        return;
    WaitCursor warten(app());
    *m_art.aufruf = 1;
    *m_art.modus = modus;
    Form& editor = FensterLaden(app(), m_art.editor);
    const QString titel = modus == PlanNeu ? QStringLiteral("titelneu")
                          : modus == PlanKopieren ? QStringLiteral("titelkopieren")
                                                  : QStringLiteral("titelbearbeiten");
    // text keys: */*//titelneu, */*//titelkopieren, */*//titelbearbeiten
    editor.setCaption(beschriftung(m_art.editor, titel));
    editor.Show();
}

void Planliste::loeschendpl()
{
    const std::int32_t plan = aktuellerPlan();
    if (plan == 0)
        return;
    // text keys: */cmdLöschen//frage
    if (app().MsgBox(beschriftung(QStringLiteral("cmdLöschen"), QStringLiteral("frage")), msg::YesNo | msg::Question, FrageTitel) != msg::Yes)
        return;
    std::int32_t nummer = 0;
    try {
        nummer = CLng(Nz(datdpl.recordset().Fields(QStringLiteral("Nummer")).Value(), 0));
        // The rows go before the header; all of them or none.
        Database db = Database::open(Betriebspfad());
        Transaction ganz(db);
        for (const QString& sql :
             {QStringLiteral("Select * from [%1] where [%2] = ?").arg(m_art.zeilentabelle, m_art.planfeld),
              QStringLiteral("Select * from [%1] where Lnummer = ?").arg(m_art.kopftabelle)}) {
            auto rs = db.openRecordset(sql, {plan});
            while (rs->RecordCount() > 0) {
                rs->MoveFirst();
                rs->Delete();
            }
        }
        ganz.commit();
    } catch (const RuntimeError& fehler) {
        // text keys: */cmdLöschen//fehler
        app().MsgBox(beschriftung(QStringLiteral("cmdLöschen"), QStringLiteral("fehler"))
                         .arg(QString::number(fehler.number()), m_art.tabellenname),
                     msg::Critical, FehlerTitel);
        return;
    }
    app().DoEvents();
    TabelleGeaendert(m_art.zeilentabelle);
    TabelleGeaendert(m_art.kopftabelle);
    // The first plan, in the list's order, whose number is at least the deleted plan's.
    if (datdpl.hasRecordset() && datdpl.recordset().RecordCount() > 0) {
        Recordset& rs = datdpl.recordset();
        rs.FindFirst(QStringLiteral("Nummer >= ?"), {nummer});
        if (rs.NoMatch())
            rs.MoveFirst();
    }
    Funktionen();
    app().DoEvents();
}

void Planliste::onActivate()
{
    cmdschliessen.setDefault(EnterAlsTab == 0);
}

void Planliste::onKeyPress(int& keyAscii)
{
    if (keyAscii != key::Escape || Windows9x == 1)
        return;
    keyAscii = 0;
    EscSchliessen([this] {
        cmdschliessen.SetFocus();
        app().DoEvents();
        schliessen();
    });
}

void Planliste::onUnload(bool&)
{
    if (Form* editor = app().findForm(m_art.editor))
        editor->Unload();
    FensterpositionSpeichern(*this, 0);
    LLAuswahlSpeichern(*this, gewaehltesProjekt());
}

void Planliste::cmdLL_Click() { m_druckknopf.klick(); }

void Planliste::DatenAufbereiten(const QString& modus)
{
    ListenArt = PlanlistenartDesProjekts(gewaehltesProjekt(), m_art.druckpraefix, ListenArt);
    PlanListenZeilen.clear();
    try {
        if (aktuellerPlan() != 0 && ListenArt != Planlistenart::Keine && m_art.listenzeilen)
            PlanListenZeilen = m_art.listenzeilen(aktuellerPlan(), jahr(), ListenArt);
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), m_art.listentitel, fehler, Fehlermodus::Teilung);
    }
    if (PlanListenZeilen.empty()) {
        KeineDatenMelden(app());
        KeineDaten = 1;
        return;
    }
    const bool mitStufe = !m_art.stufenfeld.isEmpty();
    if (modus == QLatin1String("TestUebergabe")) {
        PlanListenZeileUebergeben(app(), PlanListenMuster(), 100, mitStufe);
        return;
    }
    const auto n = std::int32_t(PlanListenZeilen.size());
    for (std::int32_t i = 0; i < n; ++i)
        PlanListenZeileUebergeben(app(), PlanListenZeilen[std::size_t(i)], LLProzent(i + 1, n), mitStufe);
}

void Planliste::schliessen() { Unload(); }

} // namespace fq
