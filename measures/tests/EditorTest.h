#pragma once

// The ground of the measure editor's tests: the measure farm with a machine, a worker, a fertiliser and seven field
// pieces, measures stored as the editor stores them, and the editor opened from the list on its current measure.

#include "measures/tests/MassnahmeTest.h"

#include "measures/Massnahmen.h"
#include "measures/MassnahmenDetails.h"
#include "measures/Massnahmenverwaltung.h"
#include "shell/Fensterverzeichnis.h"
#include "ui/Texte.h"

#include <functional>

namespace fq::test {

class EditorTest : public MassnahmeTest {
protected:
    EditorTest()
    {
        AngemeldeteFenster().clear();
        MassnahmenEinrichten();
        HinweisTitel = QStringLiteral("Hinweis");
        EnterAlsTab = 1;
        maschineA = stamm("Maschinen", 1, QStringLiteral("Pflug"),
                          {{QStringLiteral("Kosten"), 30}, {QStringLiteral("Hektarleistung"), 2}});
        fahrer = CLng(anfuegen(QString::fromUtf8("Arbeitskräfte"),
                               {{QStringLiteral("nummer"), 1}, {QStringLiteral("Name"), QStringLiteral("Hans")},
                                {QStringLiteral("aktiv"), 1}, {QStringLiteral("Kosten"), 15}}));
        duenger = stamm("Dünger", 1, QStringLiteral("Kalkammonsalpeter"),
                        {{QStringLiteral("einheit"), kg}, {QStringLiteral("preis"), 0.4},
                         {QStringLiteral("Aufwandmenge"), 200}});
        for (int i = 1; i <= 7; ++i)
            felder.push_back(stamm("Feldstücke", i, QStringLiteral("Feld %1").arg(i)));
    }
    ~EditorTest() override
    {
        for (Form* f : app().forms())
            f->Unload();
        TextquelleFreigeben();
        AngemeldeteFenster().clear();
    }

    // A stored measure of number `nummer` on `flaechen` plots of field pieces 1, 2, ... in 2014.
    std::int32_t speichern(int nummer, std::vector<double> flaechen, double stunden = 2, std::int16_t eingabe = 1,
                           const std::function<void()>& mehrMaschinen = {})
    {
        Massnahme neu;
        neu.zuruecksetzen();
        neu.MassnahmeNummer = std::int16_t(nummer);
        neu.MassnahmenartSchluessel = CLng(kostenart);
        neu.Kostenmassnahme = -1;
        neu.Datum = QStringLiteral("2014041%1").arg(nummer % 10);
        neu.Geaendert = 1;
        std::swap(m, neu);
        int f = 0;
        for (double ha : flaechen) {
            Schlagzeile& s = schlag(ha, 100, 2014, felder[size_t(f++)]);
            s.Sorte = StandardSorte;
            s.Teil = 0;
        }
        // The plan's records: undivided field pieces with the built-in variety, as the plan editor writes them.
        auto plan = db.openRecordset(QStringLiteral("Select * from Anbau where Sorte is null"));
        while (plan->RecordCount() > 0 && !plan->IsEOF()) {
            plan->Edit();
            plan->Fields(QStringLiteral("Sorte")).setValue(StandardSorte);
            plan->Fields(QStringLiteral("Teil")).setValue(0);
            plan->Update();
            plan->MoveNext();
        }
        maschine(maschineA, stunden, eingabe).Kosten = Currency::fromDouble(30);
        if (mehrMaschinen)
            mehrMaschinen();
        auffuellen();
        zeile(1, StandardSorte, 0, 1);
        zeile(2, duenger, 100, 1, -1, 0.5);
        zeile(3, pflanzenschutz ? pflanzenschutz : StandardPflanzenschutzmittel, pflanzenschutz ? 1.0 : 0, 1);
        zeile(4, StandardArtikel, 0, 1);
        EXPECT_TRUE(m.speichern(app())) << meldungen();
        std::swap(m, neu);
        return neu.MassnahmeLnummer;
    }

    Massnahmen& liste()
    {
        Form& f = FensterLaden(app(), QStringLiteral("Maßnahmen"));
        f.Show();
        return static_cast<Massnahmen&>(f);
    }
    MassnahmenDetails& bearbeiten()
    {
        Massnahmen& l = liste();
        EXPECT_TRUE(l.cmdEdit.enabled());
        driver.click(l.cmdEdit);
        Form* e = app().findForm(QStringLiteral("MaßnahmenDetails"));
        EXPECT_NE(e, nullptr);
        auto& editor = static_cast<MassnahmenDetails&>(*e);
        driver.focus(editor.txtDatum);
        return editor;
    }

    std::int32_t pflanzenschutz = 0;   // the product of the stored measures' plant-protection line; 0 none
    std::int32_t maschineA = 0;
    std::int32_t fahrer = 0;
    std::int32_t duenger = 0;
    std::vector<std::int32_t> felder;
};

} // namespace fq::test
