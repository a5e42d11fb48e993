#include "farms/Betriebe.h"

#include "data/DatenbankAnpassen.h"
#include "data/Betriebsdatei.h"
#include "data/Betriebslage.h"
#include "data/Datenpfad.h"
#include "data/Datenquellen.h"
#include "data/Datenzugriff.h"
#include "data/Duengekontrolle.h"
#include "data/Kennwort.h"
#include "data/Rechtsstand.h"
#include "data/Reorganisation.h"
#include "data/Wertvorschlag.h"
#include "farms/Betriebeneu.h"
#include "farms/Betriebsverwaltung.h"
#include "farms/rsichern.h"
#include "farms/sichern.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TextFiles.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Fensterposition.h"
#include "ui/Feldpruefung.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

#include <QDate>
#include <QFileInfo>
#include <algorithm>
#include <set>

namespace fq {

namespace {

const QString Zeilen2 = QStringLiteral("\n\n");
constexpr std::int32_t Stammdatenendung = 800;
constexpr int Teilbetriebe = 10;

struct Felddefinition {
    const char* name;
    const char* spalte;
    const char* beschriftung;
    int laenge;
};

// The fields of the first page in Enter order: the left column down to the tax representative, then the right.
constexpr Felddefinition Betriebsfelder[] = {
    {"txtbetriebname", "Betriebname", "Betrieb:", 30},
    {"txtbetriebstrasse", "Betriebanschrift1", "Straße:", 30},
    {"txtbetriebort", "Betriebanschrift2", "Plz / Ort:", 30},
    {"txtinhabername", "Inhabername", "Inhaber:", 30},
    {"txtinhaberstrasse", "Inhaberanschrift1", "Straße:", 30},
    {"txtinhaberort", "Inhaberanschrift2", "Plz / Ort:", 30},
    {"txtKatgemeinde", "Katgemeinde", "Kat.Gemeinde:", 30},
    {"txtgemeinde", "Gemeinde", "Gemeinde:", 30},
    {"txtbbk", "BBK", "BBK:", 30},
    {"txtbezirk", "Bezirk", "Bezirk:", 30},
    {"txtfinanzamt", "Finanzamt", "Finanzamt:", 30},
    {"txtfinanzamtadresse1", "Finanzamtadresse1", "", 30},
    {"txtfinanzamtadresse2", "Finanzamtadresse2", "", 30},
    {"txtsteuerberater", "Steuerberater", "Steuerliche Vertretung:", 30},
    {"txtsteuerberateradresse1", "Steuerberateradresse1", "", 30},
    {"txtsteuerberateradresse2", "Steuerberateradresse2", "", 30},
    // A German Betriebsnummer as it is written, with its blanks ("276 09 123 456 7890"); stored without them.
    {"txtbetriebsnummer", "Betriebsnummer", "Betr.Nummer:", 19},
    {"txtsteuernummer", "Steuernummer", "Steuernr. / Ref.:", 15},
    {"txtreferat", "Referat", "", 5},
    {"txtdvrnummer", "DVRnummer", "DVR-Nummer:", 15},
    {"txttelefon", "Telefon", "Telefon:", 15},
    {"txttelefax", "Telefax", "Telefax:", 15},
    {"txtmobil", "Mobil", "Mobil:", 15},
    {"txtemail", "Email", "E-Mail:", 50},
    {"txtinternet", "Internet", "Internet:", 40},
    {"txtUID", "UID", "UID:", 20},
    {"txtKontoNr", "Kontonummer", "Konto Nr.:", 15},
    {"txtBank", "Bank", "Bank:", 30},
    {"txtBLZ", "Bankleitzahl", "BLZ:", 15},
    {"txtPSK", "PSKkonto", "PSK:", 30},
    {"txtNamenskonto", "Namenskonto", "Namenskonto:", 30},
    // The farm's own professional user of plant-protection products, whom a measure names unless a worker applied.
    {"txtAnwender", "Anwender", "Anwender Pflanzenschutz:", 30},
    {"txtSachkundenummer", "Sachkundenummer", "Sachkundenachweis Nr.:", 20},
};
constexpr int LinkeSpalte = 16;   // rows of the left column
constexpr int Referatzeile = 18;  // the tax office's department, on the line of the tax number
// The columns of the farm's numbers and how many characters they hold: a number typed with blanks is stored
// without them.
constexpr int Nummernbreite = 15;

// A number as its column keeps it: without its blanks when it would not fit with them.
QString gespeicherteNummer(const QString& eingabe)
{
    QString nummer = Trim(eingabe);
    if (nummer.size() > Nummernbreite)
        nummer.remove(u' ');
    return nummer;
}

QString s(const char* text) { return QString::fromUtf8(text); }

// A text of the farm window in the current language.
QString text(const char* element, const char* eigenschaft)
{
    return TextHolen(QStringLiteral("Betriebe"), s(element), QString(), s(eigenschaft));
}

QString teilSpalte(const char* art, int n) { return s(art) + QString::number(n + 1); }

// A column as the record shows it; Null (or a column the file lacks) shows as an empty field.
QString spaltenText(Recordset& rs, const QString& spalte, bool trimmen)
{
    if (rs.fieldIndex(spalte) < 0)
        return QString();
    const Variant wert = rs.Fields(spalte).Value();
    if (wert.isNull())
        return QString();
    return trimmen ? Trim(CStr(wert)) : CStr(wert);
}

// Compacting, backing up and restoring replace the farm file and deleting removes it, which no other window of the
// program may still be reading then; the farm window lets go of its own rows first. Making another farm current
// (the list, a new farm, another data folder) waits for them too: a window keeps the rows it read and writes them
// at its next save into whatever farm is current then, and its next query would show the other farm under the
// rows it holds. Otherwise the message of the main window's backup tool, and false.
bool alleinOffen(Betriebe& fenster) { return AndereFensterOffen(fenster.app(), 0, &fenster) == 0; }

// The file of a list entry: the list holds farms of the extensions 0801 to 0899, the number in its item data.
QString eintragsdatei(const ListBox& liste, int eintrag)
{
    return liste.list(eintrag) + QStringLiteral(".%1").arg(liste.itemData(eintrag), 4, 10, QLatin1Char('0'));
}

// The year whose programme the page shows: the farm's working year, else this year.
int programmjahr(Recordset& einstellungen)
{
    const Variant jahr = einstellungen.fieldIndex(QStringLiteral("EinstellungJahr")) < 0
                             ? Variant::null()
                             : einstellungen.Fields(QStringLiteral("EinstellungJahr")).Value();
    return jahr.isNull() || Val(CStr(jahr)) <= 0 ? QDate::currentDate().year() : int(Val(CStr(jahr)));
}

} // namespace

void RechtslandwahlFuellen(ComboBox& box)
{
    box.Clear();
    for (int i = 0; i < Rechtslaender().size(); ++i) {
        // text keys: Betriebe/cboRechtsland/*/eintrag
        box.AddItem(TextHolen(QStringLiteral("Betriebe"), QStringLiteral("cboRechtsland"), Rechtslaender()[i],
                              QStringLiteral("eintrag")));
        box.setItemData(box.newIndex(), i);
    }
}

QString RechtslandDerWahl(const ComboBox& box)
{
    const int eintrag = box.listIndex();
    if (eintrag < 0)
        return QString();
    const int land = box.itemData(eintrag);
    return land >= 0 && land < Rechtslaender().size() ? Rechtslaender()[land] : QString();
}

void RechtslandWaehlen(ComboBox& box, const QString& land)
{
    for (int i = 0; i < box.listCount(); ++i)
        if (box.itemData(i) == Rechtslaender().indexOf(land)) {
            box.setListIndex(i);
            return;
        }
    box.setListIndex(-1);
}

void RechtslandErfragen(Application& app, const QString& bundesland)
{
    app.form<Betriebe>().RechtslandFestlegen(bundesland);
}

Betriebe::Betriebe(Application& app)
    : Form(app, QStringLiteral("Betriebe"))
    , panbetriebe(this, QStringLiteral("panbetriebe"))
    , lstbetriebe(this, QStringLiteral("lstbetriebe"))
    , chkstamm(this, QStringLiteral("chkstamm"))
    , cmdbetriebneu(this, QStringLiteral("cmdbetriebneu"))
    , cmdbetriebloeschen(this, QStringLiteral("cmdbetrieblöschen"))
    , cmdreorganisieren(this, QStringLiteral("cmdreorganisieren"))
    , cmdsichern(this, QStringLiteral("cmdsichern"))
    , cmdruecksichern(this, QStringLiteral("cmdrücksichern"))
    , panpfad(this, QStringLiteral("panpfad"))
    , txtdatenpfad(this, QStringLiteral("txtdatenpfad"))
    , cmddatenpfad(this, QStringLiteral("cmddatenpfad"))
    , cmdOK(this, QStringLiteral("cmdOK"))
    , tabbetriebe(this, QStringLiteral("tabbetriebe"))
    , txtbetriebname(betriebsfelderAnlegen())
    , lblbundesland(this, QStringLiteral("lblbundesland"))
    , cboRechtsland(this, QStringLiteral("cboRechtsland"))
    , txtAnmerkung(this, QStringLiteral("txtAnmerkung"))
    , lblNr(this, QStringLiteral("lblNr"))
    , lblCode(this, QStringLiteral("lblCode"))
    , lblNummer(this, QStringLiteral("lblNummer"))
    , lblName(this, QStringLiteral("lblName"))
    , fraProgramm(this, QStringLiteral("fraProgramm"))
    , fraNapv(this, QStringLiteral("fraNapv"))
    , lblNapvGebiet(this, QStringLiteral("lblNapvGebiet"))
    , cboNapvGebiet(this, QStringLiteral("cboNapvGebiet"))
    , chkTrockengebiet(this, QStringLiteral("chkTrockengebiet"))
    , lblDuevGebiete(this, QStringLiteral("lblDuevGebiete"))
    , lblRechtsland(this, QStringLiteral("lblRechtsland"))
    , lblRechtslandWert(this, QStringLiteral("lblRechtslandWert"))
    , chkDuengekontrolle(this, QStringLiteral("chkDuengekontrolle"))
    , fraAbweichungen(this, QStringLiteral("fraAbweichungen"))
    , lstAbweichungen(this, QStringLiteral("lstAbweichungen"))
    , lblAbwRegel(this, QStringLiteral("lblAbwRegel"))
    , cboAbwRegel(this, QStringLiteral("cboAbwRegel"))
    , lblAbwGewaehlt(this, QStringLiteral("lblAbwGewaehlt"))
    , lblAbwWert(this, QStringLiteral("lblAbwWert"))
    , txtAbwWert(this, QStringLiteral("txtAbwWert"))
    , lblAbwAb(this, QStringLiteral("lblAbwAb"))
    , txtAbwAb(this, QStringLiteral("txtAbwAb"))
    , lblAbwBis(this, QStringLiteral("lblAbwBis"))
    , txtAbwBis(this, QStringLiteral("txtAbwBis"))
    , lblAbwBescheid(this, QStringLiteral("lblAbwBescheid"))
    , txtAbwBescheid(this, QStringLiteral("txtAbwBescheid"))
    , cmdAbwUebernehmen(this, QStringLiteral("cmdAbwUebernehmen"))
    , cmdAbwEntfernen(this, QStringLiteral("cmdAbwEntfernen"))
    , datallgemein(this, QStringLiteral("datallgemein"))
    , datEinSp(this, QStringLiteral("datEinSp"))
{
    fensterEinrichten();
    napvUndProgrammEinrichten();
    teilbetriebeAnlegen();
    ereignisseVerbinden();
    anordnen();
}

TextBox& Betriebe::betriebsfelderAnlegen()
{
    for (const Felddefinition& d : Betriebsfelder) {
        beschriftungen.push_back(std::make_unique<Label>(this, QStringLiteral("lbl") + s(d.name).mid(3)));
        beschriftungen.back()->setCaption(s(d.beschriftung));
        felder.push_back(std::make_unique<TextBox>(this, s(d.name)));
        felder.back()->setMaxLength(d.laenge);
    }
    return *felder.front();
}

void Betriebe::fensterEinrichten()
{
    setCaption(QStringLiteral("Betriebe"));
    // A child window of the main window as every window the menu opens, so that a window opened beside it comes
    // to the front.
    setMdiChild(true);
    setKeyPreview(true);
    Betriebsfensterdaten() = {&datallgemein, &datEinSp};

    panbetriebe.setCaption(QStringLiteral(" Betriebe"));
    chkstamm.setCaption(QStringLiteral("Stammdaten/Beispiele anzeigen"));
    cmdbetriebneu.setCaption(QStringLiteral("Neuer Betrieb"));
    cmdbetriebloeschen.setCaption(QStringLiteral("Betrieb Löschen"));
    cmdreorganisieren.setCaption(QStringLiteral("Reorganisieren"));
    cmdsichern.setCaption(QStringLiteral("Sichern"));
    cmdruecksichern.setCaption(QStringLiteral("Rücksichern"));
    panpfad.setCaption(QStringLiteral(" Datenpfad:"));
    txtdatenpfad.setLocked(true);
    txtdatenpfad.setTabStop(false);
    cmddatenpfad.setCaption(QStringLiteral("..."));
    cmdOK.setCaption(QStringLiteral("&Schließen"));

    tabbetriebe.addTab(QStringLiteral("&Betriebsdaten"));
    tabbetriebe.addTab(QStringLiteral("&Teilbetriebe"));
    tabbetriebe.addTab(QStringLiteral("&Anmerkung"));
    tabbetriebe.addTab(QStringLiteral("&ÖPUL"));
    tabbetriebe.addTab(QStringLiteral("&NAPV"));
}

QString Betriebe::rechtsland() const
{
    return RechtslandDerWahl(cboRechtsland);
}

void Betriebe::rechtslandZeigen()
{
    const QString land = rechtsland();
    lblRechtslandWert.setCaption(land.isEmpty() ? text("lblRechtslandWert", "keines") : cboRechtsland.text());
    // An Austrian farm's page is the NAPV's, a German one's the ordinance's: its areas lie with the field pieces.
    const QString staat = StaatDesLandes(land);
    const bool deutsch = staat == QLatin1String("DE");
    // text keys: Betriebe/fraNapv//Recht.DE, Betriebe/tabbetriebe//Recht.DE
    const QString rahmen = text("fraNapv", ("Recht." + staat).toUtf8().constData());
    fraNapv.setCaption(rahmen.isEmpty() ? text("fraNapv", "caption") : rahmen);
    const QString seite = text("tabbetriebe", ("Recht." + staat).toUtf8().constData());
    tabbetriebe.setTabCaption(4, seite.isEmpty() ? TextHolen(QStringLiteral("Betriebe"), QStringLiteral("tabbetriebe"),
                                                             QStringLiteral("&NAPV"), QStringLiteral("caption"))
                                                 : seite);
    lblNapvGebiet.setVisible(!deutsch);
    cboNapvGebiet.setVisible(!deutsch);
    lblDuevGebiete.setVisible(deutsch);
    chkTrockengebiet.setVisible(deutsch);
    const bool mitKontrolle = !land.isEmpty() && DuengekontrolleImRecht(land);
    chkDuengekontrolle.setVisible(mitKontrolle);
    if (mitKontrolle)
        chkDuengekontrolle.setCaption(text("chkDuengekontrolle", "caption").arg(DuengekontrollName(land)));
}

void Betriebe::napvUndProgrammEinrichten()
{
    cboNapvGebiet.setStyle(2);
    cboNapvGebiet.setTag(QStringLiteral("0"));   // filled from the texts below: the translation looks for no columns
    cboNapvGebiet.onClick = [this] { pruefung.touch(); };
    chkTrockengebiet.onClick = [this] { pruefung.touch(); };
    lblRechtsland.setCaption(QStringLiteral("Land der Rechtsregeln:"));
    lblbundesland.setCaption(QStringLiteral("Land / Bundesland:"));
    cboRechtsland.setStyle(2);
    cboRechtsland.setTag(QStringLiteral("0"));   // filled from the texts: the translation looks for no columns
    cboRechtsland.onClick = [this] {
        pruefung.touch();
        rechtslandZeigen();
        // The rules offered are those of the law chosen, at once.
        Betriebslage lage = BetriebslageLesen();
        if (StaatDesLandes(lage.land) != StaatDesLandes(rechtsland()))
            lage.gebiet = QStringLiteral("alle");
        lage.land = rechtsland();
        regelnAnbieten(lage);
        // A farm that never chose gets the check of its law on with its choice, as a new farm does.
        if (!m_landGespeichert && chkDuengekontrolle.visible())
            chkDuengekontrolle.setValue(1);
    };
    cboRechtsland.onKeyPress = [this](int& taste) { EnterWeiter(taste, cmdOK); };
    chkDuengekontrolle.onClick = [this] { pruefung.touch(); };
    cboAbwRegel.setStyle(2);
    cboAbwRegel.setTag(QStringLiteral("0"));   // filled from the law tables: the translation looks for no columns
    // The rule chosen stands whole below the box and in its tip, however long its name and value.
    lblAbwGewaehlt.setWordWrap(true);
    cboAbwRegel.onClick = [this] { abwRegelZeigen(); };
    txtAbwWert.setMaxLength(60);
    txtAbwAb.setMaxLength(10);
    txtAbwBis.setMaxLength(10);
    txtAbwBescheid.setMaxLength(80);
    cmdAbwUebernehmen.onClick = [this] { abweichungUebernehmen(); };
    cmdAbwEntfernen.onClick = [this] { abweichungEntfernen(); };
    for (int i = 0; i < int(ProgrammschalterFelder().size()); ++i) {
        chkProgramm.push_back(std::make_unique<CheckBox>(this, QStringLiteral("chkProgramm"), i));
        chkProgramm.back()->onClick = [this] { pruefung.touch(); };
    }
}

void Betriebe::teilbetriebeAnlegen()
{
    txtAnmerkung.setMultiLine(true);
    lblNr.setCaption(QStringLiteral("Nr."));
    lblCode.setCaption(QStringLiteral("Code"));
    lblNummer.setCaption(QStringLiteral("Betriebsnummer"));
    lblName.setCaption(QStringLiteral("Name"));
    for (int i = 0; i < Teilbetriebe; ++i) {
        lblTeilbetrieb.push_back(std::make_unique<Label>(this, QStringLiteral("lblTeilbetrieb"), i));
        lblTeilbetrieb.back()->setCaption(QString::number(i + 1));
        txtBetriebsCode.push_back(std::make_unique<TextBox>(this, QStringLiteral("txtBetriebsCode"), i));
        txtBetriebsCode.back()->setMaxLength(3);
        txtBetriebsNr.push_back(std::make_unique<TextBox>(this, QStringLiteral("txtBetriebsNr"), i));
        txtBetriebsNr.back()->setMaxLength(19);
        txtBetriebsName.push_back(std::make_unique<TextBox>(this, QStringLiteral("txtBetriebsName"), i));
        txtBetriebsName.back()->setMaxLength(20);
    }
}

void Betriebe::ereignisseVerbinden()
{
    // One handler family for every record field; only the Enter successor differs.
    for (size_t i = 0; i < felder.size(); ++i)
        feldHandler(*felder[i], i + 1 < felder.size() ? static_cast<Control&>(*felder[i + 1]) : cboRechtsland);
    for (int i = 0; i < Teilbetriebe; ++i) {
        feldHandler(*txtBetriebsCode[i], *txtBetriebsNr[i]);
        feldHandler(*txtBetriebsNr[i], *txtBetriebsName[i]);
        feldHandler(*txtBetriebsName[i],
                    i + 1 < Teilbetriebe ? static_cast<Control&>(*txtBetriebsCode[i + 1]) : cmdOK);
    }
    txtbetriebname.onLostFocus = [this] { namensPruefung(); };
    // The remark has no field check; a change to it alone still has to be written.
    txtAnmerkung.onChange = [this] { pruefung.touch(); };

    lstbetriebe.onClick = [this] {
        LoeschenSchalterSetzen(this->app());
        Aenderung();
        if (auto& schalten = BetriebsfensterDienste().betriebswerkzeugSchalten)
            schalten(this->app(), !BetriebDatei.endsWith(QLatin1String("0800")));
    };
    chkstamm.onClick = [this] { BetriebslisteFuellen(this->app()); };
    cmdbetriebneu.onClick = [this] { betriebNeu(); };
    cmdbetriebloeschen.onClick = [this] { betriebLoeschen(); };
    cmddatenpfad.onClick = [this] { datenpfadWechseln(); };
    cmdreorganisieren.onClick = [this] { reorganisieren(); };
    cmdsichern.onClick = [this] { sichernZeigen(); };
    cmdruecksichern.onClick = [this] { ruecksichernZeigen(); };
    cmdOK.onClick = [this] { schliessen(); };
}

LayoutNode Betriebe::betriebsdatenSeite()
{
    // The first page: two columns of caption and field; the department sits beside the tax number.
    std::vector<LayoutNode> links;
    std::vector<LayoutNode> rechts;
    for (int i = 0; i < int(felder.size()); ++i) {
        if (i == Referatzeile)
            continue;
        LayoutNode zeile = layout::field(*beschriftungen[i], *felder[i], std::min(felder[i]->maxLength(), 30));
        // The department's caption (empty) stands after its field: a control the layout does not name would take
        // a line of its own below the window's frames.
        if (i == Referatzeile - 1)
            zeile = layout::row({std::move(zeile), layout::item(*felder[Referatzeile], 0, 6),
                                 layout::item(*beschriftungen[Referatzeile])});
        (i < LinkeSpalte ? links : rechts).push_back(std::move(zeile));
    }
    links.push_back(layout::stretch());
    rechts.push_back(layout::stretch());
    // The country's choice below both columns, wide enough for the longest state's name in every language.
    return layout::column({layout::row({layout::column(std::move(links), 1), layout::column(std::move(rechts), 1)}, 1),
                           layout::row({layout::field(lblbundesland, cboRechtsland, 48), layout::stretch()})});
}

LayoutNode Betriebe::teilbetriebeSeite()
{
    // One grid, so that each header stands over its column of fields.
    std::vector<LayoutNode> teilzeilen{layout::row({layout::cell(lblNr, 1, 3), layout::cell(lblCode, 1, 5),
                                                    layout::cell(lblNummer, 1, 16), layout::cell(lblName, 1, 20),
                                                    layout::gap()})};
    for (int i = 0; i < Teilbetriebe; ++i)
        teilzeilen.push_back(layout::row({layout::cell(*lblTeilbetrieb[i], 1, 3), layout::cell(*txtBetriebsCode[i], 1, 5),
                                          layout::cell(*txtBetriebsNr[i], 1, 16), layout::cell(*txtBetriebsName[i], 1, 20),
                                          layout::gap()}));
    return layout::column({layout::table(std::move(teilzeilen)), layout::stretch()});
}

LayoutNode Betriebe::programmSeite()
{
    std::vector<LayoutNode> schalter;
    for (const auto& c : chkProgramm)
        schalter.push_back(layout::item(*c));
    return layout::column({layout::group(fraProgramm, {layout::column(std::move(schalter))}), layout::stretch()});
}

LayoutNode Betriebe::napvSeite()
{
    return layout::column({
        layout::group(fraNapv, {layout::field(lblRechtsland, lblRechtslandWert, 42),
                                layout::field(lblNapvGebiet, cboNapvGebiet, 42), layout::item(lblDuevGebiete),
                                layout::item(chkTrockengebiet), layout::item(chkDuengekontrolle)}),
        layout::group(fraAbweichungen,
                      {layout::item(lstAbweichungen, 1, 104, 5), layout::field(lblAbwRegel, cboAbwRegel, 84),
                       layout::item(lblAbwGewaehlt, 1, 104, 5),
                       layout::field(lblAbwWert, txtAbwWert, 30),
                       layout::row({layout::field(lblAbwAb, txtAbwAb, 10), layout::field(lblAbwBis, txtAbwBis, 10),
                                    layout::stretch()}),
                       layout::field(lblAbwBescheid, txtAbwBescheid, 40),
                       layout::row({layout::item(cmdAbwUebernehmen), layout::item(cmdAbwEntfernen), layout::stretch()})},
                      1),
    });
}

void Betriebe::anordnen()
{
    LayoutNode seiten = layout::tabs(tabbetriebe, {betriebsdatenSeite(), teilbetriebeSeite(),
                                                   layout::column({layout::item(txtAnmerkung, 1, 60, 12)}),
                                                   programmSeite(), napvSeite()});
    setLayout(layout::column({
        layout::beside(layout::column({
                           layout::group(panbetriebe, {layout::item(lstbetriebe, 1, 24, 12), layout::item(chkstamm)}, 1),
                           layout::item(cmdbetriebneu),
                           layout::item(cmdbetriebloeschen),
                           layout::item(cmdreorganisieren),
                           layout::item(cmdsichern),
                           layout::item(cmdruecksichern),
                       }),
                       std::move(seiten), 1, 3),
        layout::group(panpfad, {layout::row({layout::item(txtdatenpfad, 1), layout::item(cmddatenpfad)})}),
        layout::buttons({&cmdOK}),
    }));
}

Betriebe::~Betriebe()
{
    // A window unloaded outside a user action is freed only once the next one is made, which has named its own
    // sources by then: a window takes back only what it named itself.
    Betriebsfensterquellen& quellen = Betriebsfensterdaten();
    if (quellen.datallgemein == &datallgemein && quellen.datEinSp == &datEinSp)
        quellen = {};
}

TextBox& Betriebe::feld(const QString& spalte) const
{
    for (size_t i = 0; i < felder.size(); ++i)
        if (s(Betriebsfelder[i].spalte).compare(spalte, Qt::CaseInsensitive) == 0)
            return *felder[i];
    raise(err::DbItemNotFound, spalte);
}

void Betriebe::feldHandler(TextBox& feld, Control& nachfolger)
{
    feld.onGotFocus = [this] { pruefung.betreten(); };
    feld.onKeyPress = [&nachfolger](int& taste) { EnterWeiter(taste, nachfolger); };
    feld.onLostFocus = [this] { pruefung.arm(); };
}

// --- window events -------------------------------------------------------------------------------------------------

void Betriebe::onLoad()
{
    FensterpositionLaden(*this, 0);
    FormularUebersetzen(*this);
    setCaption(text("Betriebe", "titel"));
    cboNapvGebiet.Clear();
    // text keys: Betriebe/cboNapvGebiet/*
    cboNapvGebiet.AddItem(text("cboNapvGebiet", "alle"));
    for (const QString& gebiet : NapvGebiete())
        cboNapvGebiet.AddItem(TextHolen(QStringLiteral("Betriebe"), QStringLiteral("cboNapvGebiet"), QString(), gebiet));
    RechtslandwahlFuellen(cboRechtsland);
    pruefung.settle();
    BetriebslisteFuellen(app());
    // The first start chooses its farm before any window has read one (only the splash still stands).
    if (BetriebVorhanden == 0)
        neuenBetriebAnlegen();
    if (SicherungStarten == 1) {
        Show();
        SicherungStarten = 0;
        app().DoEvents();
        sichernZeigen(true);
    }
}

void Betriebe::onActivate()
{
    DialogAktivieren(*this, cmdOK);
    if (m_napvSeite) {
        m_napvSeite = false;
        tabbetriebe.setCurrentTab(4);
        if (cboNapvGebiet.focusable())
            cboNapvGebiet.SetFocus();
        return;
    }
    tabbetriebe.setCurrentTab(0);
    if (m_rechtslandSeite) {
        m_rechtslandSeite = false;
        if (cboRechtsland.focusable())
            cboRechtsland.SetFocus();
        return;
    }
    TextBox& fokus = m_fokus ? *m_fokus : txtbetriebname;
    m_fokus = nullptr;
    if (fokus.focusable())
        fokus.SetFocus();
}

void Betriebe::AnwenderErgaenzen()
{
    m_fokus = &feld(QStringLiteral("Anwender"));
    Show(visible() ? ShowMode::Modeless : ShowMode::Modal);
}

void Betriebe::NapvGebietFestlegen()
{
    m_napvSeite = true;
    Show(visible() ? ShowMode::Modeless : ShowMode::Modal);
}

void Betriebe::RechtslandFestlegen(const QString& bundesland)
{
    app().MsgBox(text("cboRechtsland", "frage1").arg(bundesland.isEmpty() ? text("cboRechtsland", "leer") : bundesland)
                     + Zeilen2 + text("cboRechtsland", "frage2"),
                 msg::Exclamation, HinweisTitel);
    m_rechtslandSeite = true;
    Show(visible() ? ShowMode::Modeless : ShowMode::Modal);
}

void Betriebe::onKeyPress(int& keyAscii)
{
    if (keyAscii == 27) {
        keyAscii = 0;
        schliessen();
    }
}

void Betriebe::onUnload(bool& cancel)
{
    FensterpositionSpeichern(*this);
}

// --- switching the farm --------------------------------------------------------------------------------------------

void Betriebe::zurueckZumOffenen()
{
    // Its selection is no new choice.
    zurueckAufAlten = true;
    BetriebslisteFuellen(app());
    zurueckAufAlten = false;
    lstbetriebe.setEnabled(true);
}

void Betriebe::Aenderung()
{
    if (zurueckAufAlten)
        return;
    // Another farm while other windows are open: refused before anything is checked or saved, and the list goes
    // back to the open farm. The list's refill selects the open farm, which is no switch and asks nothing.
    if (const int gewaehlt = lstbetriebe.listIndex();
        gewaehlt >= 0 && !DateinameGleich(BetriebDatei, eintragsdatei(lstbetriebe, gewaehlt)) && !alleinOffen(*this)) {
        zurueckZumOffenen();
        return;
    }
    lstbetriebe.setEnabled(false);
    Kontrollieren();
    if (pruefung.failed())
        return;
    speichern();
    const int eintrag = lstbetriebe.listIndex();
    if (eintrag < 0) {
        lstbetriebe.setEnabled(true);
        return;
    }
    const QString vorher = BetriebDatei;
    const bool stammdaten = lstbetriebe.itemData(eintrag) == Stammdatenendung;
    BetriebDatei = eintragsdatei(lstbetriebe, eintrag);
    // A protected farm shows nothing before its password was given: the settings load, which asks for it, comes
    // before the record is shown. Selecting the farm already open asks nothing again.
    if (!DateinameGleich(vorher, BetriebDatei)) {
        // A file that is no farm is never made current: the farm open so far stays, and so does "FQ.DAT".
        if (!betriebOeffenbar()) {
            BetriebDatei = vorher;
            zurueckZumOffenen();
            return;
        }
        KennwortVergessen();
        kennwortUndEinstellungen();
    }
    const bool gewechselt = !DateinameGleich(vorher, BetriebDatei);
    Laden();
    // Remembered for the next start only once it opened.
    LetztenBetriebMerken();
    lstbetriebe.setEnabled(true);
    if (!stammdaten)
        if (auto& einrichten = BetriebsfensterDienste().werkzeugleistenEinrichten)
            einrichten(app());
    HauptfensterTitelSetzen(app());
    if (gewechselt)
        VorschlaegeAnbieten(app());
}

bool Betriebe::betriebOeffenbar()
{
    QString mangel;
    try {
        mangel = BetriebsdateiMangel(Betriebspfad());
        if (mangel.isEmpty())
            BetriebBelegen();
    } catch (const RuntimeError& e) {
        mangel = e.description() + QLatin1Char('.');
    }
    if (mangel.isEmpty())
        return true;
    app().MsgBox(text("lstbetriebe", "öffnen").arg(Left(BetriebDatei, std::max(0, int(BetriebDatei.size()) - 5)))
                     + Zeilen2 + mangel,
                 msg::Critical, FehlerTitel);
    return false;
}

void Betriebe::kennwortUndEinstellungen()
{
    BetriebsdatenbankOeffnen(app());
    if (auto& laden = BetriebsfensterDienste().einstellungenLaden) {
        laden(app());
        return;
    }
    QString speicher = KeinKennwort;
    try {
        if (DatenOeffnen(QStringLiteral("Einstellungenspeziell"), datEinSp,
                         QStringLiteral("Select * From Einstellungenspeziell"), QStringLiteral("load"))) {
            const Variant wert = datEinSp.recordset().Fields(QStringLiteral("Emailadresse")).Value();
            speicher = wert.isNull() ? KeinKennwort : CStr(wert);
        } else {
            // No row, no store: the query reports it as damaged.
            speicher = QString();
        }
    } catch (const RuntimeError&) {
        // A store that cannot be read is no reason to show the farm.
        speicher = QString();
    }
    KennwortAbfragen(app(), BetriebDatei, speicher);
}

// --- the master record ---------------------------------------------------------------------------------------------

void Betriebe::Kontrollieren()
{
    pruefung.beginRecord();
    if (pruefung.touched())
        namensPruefung();
    if (pruefung.touched() && !pruefung.failed())
        nummernPruefung();
}

void Betriebe::nummernPruefung()
{
    // A number its column cannot hold, even without its blanks, is refused before anything is written.
    std::vector<std::pair<TextBox*, int>> nummern{{&feld(QStringLiteral("Betriebsnummer")), 0}};
    for (const auto& f : txtBetriebsNr)
        nummern.emplace_back(f.get(), 1);
    for (const auto& [nummer, seite] : nummern)
        if (gespeicherteNummer(nummer->text()).size() > Nummernbreite) {
            pruefung.melden(*this, *nummer, &tabbetriebe, seite, QStringLiteral("txtbetriebsnummer"));
            return;
        }
}

QStringList Betriebe::angezeigt() const
{
    QStringList texte;
    for (const auto& f : felder)
        texte << f->text();
    texte << txtAnmerkung.text();
    for (const auto* teil : {&txtBetriebsCode, &txtBetriebsNr, &txtBetriebsName})
        for (const auto& f : *teil)
            texte << f->text();
    for (const auto& c : chkProgramm)
        texte << QString::number(c->value());
    texte << QString::number(cboNapvGebiet.listIndex()) << rechtsland() << QString::number(chkDuengekontrolle.value());
    for (int i = 0; i < lstAbweichungen.listCount(); ++i)
        texte << lstAbweichungen.list(i);
    return texte;
}

void Betriebe::programmZeigen(int jahr, Recordset& allgemein)
{
    const Rechtsstand regeln = RegelnAm(Erntejahrstichtag(jahr), BetriebslandLesen());
    const bool mitProgramm = regeln.hat(QStringLiteral("Programm.Name"));
    const QString programm = mitProgramm ? regeln.text(QStringLiteral("Programm.Name")) : QString();
    const QStringList angeboten = mitProgramm ? regeln.liste(QStringLiteral("Programm.Betriebsschalter")) : QStringList();
    fraProgramm.setCaption(mitProgramm ? text("fraProgramm", "titel").arg(programm, QString::number(jahr))
                                       : text("fraProgramm", "keinProgramm").arg(QString::number(jahr)));
    m_programmGelesen.clear();
    for (int i = 0; i < int(chkProgramm.size()); ++i) {
        CheckBox& box = *chkProgramm[size_t(i)];
        const QString& schalterfeld = ProgrammschalterFelder()[i];
        const bool zeigen = angeboten.contains(schalterfeld) && allgemein.fieldIndex(schalterfeld) >= 0;
        box.setVisible(zeigen);
        // text keys: Betriebe/chkProgramm/*/*
        if (zeigen)
            box.setCaption(TextHolen(QStringLiteral("Betriebe"), QStringLiteral("chkProgramm"), schalterfeld, programm));
        const Variant wert = allgemein.fieldIndex(schalterfeld) < 0 ? Variant::null() : allgemein.Fields(schalterfeld).Value();
        box.setValue(!wert.isNull() && CLng(wert) != 0 ? 1 : 0);
        m_programmGelesen.push_back(box.value());
    }
}

void Betriebe::programmSchreiben(Recordset& allgemein)
{
    for (int i = 0; i < int(chkProgramm.size()) && i < int(m_programmGelesen.size()); ++i) {
        const CheckBox& box = *chkProgramm[size_t(i)];
        // Only a change of the user's: the settings page edits some of the flags too, and its value stays.
        if (box.value() == m_programmGelesen[size_t(i)] || allgemein.fieldIndex(ProgrammschalterFelder()[i]) < 0)
            continue;
        allgemein.Fields(ProgrammschalterFelder()[i]).setValue(Variant(std::int16_t(box.value() != 0 ? 1 : 0)));
    }
}

void Betriebe::abweichungenZeigen()
{
    const auto tag = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("…"); };
    lstAbweichungen.Clear();
    for (const Rechtsabweichung& a : m_abweichungen)
        lstAbweichungen.AddItem(text("lstAbweichungen", "zeile")
                                    .arg(Regelbezeichnung(a.regel), RegelwertInWorten(a.regel, a.wert), tag(a.ab),
                                         tag(a.bis), a.bescheid));
}

bool Betriebe::abweichungUebernehmen()
{
    Rechtsabweichung a;
    const int regel = cboAbwRegel.listIndex();
    if (regel >= 0 && std::size_t(regel) < m_abwRegeln.size())
        a.regel = m_abwRegeln[std::size_t(regel)];
    a.wert = Trim(txtAbwWert.text());
    a.bescheid = Trim(txtAbwBescheid.text());
    QString grund;
    if (a.regel.isEmpty())
        grund = text("cmdAbwUebernehmen", "keineRegel");
    for (const auto& [feld, tag] : {std::pair{&txtAbwAb, &a.ab}, std::pair{&txtAbwBis, &a.bis}}) {
        const QString eingabe = Trim(feld->text());
        *tag = QDate::fromString(eingabe, QStringLiteral("dd.MM.yyyy"));
        if (!eingabe.isEmpty() && !tag->isValid() && grund.isEmpty())
            grund = text("cmdAbwUebernehmen", "tagFalsch").arg(eingabe);
    }
    if (grund.isEmpty())
        grund = AbweichungPruefen(a);
    if (!grund.isEmpty()) {
        app().MsgBox(grund, msg::Exclamation, HinweisTitel);
        return false;
    }
    m_abweichungen.push_back(a);
    abweichungenZeigen();
    cboAbwRegel.setListIndex(-1);
    abwRegelZeigen();
    for (TextBox* feld : {&txtAbwWert, &txtAbwAb, &txtAbwBis, &txtAbwBescheid})
        feld->setText(QString());
    pruefung.touch();
    return true;
}

void Betriebe::regelnAnbieten(const Betriebslage& lage)
{
    Betriebslage ohneAbweichungen = lage;
    ohneAbweichungen.abweichungen.clear();
    const Rechtsstand heute = RegelnAm(QDate::currentDate(), ohneAbweichungen);
    const QString programm = heute.hat(QStringLiteral("Programm.Name")) ? heute.text(QStringLiteral("Programm.Name")) : QString();
    m_abwRegeln.clear();
    // Handed to the list at once: the view builds it once, not once for each of the several hundred rules. Each
    // entry stands whole, its rule by its name and a value of one item in words, so that no two entries read alike
    // and the list, as wide as its entries, fits the screen; a crop row's or a list's values stand in the label
    // below the box for the rule chosen, as every value does.
    QStringList eintraege;
    m_abwGewaehlt.clear();
    std::set<QString> angeboten;
    for (const Rechtszeile& z : Rechtsregeln()) {
        if (!ZeileImLand(z, lage.land) || !angeboten.insert(z.regel).second)
            continue;
        const QString name = Regelbezeichnung(z.regel);
        // text keys: Betriebe/cboAbwRegel//eintrag, Betriebe/cboAbwRegel//keinWert
        const QString ganz = text("cboAbwRegel", "eintrag")
                                 .arg(name, heute.hat(z.regel) ? RegelwertInWorten(z.regel, heute.text(z.regel), programm)
                                                               : text("cboAbwRegel", "keinWert"));
        eintraege.append(heute.hat(z.regel) && heute.text(z.regel).contains(u',') ? name : ganz);
        m_abwGewaehlt.append(ganz);
        m_abwRegeln.push_back(z.regel);
    }
    cboAbwRegel.setItems(eintraege);
    abwRegelZeigen();
}

void Betriebe::abwRegelZeigen()
{
    const int i = cboAbwRegel.listIndex();
    const QString gewaehlt = i >= 0 && i < m_abwGewaehlt.size() ? m_abwGewaehlt[i] : QString();
    cboAbwRegel.setToolTipText(gewaehlt);
    lblAbwGewaehlt.setCaption(gewaehlt);
}

void Betriebe::abweichungEntfernen()
{
    const int gewaehlt = lstAbweichungen.listIndex();
    if (gewaehlt < 0 || gewaehlt >= int(m_abweichungen.size()))
        return;
    m_abweichungen.erase(m_abweichungen.begin() + gewaehlt);
    abweichungenZeigen();
    pruefung.touch();
}

void Betriebe::abweichungenSchreiben()
{
    Database datei = Database::open(m_gelesenAus);
    // A farm file made before the table joined the farm keeps none; the page then has none to write either.
    if (!datei.tableNames().contains(QStringLiteral("Rechtsabweichungen"), Qt::CaseInsensitive))
        return;
    // The old rows go and the page's come in one transaction of their own (inside the record's, where it saves): a
    // failure on the way leaves the farm's deviations as they were.
    Transaction einheit(datei);
    auto rs = datei.openRecordset(QStringLiteral("Select * from Rechtsabweichungen"));
    while (rs->RecordCount() > 0) {
        rs->MoveFirst();
        rs->Delete();
    }
    for (const Rechtsabweichung& a : m_abweichungen) {
        rs->AddNew();
        rs->Fields(QStringLiteral("Regel")).setValue(Variant(a.regel));
        rs->Fields(QStringLiteral("Wert")).setValue(Variant(a.wert));
        rs->Fields(QStringLiteral("Ab")).setValue(Variant(AbweichungstagText(a.ab)));
        rs->Fields(QStringLiteral("Bis")).setValue(Variant(AbweichungstagText(a.bis)));
        rs->Fields(QStringLiteral("Bescheid")).setValue(Variant(a.bescheid));
        rs->Update();
    }
    einheit.commit();
}

void Betriebe::keinBetrieb()
{
    // No other window is open: the change of the data folder waits for them to close.
    DatenbankFreigeben(app());
    BetriebDatei.clear();
    for (auto& f : felder)
        f->setText(QString());
    txtAnmerkung.setText(QString());
    for (auto* teil : {&txtBetriebsCode, &txtBetriebsNr, &txtBetriebsName})
        for (auto& f : *teil)
            f->setText(QString());
    for (auto& c : chkProgramm)
        c->setValue(0);
    m_programmGelesen.clear();
    cboNapvGebiet.setListIndex(-1);
    m_gebietGelesen = -1;
    chkTrockengebiet.setValue(0);
    m_trockengebietGelesen = 0;
    cboRechtsland.setListIndex(-1);
    m_landGelesen.clear();
    m_landGespeichert = false;
    chkDuengekontrolle.setValue(0);
    m_kontrolleGelesen = 0;
    m_abweichungen.clear();
    abweichungenZeigen();
    m_gelesenAus.clear();
    m_gelesen.clear();
    pruefung.settle();
    HauptfensterTitelSetzen(app());
}

void Betriebe::namensPruefung()
{
    pruefung.beginRecord();
    if (m_gelesenAus.isEmpty())
        return;                  // no farm open: the empty record is no farm without a name
    pruefung.pruefen(*this, txtbetriebname, [this] { return Gefuellt(txtbetriebname); }, &tabbetriebe, 0);
}

void Betriebe::Laden()
{
    // No farm is open (a data folder without one): there is no record to show and no password to ask for. The
    // backup, restore and compaction reload all the same, and an absent file is no damaged farm.
    if (BetriebDatei.isEmpty())
        return;
    // Whatever made this farm current (the first start, a new farm from a protected set, a restore over the
    // open farm), its password comes before its record is shown.
    if (!KennwortBestaetigt())
        kennwortUndEinstellungen();
    app().screen().setMousePointer(pointer::Hourglass);
    try {
        BetriebBelegen();
        DatenbankAnpassen(app());
        const bool mitAllgemein = DatenOeffnen(QStringLiteral("Allgemein"), datallgemein,
                                               QStringLiteral("Select * From Allgemein"), QStringLiteral("load"), 0, 0);
        if (mitAllgemein) {
            Recordset& rs = datallgemein.recordset();
            for (size_t i = 0; i < felder.size(); ++i)
                felder[i]->setText(spaltenText(rs, s(Betriebsfelder[i].spalte), true));
            txtAnmerkung.setText(spaltenText(rs, QStringLiteral("Anmerkung"), true));
            const QString trocken = spaltenText(rs, QStringLiteral("DuevTrockengebiet"), true);
            chkTrockengebiet.setValue(!trocken.isEmpty() && trocken != u'0' ? 1 : 0);
            m_trockengebietGelesen = chkTrockengebiet.value();
            // A farm that never chose shows what its Bundesland names, as the law reads it; a choice of the user's
            // is stored.
            const QString gewaehlt = spaltenText(rs, QStringLiteral("Rechtsland"), true);
            m_landGespeichert = Rechtslaender().contains(gewaehlt);
            m_landGelesen = m_landGespeichert ? gewaehlt
                                              : LandAusAngaben(spaltenText(rs, QStringLiteral("Bundesland"), true),
                                                               spaltenText(rs, QStringLiteral("Betriebsnummer"), true));
            RechtslandWaehlen(cboRechtsland, m_landGelesen);
            const QString schalter = spaltenText(rs, QStringLiteral("Kontrolle3"), true);
            chkDuengekontrolle.setValue(!schalter.isEmpty() && Val(schalter) != 0 ? 1 : 0);
            m_kontrolleGelesen = chkDuengekontrolle.value();
        }
        rechtslandZeigen();
        const Betriebslage lage = BetriebslageLesen();
        cboNapvGebiet.setListIndex(int(NapvGebiete().indexOf(lage.gebiet)) + 1);
        m_gebietGelesen = cboNapvGebiet.listIndex();
        m_abweichungen = lage.abweichungen;
        abweichungenZeigen();
        regelnAnbieten(lage);
        if (DatenOeffnen(QStringLiteral("Einstellungenspeziell"), datEinSp,
                         QStringLiteral("Select * From Einstellungenspeziell"), QStringLiteral("load"), 0, 0)) {
            Recordset& rs = datEinSp.recordset();
            for (int i = 0; i < Teilbetriebe; ++i) {
                txtBetriebsCode[i]->setText(spaltenText(rs, teilSpalte("TCode", i), false));
                txtBetriebsNr[i]->setText(spaltenText(rs, teilSpalte("TNummer", i), false));
                txtBetriebsName[i]->setText(spaltenText(rs, teilSpalte("TName", i), false));
            }
            if (mitAllgemein)
                programmZeigen(programmjahr(rs), datallgemein.recordset());
        }
        pruefung.settle();
        m_gelesenAus = Betriebspfad();
        m_gelesen = angezeigt();
        BetriebsdatenbankOeffnen(app());
    } catch (const RuntimeError& e) {
        const bool beschaedigt = e.number() == err::DbNotADatabase;
        // text keys: Betriebe/Allgemein/laden/*
        app().MsgBox(TextHolen(QStringLiteral("Betriebe"), QStringLiteral("Allgemein"), QStringLiteral("laden"),
                               beschaedigt ? QStringLiteral("fehler1") : QStringLiteral("fehler"),
                               std::int16_t(e.number()), e.description())
                         + (beschaedigt ? Zeilen2 + BetriebDatei : QString()),
                     msg::Critical, FehlerTitel);
        if (beschaedigt)
            StammdatenbetriebVormerkenUndBeenden();
    }
    app().screen().setMousePointer(pointer::Default);
}

void Betriebe::speichern()
{
    if (!pruefung.touched())
        return;
    // The farm the record came from is no longer the open one or has gone (another data folder, deleted): its
    // edits cannot reach it and never go into another farm.
    if (m_gelesenAus.isEmpty() || m_gelesenAus != Betriebspfad() || !QFileInfo::exists(m_gelesenAus)) {
        pruefung.settle();
        if (!m_gelesenAus.isEmpty() && angezeigt() != m_gelesen)
            app().MsgBox(text("speichern", "geschlossen1").arg(m_gelesenAus) + Zeilen2
                             + text("speichern", "geschlossen2"),
                         msg::Exclamation, HinweisTitel);
        return;
    }
    app().screen().setMousePointer(pointer::Hourglass);
    const auto fertig = [this] { app().screen().setMousePointer(pointer::Default); };
    // The table being written, for the message of a failure.
    QString tabelle = QStringLiteral("Allgemein");
    try {
        // The tables are written whole or not at all: a failure leaves every one as it was, and its box shows once
        // the transaction is rolled back.
        Transaction einheit(Database::open(m_gelesenAus));
        if (DatenOeffnen(QStringLiteral("Allgemein"), datallgemein, QStringLiteral("Select * From Allgemein"),
                         QStringLiteral("edit"), -1, 0)) {
            Recordset& rs = datallgemein.recordset();
            for (size_t i = 0; i < felder.size(); ++i) {
                const QString wert = &*felder[i] == &feld(QStringLiteral("Betriebsnummer")) ? gespeicherteNummer(felder[i]->text())
                                                                                        : Trim(felder[i]->text());
                // A farm file made before a field joined the record has no column for it.
                if ((&*felder[i] == &txtbetriebname && wert.isEmpty()) || rs.fieldIndex(s(Betriebsfelder[i].spalte)) < 0)
                    continue;
                rs.Fields(s(Betriebsfelder[i].spalte)).setValue(Variant(wert));
            }
            rs.Fields(QStringLiteral("Anmerkung")).setValue(Variant(Trim(txtAnmerkung.text())));
            programmSchreiben(rs);
            // The choice with its German name in the Bundesland, which the farm kept as text before it chose.
            if (const QString land = rechtsland(); !land.isEmpty() && land != m_landGelesen && rs.fieldIndex(QStringLiteral("Rechtsland")) >= 0) {
                rs.Fields(QStringLiteral("Rechtsland")).setValue(Variant(land));
                rs.Fields(QStringLiteral("Bundesland")).setValue(Variant(LandesnameDeutsch(land)));
            }
            if (chkDuengekontrolle.value() != m_kontrolleGelesen)
                rs.Fields(QStringLiteral("Kontrolle3")).setValue(Variant::integer(chkDuengekontrolle.value() != 0 ? -1 : 0));
            // Only a change of the user's: a farm that never chose keeps its empty field.
            if (rs.fieldIndex(QStringLiteral("NAPVGebiet")) >= 0 && cboNapvGebiet.listIndex() != m_gebietGelesen) {
                const int gebiet = cboNapvGebiet.listIndex() - 1;
                rs.Fields(QStringLiteral("NAPVGebiet"))
                    .setValue(Variant(gebiet >= 0 && gebiet < NapvGebiete().size() ? NapvGebiete()[gebiet] : QString()));
            }
            if (rs.fieldIndex(QStringLiteral("DuevTrockengebiet")) >= 0 && chkTrockengebiet.value() != m_trockengebietGelesen)
                rs.Fields(QStringLiteral("DuevTrockengebiet")).setValue(Variant(std::int16_t(chkTrockengebiet.value() != 0 ? -1 : 0)));
            datallgemein.recordset().Update();
        }
        tabelle = QStringLiteral("Eigentümer");
        if (DatenOeffnen(QStringLiteral("Eigentümer"), datEinSp,
                         QStringLiteral("Select * From Eigentümer where aktiv = -1 and nummer = 0"),
                         QStringLiteral("edit"), -1, 0)) {
            Recordset& rs = datEinSp.recordset();
            const std::pair<const char*, TextBox*> eigene[] = {{"Name", &txtbetriebname},
                                                              {"Adresse1", &feld(QStringLiteral("Betriebanschrift1"))},
                                                              {"Adresse2", &feld(QStringLiteral("Betriebanschrift2"))}};
            for (const auto& [spalte, quelle] : eigene)
                if (!Trim(quelle->text()).isEmpty())
                    rs.Fields(s(spalte)).setValue(Variant(Trim(quelle->text())));
            const QString gemeinde = Trim(feld(QStringLiteral("Katgemeinde")).text());
            rs.Fields(QStringLiteral("Katgemeinde")).setValue(Variant(gemeinde.isEmpty() ? QStringLiteral(" ") : gemeinde));
            datEinSp.recordset().Update();
        }
        tabelle = QStringLiteral("Einstellungenspeziell");
        if (DatenOeffnen(QStringLiteral("Einstellungenspeziell"), datEinSp,
                         QStringLiteral("Select * From Einstellungenspeziell"), QStringLiteral("edit"), -1, 0)) {
            Recordset& rs = datEinSp.recordset();
            for (int i = 0; i < Teilbetriebe; ++i) {
                rs.Fields(teilSpalte("TCode", i)).setValue(Variant(Trim(txtBetriebsCode[i]->text())));
                rs.Fields(teilSpalte("TNummer", i)).setValue(Variant(gespeicherteNummer(txtBetriebsNr[i]->text())));
                rs.Fields(teilSpalte("TName", i)).setValue(Variant(Trim(txtBetriebsName[i]->text())));
            }
            datEinSp.recordset().Update();
        }
        tabelle = QStringLiteral("Rechtsabweichungen");
        abweichungenSchreiben();
        einheit.commit();
        for (size_t i = 0; i < chkProgramm.size() && i < m_programmGelesen.size(); ++i)
            m_programmGelesen[i] = chkProgramm[i]->value();
        m_gebietGelesen = cboNapvGebiet.listIndex();
        m_trockengebietGelesen = chkTrockengebiet.value();
        if (!rechtsland().isEmpty() && rechtsland() != m_landGelesen) {
            m_landGelesen = rechtsland();
            m_landGespeichert = true;
        }
        if (chkDuengekontrolle.value() != m_kontrolleGelesen) {
            // The settings page shows and writes the switch from the settings read at the farm's opening.
            BetriebsEinstellungen.Kontrolle3 = std::int16_t(chkDuengekontrolle.value() != 0 ? -1 : 0);
            m_kontrolleGelesen = chkDuengekontrolle.value();
        }
        BetriebsdatenbankOeffnen(app());
        pruefung.settle();
    } catch (const RuntimeError& e) {
        FehlerMelden(app(), tabelle, e, Fehlermodus::Speichern);
    }
    fertig();
}

bool Betriebe::verlassen()
{
    Kontrollieren();
    if (pruefung.failed())
        return false;
    speichern();
    return true;
}

// --- the buttons ---------------------------------------------------------------------------------------------------

void Betriebe::betriebNeu()
{
    // The new farm becomes the current one.
    if (alleinOffen(*this))
        neuenBetriebAnlegen();
}

void Betriebe::neuenBetriebAnlegen()
{
    if (!verlassen())
        return;
    try {
        app().form<Betriebeneu>().Show(ShowMode::Modal);
    } catch (const RuntimeError&) {
        // The dialog reports its own failures.
    }
}

void Betriebe::betriebLoeschen()
{
    try {
        const int eintrag = lstbetriebe.listIndex();
        if (eintrag < 0) {
            BetriebslisteFuellen(app());
            return;
        }
        if (!verlassen())
            return;
        // The entry is the current farm, which the other windows still read: its files go only with them closed.
        if (!alleinOffen(*this))
            return;
        const QString eintragstext = lstbetriebe.list(eintrag);
        const QString name = Trim(eintragstext);
        const int frage = msg::YesNo + msg::Question + msg::DefaultButton2;
        if (lstbetriebe.itemData(eintrag) != Stammdatenendung) {
            if (app().MsgBox(text("cmdbetrieblöschen", "frage1").arg(name), frage, FrageTitel) == msg::Yes
                && app().MsgBox(text("cmdbetrieblöschen", "frage2").arg(name), frage, LoeschFrageTitel)
                       == msg::Yes) {
                DatenbankFreigeben(app());
                app().DoEvents();
                // Every year and copy of exactly this farm: its name, a dot and an extension "0801" to "9999". The
                // name is compared as it is, never as a pattern, so "*" or "?" in a farm name delete nothing else.
                for (const QString& datei : os::listFiles(DatenPfad, QStringLiteral("*"))) {
                    const QString d = Trim(datei);
                    if (d.size() <= 5 || d.at(d.size() - 5) != QLatin1Char('.'))
                        continue;
                    const QString endung = Right(d, 4);
                    if (UCase(Left(d, d.size() - 5)) == UCase(eintragstext) && endung >= QLatin1String("0801")
                        && endung <= QLatin1String("9999")) {
                        BetriebsdateiLoeschen(os::joinPath(DatenPfad, datei));
                    }
                }
            }
        } else if (app().MsgBox(text("cmdbetrieblöschen", "stammfrage1").arg(name), frage, FrageTitel) == msg::Yes
                   && app().MsgBox(text("cmdbetrieblöschen", "stammfrage2").arg(name) + Zeilen2
                                       + text("cmdbetrieblöschen", "stammfrage3"),
                                   frage, LoeschFrageTitel)
                          == msg::Yes) {
            DatenbankFreigeben(app());
            app().DoEvents();
            const auto datei = os::findFile(DatenPfad, name + QStringLiteral(".0800"));
            if (datei)
                BetriebsdateiLoeschen(*datei);
        }
        if (chkstamm.value() != 1)
            chkstamm.setValue(1);   // its click refills the list
        else
            BetriebslisteFuellen(app());
    } catch (const RuntimeError& e) {
        FehlerMelden(app(), QStringLiteral("Betriebe"), e, Fehlermodus::Loeschen);
    }
}

void Betriebe::datenpfadWechseln()
{
    int stufe = 0;
    QString neu;
    try {
        // Another folder holds other farms: the open one's file name names another file there, or none.
        if (!alleinOffen(*this) || !verlassen())
            return;
        const QString antwort = Trim(OrdnerAuswaehlen(
            app(), TextHolen(QStringLiteral("Betriebe"), QStringLiteral("cmddatenpfad"), QString(),
                             QStringLiteral("Überschrift")),
            1, DatenPfad));
        if (antwort.isEmpty()) {
            app().MsgBox(text("cmddatenpfad", "keinpfad") + Zeilen2 + text("cmddatenpfad", "bisher").arg(DatenPfad),
                         msg::Critical, FehlerTitel);
            return;
        }
        // The folder keeps its spelling: on this file system another letter case names another folder.
        neu = antwort;
        if (neu.size() > 1 && neu.endsWith(QLatin1Char('/')))
            neu.chop(1);
        const QString probe = os::joinPath(neu, QStringLiteral("TEMP.DAT"));
        stufe = 1;
        os::copyFile(DateiImOrdner(ProgrammPfad, QStringLiteral("PFAD.DAT")), probe);
        stufe = 2;
        os::readLineFile(probe);
        stufe = 3;
        os::removeFile(probe);
        stufe = 0;
        DatenPfad = neu;
        os::writeLineFile(DateiImOrdner(ProgrammPfad, QStringLiteral("PFAD.DAT")), DatenPfad);
        BetriebslisteFuellen(app());
        if (lstbetriebe.listCount() == 0)
            app().form<Betriebeneu>().Show(ShowMode::Modal);
        if (!BetriebDatei.isEmpty() && !os::findFile(DatenPfad, BetriebDatei))
            keinBetrieb();
    } catch (const RuntimeError& e) {
        QString was;
        switch (stufe) {
        case 1: was = text("cmddatenpfad", "schreiben").arg(neu); break;
        case 2: was = text("cmddatenpfad", "lesen").arg(neu); break;
        case 3: was = text("cmddatenpfad", "löschen").arg(neu); break;
        default: was = text("cmddatenpfad", "fehler"); break;
        }
        app().MsgBox(was + Zeilen2 + text("cmddatenpfad", "bisher").arg(DatenPfad) + Zeilen2 + e.description()
                         + QStringLiteral("."),
                     msg::Critical, FehlerTitel);
    }
}

void Betriebe::reorganisieren()
{
    if (!alleinOffen(*this))
        return;
    app().screen().setMousePointer(pointer::Hourglass);
    try {
        DatenbankFreigeben(app());
        app().DoEvents();
        std::int16_t abgebrochen = 0;
        BetriebReorganisieren(app(), abgebrochen);
        Laden();
    } catch (const RuntimeError&) {
    }
    app().screen().setMousePointer(pointer::Default);
}

void Betriebe::sichernZeigen(bool vomEnde)
{
    if (!alleinOffen(*this))
        return;
    sichern& fenster = app().form<sichern>();
    if (vomEnde)
        fenster.OrtBeimZeigenPruefen();
    fenster.Show(ShowMode::Modal);
    Laden();
}

void Betriebe::ruecksichernZeigen()
{
    if (!alleinOffen(*this))
        return;
    app().form<rsichern>().Show(ShowMode::Modal);
    app().screen().setMousePointer(pointer::Hourglass);
    Laden();
    BetriebslisteFuellen(app());
    app().screen().setMousePointer(pointer::Default);
}

void Betriebe::schliessen()
{
    try {
        Kontrollieren();
    } catch (const RuntimeError&) {
    }
    if (pruefung.failed())
        return;
    try {
        speichern();
    } catch (const RuntimeError&) {
    }
    app().screen().setMousePointer(pointer::Hourglass);
    try {
        Unload();
    } catch (const RuntimeError&) {
    }
    app().DoEvents();
    app().screen().setMousePointer(pointer::Default);
}

} // namespace fq
