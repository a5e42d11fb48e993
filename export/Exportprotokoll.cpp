/*
 * Lays out the protocol entries as pages and sends them to the default printer.
 * ExportprotokollDrucken checks that there is something to print and a printer to take it, then
 * has ExportprotokollSeiten build the whole document. Failures end in a message box there; the
 * layout function shows none and takes its date as an argument.
 */
#include "export/Exportprotokoll.h"

#include "platform/forms/Application.h"
#include "platform/pages/PageSurface.h"
#include "reports/frmAus9.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

namespace fq {

using namespace Qt::StringLiterals;

namespace {

// The farm's portrait margins are kept in centimetres; the page surface measures in millimetres.
double mm(Currency zentimeter) { return zentimeter.toDouble() * 10.0; }

} // namespace

std::shared_ptr<const PageDocument> ExportprotokollSeiten(const QStringList& eintraege, const QDate& datum)
{
    PageSurface seite;
    seite.setDocumentTitle(u"Exportprotokoll"_s);
    seite.setMarginLeft(mm(BetriebsEinstellungen.Druckseitelinks));
    seite.setMarginTop(mm(BetriebsEinstellungen.Druckseiteoben));
    seite.setMarginRight(mm(BetriebsEinstellungen.Druckseiterechts));
    seite.setMarginBottom(mm(BetriebsEinstellungen.Druckseiteunten));
    seite.StartDoc();
    seite.setFontName(u"Arial"_s);
    seite.setFontSize(10);
    seite.setFontBold(false);
    seite.setFontItalic(false);
    seite.setFontUnderline(false);
    seite.setFontStrikethru(false);
    const double unten = seite.PaperSize().height() - seite.MarginBottom();
    const auto zeile = [&](const QString& text) {
        // The break is decided before printing, so that a line does not run into the bottom
        // margin. With unten at 277 and a text height of 4, a line starting at 273 still fits,
        // while one at 274 goes to the top of a new page.
        if (seite.CurrentY() + seite.TextHeight() > unten) {
            seite.NewPage();
            seite.setCurrentY(seite.MarginTop());
        }
        seite.setCurrentX(seite.MarginLeft());
        seite.PrintText(text + u'\n');
    };
    seite.setCurrentY(seite.MarginTop());
    zeile(u"Velmo-Flurantis - Exportprotokoll vom "_s + datum.toString(u"dd.MM.yyyy"_s));
    for (const QString& e : eintraege)
        zeile(e);
    seite.EndDoc();
    return seite.document();
}

void ExportprotokollDrucken(Application& app, const QStringList& eintraege)
{
    // Tested before the printer, so that an empty protocol brings up no printer message.
    if (eintraege.isEmpty())
        return;
    if (!StandarddruckerVorhanden()) {
        app.MsgBox(TextHolen(u"akexport"_s, u"Protokoll"_s, u"druck"_s, u"keindrucker"_s), msg::Critical, FehlerTitel);
        return;
    }
    // The temporary shared pointer keeps the document alive until the print call has returned.
    if (!AufStandarddruckerDrucken(*ExportprotokollSeiten(eintraege, QDate::currentDate())))
        app.MsgBox(TextHolen(u"akexport"_s, u"Protokoll"_s, u"druck"_s, u"abgelehnt"_s), msg::Critical, FehlerTitel);
}

} // namespace fq
