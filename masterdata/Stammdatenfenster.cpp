#include "masterdata/Stammdatenfenster.h"

#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "data/Feldstueckvorgaben.h"
#include "data/Tabellenmeldung.h"
#include "data/Textlaengen.h"
#include "masterdata/stamm.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/LookupCombo.h"
#include "platform/os/FileSystem.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/EscWaechter.h"
#include "ui/Fensterposition.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

#include <algorithm>
#include <deque>
#include <map>
#include <utility>

// Several windows build on these controls: each window's rows of a control hold its design-time caption.
// text form: *

namespace fq {

namespace {

constexpr auto LF2 = "\n\n";
const QString Allgemein = QStringLiteral("Allgemein");
// The property of a fixed list entry's text, and the element of the frame's heads of lookup columns.
const QString Eintrag = QStringLiteral("eintrag");
const QString Verweisspalte = QStringLiteral("Verweisspalte");

// The width, in characters of the font's average width, a closed list needs to show `text` whole: its letters
// run up to a tenth wider than the average, and the list's button takes about three.
int zeichenFuer(const QString& text)
{
    const int n = int(text.trimmed().size());
    return n + (n + 4) / 5 + 3;
}

// No list is widened past this: an entry of 60 characters still shows whole.
constexpr int HOECHSTENS_ZEICHEN = 75;

// Gives the nodes placing `control` at least `zeichen` characters where the window declared them narrower; a node
// without a width of its own takes the room of its page anyway. True when one changed.
bool verbreitern(LayoutNode& knoten, const Control* control, int zeichen)
{
    bool geaendert = false;
    if (knoten.control == control && knoten.widthChars > 0 && knoten.widthChars < zeichen) {
        knoten.widthChars = zeichen;
        geaendert = true;
    }
    for (LayoutNode& kind : knoten.children)
        geaendert |= verbreitern(kind, control, zeichen);
    return geaendert;
}

// The width, in characters of the font's average width, a caption needs to show `text` whole: its letters run
// up to a fifth wider than the average.
int zeichenFuerBeschriftung(const QString& text)
{
    const int n = int(text.size());
    return n + (n + 4) / 5 + 1;
}

// Gives each caption the translation changed at least the room its new text needs where the window declared a
// width for it; one that breaks into lines needs the room of its longest word. True when a node changed.
bool beschriftungenRaumGeben(LayoutNode& knoten, const std::map<const Control*, QString>& entwurf)
{
    bool geaendert = false;
    if (const auto* c = dynamic_cast<const CaptionControl*>(knoten.control); c && knoten.widthChars > 0) {
        const auto it = entwurf.find(c);
        // A panel's caption takes a blank at its aligned side from the translation: that alone changes nothing.
        if (it != entwurf.end() && it->second.trimmed() != c->caption().trimmed()) {
            int zeichen = 0;
            if (c->wordWrap()) {
                for (const QString& wort : c->caption().split(u' ', Qt::SkipEmptyParts))
                    zeichen = std::max(zeichen, zeichenFuerBeschriftung(u' ' + wort));
            } else {
                zeichen = zeichenFuerBeschriftung(c->caption());
            }
            if (knoten.widthChars < zeichen) {
                knoten.widthChars = zeichen;
                geaendert = true;
            }
        }
    }
    for (LayoutNode& kind : knoten.children)
        geaendert |= beschriftungenRaumGeben(kind, entwurf);
    return geaendert;
}

// The list's width in characters that shows all its columns whole beside its row heads and scroll bar (a
// character of the font's average width taken as 90 twips).
int spaltenZeichen(const std::vector<Stammdatenspalte>& spalten)
{
    int twips = 0;
    for (const Stammdatenspalte& s : spalten)
        twips += s.breite;
    return (twips + 89) / 90 + 3;
}

// The numeric value at the start of a text, 0 when it does not begin with a number.
double zahlwert(const QString& text) { return Val(Trim(text)); }

QString u8(const char* text) { return QString::fromUtf8(text); }

// The frame's own controls whose captions the frame's texts give when the window has none of its own.
constexpr const char* RAHMENBESCHRIFTUNGEN[] = {"panFilter", "panNummer", "panBezeichnung", "cmdNeu", "cmdKopieren",
                                                 "cmdLöschen", "cmdOK", "cmdschliessen", "chkAktiv",
                                                 "cmdAktivieren", "cmdDeaktivieren"};

} // namespace

const char* Tabellenname(std::string name)
{
    static std::deque<std::string> namen;   // a deque keeps the names in place as it grows
    for (const std::string& n : namen)
        if (n == name)
            return n.c_str();
    namen.push_back(std::move(name));
    return namen.back().c_str();
}

std::vector<Stammdatenspalte> Standardspalten()
{
    return {
        {QStringLiteral("Aktiv"), QStringLiteral("Aktiv"), QString(), QStringLiteral("Aktiv,Nummer"), QString(), 600},
        {QStringLiteral("Nr."), QStringLiteral("Nummer"), QStringLiteral("nummer"), QStringLiteral("Nummer"), QString(), 600},
        {QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"), QStringLiteral("bezeichnung"),
         QStringLiteral("Bezeichnung,Nummer"), QString(), 2400},
    };
}

const QString Stammdatenfenster::Textheimat = QStringLiteral("Stammdatenfenster");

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
      txtNummer(this, e.namen.nummer),
      panBezeichnung(this, QStringLiteral("panBezeichnung")),
      txtBezeichnung(this, e.namen.bezeichnung),
      panAktiv(this, QStringLiteral("panAktiv")),
      chkAktiv(this, e.namen.aktiv),
      panAnmerkung(this, QStringLiteral("panAnmerkung")),
      txtAnmerkung(this, e.namen.anmerkung),
      cmdNeu(this, QStringLiteral("cmdNeu")),
      cmdKopieren(this, QStringLiteral("cmdKopieren")),
      cmdLoeschen(this, QStringLiteral("cmdLöschen")),
      cmdOK(this, QStringLiteral("cmdOK")),
      cmdschliessen(this, QStringLiteral("cmdschliessen")),
      cmdAktivieren(this, e.namen.aktivieren),
      cmdDeaktivieren(this, e.namen.deaktivieren),
      Timer1(this, QStringLiteral("Timer1")),
      m_e(std::move(e))
{
    setCaption(m_e.entwurfstitel);
    setMdiChild(true);
    // The window sees every key first, so that Esc closes it from any field.
    setKeyPreview(true);
    setWidth(9300);
    setHeight(6600);

    grdListe.setCaption(m_e.entwurfstitel);
    grdListe.setDataSource(&datListe);
    grdListe.setAllowUpdate(false);
    for (const Stammdatenspalte& s : m_e.spalten) {
        GridColumn& c = grdListe.addColumn(s.ueberschrift, s.feld, s.breite);
        c.numberFormat = s.format;
        c.filterable = !s.filterfeld.isEmpty();
        c.valueItems = s.werte;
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
    // "##0" up to 999, "###0" up to 9999.
    const QString nummernmaske = QString(QString::number(m_e.hoechsteNummer).size() - 1, u'#') + u'0';
    txtNummer.setDisplayFormat(nummernmaske);
    txtNummer.setEditFormat(nummernmaske);
    txtNummer.setMinValue(0);
    txtNummer.setMaxValue(m_e.hoechsteNummer);
    panBezeichnung.setCaption(QStringLiteral(" Bezeichnung:"));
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

    // The frame's own fields, then the window's in the order of its table.
    feldAnmelden(&chkAktiv, chkAktiv.name(), 0, Pruefart::Keine).enterNach = nach(txtBezeichnung);
    Detailfeld& nummer = feldAnmelden(&txtNummer, txtNummer.name(), 0, Pruefart::Nummer);
    nummer.enterNach = nach(txtBezeichnung);
    nummer.meldung = m_e.namen.nummerMeldung;
    Detailfeld& name = feldAnmelden(&txtBezeichnung, txtBezeichnung.name(), 0, m_e.namen.bezeichnungPruefung);
    name.meldung = m_e.namen.bezeichnungMeldung;
    name.enterNach = okOderListe();
    feldAnmelden(&txtAnmerkung, txtAnmerkung.name(), int(m_e.seiten.size()) - 1, Pruefart::Keine).enterNach =
        okOderListe();
    listenEnterZiele({&txtNummer, &txtAnmerkung});
    pruefung.textquelle = [this](const QString& element, const QString& eigenschaft) {
        return text(element, QString(), eigenschaft);
    };
    tabelleAufbauen();
    verbinden();
}

Stammdatenfenster::~Stammdatenfenster() = default;

// --- the field table -------------------------------------------------------------------------------------------

void Stammdatenfenster::tabelleAufbauen()
{
    for (const Felddefinition& d : m_e.felder) {
        const QString name = u8(d.name);
        Control* feld = nullptr;
        switch (d.art) {
        case Feldart::Text:
        case Feldart::TextOderBlank:
            m_erzeugt.push_back(std::make_unique<TextBox>(this, name));
            break;
        case Feldart::Zahl: {
            auto z = std::make_unique<NumberBox>(this, name);
            z->setMinValue(d.von);
            z->setMaxValue(d.bis);
            z->setDisplayFormat(u8(d.maske));
            z->setEditFormat(u8(d.maske));
            z->setAlignment(Alignment::Right);
            m_erzeugt.push_back(std::move(z));
            break;
        }
        case Feldart::Datum:
            m_erzeugt.push_back(std::make_unique<DateBox>(this, name));
            break;
        case Feldart::Schalter:
        case Feldart::Wahrheit: {
            auto c = std::make_unique<CheckBox>(this, name);
            c->setCaption(u8(d.beschriftung));
            m_erzeugt.push_back(std::move(c));
            break;
        }
        case Feldart::Liste: {
            auto c = std::make_unique<ComboBox>(this, name);
            c->setStyle(2);
            c->setTag(QStringLiteral("0"));   // a plain combo: the translation looks for no columns
            for (const QString& eintrag : u8(d.eintraege).split(u'|', Qt::SkipEmptyParts))
                c->AddItem(eintrag);
            m_erzeugt.push_back(std::move(c));
            break;
        }
        case Feldart::Eigene:
            break;
        }
        if (d.art != Feldart::Eigene)
            feld = m_erzeugt.back().get();
        if (d.art != Feldart::Schalter && d.art != Feldart::Wahrheit && *d.beschriftung) {
            auto p = std::make_unique<Panel>(this, QStringLiteral("pan") + name.mid(3));
            p->setCaption(u8(d.beschriftung));
            m_erzeugt.push_back(std::move(p));
        }
        Detailfeld& f = feldAnmelden(feld, name, d.seite, d.pruefung);
        f.definition = &d;
        f.meldung = u8(d.meldung);
        if (d.art == Feldart::Datum) {
            auto* datum = static_cast<DateBox*>(feld);
            datum->onInvalidDate = [this, datum, s = d.seite] { feldFehlerMelden(*datum, s); };
            // The date field's own range, which the field itself does not hold.
            if (f.pruefung == Pruefart::Keine)
                f.pruefung = Pruefart::Eigene;
            f.test = [datum] {
                const QString t = datum->storedText();
                return t.isEmpty() || (t >= QStringLiteral("19000101") && t <= QStringLiteral("22001231"));
            };
        }
    }
}

Stammdatenfenster::Detailfeld& Stammdatenfenster::anschliessen(Control& feld)
{
    for (Detailfeld& f : m_felder) {
        if (!f.feld && f.name.compare(feld.name(), Qt::CaseInsensitive) == 0) {
            f.feld = &feld;
            ereignisseVerbinden(feld);
            return f;
        }
    }
    raise(err::DbItemNotFound, feld.name());
}

Verweiscombo& Stammdatenfenster::verweisAnschliessen(LookupCombo& combo, DataSource& daten, Verweisart art,
                                                     const QString& feld, std::function<void()> gezeigt)
{
    m_verweisfelder.push_back(Verweisfeld{Verweiscombo(combo, daten, std::move(art)), &daten, feld, std::move(gezeigt)});
    Verweisfeld* vf = &m_verweisfelder.back();
    Verweiscombo* v = &vf->verweis;
    Detailfeld& f = anschliessen(combo);
    f.test = [v] { return v->pruefen(); };
    f.beimEintritt = [v] { v->angebotLaden(v->combo.tag()); };
    if (vf->gezeigt)
        f.nachDerPruefung = vf->gezeigt;
    combo.onChange = [v] { v->suchen(); };
    combo.onRowChosen = [vf, v] {
        v->combo.setTag(v->combo.boundText());
        v->anzeigen(v->combo.boundText());
        if (vf->gezeigt)
            vf->gezeigt();
    };
    return *v;
}

void Stammdatenfenster::balisAnschliessen(BalisZuordnung& balis)
{
    m_balis.push_back(&balis);
    anschliessen(balis.code).nachDerPruefung = [&balis] { balis.codeUebernehmen(); };
    anschliessen(balis.liste);
}

void Stammdatenfenster::verweiseLaden(Recordset& rs)
{
    for (Verweisfeld& v : m_verweisfelder) {
        const Variant schluessel = rs.Fields(v.feld).Value();
        const bool gueltig = !schluessel.isNull() && !schluessel.isEmpty() && IsNumeric(schluessel);
        v.verweis.angebotLaden(gueltig ? QString::number(CLng(schluessel)) : QString());
        if (!gueltig || !v.verweis.anzeigen(schluessel))
            v.verweis.leeren();
        if (v.gezeigt)
            v.gezeigt();
    }
    for (BalisZuordnung* b : m_balis)
        b->anzeigen(rs.Fields(b->codefeld).Value());
}

void Stammdatenfenster::verweiseLeeren()
{
    for (Verweisfeld& v : m_verweisfelder) {
        v.verweis.angebotNeu();
        const QString erster = v.verweis.ersterSchluessel();
        if (erster.isEmpty() || !v.verweis.anzeigen(Variant(erster)))
            v.verweis.leeren();
        if (v.gezeigt)
            v.gezeigt();
    }
    for (BalisZuordnung* b : m_balis)
        b->leeren(b->neuerCode);
}

void Stammdatenfenster::verweiseSchreiben(Recordset& rs)
{
    for (const Verweisfeld& v : m_verweisfelder) {
        const QString tag = v.verweis.combo.tag();
        rs.Fields(v.feld).setValue(tag.isEmpty() ? Variant::null() : Variant(CLng(Variant(tag))));
    }
    for (BalisZuordnung* b : m_balis)
        b->schreiben(rs);
}

// The Enter chain and the window's own rows are resolved by name once the window is built; a name that names
// nothing fails the window's opening at once.
void Stammdatenfenster::tabelleAufloesen()
{
    if (m_aufgeloest)
        return;
    for (Detailfeld& f : m_felder) {
        if (!f.feld)
            raise(err::DbItemNotFound, f.name);
        // A target the window's code set itself stands.
        if (!f.definition || f.enterNach)
            continue;
        const QString ziel = u8(f.definition->enterNach);
        if (ziel == QStringLiteral("-"))
            f.enterNach = nullptr;
        else if (ziel.isEmpty())
            f.enterNach = okOderListe();
        else if (Control* c = control(ziel))
            f.enterNach = nach(*c);
        else
            raise(err::DbItemNotFound, ziel);
    }
    if (!m_e.namen.bezeichnungEnterNach.isEmpty()) {
        Control* c = control(m_e.namen.bezeichnungEnterNach);
        if (!c)
            raise(err::DbItemNotFound, m_e.namen.bezeichnungEnterNach);
        detailfeld(txtBezeichnung)->enterNach = nach(*c);
    }
    m_aufgeloest = true;
}

Control& Stammdatenfenster::tabellenfeld(const QString& name, ControlKind art) const
{
    Control* c = control(name);
    if (!c || c->kind() != art)
        raise(err::DbItemNotFound, name);
    return *c;
}

NumberBox& Stammdatenfenster::zahl(const QString& name) const
{
    return static_cast<NumberBox&>(tabellenfeld(name, ControlKind::NumberBox));
}
TextBox& Stammdatenfenster::textfeld(const QString& name) const
{
    return static_cast<TextBox&>(tabellenfeld(name, ControlKind::TextBox));
}
DateBox& Stammdatenfenster::datum(const QString& name) const
{
    return static_cast<DateBox&>(tabellenfeld(name, ControlKind::DateBox));
}
CheckBox& Stammdatenfenster::schalter(const QString& name) const
{
    return static_cast<CheckBox&>(tabellenfeld(name, ControlKind::CheckBox));
}
ComboBox& Stammdatenfenster::liste(const QString& name) const
{
    return static_cast<ComboBox&>(tabellenfeld(name, ControlKind::ComboBox));
}
Panel& Stammdatenfenster::beschriftung(const QString& name) const
{
    return static_cast<Panel&>(tabellenfeld(QStringLiteral("pan") + name.mid(3), ControlKind::Panel));
}

void Stammdatenfenster::tabelleLaden(Recordset& rs)
{
    for (const Detailfeld& f : m_felder) {
        if (!f.definition || !*f.definition->feld)
            continue;
        const Variant v = rs.Fields(u8(f.definition->feld)).Value();
        switch (f.definition->art) {
        case Feldart::Text:
        case Feldart::TextOderBlank:
            static_cast<TextBox*>(f.feld)->setText(Trim(textOderLeer(v)));
            break;
        case Feldart::Zahl:
            static_cast<NumberBox*>(f.feld)->setValue(v);
            break;
        case Feldart::Datum: {
            const QString gespeichert = Trim(textOderLeer(v));
            static_cast<DateBox*>(f.feld)->setStoredText(gespeichert.startsWith(u'_') ? QString() : gespeichert);
            break;
        }
        case Feldart::Schalter:
        case Feldart::Wahrheit:
            zeigeFlag(*static_cast<CheckBox*>(f.feld), v);
            break;
        case Feldart::Liste:
            // A position the list does not have raises 380: the row cannot be shown as stored.
            static_cast<ComboBox*>(f.feld)->setListIndex(v.isNull() || v.isEmpty() ? -1 : CInt(v));
            break;
        case Feldart::Eigene:
            break;
        }
    }
}

void Stammdatenfenster::tabelleSchreiben(Recordset& rs)
{
    for (const Detailfeld& f : m_felder) {
        if (!f.definition || !*f.definition->feld)
            continue;
        Field feld = rs.Fields(u8(f.definition->feld));
        switch (f.definition->art) {
        case Feldart::Text:
            // An emptied text is stored empty: the user's clearing of a plate or a policy takes effect.
            feld.setValue(Trim(static_cast<TextBox*>(f.feld)->text()));
            break;
        case Feldart::TextOderBlank: {
            const QString t = Trim(static_cast<TextBox*>(f.feld)->text());
            feld.setValue(t.isEmpty() ? QStringLiteral(" ") : t);
            break;
        }
        case Feldart::Zahl:
            feld.setValue(static_cast<NumberBox*>(f.feld)->value());
            break;
        case Feldart::Datum: {
            const QString d = static_cast<DateBox*>(f.feld)->storedText();
            feld.setValue(d.isEmpty() ? QStringLiteral("________") : d);
            break;
        }
        case Feldart::Schalter:
            feld.setValue(static_cast<CheckBox*>(f.feld)->value() == 1 ? 1 : 0);
            break;
        case Feldart::Wahrheit:
            feld.setValue(static_cast<CheckBox*>(f.feld)->value() == 1 ? -1 : 0);
            break;
        case Feldart::Liste:
            feld.setValue(static_cast<ComboBox*>(f.feld)->listIndex());
            break;
        case Feldart::Eigene:
            break;
        }
    }
}

void Stammdatenfenster::tabelleLeeren()
{
    for (const Detailfeld& f : m_felder) {
        if (!f.definition)
            continue;
        switch (f.definition->art) {
        case Feldart::Text:
        case Feldart::TextOderBlank:
            static_cast<TextBox*>(f.feld)->setText(QString());
            break;
        case Feldart::Zahl:
            static_cast<NumberBox*>(f.feld)->setValue(0);
            break;
        case Feldart::Datum:
            static_cast<DateBox*>(f.feld)->setStoredText(QString());
            break;
        case Feldart::Schalter:
        case Feldart::Wahrheit:
            static_cast<CheckBox*>(f.feld)->setValue(0);
            break;
        case Feldart::Liste: {
            auto* liste = static_cast<ComboBox*>(f.feld);
            liste->setListIndex(liste->listCount() > 0 ? 0 : -1);
            break;
        }
        case Feldart::Eigene:
            break;
        }
    }
}

// A text field accepts what its table field holds, as the farm database's catalogue says.
void Stammdatenfenster::laengenAusDemKatalog()
{
    const Database db = Database::open(datenbankPfad());
    const TableDef tabelle = db.table(m_e.tabelle);
    TextlaengeAusDemKatalog(tabelle, txtBezeichnung, m_e.namensfeld);
    for (const Detailfeld& f : m_felder)
        if (f.definition && *f.definition->feld &&
            (f.definition->art == Feldart::Text || f.definition->art == Feldart::TextOderBlank))
            TextlaengeAusDemKatalog(tabelle, *static_cast<TextBox*>(f.feld), u8(f.definition->feld));
}

std::vector<Stammdatenfenster::Tabellenfeld> Stammdatenfenster::tabellenfelder() const
{
    std::vector<Tabellenfeld> felder{{const_cast<TextBox*>(&txtBezeichnung), m_e.namensfeld}};
    for (const Detailfeld& f : m_felder)
        if (f.definition && *f.definition->feld)
            felder.push_back({f.feld, u8(f.definition->feld)});
    return felder;
}

// --- layout ----------------------------------------------------------------------------------------------------

LayoutNode Stammdatenfenster::rahmenLayout(std::vector<LayoutNode> seiten, std::vector<Control*> zusatz)
{
    using namespace layout;
    LayoutNode reiter = tabs(tabSeiten, {});
    reiter.children = std::move(seiten);
    // The activity filter shows its longest entry whole ("inaktive Ausgleichszahlungen").
    int aktivitaet = 24;
    for (const QString& t : m_e.aktivitaet)
        aktivitaet = std::max(aktivitaet, zeichenFuer(t));
    std::vector<LayoutNode> filter{field(panFilter, cboAktivitaet, aktivitaet), stretch()};
    for (Control* c : zusatz)
        filter.push_back(item(*c));
    return column({
        row(std::move(filter)),
        beside(item(grdListe, 1, listenbreite()), std::move(reiter), 3, 2),
        buttons({&cmdAktivieren, &cmdDeaktivieren, &cmdNeu, &cmdKopieren, &cmdLoeschen, &cmdOK, &cmdschliessen}),
    });
}

// A list of the frame's width widens to show all its columns; a window that narrows its list (so that it stands
// beside the hub) keeps it narrower.
int Stammdatenfenster::listenbreite() const
{
    if (m_e.listenbreite < StammdatenEinstellungen{}.listenbreite)
        return m_e.listenbreite;
    return std::max(m_e.listenbreite, spaltenZeichen(m_e.spalten));
}

LayoutNode Stammdatenfenster::anmerkungsseite(BalisFelder& balis, int listenbreite)
{
    using namespace layout;
    // The assignment stands under its caption: a catalogue text of the full 50 characters then leaves the window
    // room beside the hub.
    return column({group(panAnmerkung, {item(txtAnmerkung, 1)}, 1), field(balis.panBalisCode, balis.txtBalisCode, 8),
                   item(balis.panBalisZuordnung), item(balis.cboBalisZuordnung, 0, listenbreite)});
}

LayoutNode Stammdatenfenster::zeile(const QString& name, int breite)
{
    Control* feld = control(name);
    if (!feld)
        raise(err::DbItemNotFound, name);
    if (Control* p = control(QStringLiteral("pan") + name.mid(3)); p && p != feld)
        return layout::field(*p, *feld, breite);
    return layout::item(*feld);
}

LayoutNode Stammdatenfenster::zeileDarunter(const QString& name, int breite)
{
    Control* feld = control(name);
    Control* beschriftung = control(QStringLiteral("pan") + name.mid(3));
    if (!feld || !beschriftung)
        raise(err::DbItemNotFound, name);
    return unterDerBeschriftung(*beschriftung, *feld, breite);
}

LayoutNode Stammdatenfenster::unterDerBeschriftung(Control& beschriftung, Control& feld, int breite)
{
    using namespace layout;
    return column({row({item(beschriftung), stretch()}), item(feld, 0, breite)});
}

LayoutNode Stammdatenfenster::jeZeile(const std::vector<Control*>& controls, int jeZeile)
{
    using namespace layout;
    std::vector<LayoutNode> zeilen;
    std::vector<LayoutNode> z;
    for (Control* c : controls) {
        z.push_back(cell(*c));
        if (int(z.size()) == jeZeile)
            zeilen.push_back(row(std::exchange(z, {})));
    }
    if (!z.empty())
        zeilen.push_back(row(std::move(z)));
    return table(std::move(zeilen));
}

LayoutNode Stammdatenfenster::seitenLayout(int seite)
{
    using namespace layout;
    const int letzte = int(m_e.seiten.size()) - 1;
    std::vector<LayoutNode> zeilen;
    if (seite == 0) {
        zeilen.push_back(field(panNummer, txtNummer, 8));
        zeilen.push_back(field(panBezeichnung, txtBezeichnung, 24));
    }
    for (const Detailfeld& f : m_felder)
        if (f.definition && f.seite == seite && f.feld)
            zeilen.push_back(zeile(f.feld->name()));
    if (seite == 0)
        zeilen.push_back(group(panAktiv, {item(chkAktiv)}));
    if (seite == 0 && seite != letzte) {
        LayoutNode allgemein = group(panAllgemein, {});
        allgemein.children = std::move(zeilen);
        return column({std::move(allgemein), stretch()});
    }
    if (seite == letzte)
        zeilen.insert(zeilen.begin(), group(panAnmerkung, {item(txtAnmerkung, 1)}, 1));
    else
        zeilen.push_back(stretch());
    return column(std::move(zeilen));
}

// --- detail fields ---------------------------------------------------------------------------------------------

Stammdatenfenster::Detailfeld& Stammdatenfenster::feldAnmelden(Control* feld, const QString& name, int seite,
                                                                 Pruefart pruefart)
{
    Detailfeld neu;
    neu.feld = feld;
    neu.name = name;
    neu.seite = seite;
    neu.pruefung = pruefart;
    m_felder.push_back(std::move(neu));
    if (feld)
        ereignisseVerbinden(*feld);
    return m_felder.back();
}

void Stammdatenfenster::ereignisseVerbinden(Control& feld)
{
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
        auto& zahlfeld = static_cast<NumberBox&>(feld);
        zahlfeld.onRangeError = [this, c] {
            if (Detailfeld* f = detailfeld(*c))
                feldFehlerMelden(*c, f->seite);
        };
    }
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

// --- texts -----------------------------------------------------------------------------------------------------

// A name of the window's for one of the frame's own controls or part words, as the frame's texts name it.
QString Stammdatenfenster::standardname(const QString& name) const
{
    static const Rahmennamen standard;
    const Rahmennamen& n = m_e.namen;
    const std::pair<const QString*, const QString*> paare[] = {
        {&n.nummer, &standard.nummer},       {&n.bezeichnung, &standard.bezeichnung},
        {&n.aktiv, &standard.aktiv},         {&n.anmerkung, &standard.anmerkung},
        {&n.aktivieren, &standard.aktivieren}, {&n.deaktivieren, &standard.deaktivieren},
        {&n.anzeige, &standard.anzeige},     {&n.laden, &standard.laden},
        {&n.speichern, &standard.speichern}, {&n.loeschen, &standard.loeschen},
        {&n.nummerMeldung, &standard.nummer}, {&n.bezeichnungMeldung, &standard.bezeichnung},
        {&n.aktivierenFrage, &standard.aktivieren}, {&n.deaktivierenFrage, &standard.deaktivieren},
    };
    for (const auto& [eigen, rahmen] : paare)
        if (!eigen->isEmpty() && eigen->compare(name, Qt::CaseInsensitive) == 0)
            return *rahmen;
    return name;
}

QString Stammdatenfenster::frageElement(bool aktivieren) const
{
    const QString& eigen = aktivieren ? m_e.namen.aktivierenFrage : m_e.namen.deaktivierenFrage;
    if (!eigen.isEmpty())
        return eigen;
    return aktivieren ? cmdAktivieren.name() : cmdDeaktivieren.name();
}

// The window's name for one of the frame's own controls.
QString Stammdatenfenster::eigenerName(const QString& standard) const
{
    static const Rahmennamen s;
    const Rahmennamen& n = m_e.namen;
    for (const auto& [rahmen, eigen] : {std::pair{&s.aktiv, &n.aktiv}, {&s.aktivieren, &n.aktivieren},
                                        {&s.deaktivieren, &n.deaktivieren}})
        if (rahmen->compare(standard, Qt::CaseInsensitive) == 0)
            return *eigen;
    return standard;
}

bool Stammdatenfenster::hatText(const QString& element, const QString& teil, const QString& eigenschaft) const
{
    // German and the four translations, columns 4 to 8 of the row: a Null one would show German instead.
    auto inJederSprache = [](const Textzeilen& zeilen) {
        if (zeilen.empty())
            return false;
        for (int spalte = 4; spalte <= 8; ++spalte) {
            const Variant text = zeilen.front().feld(spalte);
            if (text.isNull() || CStr(text).isEmpty())
                return false;
        }
        return true;
    };
    const Textzeilen eigene = TextzeilenLesen(m_e.formular, element, teil, eigenschaft);
    if (!eigene.empty())
        return inJederSprache(eigene);
    return inJederSprache(TextzeilenLesen(Textheimat, standardname(element), standardname(teil), eigenschaft));
}

QString Stammdatenfenster::text(const QString& element, const QString& teil, const QString& eigenschaft,
                                std::int16_t fehlerNummer, const QString& fehlerText) const
{
    // text keys: the master-data window's own rows, else Stammdatenfenster/*/*/*
    if (!TextzeilenLesen(m_e.formular, element, teil, eigenschaft).empty())
        return TextHolen(m_e.formular, element, teil, eigenschaft, fehlerNummer, fehlerText);
    return TextHolen(Textheimat, standardname(element), standardname(teil), eigenschaft, fehlerNummer, fehlerText);
}

std::vector<Textschluessel> Stammdatenfenster::rahmenTexte() const
{
    const Rahmennamen& n = m_e.namen;
    std::vector<Textschluessel> texte{
        {QStringLiteral("bearbeiten"), {}, {}},
        {QStringLiteral("neu"), {}, {}},
        {QStringLiteral("kopieren"), {}, {}},
        {Allgemein, n.anzeige, QStringLiteral("fehler")},
        {Allgemein, n.laden, QStringLiteral("fehler")},
        {Allgemein, n.speichern, QStringLiteral("vorhanden1")},
        {Allgemein, n.speichern, QStringLiteral("vorhanden2")},
        {Allgemein, n.speichern, QStringLiteral("fehler")},
        {Allgemein, n.loeschen, QStringLiteral("fehler0")},
        {Allgemein, n.loeschen, QStringLiteral("frage")},
        {Allgemein, n.loeschen, QStringLiteral("fehler")},
        {Allgemein, n.loeschen, QStringLiteral("verwendet")},
        {frageElement(true), {}, QStringLiteral("frage")},
        {frageElement(false), {}, QStringLiteral("frage")},
    };
    for (const char* b : RAHMENBESCHRIFTUNGEN)
        texte.push_back({eigenerName(u8(b)), {}, QStringLiteral("caption")});
    texte.push_back({cmdschliessen.name(), {}, QStringLiteral("abbrechen")});
    for (size_t i = 0; i < m_e.aktivitaet.size(); ++i)
        texte.push_back({cboAktivitaet.name(), QString::number(i), Eintrag});
    for (const Detailfeld& f : m_felder)
        if (f.definition && f.definition->art == Feldart::Liste)
            for (int i = 0; i < static_cast<const ComboBox*>(f.feld)->listCount(); ++i)
                texte.push_back({f.name, QString::number(i), Eintrag});
    for (const Stammdatenspalte& s : m_e.spalten)
        for (const ValueItem& w : s.werte)
            texte.push_back({grdListe.name(), s.feld, QStringLiteral("wert") + CStr(w.value)});
    for (const Detailfeld& f : m_felder) {
        if (f.pruefung == Pruefart::Keine && !(f.definition && f.definition->art == Feldart::Datum))
            continue;
        const QString element = f.meldung.isEmpty() ? f.name : f.meldung;
        texte.push_back({element, {}, QStringLiteral("fehler1")});
        texte.push_back({element, {}, QStringLiteral("fehler2")});
    }
    if (!n.neueNummerMeldung.isEmpty()) {
        texte.push_back({n.neueNummerMeldung, {}, QStringLiteral("fehler1")});
        texte.push_back({n.neueNummerMeldung, {}, QStringLiteral("fehler2")});
    }
    return texte;
}

// Captions of the frame's own controls that the window's texts do not translate come from the frame's texts.
void Stammdatenfenster::rahmenUebersetzen()
{
    for (const char* b : RAHMENBESCHRIFTUNGEN) {
        Control* c = control(eigenerName(u8(b)));
        auto* beschriftet = dynamic_cast<CaptionControl*>(c);
        if (!beschriftet ||
            !TextzeilenLesen(m_e.formular, c->name(), QString(), QStringLiteral("caption")).empty())
            continue;
        const QString t = TextHolen(Textheimat, u8(b), QString(), QStringLiteral("caption"));
        if (!t.isEmpty())
            beschriftet->setCaption(t);
    }
}

QString Stammdatenfenster::textOder(const QString& element, const QString& teil, const QString& eigenschaft,
                                    const QString& deutsch) const
{
    const QString t = text(element, teil, eigenschaft);
    return t.isEmpty() ? deutsch : t;
}

void Stammdatenfenster::festeTexteUebersetzen()
{
    for (size_t i = 0; i < m_e.aktivitaet.size(); ++i)
        m_e.aktivitaet[i] = textOder(cboAktivitaet.name(), QString::number(i), Eintrag, m_e.aktivitaet[i]);
    // Every list the window filled with fixed entries by now, its own ones too (the BALIS lists come later, with
    // the catalogue's texts); an entry without a row of its own keeps its text (a code as "FG").
    for (Control* c : controls()) {
        if (c->kind() != ControlKind::ComboBox || c == &cboAktivitaet)
            continue;
        auto* liste = static_cast<ComboBox*>(c);
        QStringList texte;
        for (int i = 0; i < liste->listCount(); ++i)
            texte.append(textOder(c->name(), QString::number(i), Eintrag, liste->list(i)));
        liste->setListTexts(texte);
    }
    for (int i = 0; i < grdListe.columnCount(); ++i) {
        GridColumn& spalte = grdListe.column(i);
        int zeichen = 0;
        for (ValueItem& w : spalte.valueItems) {
            const QString wert = QStringLiteral("wert") + CStr(w.value);
            const QString t = textOder(grdListe.name(), spalte.dataField, wert, w.display);
            if (t != w.display)
                zeichen = std::max(zeichen, zeichenFuerBeschriftung(t));
            w.display = t;
        }
        // A translated name of a code widens its column where it needs more room (the list scrolls to it where the
        // list stays narrow).
        spalte.width = std::max(spalte.width, zeichen * 90);
    }
    grdListe.columnsChanged();
}

void Stammdatenfenster::verweisspaltenUebersetzen()
{
    for (Control* c : controls()) {
        auto* combo = dynamic_cast<LookupCombo*>(c);
        if (!combo)
            continue;
        for (int i = 0; i < combo->columnCount(); ++i) {
            ListColumn& spalte = combo->column(i);
            const QString eigen = QStringLiteral("caption");
            if (spalte.caption.isEmpty()
                || !TextzeilenLesen(m_e.formular, c->name(), spalte.dataField, eigen).empty())
                continue;
            // text keys: Stammdatenfenster/Verweisspalte/*/caption
            const QString t = TextHolen(Textheimat, Verweisspalte, spalte.caption, QStringLiteral("caption"));
            if (!t.isEmpty())
                spalte.caption = t;
        }
        combo->columnsChanged();
    }
}

void Stammdatenfenster::tabelleMelden()
{
    struct Meldung {
        bool& flag;
        explicit Meldung(bool& f) : flag(f) { flag = true; }
        ~Meldung() { flag = false; }
    } meldung(m_meldet);
    TabelleGeaendert(m_e.tabelle);
}

// Another window wrote the table (the price correction changes many rows at once): the list and the fields show
// the rows as they are stored now, on the same row. A row the user has entered or is editing keeps the input.
void Stammdatenfenster::fremdGeaendert()
{
    if (m_meldet || pruefung.saving() || pruefung.touched() || Bearbeitungsmodus != ModusBlaettern
        || !datListe.hasRecordset())
        return;
    Recordset& vorher = datListe.recordset();
    const Variant schluessel =
        vorher.IsBOF() || vorher.IsEOF() ? Variant::null() : vorher.Fields(QStringLiteral("Lnummer")).Value();
    try {
        datListe.Refresh();
        Recordset& rs = datListe.recordset();
        if (!schluessel.isNull() && rs.RecordCount() > 0)
            rs.FindFirst(QStringLiteral("Lnummer = ?"), {schluessel});
    } catch (const RuntimeError& fehler) {
        ladefehlerMelden(fehler);
        return;
    }
    Laden();
}

void Stammdatenfenster::verbinden()
{
    m_beobachtung = std::make_unique<Tabellenbeobachtung>(m_e.tabelle, [this] { fremdGeaendert(); });
    cboAktivitaet.onClick = [this] {
        if (!m_zurueckgesetzt && listeDarfWechseln())
            Anzeige();
    };
    datListe.Reposition.connect([this] {
        if (pruefung.saving())
            return;
        if (datListe.hasRecordset() && datListe.recordset().RecordCount() > 0 && Bearbeitungsmodus == ModusBlaettern)
            Laden();
    });
    datListe.Validate.connect([this](ValidateEvent& e) { zeilenEreignisValidate(e); });

    grdListe.onGotFocus = [this] { pruefung.arm(); };
    grdListe.onLostFocus = [this] {
        pruefung.arm();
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
        if (!listeDarfWechseln())
            return;
        if (spalte >= 0 && spalte < int(m_e.spalten.size()))
            Sortierung = m_e.spalten[size_t(spalte)].sortierung;
        Anzeige();
    };
    grdListe.onFilterChange = [this](int) {
        if (listeDarfWechseln())
            Anzeige();
    };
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

// The window's lists of fixed entries, filled, as wide as their longest entry within the page's room: a window
// declares them for the entries it expects, and the BALIS entries come with the catalogue or the window.
void Stammdatenfenster::listenbreitenAnpassen()
{
    LayoutNode anordnung = layout();
    bool geaendert = false;
    for (Control* c : layout::controlsOf(anordnung)) {
        if (c->kind() != ControlKind::ComboBox)
            continue;
        const auto& liste = static_cast<const ComboBox&>(*c);
        int zeichen = 0;
        // The activity filter is filled only as the load ends; its entries are known before.
        if (c == &cboAktivitaet)
            for (const QString& t : m_e.aktivitaet)
                zeichen = std::max(zeichen, zeichenFuer(t));
        for (int i = 0; i < liste.listCount(); ++i)
            zeichen = std::max(zeichen, zeichenFuer(liste.list(i)));
        geaendert |= verbreitern(anordnung, c, std::min(zeichen, HOECHSTENS_ZEICHEN));
    }
    if (geaendert)
        setLayout(std::move(anordnung));
}

// --- form events -------------------------------------------------------------------------------------------

void Stammdatenfenster::onLoad()
{
    tabelleAufloesen();
    festeTexteUebersetzen();
    if (layout().children.empty()) {
        std::vector<LayoutNode> seiten;
        for (int i = 0; i < int(m_e.seiten.size()); ++i)
            seiten.push_back(seitenLayout(i));
        setLayout(rahmenLayout(std::move(seiten)));
    }
    // Tab follows the window as it is laid out: list, then the fields page by page, then the buttons.
    int reihenfolge = 0;
    for (Control* c : layout::controlsOf(layout()))
        c->setTabIndex(reihenfolge++);
    Positionieren();
    std::map<const Control*, QString> entwurf;
    for (const Control* c : controls())
        if (const auto* beschriftet = dynamic_cast<const CaptionControl*>(c))
            entwurf.emplace(c, beschriftet->caption());
    FormularUebersetzen(*this);
    rahmenUebersetzen();
    verweisspaltenUebersetzen();
    if (LayoutNode anordnung = layout(); beschriftungenRaumGeben(anordnung, entwurf))
        setLayout(std::move(anordnung));
    Ueberschrift();
    grdListe.setFilterBar(Windows9x != 1);
    Bearbeitungsmodus = ModusBlaettern;
    pruefung.setClosing(false);
    for (DataSource* d : {&datTemp, &datkontrolle, &datListe})
        d->setDatabaseName(datenbankPfad());
    laengenAusDemKatalog();
    for (Verweisfeld& v : m_verweisfelder)
        v.daten->setDatabaseName(datenbankPfad());
    BalisZuordnung::listenFuellen(m_balis);
    listenbreitenAnpassen();
    nachDemBinden();
    Sortierung = QStringLiteral("Nummer");
    cboAktivitaet.Clear();
    for (const QString& t : m_e.aktivitaet)
        cboAktivitaet.AddItem(t);
    cboAktivitaet.setListIndex(0);
    pruefung.settle();
}

void Stammdatenfenster::onActivate()
{
    cmdOK.setDefault(EnterAlsTab == 0);
    Timer1.setEnabled(false);
}

void Stammdatenfenster::onDeactivate() { Timer1.setEnabled(true); }

void Stammdatenfenster::onKeyPress(int& keyAscii)
{
    if (keyAscii != key::Escape || Windows9x == 1)
        return;
    keyAscii = 0;
    EscSchliessen([this] {
        if (cmdschliessen.focusable())
            cmdschliessen.SetFocus();
        app().DoEvents();
        SchliessenKlick();
    });
}

// --- operations ----------------------------------------------------------------------------------------------

void Stammdatenfenster::Positionieren()
{
    if (stamm* hub = app().loadedForm<stamm>())
        NebenDenBaumStellen(*this, *hub);
}

void Stammdatenfenster::Ueberschrift() { setCaption(text(QStringLiteral("bearbeiten"))); }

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
    m_gezeigteAktivitaet = cboAktivitaet.listIndex();
    m_gezeigteFilter.clear();
    for (int i = 0; i < int(m_e.spalten.size()); ++i) {
        const Stammdatenspalte& s = m_e.spalten[size_t(i)];
        m_gezeigteFilter << grdListe.filterText(i);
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
            OeffnenOptionen optionen;
            optionen.werte = werte;
            DatenOeffnen(m_e.meldetabelle, datListe, sql, optionen);
        } else {
            datListe.setDatabaseName(datenbankPfad());
            datListe.setRecordSource(sql, werte);
            datListe.Refresh();
        }
    } catch (const RuntimeError& fehler) {
        app().MsgBox(text(Allgemein, m_e.namen.anzeige, QStringLiteral("fehler"), std::int16_t(fehler.number()),
                          fehler.description()),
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
    const QString schliessen = cmdschliessen.name();
    cmdschliessen.setCaption(bearbeiten
                                 ? textOder(schliessen, {}, QStringLiteral("abbrechen"), QStringLiteral("&Abbrechen"))
                                 : textOder(schliessen, {}, QStringLiteral("caption"), QStringLiteral("&Schließen")));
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
    if (!visible() || !pruefung.touched())
        return;
    // A record check starts armed and without an error, whatever the last focus loss left.
    pruefung.beginRecord();
    pruefung.arm();
    for (Detailfeld& f : m_felder) {
        if ((f.pruefung == Pruefart::Keine && !f.nachDerPruefung) || (f.definition && !f.definition->imGanzen))
            continue;
        feldPruefen(f, true);
        if (pruefung.failed())
            return;
    }
}

bool Stammdatenfenster::ZeileZeigen(const Variant& lnummer)
{
    if (!datListe.hasRecordset() || datListe.recordset().RecordCount() == 0 || !zeileVerlassen())
        return false;
    Recordset& rs = datListe.recordset();
    rs.FindFirst(QStringLiteral("Lnummer = ?"), {lnummer});
    if (rs.NoMatch())
        return false;
    Laden();
    return true;
}

void Stammdatenfenster::Laden()
{
    if (pruefung.saving()) {
        pruefung.endSaving();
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
        tabelleLaden(rs);
        verweiseLaden(rs);
        datenLaden(rs);
        txtAnmerkung.setText(Trim(textOderLeer(rs.Fields(QStringLiteral("Anmerkung")).Value())));
    } catch (const RuntimeError& fehler) {
        ladefehlerMelden(fehler);
    }
}

void Stammdatenfenster::ladefehlerMelden(const RuntimeError& fehler)
{
    app().MsgBox(text(Allgemein, m_e.namen.laden, QStringLiteral("fehler"), std::int16_t(fehler.number()),
                      fehler.description()),
                 msg::Critical, FehlerTitel);
}

void Stammdatenfenster::Neu()
{
    chkAktiv.setValue(1);
    txtNummer.setValue(Variant::null());
    txtBezeichnung.setText(QString());
    txtAnmerkung.setText(QString());
    tabelleLeeren();
    verweiseLeeren();
    felderLeeren();
}

// The number after the highest; at the highest number allowed, the lowest number from 1 that no row holds (the
// built-in row holds 0, and inactive rows count), so that a proposal never collides.
void Stammdatenfenster::NeueNummer()
{
    if (m_e.namen.neueNummerMeldung.isEmpty())
        return nummerVorschlagen();
    try {
        nummerVorschlagen();
    } catch (const RuntimeError&) {
        txtNummer.setValue(1);
        const QString& element = m_e.namen.neueNummerMeldung;
        app().MsgBox(text(element, QString(), QStringLiteral("fehler1")) + QStringLiteral("\n\n")
                         + text(element, QString(), QStringLiteral("fehler2")),
                     msg::Critical, FehlerTitel);
    }
}

void Stammdatenfenster::nummerVorschlagen()
{
    // Every number taken: the field stays empty and its check asks for one.
    const std::optional<std::int64_t> nummer = NummerVorschlagen(Database::open(datenbankPfad()), m_e.tabelle, m_e.hoechsteNummer);
    txtNummer.setValue(nummer ? Variant(double(*nummer)) : Variant::null());
}

// The row's key after its save: the row being edited, or the appended row found by its number.
static Variant schluesselNachDemSpeichern(Recordset& rs, DataSource& temp, const QString& pfad, const QString& tabelle,
                                         const Variant& nummer, bool angefuegt)
{
    if (!angefuegt)
        return rs.Fields(QStringLiteral("Lnummer")).Value();
    temp.setDatabaseName(pfad);
    temp.setRecordSource(QStringLiteral("Select Lnummer from [%1] where nummer = ?").arg(tabelle), {nummer});
    temp.Refresh();
    const Variant schluessel = temp.recordset().RecordCount() > 0 ? temp.recordset().valueAt(0, 0) : Variant::null();
    temp.release();
    return schluessel;
}

void Stammdatenfenster::speichern()
{
    if (!visible() || !pruefung.touched())
        return;
    pruefung.setSaveFailed(false);
    if (!datListe.hasRecordset())
        return;
    Recordset& rs = datListe.recordset();
    const bool angefuegt = Bearbeitungsmodus == ModusNeu || Bearbeitungsmodus == ModusKopie;
    bool zeileGeschrieben = false;
    try {
        // A save that failed before left its edit pending; this one starts afresh from the fields.
        if (rs.EditMode() != dbEditNone)
            rs.CancelUpdate();
        if (Bearbeitungsmodus != ModusBlaettern && !angefuegt)
            return;
        // The row and the rows that belong to it are written whole or not at all.
        Transaction einheit(datListe.database());
        if (angefuegt)
            rs.AddNew();
        else
            rs.Edit();
        const Variant nummer(zahlwert(txtNummer.text()));
        rs.Fields(QStringLiteral("Status")).setValue(0);
        rs.Fields(QStringLiteral("Aktiv")).setValue(chkAktiv.value() == 1 ? 1 : 0);
        rs.Fields(QStringLiteral("nummer")).setValue(nummer);
        rs.Fields(m_e.namensfeld).setValue(Trim(txtBezeichnung.text()));
        tabelleSchreiben(rs);
        verweiseSchreiben(rs);
        datenSchreiben(rs);
        const QString anmerkung = txtAnmerkung.text();
        rs.Fields(QStringLiteral("Anmerkung")).setValue(Trim(anmerkung).isEmpty() ? QStringLiteral(" ") : anmerkung);
        {
            Feldpruefung::Speichern speichert(pruefung);
            rs.Update();
            zeileGeschrieben = true;
            abhaengigeSchreiben(schluesselNachDemSpeichern(rs, datTemp, datenbankPfad(), m_e.tabelle, nummer, angefuegt));
            einheit.commit();
            app().DoEvents();
        }
        pruefung.settle();
        tabelleMelden();
    } catch (const RuntimeError& fehler) {
        pruefung.setSaveFailed(true);
        // The appended row went back with its dependents: the list shows the table's rows again. (An edited row
        // keeps the user's input in the fields for the next save.)
        if (zeileGeschrieben && angefuegt)
            datListe.Refresh();
        if (fehler.number() == err::DbDuplicateKey) {
            app().MsgBox(text(Allgemein, m_e.namen.speichern, QStringLiteral("vorhanden1")) + LF2 +
                             text(Allgemein, m_e.namen.speichern, QStringLiteral("vorhanden2")),
                         msg::Critical, HinweisTitel);
            if (txtNummer.focusable())
                txtNummer.SetFocus();
        } else {
            // The farm's folder may be why (read-only, full): the message says what is true of it.
            app().MsgBox(text(Allgemein, m_e.namen.speichern, QStringLiteral("fehler"), std::int16_t(fehler.number()),
                              fehler.description())
                             + OrtAngabe(QStringLiteral("Datenordner"), DatenPfad),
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
        if (!v.bedingung.isEmpty())
            sql += QStringLiteral(" and (%1)").arg(v.bedingung);
        datkontrolle.setDatabaseName(datenbankPfad());
        datkontrolle.setRecordSource(sql, werte);
        datkontrolle.Refresh();
        if (datkontrolle.recordset().RecordCount() > 0) {
            // text keys: stamm/verwendet/*/text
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
    const QString& teil = m_e.namen.loeschen;
    try {
        if (zahlwert(txtNummer.text()) == 0) {
            app().MsgBox(text(Allgemein, teil, QStringLiteral("fehler0")), msg::Critical, FehlerTitel);
            return false;
        }
        if (!datListe.hasRecordset() || datListe.recordset().RecordCount() == 0)
            return false;
        // Recorded measures, stock bookings and plans keep the key of what they used; deleting it would leave
        // them pointing at nothing.
        const QStringList orte = verwendungen();
        if (!orte.isEmpty()) {
            app().MsgBox(text(Allgemein, teil, QStringLiteral("verwendet")) + LF2 + orte.join(u'\n'), msg::Critical,
                         FehlerTitel);
            return false;
        }
        if (app().MsgBox(text(Allgemein, teil, QStringLiteral("frage")),
                         msg::YesNo + msg::Question + msg::DefaultButton2, FrageTitel) != msg::Yes)
            return false;
        Recordset& rs = datListe.recordset();
        Transaction einheit(datListe.database());
        abhaengigeLoeschen(rs.Fields(QStringLiteral("Lnummer")).Value());
        rs.Delete();
        einheit.commit();
        tabelleMelden();
        return true;
    } catch (const RuntimeError&) {
        app().MsgBox(text(Allgemein, teil, QStringLiteral("fehler")), msg::Critical, FehlerTitel);
    }
    return false;
}

// --- buttons -------------------------------------------------------------------------------------------------

void Stammdatenfenster::NeuKlick()
{
    // The new row's empty fields would otherwise replace the edits of the row on show.
    if (!zeileVerlassen())
        return;
    Bearbeitungsmodus = ModusNeu;
    setCaption(text(QStringLiteral("neu")));
    Aktivieren(1);
    Neu();
    Funktionen();
    NeueNummer();
    tabSeiten.setCurrentTab(0);
    txtNummer.SetFocus();
}

void Stammdatenfenster::KopierenKlick()
{
    // The copy takes the fields as they are; the row they came from keeps them too, not only its old values.
    if (!zeileVerlassen())
        return;
    Bearbeitungsmodus = ModusKopie;
    setCaption(text(QStringLiteral("kopieren")));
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
    } else if (geloescht) {
        // The list stands on the row after the deleted one, or on the new last row.
        rs.MoveNext();
        if (rs.IsEOF())
            rs.MoveLast();
        Laden();
    }
    // A delete answered No keeps the fields as they are, edits included.
    Bearbeitungsmodus = ModusBlaettern;
}

void Stammdatenfenster::OKKlick()
{
    if (Bearbeitungsmodus != ModusNeu && Bearbeitungsmodus != ModusKopie)
        return;
    Kontrollieren();
    if (pruefung.failed())
        return;
    speichern();
    if (pruefung.saveFailed() || !datListe.hasRecordset())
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
        pruefung.disarm();
        // The stored row comes back as it was read: nothing of it was typed, so neither leaving it nor the
        // window's close checks or saves it (a stored row that the checks refuse would keep the window, and the
        // hub with it, for a row the user never touched).
        pruefung.settle();
        Bearbeitungsmodus = ModusBlaettern;
        Funktionen();
        if (datListe.hasRecordset() && datListe.recordset().EditMode() != dbEditNone)
            datListe.recordset().CancelUpdate();
        if (!datListe.hasRecordset() || datListe.recordset().RecordCount() == 0) {
            Neu();                        // the dropped row's values go with it
            chkAktiv.setValue(0);
            Aktivieren(0);
        } else
            Laden();
        Ueberschrift();
        return;
    }
    if (!pruefung.closing()) {
        pruefung.setClosing(true);
        if (stamm* hub = app().loadedForm<stamm>())
            hub->Unload();
    }
}

void Stammdatenfenster::AlleSetzen(bool aktivieren)
{
    const QString element = frageElement(aktivieren);
    if (app().MsgBox(text(element, QString(), QStringLiteral("frage")),
                     msg::YesNo + msg::Question + msg::DefaultButton2, FrageTitel) != msg::Yes)
        return;
    // The rows to change are those of the list's query once it has let go of the touched row.
    if (!zeileVerlassen())
        return;
    cboAktivitaet.setListIndex(2);
    datTemp.setDatabaseName(datenbankPfad());
    datTemp.setRecordSource(datListe.RecordSource(), datListe.recordSourceParameters());
    datTemp.Refresh();
    Recordset& rs = datTemp.recordset();
    const int von = aktivieren ? 0 : 1;
    const int anzahl = rs.RecordCount();
    // Every row of the filter changes, or none.
    Transaction einheit(datTemp.database());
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
    einheit.commit();
    datTemp.release();
    datListe.Refresh();
    tabelleMelden();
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
        Feldpruefung::Speichern speichert(pruefung);
        rs.Edit();
        rs.Fields(QStringLiteral("Aktiv")).setValue(neu);
        rs.Update();
    }
    // The detail box follows, so that a later save of this row does not write the old flag back.
    chkAktiv.setValue(neu);
    tabelleMelden();
}

void Stammdatenfenster::zeilenEreignisValidate(ValidateEvent& e)
{
    // A window that goes while the focus stays in its field (its title bar, the hub, the program's end) takes that
    // field's typed value first, as the focus leaving it would; a value the field refuses keeps the window.
    if (e.action == DataAction::Unload && Bearbeitungsmodus == ModusBlaettern) {
        auto* feld = dynamic_cast<TextBox*>(activeControl());
        if (feld && !feld->commitEdit()) {
            e.cancel = true;
            return;
        }
    }
    if (!zeileVerlassen())
        e.cancel = true;
}

bool Stammdatenfenster::zeileVerlassen()
{
    if (pruefung.saving() || Bearbeitungsmodus != ModusBlaettern)
        return true;
    if (!datListe.hasRecordset() || datListe.recordset().RecordCount() == 0)
        return true;
    Kontrollieren();
    if (pruefung.failed())
        return false;
    speichern();
    // A row whose save failed keeps the user on it with the message, so that no edit is lost on the way.
    return !pruefung.saveFailed();
}

bool Stammdatenfenster::listeDarfWechseln()
{
    if (zeileVerlassen())
        return true;
    if (m_gezeigteAktivitaet >= 0 && m_gezeigteAktivitaet != cboAktivitaet.listIndex()) {
        m_zurueckgesetzt = true;
        cboAktivitaet.setListIndex(m_gezeigteAktivitaet);
        m_zurueckgesetzt = false;
    }
    for (int i = 0; i < int(m_gezeigteFilter.size()) && i < grdListe.columnCount(); ++i)
        grdListe.setFilterText(i, m_gezeigteFilter[i]);
    return false;
}

// --- field checks ----------------------------------------------------------------------------------------------

void Stammdatenfenster::eintritt() { pruefung.betreten(); }

bool Stammdatenfenster::feldPruefen(Detailfeld& f, bool satzpruefung)
{
    std::function<bool()> gut;
    switch (f.pruefung) {
    case Pruefart::Keine:
        break;
    case Pruefart::Nummer:
        // The built-in row holds 0: a row of the user's starts at 1. An emptied number may be left, to mend another
        // field first; the record check before the save refuses it.
        gut = [this, &f, satzpruefung] {
            const QString text = Trim(static_cast<NumberBox*>(f.feld)->text());
            if (text.isEmpty())
                return !satzpruefung;
            const double n = zahlwert(text);
            return n >= 1 && n <= m_e.hoechsteNummer;
        };
        break;
    case Pruefart::Name:
        gut = [&f] { return GueltigerName(static_cast<TextBox*>(f.feld)->text()); };
        break;
    case Pruefart::Bereich:
        gut = [&f] { return ImBereich(*static_cast<NumberBox*>(f.feld)); };
        break;
    case Pruefart::Pflicht:
        gut = [&f] { return Gefuellt(*f.feld); };
        break;
    case Pruefart::Eigene:
        gut = f.test;
        break;
    }
    if (!gut)
        pruefung.arm();
    else if (!pruefung.pruefen(*this, *f.feld, gut, &tabSeiten, f.seite, f.meldung))
        return false;
    if (f.nachDerPruefung)
        f.nachDerPruefung();
    return true;
}

void Stammdatenfenster::feldFehlerMelden(Control& feld, int seite)
{
    const Detailfeld* f = detailfeld(feld);
    pruefung.melden(*this, feld, &tabSeiten, seite, f ? f->meldung : QString());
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
