/*
 * Builds the settings page for report margins and the folder of the user's own reports. The eight
 * margins are described in the table m_zahlen, which ties each box to a field of
 * TBetriebsEinstellungen, and are left to the base class. The folder is handled here: eigeneLaden
 * brings it into the text box, ordnerWaehlen replaces it there, and eigeneKopieren writes it back
 * to BetriebsEinstellungen. Until that last step a chosen folder exists only in the text box.
 */
#include "settings/EinstAuswertung.h"

#include "platform/forms/Application.h"
#include "platform/os/FileSystem.h"
#include "ui/Fensterwaechter.h"
#include "ui/Texte.h"

namespace fq {

namespace {

// The folder without a trailing separator: the report lists put one between folder and file themselves.
QString ohneTrenner(QString pfad)
{
    // The size test keeps at least one character, so the root "/" survives and an empty path
    // passes through unchanged. "D:/Reporte//" loses both slashes, since the loop runs until the
    // last character is no separator.
    while (pfad.size() > 1 && (pfad.endsWith(QLatin1Char('/')) || pfad.endsWith(QLatin1Char('\\'))))
        pfad.chop(1);
    return pfad;
}

} // namespace

// The initialisers follow the order of the members in the header, which is the order in which C++
// constructs them. The name given to a control is more than a label: ordnerWaehlen uses the
// button's name as a text key.
EinstAuswertung::EinstAuswertung(Application& app)
    : Einstellungsseite(app, QStringLiteral("EinstAuswertung"), QStringLiteral(" Einstellung Auswertung"))
    , Frame1(this, QStringLiteral("Frame1"))
    , Frame2(this, QStringLiteral("Frame2"))
    , Frame3(this, QStringLiteral("Frame3"))
    , lblHoch(this, QStringLiteral("lblHoch"))
    , lblQuer(this, QStringLiteral("lblQuer"))
    , panhochlinks(this, QStringLiteral("panhochlinks"))
    , panhochoben(this, QStringLiteral("panhochoben"))
    , panhochrechts(this, QStringLiteral("panhochrechts"))
    , panhochunten(this, QStringLiteral("panhochunten"))
    , panquerlinks(this, QStringLiteral("panquerlinks"))
    , panqueroben(this, QStringLiteral("panqueroben"))
    , panquerrechts(this, QStringLiteral("panquerrechts"))
    , panquerunten(this, QStringLiteral("panquerunten"))
    , txtrandhochlinks(this, QStringLiteral("txtrandhochlinks"))
    , txtrandhochoben(this, QStringLiteral("txtrandhochoben"))
    , txtrandhochrechts(this, QStringLiteral("txtrandhochrechts"))
    , txtrandhochunten(this, QStringLiteral("txtrandhochunten"))
    , txtrandquerlinks(this, QStringLiteral("txtrandquerlinks"))
    , txtrandqueroben(this, QStringLiteral("txtrandqueroben"))
    , txtrandquerrechts(this, QStringLiteral("txtrandquerrechts"))
    , txtrandquerunten(this, QStringLiteral("txtrandquerunten"))
    , txtAuswertungPfad(this, QStringLiteral("txtAuswertungPfad"))
    , cmdAuswertungPfad(this, QStringLiteral("cmdAuswertungPfad"))
{
    tabAllgemein.addTab(QStringLiteral("Allgemeine Einstellungen"));
    Frame1.setCaption(QStringLiteral("Ränder für Auswertungen im Hochformat in mm"));
    Frame2.setCaption(QStringLiteral("Ränder für Auswertungen im Querformat in mm"));
    Frame3.setCaption(QStringLiteral("Ordner für die eigenen Reporte"));
    lblHoch.setCaption(QStringLiteral("A4 hoch"));
    lblQuer.setCaption(QStringLiteral("A4 quer"));
    // Portrait and landscape share their captions, so each text is set once for both panels. The
    // leading blank is part of the caption.
    for (Panel* p : {&panhochlinks, &panquerlinks})
        p->setCaption(QStringLiteral(" links:"));
    for (Panel* p : {&panhochoben, &panqueroben})
        p->setCaption(QStringLiteral(" oben:"));
    for (Panel* p : {&panhochrechts, &panquerrechts})
        p->setCaption(QStringLiteral(" rechts:"));
    for (Panel* p : {&panhochunten, &panquerunten})
        p->setCaption(QStringLiteral(" unten:"));
    // Shown only: the folder comes from the chooser.
    txtAuswertungPfad.setEnabled(false);
    cmdAuswertungPfad.setCaption(QStringLiteral("..."));

    const QString f = QStringLiteral("#0.00");
    using E = TBetriebsEinstellungen;
    // Each entry names a field by member pointer, so it is bound to the structure and not to a
    // value read at this moment. The portrait margins carry 0 and 10, the landscape margins 0 and
    // 99; mind the difference when copying an entry from one group to the other.
    m_zahlen = {
        Betragsfeld(txtrandhochlinks, &E::Druckseitelinks, 0, 10, f),
        Betragsfeld(txtrandhochoben, &E::Druckseiteoben, 0, 10, f),
        Betragsfeld(txtrandhochrechts, &E::Druckseiterechts, 0, 10, f),
        Betragsfeld(txtrandhochunten, &E::Druckseiteunten, 0, 10, f),
        Betragsfeld(txtrandquerlinks, &E::DruckQuerformatLinks, 0, 99, f),
        Betragsfeld(txtrandqueroben, &E::DruckQuerformatoben, 0, 99, f),
        Betragsfeld(txtrandquerrechts, &E::DruckQuerformatrechts, 0, 99, f),
        Betragsfeld(txtrandquerunten, &E::DruckQuerformatunten, 0, 99, f),
    };
    // Runs after m_zahlen is filled; the table has to be complete before the base class works with
    // it.
    zahlenKette();
    einrichten();
    // Capturing this is sound because the button is a member of the page and cannot outlive it.
    cmdAuswertungPfad.onClick = [this] { ordnerWaehlen(); };

    // One helper for the eight margins, so a change to the field size reaches both groups at once.
    const auto rand = [](Panel& p, NumberBox& t) { return layout::field(p, t, 8); };
    setLayout(layout::column({
        layout::tabs(tabAllgemein,
                     {layout::column({
                         layout::group(Frame1, {layout::item(lblHoch), rand(panhochlinks, txtrandhochlinks),
                                                rand(panhochoben, txtrandhochoben),
                                                rand(panhochrechts, txtrandhochrechts),
                                                rand(panhochunten, txtrandhochunten)}),
                         layout::group(Frame2, {layout::item(lblQuer), rand(panquerlinks, txtrandquerlinks),
                                                rand(panqueroben, txtrandqueroben),
                                                rand(panquerrechts, txtrandquerrechts),
                                                rand(panquerunten, txtrandquerunten)}),
                         layout::group(Frame3, {layout::row({layout::item(txtAuswertungPfad, 1),
                                                             layout::item(cmdAuswertungPfad)})}),
                         layout::stretch(),
                     })}),
        layout::row({layout::item(cmdOK), layout::stretch(), layout::item(cmdschliessen)}),
    }));
}

// The stored path is shown as it is, even with a trailing separator.
void EinstAuswertung::eigeneLaden() { txtAuswertungPfad.setText(BetriebsEinstellungen.AuswertungPfad); }

// The separator is removed here as well as in ordnerWaehlen, because a path that came from
// eigeneLaden has never been through that function.
void EinstAuswertung::eigeneKopieren() { BetriebsEinstellungen.AuswertungPfad = ohneTrenner(txtAuswertungPfad.text()); }

// The chosen folder stays in the page until OK; a cancelled dialog changes nothing.
void EinstAuswertung::ordnerWaehlen()
{
    const QString titel = TextHolen(name(), cmdAuswertungPfad.name(), QString(), QStringLiteral("titel"));
    const QString pfad = OrdnerAuswaehlen(app(), titel, 1).trimmed();
    // An empty result leaves before AenderungSetzen, so a cancelled dialog does not mark the page
    // as changed.
    if (pfad.isEmpty())
        return;
    AenderungSetzen();
    // The folder must exist and hold at least one *.lst file; one with nothing but text files is
    // turned down. The existence test comes first, so a missing folder is never listed.
    if (os::folderExists(pfad) && !os::listFiles(pfad, QStringLiteral("*.lst")).isEmpty()) {
        txtAuswertungPfad.setText(ohneTrenner(pfad));
        return;
    }
    // LLAuswertung is no control of this page, just the element under which the two halves of the
    // message are stored.
    const auto text = [](const char* teil) {
        return TextHolen(QStringLiteral("EinstAuswertung"), QStringLiteral("LLAuswertung"), QString(),
                         QString::fromLatin1(teil));
    };
    // Reached without a call to setText, so the box still shows the folder it had before. The two
    // texts are separated by a blank line.
    app().MsgBox(text("keinFormular1") + QStringLiteral("\n\n") + text("keinFormular2"), msg::Critical, WarnTitel);
    app().screen().setMousePointer(pointer::Default);
}

} // namespace fq
