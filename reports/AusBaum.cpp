#include "reports/AusBaum.h"

#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "data/Betriebslage.h"
#include "data/Datenpfad.h"
#include "data/Rechtsstand.h"
#include "reports/Berichtsfenster.h"
#include "reports/Berichtskatalog.h"
#include "reports/Berichtsuebergabe.h"
#include "ui/Fensterposition.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

#include <QDate>
#include <QFileInfo>
#include <algorithm>
#include <iterator>

namespace fq {

namespace {

struct Knoten {
    const char* schluessel;
    const char* eltern;      // "" at the top level
    const char* element;     // the text key of the caption
};

// The tree in its order. Node "Sorten" is captioned by the text "Sorten/Saatgut".
constexpr Knoten BAUM[] = {
    {"Anbauplan", "", "Anbauplan"},
    {"Schlagblaetter", "", "Schlagblaetter"},
    {"Deckungsbeitrag", "", "Deckungsbeitrag"},
    {"Hitliste", "", "Hitliste"},
    {"Einsatzstunden", "", "Einsatzstunden"},
    {"Betriebsmittel1", "", "Betriebsmittel1"},
    {"Betriebserträge1", "", "Betriebserträge1"},
    {"Lager", "", "Lager"},
    {"Bestand", "Lager", "Bestand"},
    {"Bewegung", "Lager", "Bewegung"},
    {"CC", "", "CC"},
    {"Düngung", "CC", "Düngung"},
    {"Schlagblatt", "CC", "Schlagblatt"},
    {"OEPUL2015", "", "OEPUL2015"},
    {"Immergrün", "OEPUL2015", "Immergrün"},
    {"OEPUL", "", "OEPUL"},
    {"OEPUL2007", "OEPUL", "OEPUL2007"},
    {"UBAG", "OEPUL", "UBAG"},
    {"IP", "OEPUL", "IP"},
    {"GW2010Schlag", "OEPUL", "GW2010Schlag"},
    {"GW2010Bilanz", "OEPUL", "GW2010Bilanz"},
    {"PSMAufzeichnung", "", "PSMAufzeichnung"},
    {"Stickstoffbilanz", "", "Stickstoffbilanz"},
    {"NAPVAufzeichnung", "", "NAPVAufzeichnung"},
    {"Duengebedarf", "", "Duengebedarf"},
    {"DueVAufzeichnung", "", "DueVAufzeichnung"},
    {"Naehrstoffvergleich", "", "Naehrstoffvergleich"},
    {"Betriebskarte", "", "Betriebskarte"},
    {"Betriebsdaten", "", "Betriebsdaten"},
    {"Grundstückseigentümer", "Betriebsdaten", "Grundstückseigentümer"},
    {"Feldstücke", "Betriebsdaten", "Feldstücke"},
    {"Arbeitskräfte", "Betriebsdaten", "Arbeitskräfte"},
    {"Maschinen", "Betriebsdaten", "Maschinen"},
    {"Vieh", "Betriebsdaten", "Vieh"},
    {"Lagerstellen", "Betriebsdaten", "Lagerstellen"},
    {"Betriebsmittel", "", "Betriebsmittel"},
    {"Sorten", "Betriebsmittel", "Sorten/Saatgut"},
    {"Dünger", "Betriebsmittel", "Dünger"},
    {"Pflanzenschutzmittel", "Betriebsmittel", "Pflanzenschutzmittel"},
    {"Artikel", "Betriebsmittel", "Artikel"},
    {"Betriebserträge", "", "Betriebserträge"},
    {"Erntegüter", "Betriebserträge", "Erntegüter"},
    {"Ernterückstände", "Betriebserträge", "Ernterückstände"},
    {"Nebenleistungen", "Betriebserträge", "Nebenleistungen"},
    {"Ausgleichszahlungen", "Betriebserträge", "Ausgleichszahlungen"},
    {"Basisdaten", "", "Basisdaten"},
    {"Kulturen", "Basisdaten", "Kulturen"},
    {"Saatstufen", "Basisdaten", "Saatstufen"},
    {"Fruchtfolgen", "Basisdaten", "Fruchtfolgen"},
    {"Entwicklungsstadien", "Basisdaten", "Entwicklungsstadien"},
    {"Bonituren", "Basisdaten", "Bonituren"},
    {"Maßnahmenarten", "Basisdaten", "Maßnahmenarten"},
    {"Einheiten", "Basisdaten", "Einheiten"},
};

// The report window of each node; the group nodes open none.
constexpr std::pair<const char*, const char*> FORMULARE[] = {
    {"Anbauplan", "AusAnbauplan"},
    {"Schlagblaetter", "AusSchlagblatt"},
    {"Hitliste", "AusHitliste"},
    {"Deckungsbeitrag", "AusDB"},
    {"Einsatzstunden", "AusEinsatzstunden"},
    {"Betriebsmittel1", "AusBetriebsmittel"},
    {"Betriebserträge1", "AusBetriebsertraege"},
    {"Düngung", "AusCCNDüngung"},
    {"CC", "AusCCNDüngung"},
    {"Schlagblatt", "AusCCSchlagblatt"},
    {"Immergrün", "AusImmergruen"},
    {"OEPUL2007", "AusOepul2007"},
    {"UBAG", "AusUBAG"},
    {"IP", "AusIP"},
    {"GW2010Schlag", "AusGW2010S"},
    {"GW2010Bilanz", "AusGW2010B"},
    {"PSMAufzeichnung", "AusPflanzenschutz"},
    {"Stickstoffbilanz", "AusStickstoffbilanz"},
    {"NAPVAufzeichnung", "AusNapvAufzeichnung"},
    {"Duengebedarf", "AusDuengebedarf"},
    {"DueVAufzeichnung", "AusDuevAufzeichnung"},
    {"Naehrstoffvergleich", "AusNaehrstoffvergleich"},
    {"Betriebskarte", "AusBetriebskarte"},
    {"Lager", "AusLagerBestand"},
    {"Bestand", "AusLagerBestand"},
    {"Bewegung", "AusLagerBewegung"},
    {"Grundstückseigentümer", "AusStammEigentuemer"},
    {"Feldstücke", "AusStammFeldstücke"},
    {"Arbeitskräfte", "AusStammArbeitskräfte"},
    {"Maschinen", "AusStammMaschinen"},
    {"Vieh", "AusStammVieh"},
    {"Lagerstellen", "AusStammLagerstellen"},
    {"Sorten", "AusStammSorten"},
    {"Dünger", "AusStammDuenger"},
    {"Pflanzenschutzmittel", "AusStammPflanzenschutzmittel"},
    {"Artikel", "AusStammSonstigeArtikel"},
    {"Erntegüter", "AusStammErntegueter"},
    {"Ernterückstände", "AusStammErnterueckstaende"},
    {"Nebenleistungen", "AusStammNebenleistungen"},
    {"Ausgleichszahlungen", "AusStammAusgleichszahlungen"},
    {"Kulturen", "AusStammKulturen"},
    {"Saatstufen", "AusStammSaatstufen"},
    {"Fruchtfolgen", "AusStammFruchtfolgen"},
    {"Entwicklungsstadien", "AusStammEntwicklungsstadien"},
    {"Bonituren", "AusStammBonituren"},
    {"Maßnahmenarten", "AusStammMaßnahmenarten"},
    {"Einheiten", "AusStammEinheit"},
};

// The order in which the tree unloads the report windows; the landowner list has no node of its own.
constexpr const char* ENTLADEREIHENFOLGE[] = {
    "AusAnbauplan", "AusDB", "AusSchlagblatt", "AusHitliste", "AusEinsatzstunden", "AusBetriebsmittel",
    "AusBetriebsertraege", "AusCCNDüngung", "AusCCSchlagblatt", "AusOepul2007", "AusImmergruen", "AusUBAG",
    "AusIP", "AusGW2010S", "AusGW2010B", "AusPflanzenschutz", "AusStickstoffbilanz", "AusNapvAufzeichnung", "AusDuengebedarf", "AusDuevAufzeichnung", "AusNaehrstoffvergleich", "AusBetriebskarte", "AusLagerBestand", "AusLagerBewegung", "AusGrundstueckseigentuemer",
    "AusStammSorten", "AusStammDuenger", "AusStammPflanzenschutzmittel", "AusStammSonstigeArtikel",
    "AusStammEigentuemer", "AusStammArbeitskräfte", "AusStammFeldstücke", "AusStammMaschinen", "AusStammVieh",
    "AusStammLagerstellen", "AusStammErntegueter", "AusStammErnterueckstaende", "AusStammNebenleistungen",
    "AusStammAusgleichszahlungen", "AusStammKulturen", "AusStammSaatstufen", "AusStammFruchtfolgen",
    "AusStammEntwicklungsstadien", "AusStammBonituren", "AusStammEinheit", "AusStammMaßnahmenarten",
};

// The project prefixes that differ from the name rule.
constexpr std::pair<const char*, const char*> PRAEFIXE[] = {
    {"AusBetriebsmittel", "Betriebsmittel_"},
    {"AusBetriebsertraege", "Betriebserträge_"},
    {"AusGW2010B", "GW2010_"},
    {"AusGW2010S", "GW2010N_"},
    {"AusPflanzenschutz", "Pflanzenschutz_Aufzeichnung"},
    {"AusStickstoffbilanz", "Stickstoffbilanz_Aufzeichnung"},
    {"AusNapvAufzeichnung", "NAPV_Aufzeichnung"},
    {"AusDuevAufzeichnung", "DueV_Aufzeichnung"},
    {"AusNaehrstoffvergleich", "DueV_Naehrstoffvergleich"},
    {"AusCCSchlagblatt", "CCSchlagblatt_"},
    {"AusLagerBestand", "Lagerbestand_"},
    {"AusLagerBewegung", "Lagerbewegung_"},
    {"AusDB", "Deckungsbeitrag"},
    {"AusHitliste", ""},
    {"AusStammEigentuemer", "Stamm_Betriebsdaten_Grundstückseigentümer"},
    {"AusStammArbeitskräfte", "Stamm_Betriebsdaten_Arbeitskräfte"},
    {"AusStammFeldstücke", "Stamm_Betriebsdaten_Feldstücke"},
    {"AusStammVieh", "Stamm_Betriebsdaten_Viehbestände"},
    {"AusStammMaschinen", "Stamm_Betriebsdaten_Maschinen"},
    {"AusStammLagerstellen", "Stamm_Betriebsdaten_Lagerstellen"},
    {"AusStammSorten", "Stamm_Betriebsmittel_Sorten"},
    {"AusStammDuenger", "Stamm_Betriebsmittel_Duenger"},
    {"AusStammPflanzenschutzmittel", "Stamm_Betriebsmittel_Pflanzenschutzmittel"},
    {"AusStammSonstigeArtikel", "Stamm_Betriebsmittel_SonstigeArtikel"},
    {"AusStammBonituren", "Stamm_Basisdaten_Bonituren"},
    {"AusStammErntegueter", "Stamm_Betriebserträge_Erntegüter"},
    {"AusStammErnterueckstaende", "Stamm_Betriebserträge_Ernterückstände"},
    {"AusStammNebenleistungen", "Stamm_Betriebserträge_Nebenleistungen"},
    {"AusStammAusgleichszahlungen", "Stamm_Betriebserträge_Ausgleichszahlungen"},
    {"AusStammKulturen", "Stamm_Basisdaten_Kulturen"},
    {"AusStammSaatstufen", "Stamm_Basisdaten_Saatstufen"},
    {"AusStammFruchtfolgen", "Stamm_Basisdaten_Fruchtfolgen"},
    {"AusStammEntwicklungsstadien", "Stamm_Basisdaten_Entwicklungsstadien"},
    {"AusStammMaßnahmenarten", "Stamm_Basisdaten_Maßnahmenarten"},
    {"AusStammEinheit", "Stamm_Basisdaten_Einheiten"},
};

std::vector<std::pair<QString, Berichtslader>>& anmeldungen()
{
    static std::vector<std::pair<QString, Berichtslader>> alle;
    return alle;
}

const Berichtslader* lader(const QString& name)
{
    for (const auto& [n, l] : anmeldungen())
        if (n == name)
            return &l;
    return nullptr;
}

QString text(const char* s) { return QString::fromUtf8(s); }

} // namespace

void BerichtsfensterAnmelden(const QString& name, Berichtslader l)
{
    for (auto& [n, vorhanden] : anmeldungen())
        if (n == name) {
            vorhanden = std::move(l);
            return;
        }
    anmeldungen().emplace_back(name, std::move(l));
}

bool BerichtsfensterAngemeldet(const QString& name)
{
    const Berichtslader* l = lader(name);
    return l && *l;
}

const std::vector<std::pair<QString, Berichtslader>>& AngemeldeteBerichtsfenster() { return anmeldungen(); }

AusBaum::AusBaum(Application& app) : Form(app, QStringLiteral("AusBaum")), tvStammdaten(this, QStringLiteral("tvStammdaten"))
{
    setCaption(QStringLiteral("Auswertung"));
    setMdiChild(true);
    setFixedDialog(true);
    setKeyPreview(true);
    setWidth(2760);
    setHeight(7875);
    tvStammdaten.onNodeClick = [this](const TreeView::Node& n) {
        const QString schluessel = n.key;
        try {
            knotensetzen(schluessel);
        } catch (const RuntimeError& e) {
            // A report window that fails to open is reported; the tree stays usable for another choice.
            this->app().screen().setMousePointer(pointer::Default);
            this->app().MsgBox(TextHolen(QStringLiteral("AusBaum"), QStringLiteral("Allgemein"), QString(),
                                         QStringLiteral("Ladefehler"), std::int16_t(e.number()), e.description()),
                               msg::Critical, FehlerTitel);
        }
    };
    setLayout(layout::column({layout::item(tvStammdaten, 1, 22)}));
}

namespace {

// The programme groups are named by the programme of today, whose sheets they open first: the agri-environment
// programme's by its name, the Cross Compliance group by the programme its field sheet stands under (the Nitrate
// Action Programme Regulation from 2023); their own texts where no programme holds. A group that keeps a report of
// its own programme's years beside them (the Cross Compliance fertilisation record, offered for those years only)
// names both once the programme of today is another.
struct Programmgruppe {
    const char* gruppe;
    const char* regel;
    const char* mitEigenem;   // the text key of the caption naming both, "" where the group keeps no such report
};
constexpr Programmgruppe PROGRAMMGRUPPEN[] = {
    {"OEPUL2015", "Programm.Name", ""},
    {"CC", "CC.Schlagblatt", "CCundProgramm"},
};

// The nodes whose reports stand under one country's law (the Austrian agri-environment programmes, Cross
// Compliance, the Nitrate Action Programme Regulation's record and field balance; the German fertiliser
// ordinance's need determination and records), each by a rule of that law: a farm whose country has no row of it is
// not offered the node, nor what hangs under it.
constexpr std::pair<const char*, const char*> LANDESRECHT[] = {
    {"CC", "CC.Schlagblatt"},
    {"OEPUL2015", "Immergruen.Programm"},
    {"OEPUL", "Programm.Name"},
    {"Stickstoffbilanz", "Bilanz.Uebertrag"},
    {"NAPVAufzeichnung", "Aufzeichnung.Frist"},
    {"Duengebedarf", "Bedarf.Summe.Frist"},
    {"DueVAufzeichnung", "Aufzeichnung.Massnahme.Tage"},
    {"Naehrstoffvergleich", "Vergleich.Kontrollwert.N"},
};

// The caption of a programme group on a farm of `lage`, empty for any other node.
QString programmgruppe(const char* knoten, const Betriebslage& lage)
{
    for (const auto& [gruppe, regel, mitEigenem] : PROGRAMMGRUPPEN) {
        if (qstrcmp(gruppe, knoten) != 0)
            continue;
        const Rechtsstand recht = RegelnAm(QDate::currentDate(), lage);
        // text keys: AusBaum/OEPUL2015//, AusBaum/CC//
        const QString eigen = TextHolen(QStringLiteral("AusBaum"), text(knoten));
        if (!recht.hat(text(regel)))
            return eigen;
        const QString programm = recht.text(text(regel));
        // text keys: AusBaum/CCundProgramm//
        return *mitEigenem && programm != eigen ? TextHolen(QStringLiteral("AusBaum"), text(mitEigenem)).arg(programm)
                                                : programm;
    }
    return QString();
}

} // namespace

QString Programmbeschriftung(const QString& formular, const QString& regel, const QList<int>& jahre,
                             const QString& entwurf)
{
    const QString eigenschaft = QStringLiteral("caption");
    QString programm;
    for (int jahr : jahre) {
        const Rechtsstand recht = RegelnAm(Erntejahrstichtag(jahr), BetriebslandLesen());
        const QString p = recht.hat(regel) ? recht.text(regel) : QString();
        if (p.isEmpty() || (!programm.isEmpty() && p != programm)) {
            programm.clear();
            break;
        }
        programm = p;
    }
    const QString element = QStringLiteral("Programm");
    // text keys: AusCCSchlagblatt/Programm/*/caption, AusImmergruen/Programm/*/caption
    if (!programm.isEmpty() && !TextzeilenLesen(formular, element, programm, eigenschaft).empty())
        return u' ' + TextHolen(formular, element, programm, eigenschaft);
    // text keys: AusUBAG/AusUBAG//caption, AusIP/AusIP//caption, AusGW2010B/AusGW2010B//caption
    // text keys: AusGW2010S/AusGW2010S//caption, AusCCSchlagblatt/AusCCSchlagblatt//caption
    // text keys: AusCCNDüngung/AusCCNDüngung//caption, AusOepul2007/AusOepul2007//caption
    // text keys: AusImmergruen/AusImmergruen//caption
    if (TextzeilenLesen(formular, formular, QString(), eigenschaft).empty())
        return entwurf;
    return u' ' + TextHolen(formular, formular, QString(), eigenschaft);
}

bool AusBaum::Angeboten(const QString& knoten, const QString& land)
{
    for (const Knoten& k : BAUM) {
        if (text(k.schluessel) != knoten)
            continue;
        for (const auto& [recht, regel] : LANDESRECHT)
            if ((qstrcmp(recht, k.schluessel) == 0 || qstrcmp(recht, k.eltern) == 0) && !RegelImLand(text(regel), land))
                return false;
        return true;
    }
    return false;
}

QString AusBaum::Berichtsformular(const QString& knoten)
{
    for (const auto& [k, f] : FORMULARE)
        if (text(k) == knoten)
            return text(f);
    return QString();
}

bool AusBaum::Aufzeichnungsblatt(const QString& projektdatei)
{
    // The record sheets are the reports of the programme groups of the tree; their project prefixes are gathered
    // once, as the tree never changes and every preview in another language than German asks.
    static const QStringList praefixe = [] {
        static const char* const programme[] = {"CC", "OEPUL2015", "OEPUL"};
        const auto gruppe = [](const char* schluessel) {
            const char* oben = schluessel;
            for (bool weiter = true; weiter;) {
                weiter = false;
                for (const Knoten& k : BAUM)
                    if (qstrcmp(k.schluessel, oben) == 0 && *k.eltern) {
                        oben = k.eltern;
                        weiter = true;
                    }
            }
            return oben;
        };
        QStringList gefunden;
        for (const Knoten& k : BAUM) {
            const QString formular = Berichtsformular(text(k.schluessel));
            if (formular.isEmpty()
                || std::none_of(std::begin(programme), std::end(programme),
                                [&](const char* p) { return qstrcmp(p, gruppe(k.schluessel)) == 0; }))
                continue;
            const QString praefix = Projektpraefix(formular);
            if (!praefix.isEmpty())
                gefunden << praefix;
        }
        return gefunden;
    }();
    const QString name = QFileInfo(projektdatei).fileName();
    return std::any_of(praefixe.begin(), praefixe.end(),
                       [&name](const QString& praefix) { return name.startsWith(praefix, Qt::CaseInsensitive); });
}

QString AusBaum::Projektpraefix(const QString& formular)
{
    for (const auto& [f, p] : PRAEFIXE)
        if (text(f) == formular)
            return text(p);
    return Trim(formular).mid(3);
}

void AusBaum::onLoad()
{
    // The window is as large as its tree needs and offers no other size: a placement stored smaller (an
    // arrangement of the windows shrank it) would hide the nodes behind a scroll bar.
    const int breite = width();
    const int hoehe = height();
    FensterpositionLaden(*this, 1, 0);
    setWidth(std::max(width(), breite));
    setHeight(std::max(height(), hoehe));
    FormularUebersetzen(*this);
    // The farm's country is read once: each reading opens the farm file.
    const Betriebslage lage = BetriebslandLesen();
    const QString& land = lage.land;
    for (const Knoten& k : BAUM) {
        const QString schluessel = text(k.schluessel);
        if (!Angeboten(schluessel, land))
            continue;
        // text keys: AusBaum/*//
        const QString gruppe = programmgruppe(k.schluessel, lage);
        const QString beschriftung = gruppe.isEmpty() ? TextHolen(name(), text(k.element)) : gruppe;
        tvStammdaten.addNode(text(k.eltern), schluessel, beschriftung);
        // A report whose window is not there yet is shown disabled: the user cannot choose what opens nothing.
        const QString formular = Berichtsformular(schluessel);
        tvStammdaten.setNodeEnabled(schluessel, formular.isEmpty() || BerichtsfensterAngemeldet(formular));
    }
    // A group that opens nothing of its own is offered while one of its reports is, so that it does not look
    // open when nothing in it is.
    for (const Knoten& gruppe : BAUM) {
        const QString schluessel = text(gruppe.schluessel);
        const auto kinder = tvStammdaten.children(schluessel);
        if (kinder.empty() || !Berichtsformular(schluessel).isEmpty())
            continue;
        tvStammdaten.setNodeEnabled(schluessel, std::any_of(kinder.begin(), kinder.end(),
                                                            [](const TreeView::Node* k) { return k->enabled; }));
    }
    Show();
    knotensetzen(BetriebsEinstellungen.Berichtsziel);
}

void AusBaum::knotensetzen(const QString& bezeichnung)
{
    WaitCursor sanduhr(app());
    frmUnload();
    // A node the farm is not offered (a target kept from a farm of another country) opens nothing.
    if (!tvStammdaten.find(bezeichnung))
        return;
    tvStammdaten.setSelectedKey(bezeichnung);
    if (const TreeView::Node* n = tvStammdaten.find(bezeichnung); n && !n->parentKey.isEmpty())
        tvStammdaten.setExpanded(n->parentKey, true);
    const QString formular = Berichtsformular(bezeichnung);
    if (const Berichtslader* l = lader(formular); l && *l)
        (*l)(app()).Show();
}

void AusBaum::frmUnload()
{
    for (const char* name : ENTLADEREIHENFOLGE)
        if (Form* f = app().findForm(text(name)))
            f->Unload();
}

void AusBaum::onActivate()
{
    setWindowState(WindowState::Normal);
    app().DoEvents();
}

void AusBaum::onKeyPress(int& keyAscii)
{
    if (keyAscii != key::Escape)
        return;
    keyAscii = 0;
    Unload();
}

void AusBaum::onUnload(bool&)
{
    FensterpositionSpeichern(*this, 0);
    frmUnload();
}

// --- services of the report windows ---------------------------------------------------------------------------

void AusBaum::LLObjekteLaden(Berichtsfenster& formular, bool)
{
    formular.datTemp.setDatabaseName(Betriebspfad());
    Positionieren(formular);
    FormularUebersetzen(formular);
    LLAktionenLaden(formular);
    const QString praefix = Projektpraefix(formular.name());
    if (!praefix.isEmpty())
        LLDateienLaden(formular, formular, praefix);
}

void AusBaum::ClickLL(Berichtsfenster& formular)
{
    LLAktionWaehlen(formular);
}

void AusBaum::Positionieren(Form& formular)
{
    const AusBaum* baum = formular.app().loadedForm<AusBaum>();
    const Form* haupt = formular.app().mainForm();
    if (!baum || !haupt)
        return;
    if (float(haupt->height()) - 1500.0f > float(formular.height()))
        NebenDenBaumStellen(formular, *baum);
}

void AusBaum::DatenSchreiben(Application& app, std::int16_t prozentWert, DataSource& datTemp,
                             const QString& tabellenName, bool ausnahme, Berichtsfenster* formular, bool allgemein)
{
    LLFortschritt(app, prozentWert);
    if (allgemein)
        LLTabelleUebergeben(app, 0, QStringLiteral("Allgemein"));
    if (ausnahme && formular) {
        formular->DatenUebergabe(datTemp, tabellenName);
    } else {
        Recordset& zeile = datTemp.recordset();
        for (int i = 0; i < zeile.FieldCount(); ++i)
            LLFeldUebergeben(app, datTemp, i, zeile.Fields(i).Type(), tabellenName);
    }
    LLDatensatzDrucken(app);
}

} // namespace fq
