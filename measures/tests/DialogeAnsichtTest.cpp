// The measure editor's dialogs in the real Qt view, over a main window, opened for a stand-in editor as the
// editor's buttons open them. Each dialog comes up modal with its fields filled and closes with Esc; the test keeps
// a picture of each in build/screenshots.

#include "measures/tests/DialogTest.h"

#include "measures/MassnahmenAnmerkung.h"
#include "measures/MassnahmenAssistent.h"
#include "measures/MassnahmenBonitur.h"
#include "measures/MassnahmenErweiterungKosten.h"
#include "platform/qt/QtView.h"
#include "testsupport/Modalansicht.h"

#include <tuple>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class DialogeAnsicht : public MassnahmeTest {
protected:
    DialogeAnsicht() { EXPECT_TRUE(HauptfensterZeigen(view, 1300, 740)); }
    ~DialogeAnsicht() override
    {
        AlleFormenEntladen(view);
        TextquelleFreigeben();
    }
    Application& app() override { return view.app(); }

    // Opens a dialog, keeps its picture under the name and closes it with Esc; gives its title.
    QString aufnehmen(const QString& name, const std::function<void()>& oeffnen)
    {
        return ModalesFensterAufnehmen(view, name, Qt::Key_Escape, oeffnen);
    }

    QtView view{u"Velmo Flurantis"_s};
    Editorattrappe editor{view.app(), m};
};

TEST_F(DialogeAnsicht, DerAssistentMitGefuelltenListen)
{
    const Variant weizen = kultur(u"Winterweizen"_s, {{u"nummer"_s, 11}});
    for (int feld = 1; feld <= 6; ++feld)
        anbau(2015, weizen,
              {{u"feldstück"_s, 100 + feld}, {u"feldstücknummer"_s, feld}, {u"feldstückbezeichnung"_s, u"Feld %1"_s.arg(feld)},
               {u"Teil"_s, feld == 2 ? 1 : 0}, {u"kulturnummer"_s, 11}, {u"kulturbezeichnung"_s, u"Winterweizen"_s},
               {u"Sorte"_s, StandardSorte}, {u"Sortenummer"_s, 3}, {u"SorteBezeichnung"_s, u"Capo"_s},
               {u"Codierung1"_s, feld % 2 ? u"A"_s : u" "_s}});
    anbau(2014, weizen, {{u"Sorte"_s, StandardSorte}});
    EXPECT_EQ(aufnehmen(u"massnahmen-assistent"_s, [&] { MassnahmenAssistent::Oeffnen(view.app(), editor); }),
              u"Maßnahmenerfassungs-Assistent"_s);
    EXPECT_EQ(m.SchlagAnzahl, 0);
}

TEST_F(DialogeAnsicht, DieAnmerkung)
{
    m.Anmerkung = u"Nach Regen gefahren.\nBoden noch feucht, Spuren am Vorgewende."_s;
    EXPECT_EQ(aufnehmen(u"massnahmen-anmerkung"_s, [&] { MassnahmenAnmerkung::Oeffnen(view.app(), editor); }),
              u"Anmerkung"_s);
    EXPECT_EQ(m.Anmerkung, u"Nach Regen gefahren.\nBoden noch feucht, Spuren am Vorgewende."_s);
}

TEST_F(DialogeAnsicht, DieDetailsEinerErntezeile)
{
    std::vector<std::int32_t> kriterien;
    for (const auto& [n, name, einheit] : {std::tuple{1, u"Protein"_s, u"%"_s}, std::tuple{2, u"Feuchte"_s, u"%"_s},
                                           std::tuple{3, u"Hektolitergewicht"_s, u"kg/hl"_s}})
        kriterien.push_back(stamm("Qualitätskriterien", n, name, {{u"einheit"_s, einheit}}));
    const std::int32_t gut = stamm("Erntegüter", 4, u"Qualitätsweizen"_s,
                                   {{u"Qualitätskriterium1"_s, kriterien[0]}, {u"Qualitätskriterium2"_s, kriterien[1]},
                                    {u"Qualitätskriterium3"_s, kriterien[2]}});
    Kostenzeile& z = m.platzhalterAnfuegen(view.app(), 5);
    z.Artikel = gut;
    z.Qualwert[1] = Currency::fromDouble(14.2);
    z.Qualwert[2] = Currency::fromDouble(13.5);
    z.Qualwert[3] = Currency::fromDouble(80.25);
    z.Renummer = FesterText(u"RE-2015-118"_s, 15);
    m.KostenErsteZeile = 1;
    editor.aktiv = 350;
    editor.kostentexte[0] = u"   4 Qualitätsweizen"_s;
    EXPECT_EQ(aufnehmen(u"massnahmen-details-ernte"_s, [&] { MassnahmenErweiterungKosten::Oeffnen(view.app(), editor); }),
              u"Erntemaßnahme 4 Qualitätsweizen - Details"_s);
}

TEST_F(DialogeAnsicht, DieDetailsEinerDuengerzeile)
{
    Kostenzeile& z = m.platzhalterAnfuegen(view.app(), 2);
    z.Ausbringungsform = 6;
    z.Strohrotte = 1;
    m.KostenErsteZeile = 1;
    editor.aktiv = 320;
    editor.kostentexte[0] = u"   2 Kalkammonsalpeter"_s;
    EXPECT_EQ(aufnehmen(u"massnahmen-details-duenger"_s, [&] { MassnahmenErweiterungKosten::Oeffnen(view.app(), editor); }),
              u"Düngermaßnahme 2 Kalkammonsalpeter - Details"_s);
}

TEST_F(DialogeAnsicht, DieBonituren)
{
    const std::int32_t unkraut = stamm("Bonituren", 1, u"Unkrautdruck"_s,
                                       {{u"einheit"_s, u"Stufe"_s}, {u"Text1"_s, u"gering"_s}, {u"Text2"_s, u"mittel"_s},
                                        {u"Text3"_s, u"stark"_s}});
    const std::int32_t lager = stamm("Bonituren", 2, u"Lager"_s, {{u"einheit"_s, u"% der Fläche"_s}});
    m.Boniturdaten[1] = {unkraut, FesterText(u"mittel"_s, 20)};
    m.Boniturdaten[2] = {lager, FesterText(u"15"_s, 20)};
    EXPECT_EQ(aufnehmen(u"massnahmen-bonituren"_s, [&] { MassnahmenBonitur::Oeffnen(view.app(), editor); }),
              u"Bonituren"_s);
}

} // namespace
} // namespace fq::test
