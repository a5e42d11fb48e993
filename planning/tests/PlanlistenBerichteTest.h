#pragma once

// The ground of the plan-list print tests: the report test farm with the plan windows announced and a kind's two
// shipped projects in the program folder, and the check that a list window prints both lists cleanly.

#include "planning/Planliste.h"
#include "planning/Planung.h"
#include "reports/tests/support/BerichteTest.h"
#include "shell/Fensterverzeichnis.h"

#include <gmock/gmock.h>

namespace fq::test {

class PlanlistenBerichteTest : public BerichteTest {
protected:
    PlanlistenBerichteTest(Vorlage vorlage, const QStringList& projekte) : BerichteTest(vorlage)
    {
        AngemeldeteFenster().clear();
        PlanungEinrichten();
        for (const QString& projekt : projekte)
            mitgeliefertesProjekt(projekt + QStringLiteral(".lst"));
    }
    ~PlanlistenBerichteTest() override { AngemeldeteFenster().clear(); }

    // Each project as preview, XLSX and PDF: no box, no engine problem or "#FEHLER", nothing cut off, every name
    // defined, and `text` printed.
    void listenDrucken(Planliste& l, const QStringList& projekte, const QString& text)
    {
        for (const QString& projekt : projekte) {
            driver.chooseListEntry(l.cboLLFilter, eintragIndex(l.cboLLFilter, projekt));
            for (int aktion : {0, 4, 5}) {
                SCOPED_TRACE(projekt.toStdString() + " " + std::to_string(aktion));
                aktionWaehlen(l, aktion);
                EXPECT_EQ(driver.boxCount(), 0);
                const QStringList texte = ausgabetexte(aktion);
                EXPECT_THAT(ausgabefehler(texte), ::testing::IsEmpty());
                if (aktion == 0) {
                    EXPECT_THAT(abgeschnitteneTexte(ui.letzteVorschau), ::testing::IsEmpty());
                    EXPECT_THAT(umbrocheneTexte(ui.letzteVorschau), ::testing::IsEmpty());
                    EXPECT_THAT(undefinierteNamen(folders.programFile(QStringLiteral("Reporte/")) + projekt
                                                  + QStringLiteral(".lst")),
                                ::testing::IsEmpty());
                }
                EXPECT_TRUE(texte.join(u' ').contains(text));
            }
        }
    }
};

} // namespace fq::test
