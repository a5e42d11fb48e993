#pragma once

// The report tree: the narrow window whose nodes name the reports. A node closes the report window the tree opened
// before and opens its own, docked at the tree's right; closing the tree closes every report window. The main
// window's report entries open the tree on the node named in BetriebsEinstellungen.Berichtsziel.
//
// The report windows join the tree with BerichtsfensterAnmelden at start-up; a node whose window is not announced
// is shown disabled. The tree also offers the services every report window calls: the print panel set-up at load
// (LLObjekteLaden), the action choice (ClickLL), docking (Positionieren) and the record writer of the master-data
// lists (DatenSchreiben).

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace fq {

class Berichtsfenster;
class DataSource;

// Gives the report window's one instance, loaded (Application::form<F>()).
using Berichtslader = std::function<Form&(Application&)>;

// Announces a report window by its form name ("AusAnbauplan", ...); a later announcement replaces an earlier one.
void BerichtsfensterAnmelden(const QString& name, Berichtslader lader);
bool BerichtsfensterAngemeldet(const QString& name);
// The announced report windows, in announcement order.
const std::vector<std::pair<QString, Berichtslader>>& AngemeldeteBerichtsfenster();

// The caption of the report window `formular` for the crop years it shows, named by the programme whose name the
// rule `regel` gives in those years (resources/law/Programme.tsv, Gruendeckung.tsv): the text row (formular,
// "Programm", the programme's name, "caption") where every year has the same programme and the text table a row
// for it; else the window's own caption, translated (`entwurf` where the table has none). A blank leads, as the
// translated caption of a window has it.
QString Programmbeschriftung(const QString& formular, const QString& regel, const QList<int>& jahre,
                             const QString& entwurf);

class AusBaum : public Form {
public:
    explicit AusBaum(Application& app);

    TreeView tvStammdaten;

    // Closes the report windows, selects the node and opens its report window.
    void knotensetzen(const QString& bezeichnung);
    // Unloads every report window the tree manages, in the fixed order.
    void frmUnload();

    // The report window of a node key ("" for the group nodes).
    static QString Berichtsformular(const QString& knoten);
    // Whether the tree offers the node on a farm of `land` (Betriebslage::land): a report under one country's law
    // (ÖPUL, Cross Compliance, the NAPV's record and field balance, the DüV's need determination and records) only
    // where that country's rows hold it.
    static bool Angeboten(const QString& knoten, const QString& land);
    // The beginning of the names of a report window's projects: its name without the first three characters
    // unless the table names another; "" for the ranking list, which fills its project list itself.
    static QString Projektpraefix(const QString& formular);
    // Whether a project file is one of the authority's record sheets (the reports of the programme groups).
    static bool Aufzeichnungsblatt(const QString& projektdatei);

    // Services for the report windows.
    static void LLObjekteLaden(Berichtsfenster& formular, bool filterDeaktivieren);
    static void ClickLL(Berichtsfenster& formular);
    // Docks the window at the tree's right while it is lower than the main window by more than 1500 twips.
    static void Positionieren(Form& formular);
    // The master-data lists' record writer: progress, the farm data, the record's fields (or the form's own
    // DatenUebergabe with `ausnahme`), print. The farm data stay defined for the records after the first of a
    // pass, which pass `allgemein` false.
    static void DatenSchreiben(Application& app, std::int16_t prozentWert, DataSource& datTemp,
                               const QString& tabellenName, bool ausnahme, Berichtsfenster* formular,
                               bool allgemein = true);

private:
    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;
    void onUnload(bool& cancel) override;
};

} // namespace fq
