/*
 * Exports the plots of a crop year, and on request the jobs of a plan or of the measures, as a
 * TASKDATA folder. The chosen year determines the contents of the job box and of the plot list;
 * schlaegeLaden refills both whenever it changes. m_auftraege runs parallel to the entries of
 * cboAuftraege, so the two must be changed together. ordnerWaehlen obtains the target and passes
 * it to exportieren, which builds the partfields, adds the jobs to them, generates the XML, asks
 * its questions and writes the folder last. A refusal or an error before that step therefore
 * leaves the target as it was.
 */
#include "taskdata/IsoxmlExport.h"

#include "data/Auswahllisten.h"
#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "map/Geofehler.h"
#include "map/Kartenjahre.h"
#include "platform/db/Database.h"
#include "platform/forms/Application.h"
#include "platform/forms/Layout.h"
#include "platform/os/FileSystem.h"
#include "platform/runtime/RuntimeError.h"
#include "resources/texts/Languages.h"
#include "shell/Fensterverzeichnis.h"
#include "taskdata/Feldexport.h"
#include "taskdata/Taskdatenordner.h"
#include "ui/EscWaechter.h"
#include "ui/Fensterposition.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace fq {

using namespace Qt::StringLiterals;

namespace {

// Terminals' manuals name 2 MB as the most a TASKDATA.XML should hold; a larger one loads slowly or not at all.
constexpr qsizetype GroessteDatei = 2 * 1024 * 1024;

} // namespace

// The captions are literals until onLoad fetches the translated texts. The handlers only connect
// the controls with the methods; the export button goes to ordnerWaehlen first, as exportieren
// needs a target.
IsoxmlExport::IsoxmlExport(Application& app)
    : Form(app, u"IsoxmlExport"_s)
    , panJahr(this, u"panJahr"_s)
    , cboJahr(this, u"cboJahr"_s)
    , panVersion(this, u"panVersion"_s)
    , cboVersion(this, u"cboVersion"_s)
    , panAuftraege(this, u"panAuftraege"_s)
    , cboAuftraege(this, u"cboAuftraege"_s)
    , panSchlaege(this, u"panSchlaege"_s)
    , lstSchlaege(this, u"lstSchlaege"_s)
    , cmdAlle(this, u"cmdAlle"_s)
    , lblHinweis(this, u"lblHinweis"_s)
    , cmdExportieren(this, u"cmdExportieren"_s)
    , cmdSchliessen(this, u"cmdSchliessen"_s)
{
    setCaption(u"ISOXML exportieren"_s);
    setMdiChild(true);
    setKeyPreview(true);
    panJahr.setCaption(u"Erntejahr:"_s);
    panVersion.setCaption(u"Version:"_s);
    panAuftraege.setCaption(u"Aufträge:"_s);
    panSchlaege.setCaption(u"Schläge:"_s);
    cmdAlle.setCaption(u"Alle"_s);
    lblHinweis.setCaption(QString());
    lblHinweis.setWordWrap(true);
    cmdExportieren.setCaption(u"&Exportieren …"_s);
    cmdSchliessen.setCaption(u"&Schließen"_s);
    for (ComboBox* c : {&cboJahr, &cboVersion, &cboAuftraege}) {
        c->setStyle(2);
        c->setTag(u"0"_s);
    }
    lstSchlaege.setMultiSelect(2);

    // The box may report a click while onLoad is still filling it. m_laedt suppresses that, so the
    // plots are not read for a half-filled box.
    cboJahr.onClick = [this] {
        if (!m_laedt)
            schlaegeLaden();
    };
    cmdAlle.onClick = [this] { AlleAuswaehlen(lstSchlaege); };
    cmdExportieren.onClick = [this] { ordnerWaehlen(); };
    cmdSchliessen.onClick = [this] { Unload(); };

    using namespace layout;
    setLayout(column({
        row({field(panJahr, cboJahr, 8), field(panVersion, cboVersion, 34)}),
        field(panAuftraege, cboAuftraege),
        row({item(panSchlaege, 1), item(cmdAlle)}),
        item(lstSchlaege, 1, 0, 12),
        item(lblHinweis, 0, 0, 3),
        buttons({&cmdExportieren, &cmdSchliessen}),
    }));
}

// The order matters: the versions are in place before anything can ask for them, and the plots are
// loaded last because they depend on the year the box ends up with.
void IsoxmlExport::onLoad()
{
    setWidth(9000);
    setHeight(6600);
    FensterPlatzieren(*this);
    FormularUebersetzen(*this);
    // text keys: IsoxmlExport/IsoxmlExport//text
    setCaption(TextHolen(name(), name(), QString(), u"text"_s));
    // The version 4.3 first, as the default; 3.3 for terminals that read nothing newer.
    cboVersion.Clear();
    // version() reads the position in this list: entry 0 is version 4, entry 1 version 3.
    // Reordering the entries means changing that method too.
    cboVersion.AddItem(TextHolen(name(), cboVersion.name(), u"v4"_s, u"text"_s));
    cboVersion.AddItem(TextHolen(name(), cboVersion.name(), u"v3"_s, u"text"_s));
    cboVersion.setListIndex(0);
    // text keys: IsoxmlExport/lblHinweis//text
    lblHinweis.setCaption(TextHolen(name(), lblHinweis.name(), QString(), u"text"_s));
    // The flag covers only the filling of the year box. The explicit call afterwards loads the
    // plots once, whether or not the box reported a click.
    m_laedt = true;
    KartenjahreLaden(app(), name(), cboJahr, true);
    m_laedt = false;
    schlaegeLaden();
}

void IsoxmlExport::onKeyPress(int& keyAscii)
{
    if (keyAscii != 27)
        return;
    // Esc is used up and closes through the button, as a click would.
    keyAscii = 0;
    EscSchliessen([this] { cmdSchliessen.press(); });
}

taskdata::Version IsoxmlExport::version() const
{
    // Only entry 1 selects version 3; everything else, including no selection, gives version 4.
    return cboVersion.listIndex() == 1 ? taskdata::Version::V3 : taskdata::Version::V4;
}

// Returns the cropping records stored with the selected entries, not their list positions. Being a
// set, it holds each record once and no longer knows the order of the list.
std::set<int> IsoxmlExport::gewaehlteSchlaege() const
{
    std::set<int> gewaehlt;
    for (int i = 0; i < lstSchlaege.listCount(); ++i)
        if (lstSchlaege.selected(i))
            gewaehlt.insert(lstSchlaege.itemData(i));
    return gewaehlt;
}

IsoxmlExport::Auftragswahl IsoxmlExport::auftragswahl() const
{
    const int i = cboAuftraege.listIndex();
    // The index is -1 when nothing is selected. That case and an index beyond the vector give a
    // default choice, the same as the first entry, so the caller needs no check.
    return i >= 0 && size_t(i) < m_auftraege.size() ? m_auftraege[size_t(i)] : Auftragswahl{};
}

// Keeps box and vector in step: each AddItem has exactly one element in m_auftraege. With two
// plans the entries are 0 no jobs, 1 and 2 the plans, 3 the measures, and auftragswahl finds the
// choice by that number.
void IsoxmlExport::auftraegeLaden(int jahr)
{
    cboAuftraege.Clear();
    m_auftraege = {{}};
    // text keys: IsoxmlExport/cboAuftraege/keine/text
    cboAuftraege.AddItem(TextHolen(name(), cboAuftraege.name(), u"keine"_s, u"text"_s));
    // Year 0 stands for no year chosen; then only the entry without jobs is offered. The plans are
    // read before the loop adds its first entry, so if reading throws, box and vector both still
    // hold just that first one.
    if (jahr != 0) {
        for (const taskdata::Exportplan& p : taskdata::ExportplaeneLesen(Database::open(Betriebspfad()), jahr)) {
            // text keys: IsoxmlExport/cboAuftraege/Pflanzenschutz/text, IsoxmlExport/cboAuftraege/Duenger/text, IsoxmlExport/cboAuftraege/Saatgut/text
            cboAuftraege.AddItem(TextHolen(name(), cboAuftraege.name(), taskdata::PlanartName(p.art), u"text"_s)
                                     .arg(QString::number(p.nummer), p.name));
            // The whole plan is kept, because the export later needs its kind and its key and not
            // only the text shown.
            m_auftraege.push_back({Auftragswahl::Plan, p});
        }
        const QLocale sprache(QString::fromLatin1(texts::languageOf(Sprache).code));
        // text keys: IsoxmlExport/cboAuftraege/massnahmen/text
        cboAuftraege.AddItem(TextHolen(name(), cboAuftraege.name(), u"massnahmen"_s, u"text"_s)
                                 .arg(sprache.toString(QDate::currentDate(), QLocale::ShortFormat)));
        m_auftraege.push_back({Auftragswahl::Massnahmen, {}});
    }
    cboAuftraege.setListIndex(0);
}

// Rebuilds everything that depends on the year. An error while loading the plans is reported but
// does not end the method: the plots can still be listed and exported without jobs.
void IsoxmlExport::schlaegeLaden()
{
    lstSchlaege.Clear();
    const int jahr = GewaehltesJahr(cboJahr);
    try {
        // Comes before the test for year 0, so the job box is reset in that case too and keeps no
        // plans of the year shown before.
        auftraegeLaden(jahr);
    } catch (const RuntimeError& e) {
        FehlerMelden(app(), u"Anbau"_s, e, Fehlermodus::Laden);
    }
    if (jahr == 0)
        return;
    try {
        for (const taskdata::Exportschlag& s : taskdata::ExportschlaegeLesen(Database::open(Betriebspfad()), jahr)) {
            lstSchlaege.AddItem(s.name);
            // The cropping record is stored with the entry, as the name alone does not identify
            // the plot for the export; gewaehlteSchlaege reads it back.
            lstSchlaege.setItemData(lstSchlaege.newIndex(), s.anbau);
        }
    } catch (const RuntimeError& e) {
        FehlerMelden(app(), u"Anbau"_s, e, Fehlermodus::Laden);
        return;
    }
    // Every plot of the year is chosen, as a farmer mostly takes the whole farm to the terminal.
    if (lstSchlaege.listCount() > 0)
        AlleAuswaehlen(lstSchlaege);
}

void IsoxmlExport::ordnerWaehlen()
{
    // Checked before the folder dialog, so nobody picks a folder for an export that has no plots.
    if (gewaehlteSchlaege().empty()) {
        // text keys: IsoxmlExport/cmdExportieren/keiner/text
        app().MsgBox(TextHolen(name(), cmdExportieren.name(), u"keiner"_s, u"text"_s), msg::Information, HinweisTitel);
        return;
    }
    // text keys: IsoxmlExport/cmdExportieren/ordner/text
    const QString gewaehlt = app().chooseFolder(TextHolen(name(), cmdExportieren.name(), u"ordner"_s, u"text"_s));
    // An empty path means the dialog was cancelled. exportieren receives the folder that is to
    // contain TASKDATA and adds that name itself.
    if (!gewaehlt.isEmpty())
        exportieren(taskdata::Zielordner(gewaehlt));
}

// Returns true only once the folder has been written. All data is prepared in memory first, and
// the questions about size and about existing terminal work come before the write, so a "No" costs
// nothing but the preparation.
bool IsoxmlExport::exportieren(const QString& ziel)
{
    const int jahr = GewaehltesJahr(cboJahr);
    taskdata::Feldexport aus;
    taskdata::Auftragsexport auftraege;
    const Auftragswahl wahl = auftragswahl();
    try {
        const Database db = Database::open(Betriebspfad());
        // The partfields must come first: the jobs refer to the plots written and continue the IDs
        // already given out, both of which are held in aus.
        aus = taskdata::FelderAufbereiten(db, jahr, gewaehlteSchlaege(), version(),
                                          QString::fromLatin1(texts::languageOf(Sprache).code));
        // Without jobs neither branch runs; auftraege stays empty and the file contains the field
        // data alone.
        if (wahl.quelle == Auftragswahl::Plan)
            auftraege = taskdata::PlanAufbereiten(db, aus, wahl.plan.art, wahl.plan.plan);
        else if (wahl.quelle == Auftragswahl::Massnahmen)
            auftraege = taskdata::MassnahmenAufbereiten(db, aus, jahr, QDate::currentDate().toString(u"yyyyMMdd"_s));
    } catch (const geo::GeoError& e) {
        app().MsgBox(GeofehlerText(e), msg::Critical, FehlerTitel);
        return false;
    } catch (const RuntimeError& e) {
        FehlerMelden(app(), u"Anbau"_s, e, Fehlermodus::Laden);
        return false;
    }

    // What was left out, for the summary and for the message that nothing could be written.
    QStringList ausgelassen;
    // The plots without a polygon share one counted sentence, while an unreadable polygon gets a
    // line of its own with the reason.
    if (!aus.ohneGeometrie.isEmpty())
        // text keys: IsoxmlExport/cmdExportieren/ohneGeometrie/text#one, IsoxmlExport/cmdExportieren/ohneGeometrie/text#other
        ausgelassen << TextZaehlen(name(), cmdExportieren.name(), u"ohneGeometrie"_s, u"text"_s, int(aus.ohneGeometrie.size()))
                           .arg(aus.ohneGeometrie.join(u", "_s));
    for (const taskdata::Schlagfehler& f : aus.fehler)
        // text keys: IsoxmlExport/cmdExportieren/unlesbar/text
        ausgelassen << TextHolen(name(), cmdExportieren.name(), u"unlesbar"_s, u"text"_s).arg(f.name, GeofehlerText(f.fehler));
    // Heading and products are joined into one block, which goes into the list as a single item.
    // Each line names plot, product and unit.
    if (!auftraege.ausgelassen.empty()) {
        // text keys: IsoxmlExport/cmdExportieren/ohneEinheit/text
        QStringList zeilen{TextHolen(name(), cmdExportieren.name(), u"ohneEinheit"_s, u"text"_s)};
        for (const taskdata::Ausgelassen& a : auftraege.ausgelassen)
            // text keys: IsoxmlExport/cmdExportieren/ausgelassen/text
            zeilen << TextHolen(name(), cmdExportieren.name(), u"ausgelassen"_s, u"text"_s).arg(a.schlag, a.produkt, a.einheit);
        ausgelassen << zeilen.join(u"\n"_s);
    }
    // Counts the plots actually written, not those selected. If all of them dropped out, the
    // export stops before looking at the target, and the message gives the reasons collected
    // above.
    if (aus.schlaege == 0) {
        // text keys: IsoxmlExport/cmdExportieren/nichts/text
        app().MsgBox(TextHolen(name(), cmdExportieren.name(), u"nichts"_s, u"text"_s) + u"\n\n"_s + ausgelassen.join(u"\n"_s),
                     msg::Exclamation, HinweisTitel);
        return false;
    }

    const QByteArray xml = taskdata::TaskdataXml(aus.daten);
    // Only TASKDATA.XML is measured, not the link list. Exactly 2 MB passes without a question;
    // 3145728 bytes would be reported as "3,0" in German. The user may go on anyway, but "No" is
    // the default.
    if (xml.size() > GroessteDatei) {
        const QLocale sprache(QString::fromLatin1(texts::languageOf(Sprache).code));
        // text keys: IsoxmlExport/cmdExportieren/gross/text
        const QString frage = TextHolen(name(), cmdExportieren.name(), u"gross"_s, u"text"_s)
                                  .arg(sprache.toString(double(xml.size()) / (1024.0 * 1024.0), 'f', 1));
        if (app().MsgBox(frage, msg::YesNo + msg::Question + msg::DefaultButton2, FrageTitel) != msg::Yes)
            return false;
    }

    // Stays empty unless the target holds work from a terminal; a name here is where that work is
    // to be moved.
    QString beiseite;
    const taskdata::Ordnerbefund alt = taskdata::OrdnerPruefen(ziel);
    // The time of day is part of the name, so folders set aside on the same day can be told apart.
    // The question shows the existing folder and the new name, and only a clear "Yes" goes on to
    // the write.
    if (alt.inhalt == taskdata::Ordnerinhalt::Terminalarbeit) {
        beiseite = taskdata::BeiseiteName(ziel, QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s));
        // text keys: IsoxmlExport/cmdExportieren/terminal/text
        const QString frage = TextHolen(name(), cmdExportieren.name(), u"terminal"_s, u"text"_s).arg(alt.ordner, beiseite);
        if (app().MsgBox(frage, msg::YesNo + msg::Question + msg::DefaultButton2, FrageTitel) != msg::Yes)
            return false;
    }

    // This path is for the messages only; the write below gets the target folder itself.
    const QString ordner = os::joinPath(ziel, QString::fromLatin1(taskdata::TaskdataOrdnername));
    try {
        // Both files are handed over in one call. The link list is added only if it has content,
        // so an export without links produces no empty file.
        std::vector<std::pair<QString, QByteArray>> dateien{{QString::fromLatin1(taskdata::TaskdataDateiname), xml}};
        if (const QByteArray liste = taskdata::LinklistXml(aus.daten); !liste.isEmpty())
            dateien.emplace_back(QString::fromLatin1(taskdata::LinklistDateiname), liste);
        taskdata::OrdnerSchreiben(ziel, dateien, beiseite);
    } catch (const RuntimeError& e) {
        // text keys: IsoxmlExport/cmdExportieren/fehler/text
        app().MsgBox(TextHolen(name(), cmdExportieren.name(), u"fehler"_s, u"text"_s).arg(ordner, e.description()),
                     msg::Critical, FehlerTitel);
        // An error while writing ends here after its message, so the summary below is never shown
        // for a failed export.
        return false;
    }
    // text keys: IsoxmlExport/cmdExportieren/geschrieben/text#one, IsoxmlExport/cmdExportieren/geschrieben/text#other
    QString meldung = TextZaehlen(name(), cmdExportieren.name(), u"geschrieben"_s, u"text"_s, aus.schlaege)
                          .arg(QString::number(jahr), ordner);
    // Tests the choice and not the number: if jobs were asked for and none resulted, the summary
    // still says so with a count of 0.
    if (wahl.quelle != Auftragswahl::Keine)
        // text keys: IsoxmlExport/cmdExportieren/auftraege/text#one, IsoxmlExport/cmdExportieren/auftraege/text#other
        meldung += u"\n"_s + TextZaehlen(name(), cmdExportieren.name(), u"auftraege"_s, u"text"_s, auftraege.auftraege);
    // What was left out is repeated after a successful export as well, since the file may hold
    // fewer plots or products than the user selected.
    if (!ausgelassen.isEmpty())
        meldung += u"\n\n"_s + ausgelassen.join(u"\n"_s);
    app().MsgBox(meldung, msg::Information, HinweisTitel);
    return true;
}

void TaskdatenEinrichten()
{
    // Registers how the window is obtained; the form is fetched when the registry calls the
    // function.
    FensterAnmelden(u"IsoxmlExport"_s, [](Application& app) -> Form& { return app.form<IsoxmlExport>(); });
}

} // namespace fq
