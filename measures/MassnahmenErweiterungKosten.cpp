/*
 * Edits the details of one input line of the open measure: form, kind and TKG for seed, spreading
 * data for fertiliser, quality criteria with values for a harvest line, and for all three the
 * invoice and delivery note numbers. Opening reads the editor's active line, copies that line into
 * m_zeile and shows the panel of its block. The fields write into the copy as they are left,
 * clicked or picked from. OK repeats the leave checks through Kontrolle, adds the two numbers,
 * puts the copy back into the measure and closes; Cancel closes without writing it back. Zeilenart
 * steers display, checks and storing alike, and 0 means that there is no line to store.
 */
#include "measures/MassnahmenErweiterungKosten.h"

#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "data/Textlaengen.h"
#include "measures/Massnahmeneditor.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "ui/Fensterposition.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

namespace fq {

namespace {

// First part of the text keys the code below looks up, so it has to match the catalogue's
// spelling, umlaut included.
const QString Formular = QStringLiteral("MaßnahmenErweiterungKosten");
// The number of fixed entries of the sowing-form, sowing-kind and spreading-kind lists.
constexpr int Saatformen = 3;
// The counts are upper limits for the key numbers: 4 asks for the entries 0 to 3. A higher count
// needs a text under the next number.
constexpr int Saatarten = 4;
constexpr int Ausbringungsarten = 16;

// The fixed entries of a list in the current language; the measure keeps the chosen position, never the text.
void Fuellen(ComboBox& liste, int anzahl)
{
    // Emptied first, so that filling the list a second time does not double its entries.
    liste.Clear();
    // The number in the text key is also the position the measure stores. A new text belongs at
    // the end: put in between, it would give lines already saved another meaning.
    for (int i = 0; i < anzahl; ++i)
        // text keys: MaßnahmenErweiterungKosten/*/*/eintrag
        liste.AddItem(TextHolen(Formular, liste.name(), QString::number(i), QStringLiteral("eintrag")));
}

// A stored position that the list does not have selects nothing.
void Positionieren(ComboBox& liste, std::int16_t position)
{
    // With 16 entries, 15 selects the last one and 16 becomes -1. Kontrolle reads the list index
    // back, so OK then stores -1 in place of the unknown position.
    liste.setListIndex(position >= 0 && position < liste.listCount() ? position : -1);
}

// Also formats the two bounds in the message of plausibelPruefen, so that they read like the value
// in the field.
const QString Plausibel = QStringLiteral("###,###,##0.0000");

} // namespace

// The row number counts from 0, while the line's Qual and Qualwert count from 1: row 0 edits
// Qual[1] and Qualwert[1].
Qualitaetsreihe::Qualitaetsreihe(Form* form, int zeile)
    : datQkriterium(form, QStringLiteral("datQkriterium%1").arg(zeile))
    , cboQkriterium(form, QStringLiteral("cboQkriterium"), zeile)
    , txtWert(form, QStringLiteral("txtWert"), zeile)
    , paneinheit(form, QStringLiteral("paneinheit"), zeile)
    , kriterium(cboQkriterium, datQkriterium,
                Verweisart{QStringLiteral("Qualitätskriterien"), QStringLiteral("bezeichnung"),
                           QStringLiteral("Bezeichnung"), QStringLiteral("Lnummer"), true, 4})
{
    txtWert.setDisplayFormat(Plausibel);
    // Without grouping, unlike the display format: 1234.5 is edited as 1234.5000.
    txtWert.setEditFormat(QStringLiteral("#########0.0000"));
    txtWert.setMinValue(-99999999.9999);
    txtWert.setMaxValue(999999999.9999);
    txtWert.setAlignment(Alignment::Right);
    paneinheit.setCaption(QString());
}

// Builds controls, handlers and layout only. The editor and the line are not known yet: Oeffnen
// sets m_editor later, and oeffnen fetches the line when the dialog is activated.
MassnahmenErweiterungKosten::MassnahmenErweiterungKosten(Application& app)
    : Form(app, QStringLiteral("MaßnahmenErweiterungKosten"))
    , datTemp(this, QStringLiteral("datTemp"))
    , panSaatmassnahme(this, QStringLiteral("panSaatmassnahme"))
    , lblSaatform(this, QStringLiteral("lblSaatform"))
    , cboSaatform(this, QStringLiteral("cboSaatform"))
    , lblSaatart(this, QStringLiteral("lblSaatart"))
    , cboSaatart(this, QStringLiteral("cboSaatart"))
    , lblTKG(this, QStringLiteral("lblTKG"))
    , txtTKG(this, QStringLiteral("txtTKG"))
    , panDuenger(this, QStringLiteral("panDuenger"))
    , fraOepul(this, QStringLiteral("fraOepul"))
    , lblAusbringungsart(this, QStringLiteral("lblAusbringungsart"))
    , cboAusbringungsart(this, QStringLiteral("cboAusbringungsart"))
    , chkStrohrotte(this, QStringLiteral("chkStrohrotte"))
    , chkZwischenfrucht(this, QStringLiteral("chkZwischenfrucht"))
    , panErntemassnahme(this, QStringLiteral("panErntemassnahme"))
    , panKriterium(this, QStringLiteral("panKriterium"))
    , panWert(this, QStringLiteral("panWert"))
    , panEinheitHeader(this, QStringLiteral("panEinheitHeader"))
    , panAbrechnung(this, QStringLiteral("panAbrechnung"))
    , lblRechnung(this, QStringLiteral("lblRechnung"))
    , txtRechnung(this, QStringLiteral("txtRechnung"))
    , lblLieferschein(this, QStringLiteral("lblLieferschein"))
    , txtLieferschein(this, QStringLiteral("txtLieferschein"))
    , cmdOK(this, QStringLiteral("cmdOK"))
    , cmdAbbrechen(this, QStringLiteral("cmdAbbrechen"))
{
    setFixedDialog(true);
    // Lets the form's onKeyPress see a key before the focused field does, which the Esc handling
    // relies on.
    setKeyPreview(true);
    // The height is provisional: oeffnen sets it again once the kind of line is known.
    Move(left(), top(), 7800, 6600);
    // The rows have to exist before the tab order, the handlers and the layout below reach for
    // them through reihe(i).
    for (int i = 0; i < KRITERIEN; ++i)
        m_reihen[size_t(i)] = std::make_unique<Qualitaetsreihe>(this, i);

    panSaatmassnahme.setCaption(QString());
    lblSaatform.setCaption(QStringLiteral("  Saatform:"));
    lblSaatart.setCaption(QStringLiteral(" Saatart:"));
    lblTKG.setCaption(QStringLiteral(" TKG:"));
    for (ComboBox* c : {&cboSaatform, &cboSaatart, &cboAusbringungsart}) {
        c->setStyle(2);
        c->setTag(QStringLiteral("0"));   // a plain combo: the translation looks for no columns
    }
    txtTKG.setDisplayFormat(QStringLiteral("##0.00"));
    txtTKG.setEditFormat(QStringLiteral("##0.00"));
    txtTKG.setMinValue(0);
    txtTKG.setMaxValue(999.99);
    txtTKG.setAlignment(Alignment::Right);
    panDuenger.setCaption(QString());
    fraOepul.setCaption(QStringLiteral("Ausbringungsdetails für ÖPUL 2000!"));
    lblAusbringungsart.setCaption(QStringLiteral(" Ausbringungsart:"));
    chkStrohrotte.setCaption(QStringLiteral("Düngung zur Strohrotte"));
    chkZwischenfrucht.setCaption(QStringLiteral("Düngung für Zwischenfrucht"));
    panErntemassnahme.setCaption(QString());
    panKriterium.setCaption(QStringLiteral("Qualitätskriterium"));
    panWert.setCaption(QStringLiteral("Wert"));
    panEinheitHeader.setCaption(QStringLiteral("Einheit"));
    panAbrechnung.setCaption(QString());
    lblRechnung.setCaption(QStringLiteral(" Rechnung Nr.:"));
    lblLieferschein.setCaption(QStringLiteral(" Lfs. / Ws. Nr.:"));
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdAbbrechen.setCaption(QStringLiteral("&Abbrechen"));

    // One order serves the three kinds, as only one kind's panel is visible at a time. The first
    // six fields take 0 to 5, so criterion row 0 gets 6 and 7, row 1 gets 8 and 9, and the invoice
    // number follows the last row.
    std::vector<Control*> folge{&cboSaatform, &cboSaatart, &txtTKG, &cboAusbringungsart, &chkStrohrotte,
                                &chkZwischenfrucht};
    for (int i = 0; i < KRITERIEN; ++i) {
        folge.push_back(&reihe(i).cboQkriterium);
        folge.push_back(&reihe(i).txtWert);
    }
    // The casts give the braced list one element type; without them it could not be deduced from
    // controls of different classes.
    for (Control* c : {static_cast<Control*>(&txtRechnung), static_cast<Control*>(&txtLieferschein),
                       static_cast<Control*>(&cmdOK), static_cast<Control*>(&cmdAbbrechen)})
        folge.push_back(c);
    for (size_t i = 0; i < folge.size(); ++i)
        folge[i]->setTabIndex(int(i));

    // Every field but the check boxes: entering arms its check and marks the measure changed.
    const auto betreten = [this] {
        // The leave handlers store a value only if the check was armed, so a field entered without
        // this step would lose what was typed.
        m_pruefung.betreten();
        if (m_editor)
            m_editor->offeneMassnahme().Geaendert = 1;
    };
    for (Control* c : {static_cast<Control*>(&cboSaatform), static_cast<Control*>(&cboSaatart),
                       static_cast<Control*>(&cboAusbringungsart), static_cast<Control*>(&txtTKG),
                       static_cast<Control*>(&txtRechnung), static_cast<Control*>(&txtLieferschein)})
        c->onGotFocus = betreten;

    // The lists keep their position when left, also on the way to Cancel.
    cboSaatform.onLostFocus = [this] { m_zeile.Ausbringungsform = std::int16_t(cboSaatform.listIndex()); };
    // Ausbringungsform serves two lists: for a seed line it holds the position in cboSaatform, for
    // a fertiliser line the one in cboAusbringungsart. Only the line's block tells which is meant.
    cboAusbringungsart.onLostFocus = [this] { m_zeile.Ausbringungsform = std::int16_t(cboAusbringungsart.listIndex()); };
    cboSaatart.onLostFocus = [this] { m_zeile.Saatart = std::int16_t(cboSaatart.listIndex()); };
    cboSaatform.onKeyPress = [this](int& k) { TasteBehandeln(cboSaatform, cboSaatart, std::int16_t(k), -1); };
    cboSaatart.onKeyPress = [this](int& k) { TasteBehandeln(cboSaatart, txtTKG, std::int16_t(k), -1); };
    cboAusbringungsart.onKeyPress = [this](int& k) {
        TasteBehandeln(cboAusbringungsart, chkStrohrotte, std::int16_t(k), -1);
    };

    // A value the field itself refuses keeps the focus in the field, which stays armed for the next try.
    txtTKG.onRangeError = [this] { abgelehnt(txtTKG); };
    // Enter skips the fields of the other kinds: TKG is the last field of the seed panel, so the
    // invoice number comes next.
    txtTKG.onKeyPress = [this](int& k) { EnterNaechstesFeld(txtRechnung, std::int16_t(k)); };
    txtTKG.onLostFocus = [this] { tkgVerlassen(); };

    // A click goes straight into the copied line, which is why Kontrolle need not read the check
    // boxes again.
    chkStrohrotte.onClick = [this] { m_zeile.Strohrotte = chkStrohrotte.value() == 1 ? 1 : 0; };
    chkZwischenfrucht.onClick = [this] { m_zeile.Zwischenfrucht = chkZwischenfrucht.value() == 1 ? 1 : 0; };
    chkStrohrotte.onKeyPress = [this](int& k) { EnterNaechstesFeld(chkZwischenfrucht, std::int16_t(k)); };
    chkZwischenfrucht.onKeyPress = [this](int& k) { EnterNaechstesFeld(txtRechnung, std::int16_t(k)); };

    for (int i = 0; i < KRITERIEN; ++i) {
        // The handlers below keep a reference to the row beyond this loop. That holds because each
        // row is allocated on its own and stays at its address; the index is captured by value,
        // since i changes.
        Qualitaetsreihe& r = reihe(i);
        r.cboQkriterium.onGotFocus = [this, i] { kriteriumBetreten(i); };
        r.cboQkriterium.onChange = [&r] { r.kriterium.suchen(); };
        r.cboQkriterium.onRowChosen = [this, i] { kriteriumGewaehlt(i); };
        r.cboQkriterium.onKeyPress = [&r](int& k) { TasteBehandeln(r.cboQkriterium, r.txtWert, std::int16_t(k), 0); };
        r.cboQkriterium.onLostFocus = [this, i] { kriteriumVerlassen(i); };
        r.txtWert.onGotFocus = betreten;
        r.txtWert.onRangeError = [this, &r] { abgelehnt(r.txtWert); };
        // The target is worked out when Enter is pressed: the next row's criterion or, after the
        // last row, the invoice number.
        r.txtWert.onKeyPress = [this, i](int& k) { EnterNaechstesFeld(nachWert(i), std::int16_t(k)); };
        r.txtWert.onLostFocus = [this, i] { wertVerlassen(i); };
    }

    // The two number fields have no leave handler. Their texts are read once, by
    // BelegnummernSpeichern on OK.
    txtRechnung.onKeyPress = [this](int& k) { EnterNaechstesFeld(txtLieferschein, std::int16_t(k)); };
    txtLieferschein.onKeyPress = [this](int& k) { EnterNaechstesFeld(cmdOK, std::int16_t(k)); };
    cmdOK.onClick = [this] { okKlick(); };
    // The press comes before the field loses the focus: the field left for Cancel is neither checked nor stored.
    cmdAbbrechen.onMouseDown = [this](int, int, int, int) { m_pruefung.disarm(); };
    // Nothing has to be undone in the line: the entries are in m_zeile, and only okKlick copies
    // that back.
    cmdAbbrechen.onClick = [this] { Unload(); };

    using namespace layout;
    // Head and rows use the same widths 24, 16 and 14, which keeps the columns in line; a change
    // has to be made in both places.
    std::vector<LayoutNode> kriterien{row({cell(panKriterium, 1, 24), cell(panWert, 1, 16), cell(panEinheitHeader, 1, 14)})};
    for (int i = 0; i < KRITERIEN; ++i)
        kriterien.push_back(
            row({cell(reihe(i).cboQkriterium, 1, 24), cell(reihe(i).txtWert, 1, 16), cell(reihe(i).paneinheit, 1, 14)}));
    setLayout(column({
        group(panSaatmassnahme, {row({item(lblSaatform), item(cboSaatform, 1, 28), item(lblSaatart),
                                      item(cboSaatart, 1, 24), item(lblTKG), item(txtTKG, 0, 8)})}),
        group(panDuenger, {group(fraOepul, {row({item(lblAusbringungsart), item(cboAusbringungsart, 1, 80)}),
                                            row({item(chkStrohrotte), item(chkZwischenfrucht), stretch()})})}),
        group(panErntemassnahme, {table(std::move(kriterien))}),
        group(panAbrechnung, {row({item(lblRechnung), item(txtRechnung, 1, 16), item(lblLieferschein),
                                   item(txtLieferschein, 1, 16)})}),
        stretch(),
        buttons({&cmdOK, &cmdAbbrechen}),
    }));
}

MassnahmenErweiterungKosten::~MassnahmenErweiterungKosten() = default;

void MassnahmenErweiterungKosten::Oeffnen(Application& app, Massnahmeneditor& editor)
{
    MassnahmenErweiterungKosten& f = app.form<MassnahmenErweiterungKosten>();
    // Set before Show, because activation already reads the line through it. The pointer does not
    // own the editor, which has to outlive the modal dialog.
    f.m_editor = &editor;
    f.Show(ShowMode::Modal);
}

void MassnahmenErweiterungKosten::onLoad()
{
    // The place restored here lasts: oeffnen passes left, top and width on unchanged and sets only
    // the height.
    FensterpositionLaden(*this, 1, 0);
    // Has to run before the column heads are set, or it would overwrite them with the panels'
    // translation.
    FormularUebersetzen(*this);
    // The column heads stand flush in their cells, without the leading blank of the panels' translation.
    for (Panel* p : {&panKriterium, &panWert, &panEinheitHeader})
        // text keys: MaßnahmenErweiterungKosten/*//text
        p->setCaption(TextHolen(Formular, p->name(), QString(), QStringLiteral("text")));
    // The criterion combos need their database before ZeileAnzeigen loads the first offer, which
    // happens on activation.
    for (int i = 0; i < KRITERIEN; ++i)
        reihe(i).datQkriterium.setDatabaseName(Betriebspfad());
}

void MassnahmenErweiterungKosten::onActivate()
{
    DialogAktivieren(*this, cmdOK);
    // Once per opening: coming back to the front keeps what was entered.
    if (!m_geoeffnet)
        oeffnen();
    m_geoeffnet = true;
}

void MassnahmenErweiterungKosten::onKeyPress(int& keyAscii)
{
    EscDrueckt(keyAscii, cmdAbbrechen);
}

void MassnahmenErweiterungKosten::onUnload(bool&)
{
    // OK and Cancel both end in Unload, so the window's place is kept either way.
    FensterpositionSpeichern(*this, 0);
}

void MassnahmenErweiterungKosten::oeffnen()
{
    // Reset before the early returns: with 0, Kontrolle passes and okKlick writes nothing back,
    // even if m_zeilennummer is out of range.
    Zeilenart = 0;
    for (Panel* p : {&panDuenger, &panErntemassnahme, &panSaatmassnahme})
        p->setVisible(false);
    if (!m_editor)
        return;
    const std::int16_t aktiv = m_editor->aktiveZeile();
    // The active line is coded in digits: 312 is an input row (3) of block 1 in visible row 2.
    AnzeigeZeile = std::int16_t(aktiv % 10);
    const std::int16_t art = std::int16_t(aktiv / 10 % 10);
    Massnahme& m = m_editor->offeneMassnahme();
    m_zeilennummer = std::int16_t(m.KostenErsteZeile + AnzeigeZeile);
    if (aktiv / 100 != 3 || m_zeilennummer < 1 || m_zeilennummer >= std::int16_t(m.Kostenzeilen.size()))
        return;
    // A copy, not a reference: what is changed here reaches the measure only through okKlick.
    m_zeile = m.Kostenzeilen[size_t(m_zeilennummer)];
    const QString posten = Trim(m_editor->kostenText(AnzeigeZeile));
    Control* erstes = nullptr;
    // The block decides panel, title and lists. A block other than 1, 2 or 5 leaves Zeilenart at
    // 0, and the dialog then stores nothing.
    if (art == 1) {
        panSaatmassnahme.setVisible(true);
        Zeilenart = 1;
        setCaption(TextHolen(Formular, QStringLiteral("Allgemein"), QStringLiteral("saat"), QStringLiteral("titel")).arg(posten));
        // The lists have to be filled before ZeileAnzeigen sets their positions; in an empty list
        // no position would be valid.
        Fuellen(cboSaatform, Saatformen);
        Fuellen(cboSaatart, Saatarten);
        erstes = &cboSaatform;
    } else if (art == 2) {
        panDuenger.setVisible(true);
        Zeilenart = 2;
        setCaption(TextHolen(Formular, QStringLiteral("Allgemein"), QStringLiteral("dünger"), QStringLiteral("titel")).arg(posten));
        Fuellen(cboAusbringungsart, Ausbringungsarten);
        erstes = &cboAusbringungsart;
    } else if (art == 5) {
        panErntemassnahme.setVisible(true);
        Zeilenart = 5;
        setCaption(TextHolen(Formular, QStringLiteral("Allgemein"), QStringLiteral("ernte"), QStringLiteral("titel")).arg(posten));
        erstes = &reihe(0).cboQkriterium;
    }
    // The table that gives the text lengths depends on the block, so this has to wait until
    // Zeilenart is set.
    if (Zeilenart != 0)
        TextlaengenAusDemKatalog(QString::fromUtf8(EingabeblockVon(Zeilenart).tabelle),
                                 {{txtRechnung, QStringLiteral("Renummer")}, {txtLieferschein, QStringLiteral("Lfsnummer")}});
    // Only one kind's panel shows: the window is as high as that panel needs.
    Move(left(), top(), width(), Zeilenart == 5 ? 6600 : 3000);
    // Shown before the first field gets the focus: entering a criterion loads its offer from
    // m_zeile.Qual, which ZeileAnzeigen may still change.
    ZeileAnzeigen();
    if (erstes && erstes->focusable())
        erstes->SetFocus();
}

void MassnahmenErweiterungKosten::ZeileAnzeigen()
{
    if (Zeilenart == 2) {
        Positionieren(cboAusbringungsart, m_zeile.Ausbringungsform);
        chkStrohrotte.setValue(m_zeile.Strohrotte == 1 ? 1 : 0);
        chkZwischenfrucht.setValue(m_zeile.Zwischenfrucht == 1 ? 1 : 0);
    } else if (Zeilenart == 5) {
        // Comes before the loop, which reads the criteria it fills in. Only the copy changes, so
        // Cancel leaves the measure's criteria as they were.
        StandardkriterienSetzen();
        for (int i = 0; i < KRITERIEN; ++i) {
            Qualitaetsreihe& r = reihe(i);
            const std::int32_t kriterium = m_zeile.Qual[size_t(i + 1)];
            r.kriterium.angebotLaden(QString::number(kriterium));
            // A key without a row (0 is the empty entry) shows nothing.
            if (!r.kriterium.anzeigen(Variant(kriterium)))
                r.kriterium.leeren();
            r.txtWert.setValue(Variant(m_zeile.Qualwert[size_t(i + 1)]));
            // Cleared first, because einheitZeigen writes only when a row is chosen and has a
            // unit.
            r.paneinheit.setCaption(QString());
            einheitZeigen(i);
        }
    } else if (Zeilenart == 1) {
        Positionieren(cboSaatform, m_zeile.Ausbringungsform);
        Positionieren(cboSaatart, m_zeile.Saatart);
        txtTKG.setValue(Variant(m_zeile.TKGewicht));
    }
    txtRechnung.setText(Trim(m_zeile.Renummer));
    txtLieferschein.setText(Trim(m_zeile.Lfsnummer));
}

// On true the callers read the fields at once. The record lies in datTemp, which plausibelPruefen
// also uses for its second query, so a reference to this recordset must not be used after that.
bool MassnahmenErweiterungKosten::erntegutLesen()
{
    return DatenOeffnen(QStringLiteral("Erntegüter"), datTemp, QStringLiteral("Select * from Erntegüter where Lnummer = ?"),
                        OeffnenOptionen{Oeffnen::Laden, true, false, {Variant(m_zeile.Artikel)}});
}

// A harvest good other than the default one brings its own criteria into the places that still hold the default.
void MassnahmenErweiterungKosten::StandardkriterienSetzen()
{
    // The default good brings no criteria of its own, so it is not even read.
    if (m_zeile.Artikel == StandardErntegut || !erntegutLesen())
        return;
    Recordset& gut = datTemp.recordset();
    // Place by place: if Qual[2] holds the default and the good names 7 as its second criterion,
    // Qual[2] becomes 7; a place with another criterion stays. A null in the good becomes 0, the
    // empty entry. As an emptied combo is stored as the default, the good's criterion returns at
    // the next opening.
    for (int k = 1; k <= KRITERIEN; ++k)
        if (m_zeile.Qual[size_t(k)] == StandardQualitaetskriterium)
            m_zeile.Qual[size_t(k)] = CLng(Nz(gut.Fields(QStringLiteral("Qualitätskriterium%1").arg(k)).Value(), 0));
}

void MassnahmenErweiterungKosten::einheitZeigen(int i)
{
    Qualitaetsreihe& r = reihe(i);
    const int z = r.kriterium.gewaehlteZeile();
    if (z < 0)
        return;
    const Variant einheit = r.kriterium.zelle(z, QStringLiteral("einheit"));
    if (!einheit.isNull())
        r.paneinheit.setCaption(QStringLiteral("  ") + CStr(einheit));
}

// Does what the other fields do on entering and also loads the offer afresh for the criterion the
// line holds now.
void MassnahmenErweiterungKosten::kriteriumBetreten(int i)
{
    m_pruefung.betreten();
    if (m_editor)
        m_editor->offeneMassnahme().Geaendert = 1;
    reihe(i).kriterium.angebotLaden(QString::number(m_zeile.Qual[size_t(i + 1)]));
}

void MassnahmenErweiterungKosten::kriteriumGewaehlt(int i)
{
    Qualitaetsreihe& r = reihe(i);
    // The tag carries the key of the chosen criterion. The leave handler and the range check read
    // it from there, not from the text shown.
    r.cboQkriterium.setTag(r.cboQkriterium.boundText());
    r.kriterium.anzeigen(Variant(r.cboQkriterium.boundText()));
    m_zeile.Qual[size_t(i + 1)] = CLng(Val(r.cboQkriterium.tag()));
}

// An empty combo stands for the default criterion. A typed name that the leave check finds is taken into the line
// as a picked one is, so that what the combo shows is what OK stores.
bool MassnahmenErweiterungKosten::kriteriumVerlassen(int i)
{
    if (Zeilenart != 5)
        return true;
    Qualitaetsreihe& r = reihe(i);
    // Read before pruefen runs, so that the answer does not depend on what the check does to the
    // armed state. Disarmed, as after a mouse press on Cancel, the leave counts as passed but
    // stores nothing.
    const bool geprueft = m_pruefung.armed();
    const bool leer = Trim(r.cboQkriterium.text()).isEmpty();
    if (!m_pruefung.pruefen(*this, r.cboQkriterium, [&] { return leer || r.kriterium.pruefen(); }, nullptr, 0))
        return false;
    if (!geprueft)
        return true;
    if (leer) {
        // The default criterion is stored but not shown: combo and unit stay empty.
        r.kriterium.leeren();
        m_zeile.Qual[size_t(i + 1)] = StandardQualitaetskriterium;
        r.paneinheit.setCaption(QString());
        return true;
    }
    m_zeile.Qual[size_t(i + 1)] = CLng(Val(r.cboQkriterium.tag()));
    einheitZeigen(i);
    return true;
}

bool MassnahmenErweiterungKosten::wertVerlassen(int i)
{
    Qualitaetsreihe& r = reihe(i);
    const bool geprueft = m_pruefung.armed();
    if (!m_pruefung.pruefen(*this, r.txtWert, [&] { return ImBereich(r.txtWert); }, nullptr, 0))
        return false;
    if (!geprueft)
        return true;
    // A null value is stored as 0 and then goes through the range check as 0, so with a range of
    // 10 to 15 an emptied field brings the information box.
    m_zeile.Qualwert[size_t(i + 1)] = CCur(Nz(r.txtWert.value(), 0));
    // Has to follow the assignment, since the range check reads the value from the line.
    plausibelPruefen(i);
    return true;
}

// The range is advice: a value outside it is stored all the same, after an information box.
void MassnahmenErweiterungKosten::plausibelPruefen(int i)
{
    // The harvest good's own range for the criterion comes first; the general range of the
    // criterion is read only if the good does not list it.
    Qualitaetsreihe& r = reihe(i);
    const std::int32_t kriterium = CLng(Val(r.cboQkriterium.tag()));
    Currency minimum, maximum;
    bool gefunden = false;
    if (erntegutLesen()) {
        Recordset& gut = datTemp.recordset();
        for (int j = 1; j <= KRITERIEN && !gefunden; ++j) {
            // A null place in the good counts as -1 here, so that it does not match criterion 0,
            // the empty entry.
            if (CLng(Nz(gut.Fields(QStringLiteral("Qualitätskriterium%1").arg(j)).Value(), -1)) != kriterium)
                continue;
            minimum = CCur(Nz(gut.Fields(QStringLiteral("Minwert%1").arg(j)).Value(), 0));
            maximum = CCur(Nz(gut.Fields(QStringLiteral("Maxwert%1").arg(j)).Value(), 0));
            gefunden = true;
        }
    }
    if (!gefunden && DatenOeffnen(QStringLiteral("Qualitätskriterien"), datTemp,
                                  QStringLiteral("Select * from Qualitätskriterien where lnummer = ?"),
                                  OeffnenOptionen{Oeffnen::Laden, true, false, {Variant(kriterium)}})) {
        Recordset& k = datTemp.recordset();
        minimum = CCur(Nz(k.Fields(QStringLiteral("Minimalwert")).Value(), 0));
        maximum = CCur(Nz(k.Fields(QStringLiteral("Maximalwert")).Value(), 0));
    }
    const Currency wert = m_zeile.Qualwert[size_t(i + 1)];
    // Both bounds belong to the range: with 10 to 15, the values 10 and 15 pass, while 9.9999 and
    // 15.0001 bring the box.
    if (!(wert < minimum) && !(maximum < wert))
        return;
    // text keys: MaßnahmenErweiterungKosten/*/bereich/hinweis
    app().MsgBox(TextHolen(Formular, r.txtWert.name(), QStringLiteral("bereich"), QStringLiteral("hinweis"))
                     .arg(Trim(r.cboQkriterium.text()), Format(Variant(minimum), Plausibel),
                          Format(Variant(maximum), Plausibel)),
                 msg::Information, InfoTitel);
    // Moves the focus on from the field just as Enter would, once the box is closed.
    EnterNaechstesFeld(nachWert(i), key::Return);
}

Control& MassnahmenErweiterungKosten::nachWert(int i)
{
    // The casts are needed because the two branches are controls of different classes.
    return i + 1 < KRITERIEN ? static_cast<Control&>(reihe(i + 1).cboQkriterium) : static_cast<Control&>(txtRechnung);
}

void MassnahmenErweiterungKosten::abgelehnt(NumberBox& feld)
{
    // Disarmed, the mouse went down on Cancel: the value typed is dropped and Cancel goes through, although the
    // field kept the focus.
    if (!m_pruefung.armed()) {
        cmdAbbrechen.press();
        return;
    }
    // Arming comes last on purpose. Whatever the report does to the state, the field has to end up
    // armed: otherwise the next leave would store nothing, and the next refusal would be taken for
    // a press on Cancel.
    m_pruefung.melden(*this, feld, nullptr, 0);
    m_pruefung.arm();
}

bool MassnahmenErweiterungKosten::tkgVerlassen()
{
    const bool geprueft = m_pruefung.armed();
    if (!m_pruefung.pruefen(*this, txtTKG, [&] { return ImBereich(txtTKG); }, nullptr, 0))
        return false;
    // An armed leave with an empty field stores 0; a disarmed one keeps the weight the line had.
    if (geprueft)
        m_zeile.TKGewicht = CCur(Nz(txtTKG.value(), 0));
    return true;
}

// OK may come by Enter, with the focus still in a field whose leave handling has not run: the whole check takes
// every field's value as leaving it would, so that what the dialog shows is what OK stores.
bool MassnahmenErweiterungKosten::Kontrolle()
{
    if (Zeilenart == 1) {
        // Armed by hand, because after a leave that has already run the check may be disarmed, and
        // tkgVerlassen would then pass without storing.
        m_pruefung.arm();
        if (!tkgVerlassen()) {
            // okKlick shows the wait cursor during the check; the user goes back to the refused
            // field with the normal pointer.
            app().screen().setMousePointer(pointer::Default);
            return false;
        }
        m_zeile.Ausbringungsform = std::int16_t(cboSaatform.listIndex());
        m_zeile.Saatart = std::int16_t(cboSaatart.listIndex());
        return true;
    }
    // The spreading kind cannot be refused, so a fertiliser line takes its position and passes at
    // the next test.
    if (Zeilenart == 2)
        m_zeile.Ausbringungsform = std::int16_t(cboAusbringungsart.listIndex());
    if (Zeilenart != 5)
        return true;
    for (int i = 0; i < KRITERIEN; ++i) {
        m_pruefung.arm();
        // Stops at the first refused field. Rows before it are already in the copy, but the
        // measure stays untouched, as okKlick then returns without writing.
        if (!kriteriumVerlassen(i) || !wertVerlassen(i)) {
            app().screen().setMousePointer(pointer::Default);
            return false;
        }
    }
    return true;
}

void MassnahmenErweiterungKosten::BelegnummernSpeichern()
{
    // Taken without a check, blanks trimmed, with 15 as the length for both numbers.
    m_zeile.Renummer = FesterText(Trim(txtRechnung.text()), 15);
    m_zeile.Lfsnummer = FesterText(Trim(txtLieferschein.text()), 15);
}

void MassnahmenErweiterungKosten::okKlick()
{
    // Kept in a local variable because it is still needed after Unload, when this form's members
    // should no longer be relied on.
    Massnahmeneditor* editor = m_editor;
    {
        WaitCursor warten(app());
        // A refused entry leaves the dialog open and the measure's line as it was.
        if (!Kontrolle())
            return;
        BelegnummernSpeichern();
        // Replaces the whole line, not single fields. The number was checked in oeffnen, and
        // Zeilenart 0 keeps out one that failed there.
        if (editor && Zeilenart != 0)
            editor->offeneMassnahme().Kostenzeilen[size_t(m_zeilennummer)] = m_zeile;
        Unload();
    }
    // Only after the dialog has closed and the wait cursor's block has ended can the editor's OK
    // button take the focus.
    if (editor)
        editor->okFokussieren();
}

} // namespace fq
