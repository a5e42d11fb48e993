// The measure editor's dialogs in the real Qt view, over a main window, opened for a stand-in editor as the
// editor's buttons open them. Each dialog comes up modal with its fields filled and closes with Esc; the test keeps
// a picture of each in build/screenshots.

#include "measures/tests/DialogTest.h"

#include "measures/MassnahmenAnmerkung.h"
#include "measures/MassnahmenAssistent.h"
#include "measures/MassnahmenBonitur.h"
#include "measures/MassnahmenErweiterungKosten.h"
#include "platform/qt/CaptionRoom.h"
#include "platform/qt/QtView.h"
#include "testsupport/Modalansicht.h"
#include "ui/Globals.h"

#include <tuple>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class DialogeAnsicht : public MassnahmeTest {
protected:
    // The view is a member and therefore ready when this body runs. A main window that does not
    // come up is reported here as a failure.
    DialogeAnsicht() { EXPECT_TRUE(HauptfensterZeigen(view, 1300, 740)); }
    ~DialogeAnsicht() override
    {
        // The forms are unloaded here, while the view they are shown in still exists; members are
        // destroyed only after this body.
        AlleFormenEntladen(view);
        TextquelleFreigeben();
    }
    // Directs whatever asks the fixture for its application to the one of the view, where the
    // dialogs open.
    Application& app() override { return view.app(); }

    // Opens a dialog, keeps its picture under the name and closes it with Esc; gives its title.
    QString aufnehmen(const QString& name, const std::function<void()>& oeffnen)
    {
        return ModalesFensterAufnehmen(view, name, Qt::Key_Escape, oeffnen);
    }

    QtView view{u"Velmo Flurantis"_s};
    // Declared after the view because it is built from the view's application.
    Editorattrappe editor{view.app(), m};
};

TEST_F(DialogeAnsicht, DerAssistentMitGefuelltenListen)
{
    const Variant weizen = kultur(u"Winterweizen"_s, {{u"nummer"_s, 11}});
    // Six fields of one crop that differ where the lists can show it: only field 2 has a part
    // number, odd fields carry the code A and even ones a single blank.
    for (int feld = 1; feld <= 6; ++feld)
        anbau(2015, weizen,
              {{u"feldstück"_s, 100 + feld}, {u"feldstücknummer"_s, feld}, {u"feldstückbezeichnung"_s, u"Feld %1"_s.arg(feld)},
               {u"Teil"_s, feld == 2 ? 1 : 0}, {u"kulturnummer"_s, 11}, {u"kulturbezeichnung"_s, u"Winterweizen"_s},
               {u"Sorte"_s, StandardSorte}, {u"Sortenummer"_s, 3}, {u"SorteBezeichnung"_s, u"Capo"_s},
               {u"Codierung1"_s, feld % 2 ? u"A"_s : u" "_s}});
    // A record of another year, so that the plan does not consist of 2015 alone.
    anbau(2014, weizen, {{u"Sorte"_s, StandardSorte}});
    EXPECT_EQ(aufnehmen(u"massnahmen-assistent"_s, [&] { MassnahmenAssistent::Oeffnen(view.app(), editor); }),
              u"Maßnahmenerfassungs-Assistent"_s);
    // Closing with Esc must not take over any of the listed records.
    EXPECT_EQ(m.SchlagAnzahl, 0);
}

TEST_F(DialogeAnsicht, DieAnmerkung)
{
    // Two lines, so that the picture shows a line break in the text box.
    m.Anmerkung = u"Nach Regen gefahren.\nBoden noch feucht, Spuren am Vorgewende."_s;
    EXPECT_EQ(aufnehmen(u"massnahmen-anmerkung"_s, [&] { MassnahmenAnmerkung::Oeffnen(view.app(), editor); }),
              u"Anmerkung"_s);
    // The remark has to survive opening and Esc unchanged, line break included.
    EXPECT_EQ(m.Anmerkung, u"Nach Regen gefahren.\nBoden noch feucht, Spuren am Vorgewende."_s);
}

TEST_F(DialogeAnsicht, DieDetailsEinerErntezeile)
{
    // The criteria are stored first because the harvested good refers to them by the keys that
    // stamm returns.
    std::vector<std::int32_t> kriterien;
    for (const auto& [n, name, einheit] : {std::tuple{1, u"Protein"_s, u"%"_s}, std::tuple{2, u"Feuchte"_s, u"%"_s},
                                           std::tuple{3, u"Hektolitergewicht"_s, u"kg/hl"_s}})
        kriterien.push_back(stamm("Qualitätskriterien", n, name, {{u"einheit"_s, einheit}}));
    const std::int32_t gut = stamm("Erntegüter", 4, u"Qualitätsweizen"_s,
                                   {{u"Qualitätskriterium1"_s, kriterien[0]}, {u"Qualitätskriterium2"_s, kriterien[1]},
                                    {u"Qualitätskriterium3"_s, kriterien[2]}});
    Kostenzeile& z = m.platzhalterAnfuegen(view.app(), 5);
    z.Artikel = gut;
    // The values count from 1 like the criteria of the good: 14.2 belongs to Protein, 13.5 to
    // Feuchte, 80.25 to Hektolitergewicht.
    z.Qualwert[1] = Currency::fromDouble(14.2);
    z.Qualwert[2] = Currency::fromDouble(13.5);
    z.Qualwert[3] = Currency::fromDouble(80.25);
    z.Renummer = FesterText(u"RE-2015-118"_s, 15);
    m.KostenErsteZeile = 1;
    // Input row, line kind 5, visible row 0.
    editor.aktiv = 350;
    editor.kostentexte[0] = u"   4 Qualitätsweizen"_s;
    // The title is made from the line kind and the combo text, whose leading blanks must be gone.
    EXPECT_EQ(aufnehmen(u"massnahmen-details-ernte"_s, [&] { MassnahmenErweiterungKosten::Oeffnen(view.app(), editor); }),
              u"Erntemaßnahme 4 Qualitätsweizen - Details"_s);
}

TEST_F(DialogeAnsicht, DieDetailsEinerDuengerzeile)
{
    Kostenzeile& z = m.platzhalterAnfuegen(view.app(), 2);
    z.Ausbringungsform = 6;
    z.Strohrotte = 1;
    m.KostenErsteZeile = 1;
    // Line kind 2 in visible row 0, matching the placeholder appended above; the kind decides the
    // first word of the expected title.
    editor.aktiv = 320;
    editor.kostentexte[0] = u"   2 Kalkammonsalpeter"_s;
    EXPECT_EQ(aufnehmen(u"massnahmen-details-duenger"_s, [&] { MassnahmenErweiterungKosten::Oeffnen(view.app(), editor); }),
              u"Düngermaßnahme 2 Kalkammonsalpeter - Details"_s);
}

TEST_F(DialogeAnsicht, DieBonituren)
{
    // One assessment with fixed texts and one without, so the picture shows both: "mittel" is the
    // second text of the first, while "15" is a plain entry for the second.
    const std::int32_t unkraut = stamm("Bonituren", 1, u"Unkrautdruck"_s,
                                       {{u"einheit"_s, u"Stufe"_s}, {u"Text1"_s, u"gering"_s}, {u"Text2"_s, u"mittel"_s},
                                        {u"Text3"_s, u"stark"_s}});
    const std::int32_t lager = stamm("Bonituren", 2, u"Lager"_s, {{u"einheit"_s, u"% der Fläche"_s}});
    // The assessments are filled from index 1, each with the key of its master record and its
    // value.
    m.Boniturdaten[1] = {unkraut, FesterText(u"mittel"_s, 20)};
    m.Boniturdaten[2] = {lager, FesterText(u"15"_s, 20)};
    EXPECT_EQ(aufnehmen(u"massnahmen-bonituren"_s, [&] { MassnahmenBonitur::Oeffnen(view.app(), editor); }),
              u"Bonituren"_s);
}

// In each of the five languages every dialog shows its captions, labels, buttons and column heads whole; the
// pictures are kept per language (…-2 English … -5 Hungarian).
TEST_F(DialogeAnsicht, InJederSpracheStehenAlleBeschriftungenGanz)
{
    const Variant weizen = kultur(u"Winterweizen"_s, {{u"nummer"_s, 11}});
    anbau(2015, weizen, {{u"feldstücknummer"_s, 1}, {u"feldstückbezeichnung"_s, u"Feld 1"_s}, {u"Sorte"_s, StandardSorte},
                         {u"kulturbezeichnung"_s, u"Winterweizen"_s}, {u"SorteBezeichnung"_s, u"Capo"_s}});
    const std::int32_t protein = stamm("Qualitätskriterien", 1, u"Protein"_s, {{u"einheit"_s, u"%"_s}});
    const std::int32_t gut = stamm("Erntegüter", 4, u"Qualitätsweizen"_s, {{u"Qualitätskriterium1"_s, protein}});
    const std::int32_t unkraut = stamm("Bonituren", 1, u"Unkrautdruck"_s, {{u"einheit"_s, u"Stufe"_s}});
    m.Boniturdaten[1] = {unkraut, FesterText(u"mittel"_s, 20)};
    // Three input lines of the kinds 1, 2 and 5, which the loop below puts in focus one after the
    // other.
    m.platzhalterAnfuegen(view.app(), 1);
    m.platzhalterAnfuegen(view.app(), 2);
    m.platzhalterAnfuegen(view.app(), 5).Artikel = gut;
    editor.kostentexte[0] = u"   4 Qualitätsweizen"_s;

    // Cut captions are collected over all languages and dialogs and judged once at the end, so one
    // run names every one of them.
    QStringList abgeschnitten;
    const auto pruefen = [&](const QString& formular, std::int16_t sprache) {
        // The returned function runs later, when the parameters of the outer one are gone, so
        // these two are captured by value. The rest is captured by reference and lives as long as
        // the test.
        return [&, formular, sprache] {
            Form* f = view.app().findForm(formular);
            // Leaves only this function when the form is not found; the test goes on with the next
            // dialog.
            ASSERT_NE(f, nullptr) << formular.toStdString();
            const auto messen = [&](const Control& c) {
                for (const CutCaption& k : cutCaptions(view, c))
                    abgeschnitten << u"%1 %2: %3 %4 \"%5\" needs %6 px, has %7"_s.arg(
                        QString::number(sprache), formular, c.name(), k.part, k.text, QString::number(k.needed),
                        QString::number(k.room));
            };
            for (Control* c : f->controls()) {
                messen(*c);
                // A list of fixed entries shows each of them whole when it is chosen.
                if (auto* liste = dynamic_cast<ComboBox*>(c); liste && liste->style() == 2) {
                    // The chosen entry is put back after the measuring, so the dialog is left as
                    // it was opened.
                    const int vorher = liste->listIndex();
                    for (int i = 0; i < liste->listCount(); ++i) {
                        liste->setListIndex(i);
                        messen(*liste);
                    }
                    liste->setListIndex(vorher);
                }
            }
        };
    };
    const auto oeffnen = [&](const QString& bild, const QString& formular, std::int16_t sprache,
                             const std::function<void()>& tun) {
        // The language number ends the picture's name, as in massnahmen-bonituren-3, so the
        // languages do not overwrite each other.
        ModalesFensterAufnehmen(view, bild + u'-' + QString::number(sprache), Qt::Key_Escape, tun, false,
                                pruefen(formular, sprache));
    };
    for (std::int16_t sprache = 1; sprache <= 5; ++sprache) {
        // Set before the dialogs open, since each is opened afresh and has to come up in this
        // language.
        Sprache = sprache;
        oeffnen(u"massnahmen-assistent"_s, u"MaßnahmenAssistent"_s, sprache,
                [&] { MassnahmenAssistent::Oeffnen(view.app(), editor); });
        oeffnen(u"massnahmen-anmerkung"_s, u"MaßnahmenAnmerkung"_s, sprache,
                [&] { MassnahmenAnmerkung::Oeffnen(view.app(), editor); });
        for (const int zeile : {1, 2, 3}) {
            // Scrolls the chosen line to the top, so that visible row 0 is always the one in
            // focus.
            m.KostenErsteZeile = std::int16_t(zeile);
            // Gives 310, 320 and 350: the third line is of kind 5, the other two have the kind of
            // their own number.
            editor.aktiv = std::int16_t(300 + (zeile == 3 ? 5 : zeile) * 10);
            oeffnen(u"massnahmen-details%1"_s.arg(zeile), u"MaßnahmenErweiterungKosten"_s, sprache,
                    [&] { MassnahmenErweiterungKosten::Oeffnen(view.app(), editor); });
        }
        oeffnen(u"massnahmen-bonituren"_s, u"MaßnahmenBonitur"_s, sprache,
                [&] { MassnahmenBonitur::Oeffnen(view.app(), editor); });
    }
    // The language is global and would otherwise stay at 5 for later tests, which expect German
    // titles.
    Sprache = 1;
    EXPECT_TRUE(abgeschnitten.isEmpty()) << abgeschnitten.join(u'\n').toStdString();
}

} // namespace
} // namespace fq::test
