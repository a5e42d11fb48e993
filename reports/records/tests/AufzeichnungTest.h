#pragma once

// The ground of the record-sheet tests: a report test farm, a recording preview host in place of the view, and
// the record window as the report tree opens it.

#include "reports/records/AusCCNDuengung.h"
#include "reports/tests/support/BerichteTest.h"
#include "reports/tests/support/Vorschauaufnahme.h"

#include "platform/pages/PagePreview.h"

#include <functional>

namespace fq::test {

class AufzeichnungTest : public BerichteTest {
protected:
    explicit AufzeichnungTest(Vorlage vorlage = Vorlage::Eingebaut);
    ~AufzeichnungTest() override;

    AusCCNDuengung& fenster();
    // The ÖPUL 2007 window as its tree node opens it.
    AusOepul2007& oepulFenster();
    // Presses "&Vorschau"; the boxes it showed are faults unless `boxErlaubt`.
    void vorschau(AusCCNDuengung& f, bool boxErlaubt = false);

    const PageDocument& dokument() const;
    // The text lines of every page of the last preview, in reading order.
    QStringList zeilen() const;
    // The page text of the last preview, each page under "--- n ---".
    QString seitentext() const;
    // The first text run of the last preview that shows `text` (nullptr when none), and the page it is on.
    const TextRun* lauf(const QString& text, int* seite = nullptr) const;
    // Texts of the document that pass the page's margins.
    static QStringList ausserhalbDerRaender(const PageDocument& dokument);

    // The record that `lauf` prints, planned and actual (its argument), in the preview and in the PDF read back, is
    // the same after `aendern` as before, and names nothing left out.
    void unveraendertNach(const std::function<void(bool geplant)>& lauf, const std::function<void()>& aendern);

    // Moves the farm's plans, measures, livestock and manure transfers by `jahre` crop years, so that a sheet
    // offered for earlier years only prints the sample farm's plans of today.
    void jahreVerschieben(int jahre);
    // Edits the first row of a one-row table.
    void einstellen(const QString& tabelle, const QString& feld, const Variant& wert);

    Vorschauaufnahme vorschauen;
};

} // namespace fq::test
