#include "masterdata/Stammdatenfenster.h"

#include "data/Datenzugriff.h"
#include "masterdata/stamm.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/LookupCombo.h"
#include "platform/os/FileSystem.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Feldpruefung.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

namespace fq {

namespace {

constexpr auto LF2 = "\n\n";

// Sets a flag for the life of a scope; the events the scope's own writes raise see it.
class Sperre {
public:
    explicit Sperre(std::int16_t& flag) : m_flag(flag) { m_flag = 1; }
    ~Sperre() { m_flag = 0; }
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;

private:
    std::int16_t& m_flag;
};

// The numeric value at the start of a text, 0 when it does not begin with a number.
double zahlwert(const QString& text) { return Val(Trim(text)); }

} // namespace

QString beginntMitMuster(const QString& text)
{
    QString muster;
    for (QChar c : text) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            muster += u'[' + QString(c) + u']';
        else
            muster += c;
    }
    return muster + u'*';
}

Stammdatenfenster::Stammdatenfenster(Application& app, StammdatenEinstellungen e)
    : Form(app, e.formular),
      datTemp(this, QStringLiteral("datTemp")),
      datkontrolle(this, QStringLiteral("datkontrolle")),
      datListe(this, QStringLiteral("dat") + e.wort),
      grdListe(this, QStringLiteral("grd") + e.wort),
      cboAktivitaet(this, QStringLiteral("cbo") + e.wort),
      panFilter(this, QStringLiteral("panFilter")),
      tabSeiten(this, QStringLiteral("tab") + e.wort),
      panAllgemein(this, QStringLiteral("panAllgemein")),
      panNummer(this, QStringLiteral("panNummer")),
      txtNummer(this, QStringLiteral("txtNummer")),
      panBezeichnung(this, QStringLiteral("panBezeichnung")),
      txtBezeichnung(this, QStringLiteral("txtBezeichnung")),
      panAktiv(this, QStringLiteral("panAktiv")),
      chkAktiv(this, QStringLiteral("chkAktiv")),
      panAnmerkung(this, QStringLiteral("panAnmerkung")),
      txtAnmerkung(this, QStringLiteral("txtAnmerkung")),
      cmdNeu(this, QStringLiteral("cmdNeu")),
      cmdKopieren(this, QStringLiteral("cmdKopieren")),
      cmdLoeschen(this, QStringLiteral("cmdLöschen")),
      cmdOK(this, QStringLiteral("cmdOK")),
      cmdschliessen(this, QStringLiteral("cmdschliessen")),
      cmdAktivieren(this, QStringLiteral("cmdAktivieren")),
      cmdDeaktivieren(this, QStringLiteral("cmdDeaktivieren")),
      Timer1(this, QStringLiteral("Timer1")),
      m_e(std::move(e))
{
    setCaption(m_e.entwurfstitel);
    setMdiChild(true);
    setWidth(9300);
    setHeight(6600);

    grdListe.setCaption(m_e.entwurfstitel);
    grdListe.setDataSource(&datListe);
    grdListe.setAllowUpdate(false);
    for (const Listenspalte& s : m_e.spalten) {
        GridColumn& c = grdListe.addColumn(s.ueberschrift, s.feld, s.breite);
        c.numberFormat = s.format;
        c.filterable = !s.filterfeld.isEmpty();
        if (!s.format.isEmpty())
            c.alignment = Alignment::Right;
    }
    grdListe.columnsChanged();
    cboAktivitaet.setStyle(2);
    cboAktivitaet.setTag(QStringLiteral("0"));   // a plain combo: the translation looks for no columns
    panFilter.setCaption(QStringLiteral(" Filter:"));
    for (const QString& s : m_e.seiten)
        tabSeiten.addTab(s);
    panNummer.setCaption(QStringLiteral(" Nummer:"));
    txtNummer.setDisplayFormat(QStringLiteral("##0"));
    txtNummer.setEditFormat(QStringLiteral("##0"));
    txtNummer.setMinValue(0);
    txtNummer.setMaxValue(m_e.hoechsteNummer);
    panBezeichnung.setCaption(QStringLiteral(" Bezeichnung:"));
    txtBezeichnung.setMaxLength(m_e.namenslaenge);
    chkAktiv.setCaption(QStringLiteral("Aktiv"));
    txtAnmerkung.setMultiLine(true);
    cmdNeu.setCaption(QStringLiteral("&Neu"));
    cmdKopieren.setCaption(QStringLiteral("&Kopieren"));
    cmdLoeschen.setCaption(QStringLiteral("&Löschen"));
    cmdOK.setCaption(QStringLiteral("&Ok"));
    cmdOK.setEnabled(false);
    cmdschliessen.setCaption(QStringLiteral("&Schließen"));
    cmdAktivieren.setCaption(QStringLiteral("alle aktivieren"));
    cmdDeaktivieren.setCaption(QStringLiteral("alle deaktivieren"));
    Timer1.setInterval(100);
    Timer1.setEnabled(false);

    // The frame's own fields; the window's fields follow in its constructor.
    feldAnmelden(chkAktiv, 0, Pruefart::Keine, nach(txtBezeichnung));
    feldAnmelden(txtNummer, 0, Pruefart::Nummer, nach(txtBezeichnung));
    feldAnmelden(txtBezeichnung, 0, Pruefart::Name, okOderListe());
    feldAnmelden(txtAnmerkung, int(m_e.seiten.size()) - 1, Pruefart::Keine, okOderListe());
    listenEnterZiele({&txtNummer, &txtAnmerkung});
    verbinden();
}

Stammdatenfenster::~Stammdatenfenster() = default;

LayoutNode Stammdatenfenster::rahmenLayout(std::initializer_list<LayoutNode> seiten)
{
    using namespace layout;
    return column({
        row({field(panFilter, cboAktivitaet, 24), stretch()}),
        beside(item(grdListe, 1, 44), tabs(tabSeiten, seiten), 3, 2),
        buttons({&cmdAktivieren, &cmdDeaktivieren, &cmdNeu, &cmdKopieren, &cmdLoeschen, &cmdOK, &cmdschliessen}),
    });
}

Stammdatenfenster::Detailfeld& Stammdatenfenster::feldAnmelden(Control& feld, int seite, Pruefart pruefung,
                                                                 std::function<Control*()> enterNach)
{
    Detailfeld neu;
    neu.feld = &feld;
    neu.seite = seite;
    neu.pruefung = pruefung;
    neu.enterNach = std::move(enterNach);
    m_felder.push_back(std::move(neu));
    Control* c = &feld;
    feld.onGotFocus = [this, c] {
        eintritt();
        if (Detailfeld* f = detailfeld(*c); f && f->beimEintritt)
            f->beimEintritt();
    };
    feld.onLostFocus = [this, c] {
        if (Detailfeld* f = detailfeld(*c))
            feldPruefen(*f);
    };
    feld.onKeyPress = [this, c](int& key) {
        Detailfeld* f = detailfeld(*c);
        // Backspace first drops a highlighted completion of a lookup combo.
        if (key == key::Back && c->kind() == ControlKind::LookupCombo)
            static_cast<LookupCombo*>(c)->setSelText(QString());
        if (key != key::Return || EnterAlsTab != 1 || !f || !f->enterNach)
            return;
        key = 0;
        if (Control* ziel = f->enterNach(); ziel && ziel->focusable())
            ziel->SetFocus();
    };
    if (feld.kind() == ControlKind::NumberBox) {
        auto& zahl = static_cast<NumberBox&>(feld);
        zahl.onRangeError = [this, c, seite] { feldFehlerMelden(*c, seite); };
    }
    return m_felder.back();
}

Stammdatenfenster::Detailfeld* Stammdatenfenster::detailfeld(Control& c)
{
    for (Detailfeld& f : m_felder)
        if (f.feld == &c)
            return &f;
    return nullptr;
}

std::function<Control*()> Stammdatenfenster::okOderListe()
{
    return [this]() -> Control* { return cmdOK.enabled() ? static_cast<Control*>(&cmdOK) : &grdListe; };
}

void Stammdatenfenster::verbinden()
{
    cboAktivitaet.onClick = [this] { Anzeige(); };
    datListe.Reposition.connect([this] {
        if (SpeichernLaeuft == 1)
            return;
        if (datListe.hasRecordset() && datListe.recordset().RecordCount() > 0 && Bearbeitungsmodus == ModusBlaettern)
            Laden();
    });
    datListe.Validate.connect([this](ValidateEvent& e) { zeilenEreignisValidate(e); });

    grdListe.onGotFocus = [this] { PruefungAktiv = 1; };
    grdListe.onLostFocus = [this] {
        PruefungAktiv = 1;
        grdListe.setFilterEditing(-1);
    };
    grdListe.onDblClick = [this] {
        if (grdListe.filterEditingColumn() >= 0)
            return;
        if (txtNummer.enabled()) {
            tabSeiten.setCurrentTab(0);
            txtNummer.SetFocus();
        } else {
            cmdNeu.SetFocus();
        }
    };
    grdListe.onHeadClick = [this](int spalte) {
        if (spalte >= 0 && spalte < int(m_e.spalten.size()))
            Sortierung = m_e.spalten[size_t(spalte)].sortierung;
        Anzeige();
    };
    grdListe.onFilterChange = [this](int) { Anzeige(); };
    grdListe.onKeyDown = [this](int& keyCode, int) { listeTaste(keyCode); };

    cmdNeu.onClick = [this] { NeuKlick(); };
    cmdKopieren.onClick = [this] { KopierenKlick(); };
    cmdLoeschen.onClick = [this] { LoeschenKlick(); };
    cmdOK.onClick = [this] { OKKlick(); };
    cmdschliessen.onClick = [this] { SchliessenKlick(); };
    cmdAktivieren.onClick = [this] { AlleSetzen(true); };
    cmdDeaktivieren.onClick = [this] { AlleSetzen(false); };
    Timer1.onTimer = [this] { Positionieren(); };
}

QString Stammdatenfenster::datenbankPfad() const { return os::joinPath(DatenPfad, BetriebDatei); }

// --- form events -------------------------------------------------------------------------------------------

void Stammdatenfenster::onLoad()
{
    // Tab follows the window as it is laid out: list, then the fields page by page, then the buttons.
    int reihenfolge = 0;
    for (Control* c : layout::controlsOf(layout()))
        c->setTabIndex(reihenfolge++);
    Positionieren();
    FormularUebersetzen(*this);
    Ueberschrift();
    grdListe.setFilterBar(Windows9x != 1);
    Bearbeitungsmodus = ModusBlaettern;
    SchliessenLaeuft = 0;
    for (DataSource* d : {&datTemp, &datkontrolle, &datListe})
        d->setDatabaseName(datenbankPfad());
    nachDemBinden();
    Sortierung = QStringLiteral("Nummer");
    cboAktivitaet.Clear();
    for (const QString& t : m_e.aktivitaet)
        cboAktivitaet.AddItem(t);
    cboAktivitaet.setListIndex(0);
    Geaendert = 0;
}

void Stammdatenfenster::onActivate()
{
    cmdOK.setDefault(EnterAlsTab == 0);
    Timer1.setEnabled(false);
}

void Stammdatenfenster::onDeactivate() { Timer1.setEnabled(true); }

void Stammdatenfenster::onKeyPress(int& keyAscii)
{
    if (keyAscii != key::Escape || Windows9x == 1 || EscGedrueckt != 0)
        return;
    EscGedrueckt = 1;
    keyAscii = 0;
    if (cmdschliessen.focusable())
        cmdschliessen.SetFocus();
    app().DoEvents();
    SchliessenKlick();
    EscGedrueckt = 0;
}

// --- operations ----------------------------------------------------------------------------------------------

void Stammdatenfenster::Positionieren()
{
    if (stamm* hub = app().loadedForm<stamm>()) {
        setLeft(hub->left() + hub->width() + 10);
        setTop(hub->top());
    }
}

void Stammdatenfenster::Ueberschrift() { setCaption(TextHolen(m_e.formular, QStringLiteral("bearbeiten"))); }

void Stammdatenfenster::Aktivieren(std::int16_t zwang)
{
    const bool an = zwang == 1 || (datListe.hasRecordset() && datListe.recordset().RecordCount() > 0);
    for (Detailfeld& f : m_felder)
        f.feld->setEnabled(an);
    for (Control* c : m_schalter)
        c->setEnabled(an);
    cmdLoeschen.setEnabled(an);
    cmdKopieren.setEnabled(an);
}

void Stammdatenfenster::Anzeige()
{
    WaitCursor warten(app());
    ListenFilter = QStringLiteral("Aktiv <> -1");
    QList<Variant> werte;
    for (int i = 0; i < int(m_e.spalten.size()); ++i) {
        const Listenspalte& s = m_e.spalten[size_t(i)];
        const QString text = Trim(grdListe.filterText(i));
        if (s.filterfeld.isEmpty() || text.isEmpty())
            continue;
        ListenFilter += QStringLiteral(" and [%1] Like ?").arg(s.filterfeld);
        werte << Variant(beginntMitMuster(text));
    }
    if (cboAktivitaet.listIndex() == 0)
        ListenFilter += QStringLiteral(" and Aktiv = 1");
    else if (cboAktivitaet.listIndex() == 1)
        ListenFilter += QStringLiteral(" and Aktiv = 0");

    const int spalte = grdListe.col();
    const int filterZelle = grdListe.filterEditingColumn();
    const QString sql = QStringLiteral("Select * from [%1] where %2 order by %3")
                            .arg(m_e.tabelle, ListenFilter, Sortierung);
    try {
        if (!m_e.meldetabelle.isEmpty()) {
            DatenOeffnen(m_e.meldetabelle, datListe, sql, QStringLiteral("load"), -1, 0, QString(), QString(), werte);
        } else {
            datListe.setDatabaseName(datenbankPfad());
            datListe.setRecordSource(sql, werte);
            datListe.Refresh();
        }
    } catch (const RuntimeError& fehler) {
        app().MsgBox(TextHolen(m_e.formular, QStringLiteral("Allgemein"), QStringLiteral("Anzeige"),
                               QStringLiteral("fehler"), std::int16_t(fehler.number()), fehler.description()),
                     msg::Critical, FehlerTitel);
    }
    if (spalte >= 0 && spalte < grdListe.columnCount())
        grdListe.setCol(spalte);
    Aktivieren(0);
    if (filterZelle >= 0)
        grdListe.setFilterEditing(filterZelle);
}

void Stammdatenfenster::Funktionen()
{
    const bool bearbeiten = Bearbeitungsmodus == ModusLoeschen || Bearbeitungsmodus == ModusNeu ||
                            Bearbeitungsmodus == ModusKopie;
    cmdNeu.setEnabled(!bearbeiten);
    cmdKopieren.setEnabled(!bearbeiten);
    cmdLoeschen.setEnabled(!bearbeiten);
    cmdOK.setEnabled(bearbeiten);
    cmdschliessen.setCaption(bearbeiten ? QStringLiteral("&Abbrechen") : QStringLiteral("&Schließen"));
    cboAktivitaet.setEnabled(!bearbeiten);
    datListe.setEnabled(!bearbeiten);
    grdListe.setEnabled(!bearbeiten);
    cmdAktivieren.setEnabled(!bearbeiten);
    cmdDeaktivieren.setEnabled(!bearbeiten);
    if (stamm* hub = app().loadedForm<stamm>())
        hub->tvStammdaten.setEnabled(!bearbeiten);
}

void Stammdatenfenster::Kontrollieren()
{
    if (!visible() || Geaendert == 0)
        return;
    for (Detailfeld& f : m_felder) {
        if (f.pruefung == Pruefart::Keine && !f.nachDerPruefung)
            continue;
        feldPruefen(f);
        if (FeldFehler == 1)
            return;
    }
}

void Stammdatenfenster::Laden()
{
    if (SpeichernLaeuft == 1) {
        SpeichernLaeuft = 0;
        return;
    }
    if (!datListe.hasRecordset())
        return;
    Recordset& rs = datListe.recordset();
    if (rs.IsBOF() || rs.IsEOF())
        return;
    try {
        zeigeFlag(chkAktiv, rs.Fields(QStringLiteral("Aktiv")).Value());
        txtNummer.setValue(rs.Fields(QStringLiteral("nummer")).Value());
        txtBezeichnung.setText(Trim(textOderLeer(rs.Fields(m_e.namensfeld).Value())));
        datenLaden(rs);
        txtAnmerkung.setText(Trim(textOderLeer(rs.Fields(QStringLiteral("Anmerkung")).Value())));
    } catch (const RuntimeError& fehler) {
        app().MsgBox(TextHolen(m_e.formular, QStringLiteral("Allgemein"), m_e.ladefehlerTeil, QStringLiteral("fehler"),
                               std::int16_t(fehler.number()), fehler.description()),
                     msg::Critical, FehlerTitel);
    }
}

void Stammdatenfenster::Neu()
{
    chkAktiv.setValue(1);
    txtNummer.setValue(Variant::null());
    txtBezeichnung.setText(QString());
    txtAnmerkung.setText(QString());
    felderLeeren();
}

void Stammdatenfenster::NeueNummer()
{
    datTemp.setDatabaseName(datenbankPfad());
    datTemp.setRecordSource(QStringLiteral("Select * from [%1] order by nummer desc").arg(m_e.tabelle));
    datTemp.Refresh();
    Recordset& rs = datTemp.recordset();
    if (rs.RecordCount() == 0) {
        txtNummer.setValue(1);
        return;
    }
    rs.MoveFirst();
    const double hoechste = CDbl(Nz(rs.Fields(QStringLiteral("nummer")).Value(), 0));
    txtNummer.setValue(hoechste < m_e.hoechsteNummer ? hoechste + 1 : 0);
}

void Stammdatenfenster::speichern()
{
    if (!visible() || Geaendert == 0)
        return;
    SpeicherFehler = 0;
    if (!datListe.hasRecordset())
        return;
    Recordset& rs = datListe.recordset();
    try {
        // A save that failed before left its edit pending; this one starts afresh from the fields.
        if (rs.EditMode() != dbEditNone)
            rs.CancelUpdate();
        if (Bearbeitungsmodus == ModusBlaettern)
            rs.Edit();
        else if (Bearbeitungsmodus == ModusNeu || Bearbeitungsmodus == ModusKopie)
            rs.AddNew();
        else
            return;
        rs.Fields(QStringLiteral("Status")).setValue(0);
        rs.Fields(QStringLiteral("Aktiv")).setValue(chkAktiv.value() == 1 ? 1 : 0);
        rs.Fields(QStringLiteral("nummer")).setValue(zahlwert(txtNummer.text()));
        rs.Fields(m_e.namensfeld).setValue(Trim(txtBezeichnung.text()));
        datenSchreiben(rs);
        const QString anmerkung = txtAnmerkung.text();
        rs.Fields(QStringLiteral("Anmerkung")).setValue(Trim(anmerkung).isEmpty() ? QStringLiteral(" ") : anmerkung);
        {
            Sperre sperre(SpeichernLaeuft);
            rs.Update();
            app().DoEvents();
        }
        Geaendert = 0;
    } catch (const RuntimeError& fehler) {
        SpeichernLaeuft = 0;
        SpeicherFehler = 1;
        const QString allgemein = QStringLiteral("Allgemein");
        const QString teil = QStringLiteral("speichern");
        if (fehler.number() == 3022) {
            app().MsgBox(TextHolen(m_e.formular, allgemein, teil, QStringLiteral("vorhanden1")) + LF2 +
                             TextHolen(m_e.formular, allgemein, teil, QStringLiteral("vorhanden2")),
                         msg::Critical, HinweisTitel);
            if (txtNummer.focusable())
                txtNummer.SetFocus();
        } else {
            app().MsgBox(TextHolen(m_e.formular, allgemein, teil, QStringLiteral("fehler"),
                                   std::int16_t(fehler.number()), fehler.description()),
                         msg::Critical, FehlerTitel);
        }
    }
}

QStringList Stammdatenfenster::verwendungen()
{
    QStringList orte;
    const Variant schluessel = datListe.recordset().Fields(QStringLiteral("Lnummer")).Value();
    for (const Verweis& v : m_e.verweise) {
        QString sql = QStringLiteral("Select Lnummer from [%1] where [%2] = ?").arg(v.tabelle, v.feld);
        QList<Variant> werte{schluessel};
        if (v.ohneSichSelbst) {
            sql += QStringLiteral(" and Lnummer <> ?");
            werte << schluessel;
        }
        datkontrolle.setDatabaseName(datenbankPfad());
        datkontrolle.setRecordSource(sql, werte);
        datkontrolle.Refresh();
        if (datkontrolle.recordset().RecordCount() > 0) {
            const QString ort = TextHolen(QStringLiteral("stamm"), QStringLiteral("verwendet"), v.tabelle,
                                          QStringLiteral("text"));
            const QString zeile = ort.isEmpty() ? v.tabelle : ort;
            if (!orte.contains(zeile))
                orte << zeile;
        }
    }
    datkontrolle.release();
    return orte;
}

bool Stammdatenfenster::Loeschen()
{
    const QString allgemein = QStringLiteral("Allgemein");
    const QString teil = QStringLiteral("löschen");
    try {
        if (zahlwert(txtNummer.text()) == 0) {
            app().MsgBox(TextHolen(m_e.formular, allgemein, teil, QStringLiteral("fehler0")), msg::Critical,
                         FehlerTitel);
            return false;
        }
        if (!datListe.hasRecordset() || datListe.recordset().RecordCount() == 0)
            return false;
        // Recorded measures, stock bookings and plans keep the key of what they used; deleting it would leave
        // them pointing at nothing.
        const QStringList orte = verwendungen();
        if (!orte.isEmpty()) {
            app().MsgBox(TextHolen(m_e.formular, allgemein, teil, QStringLiteral("verwendet")) + LF2 +
                             orte.join(u'\n'),
                         msg::Critical, FehlerTitel);
            return false;
        }
        if (app().MsgBox(TextHolen(m_e.formular, allgemein, teil, QStringLiteral("frage")),
                         msg::YesNo + msg::Question + msg::DefaultButton2, FrageTitel) != msg::Yes)
            return false;
        datListe.recordset().Delete();
        return true;
    } catch (const RuntimeError&) {
        app().MsgBox(TextHolen(m_e.formular, allgemein, teil, QStringLiteral("fehler")), msg::Critical, FehlerTitel);
    }
    return false;
}

// --- buttons -------------------------------------------------------------------------------------------------

void Stammdatenfenster::NeuKlick()
{
    Bearbeitungsmodus = ModusNeu;
    setCaption(TextHolen(m_e.formular, QStringLiteral("neu")));
    Aktivieren(1);
    Neu();
    Funktionen();
    NeueNummer();
    tabSeiten.setCurrentTab(0);
    txtNummer.SetFocus();
}

void Stammdatenfenster::KopierenKlick()
{
    Bearbeitungsmodus = ModusKopie;
    setCaption(TextHolen(m_e.formular, QStringLiteral("kopieren")));
    Funktionen();
    NeueNummer();
    tabSeiten.setCurrentTab(0);
    txtNummer.SetFocus();
}

void Stammdatenfenster::LoeschenKlick()
{
    Bearbeitungsmodus = ModusLoeschen;
    const bool geloescht = Loeschen();
    if (!datListe.hasRecordset()) {
        Bearbeitungsmodus = ModusBlaettern;
        return;
    }
    Recordset& rs = datListe.recordset();
    if (rs.RecordCount() == 0) {
        Neu();
        Aktivieren(0);
    } else {
        // The list stands on the row after the deleted one, or on the new last row.
        if (geloescht)
            rs.MoveNext();
        if (rs.IsEOF())
            rs.MoveLast();
        Laden();
    }
    Bearbeitungsmodus = ModusBlaettern;
}

void Stammdatenfenster::OKKlick()
{
    if (Bearbeitungsmodus != ModusNeu && Bearbeitungsmodus != ModusKopie)
        return;
    Kontrollieren();
    if (FeldFehler == 1)
        return;
    speichern();
    if (SpeicherFehler == 1 || !datListe.hasRecordset())
        return;
    Recordset& rs = datListe.recordset();
    if (rs.RecordCount() == 1) {
        Bearbeitungsmodus = ModusKeiner;
        rs.MoveFirst();
    }
    Bearbeitungsmodus = ModusBlaettern;
    Laden();
    rs.MoveLast();
    Funktionen();
    Ueberschrift();
}

void Stammdatenfenster::SchliessenKlick()
{
    if (Bearbeitungsmodus == ModusLoeschen || Bearbeitungsmodus == ModusNeu || Bearbeitungsmodus == ModusKopie) {
        PruefungAktiv = 0;
        Bearbeitungsmodus = ModusBlaettern;
        Funktionen();
        if (datListe.hasRecordset() && datListe.recordset().EditMode() != dbEditNone)
            datListe.recordset().CancelUpdate();
        if (!datListe.hasRecordset() || datListe.recordset().RecordCount() == 0)
            Aktivieren(0);
        else
            Laden();
        Ueberschrift();
        return;
    }
    if (SchliessenLaeuft == 0) {
        SchliessenLaeuft = 1;
        if (stamm* hub = app().loadedForm<stamm>())
            hub->Unload();
    }
}

void Stammdatenfenster::AlleSetzen(bool aktivieren)
{
    const QString element = aktivieren ? QStringLiteral("cmdAktivieren") : QStringLiteral("cmdDeaktivieren");
    if (app().MsgBox(TextHolen(m_e.formular, element, QString(), QStringLiteral("frage")),
                     msg::YesNo + msg::Question + msg::DefaultButton2, FrageTitel) != msg::Yes)
        return;
    cboAktivitaet.setListIndex(2);
    datTemp.setDatabaseName(datenbankPfad());
    datTemp.setRecordSource(datListe.RecordSource(), datListe.recordSourceParameters());
    datTemp.Refresh();
    Recordset& rs = datTemp.recordset();
    const int von = aktivieren ? 0 : 1;
    const int anzahl = rs.RecordCount();
    if (anzahl > 0) {
        rs.MoveFirst();
        for (int i = 0; i < anzahl && !rs.IsEOF(); ++i, rs.MoveNext()) {
            if (CInt(Nz(rs.Fields(QStringLiteral("Aktiv")).Value(), -2)) != von)
                continue;
            rs.Edit();
            rs.Fields(QStringLiteral("Aktiv")).setValue(1 - von);
            rs.Update();
        }
    }
    datTemp.release();
    datListe.Refresh();
    cboAktivitaet.setListIndex(aktivieren ? 0 : 1);
}

// --- list and row events ---------------------------------------------------------------------------------------

void Stammdatenfenster::listeTaste(int& keyCode)
{
    if (keyCode == key::Return && EnterAlsTab == 1) {
        keyCode = 0;
        Control* ziel = nullptr;
        if (!datListe.hasRecordset() || datListe.recordset().RecordCount() == 0) {
            ziel = &cmdschliessen;
        } else {
            const int seite = tabSeiten.currentTab();
            if (seite >= 0 && seite < int(m_listenEnter.size()))
                ziel = m_listenEnter[size_t(seite)];
        }
        if (ziel && ziel->focusable())
            ziel->SetFocus();
        return;
    }
    if (grdListe.filterEditingColumn() >= 0 || !datListe.hasRecordset())
        return;
    int neu = -1;
    if (keyCode == key::D0 || keyCode == key::Numpad0)
        neu = 0;
    else if (keyCode == key::D0 + 1 || keyCode == key::Numpad0 + 1)
        neu = 1;
    if (neu < 0)
        return;
    Recordset& rs = datListe.recordset();
    if (rs.IsBOF() || rs.IsEOF() || CInt(Nz(rs.Fields(QStringLiteral("Aktiv")).Value(), -2)) != 1 - neu)
        return;
    {
        // Only the flag is written; the row's own leave check and save have nothing to do with it.
        Sperre sperre(SpeichernLaeuft);
        rs.Edit();
        rs.Fields(QStringLiteral("Aktiv")).setValue(neu);
        rs.Update();
    }
    // The detail box follows, so that a later save of this row does not write the old flag back.
    chkAktiv.setValue(neu);
}

void Stammdatenfenster::zeilenEreignisValidate(ValidateEvent& e)
{
    if (SpeichernLaeuft == 1 || Bearbeitungsmodus != ModusBlaettern)
        return;
    if (!datListe.hasRecordset() || datListe.recordset().RecordCount() == 0)
        return;
    Kontrollieren();
    if (FeldFehler == 1) {
        e.cancel = true;
        return;
    }
    speichern();
    // A row whose save failed keeps the user on it with the message, so that no edit is lost on the way.
    if (SpeicherFehler == 1)
        e.cancel = true;
}

// --- field checks ----------------------------------------------------------------------------------------------

void Stammdatenfenster::eintritt()
{
    Geaendert = 1;
    SchliessenLaeuft = 0;
    PruefungAktiv = 1;
}

bool Stammdatenfenster::feldPruefen(Detailfeld& f)
{
    if (PruefungAktiv != 1) {
        PruefungAktiv = 1;
        if (f.nachDerPruefung)
            f.nachDerPruefung();
        return true;
    }
    if (f.pruefung != Pruefart::Keine)
        FeldFehler = 0;
    bool gut = true;
    switch (f.pruefung) {
    case Pruefart::Keine:
        break;
    case Pruefart::Nummer:
        gut = !(zahlwert(static_cast<NumberBox*>(f.feld)->text()) > m_e.hoechsteNummer);
        break;
    case Pruefart::Name: {
        const QString name = Trim(static_cast<TextBox*>(f.feld)->text());
        gut = !name.isEmpty() && Val(Left(name + QStringLiteral("    "), 4)) == 0;
        break;
    }
    case Pruefart::Eigene:
        gut = !f.test || f.test();
        break;
    case Pruefart::Bereich: {
        auto* zahl = static_cast<NumberBox*>(f.feld);
        const Variant v = zahl->value();
        gut = v.isNull() || v.isEmpty() || (CDbl(v) >= zahl->minValue() && CDbl(v) <= zahl->maxValue());
        break;
    }
    }
    if (!gut) {
        feldFehlerMelden(*f.feld, f.seite);
        return false;
    }
    PruefungAktiv = 1;
    if (f.nachDerPruefung)
        f.nachDerPruefung();
    return true;
}

void Stammdatenfenster::feldFehlerMelden(Control& feld, int seite)
{
    FeldFehler = 1;
    tabSeiten.setCurrentTab(seite);
    EingabeFehlerMelden(*this, feld, QString(), QString());
    // Disarmed before the focus goes back, so the control that got the focus meanwhile does not check itself.
    PruefungAktiv = 0;
    if (feld.focusable())
        feld.SetFocus();
}

void Stammdatenfenster::zeigeFlag(CheckBox& box, const Variant& wert)
{
    box.setValue(wert.isNull() || wert.isEmpty() || CInt(wert) == 0 ? 0 : 1);
}

QString Stammdatenfenster::textOderLeer(const Variant& wert)
{
    return wert.isNull() || wert.isEmpty() ? QString() : CStr(wert);
}

} // namespace fq
