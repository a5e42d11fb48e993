/*
 * Opens the cost line details dialog modally on a prepared line and checks what it shows, what it
 * accepts and what it writes back. The tests build a line in the shared measure m, run a callback
 * against the open dialog and read the line again through gespeichert() where the stored result
 * matters. The line must exist and be marked active before the dialog opens, because the dialog
 * takes its block and contents from there. Seed and fertiliser lines come first; harvest lines
 * build on the same fixture and add a harvest good with quality criteria and plausible ranges.
 */
#include "measures/tests/DialogTest.h"

#include "measures/MassnahmenErweiterungKosten.h"
#include "ui/Globals.h"

#include <functional>

namespace fq::test {
namespace {

// Supplies one cost line at a time, a way to open the dialog on it, and three quality criteria:
// protein from 10 to 20, moisture from 0 to 30, and a third without unit or limits for the null
// cases.
class DetailsTest : public DialogTest {
protected:
    DetailsTest()
    {
        // The captions expected below contain "12 Posten" without the outer blanks, so the dialog
        // has to trim this text.
        editor.kostentexte[0] = QStringLiteral("  12 Posten  ");
        protein = kriterium(5, QStringLiteral("Protein"), QStringLiteral("%"), 10, 20);
        feuchte = kriterium(6, QStringLiteral("Feuchte"), QStringLiteral("%"), 0, 30);
        besatz = kriterium(7, QStringLiteral("Besatz"), Variant::null(), Variant::null(), Variant::null());
    }

    Variant kriterium(int nummer, const QString& name, const Variant& einheit, const Variant& min, const Variant& max)
    {
        return stamm("Qualitätskriterien", nummer, name,
                     {{QStringLiteral("einheit"), einheit}, {QStringLiteral("Minimalwert"), min},
                      {QStringLiteral("Maximalwert"), max}});
    }

    // The input line of the block shown in visible row 0, and the dialog opened on it.
    Kostenzeile& linie(std::int16_t block)
    {
        Kostenzeile& z = m.platzhalterAnfuegen(app(), block);
        // Points the first visible row at the line just appended. The active field then names the
        // block in its tens digit: block 1 gives 310, block 2 gives 320 and block 5 gives 350.
        m.KostenErsteZeile = m.KostenzeilenAnzahl[0];
        editor.aktiv = std::int16_t(300 + block * 10);
        return z;
    }
    // Looks the line up anew in the measure, so it shows what is stored there once the dialog has
    // closed.
    Kostenzeile& gespeichert() { return m.Kostenzeilen[size_t(m.KostenErsteZeile)]; }

    void oeffnen(const std::function<void(MassnahmenErweiterungKosten&)>& tun)
    {
        // The handler has to be registered before Oeffnen(), because that call shows the form
        // modally and the callback must run while it is up.
        driver.onModal(QStringLiteral("MaßnahmenErweiterungKosten"), [&](Form& f) {
            tun(static_cast<MassnahmenErweiterungKosten&>(f));
            // A callback that ends without closing the dialog, also through a failed ASSERT,
            // leaves the form loaded; it is cancelled here so that Oeffnen() can return. The form
            // is looked up again because OK may already have closed it, and then nothing is
            // clicked.
            if (auto* offen = app().loadedForm<MassnahmenErweiterungKosten>())
                driver.click(offen->cmdAbbrechen);
        });
        MassnahmenErweiterungKosten::Oeffnen(app(), editor);
    }

    // Joins the two error texts of a field with an empty line between them, which is how the
    // dialog words a refusal.
    QString fehler(const char* feld)
    {
        return text("MaßnahmenErweiterungKosten", feld, "fehler1") + QStringLiteral("\n\n")
               + text("MaßnahmenErweiterungKosten", feld, "fehler2");
    }

    Variant protein, feuchte, besatz;
};

// The block of the active line decides which panel shows: block 1 the seed panel, block 2 the
// fertiliser panel. A new line starts with the first entry of its lists and a weight of zero.
TEST_F(DetailsTest, NeueSaatUndDuengerzeilen)
{
    linie(1);
    oeffnen([&](MassnahmenErweiterungKosten& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Saatmaßnahme: 12 Posten - Details"));
        EXPECT_TRUE(d.panSaatmassnahme.visible());
        EXPECT_FALSE(d.panDuenger.visible());
        EXPECT_FALSE(d.panErntemassnahme.visible());
        EXPECT_EQ(d.cboSaatform.text(), QStringLiteral("Normalsaat"));
        EXPECT_EQ(d.cboSaatart.text(), QStringLiteral("Drillsaat"));
        EXPECT_EQ(d.txtTKG.text(), QStringLiteral("0,00"));
        EXPECT_EQ(d.txtRechnung.text(), QString());
        EXPECT_EQ(driver.focused(), &d.cboSaatform);
    });
    // Opening puts the focus into the first field, which marks the measure changed.
    EXPECT_EQ(m.Geaendert, 1);

    m.zuruecksetzen();
    linie(2);
    oeffnen([&](MassnahmenErweiterungKosten& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Düngermaßnahme 12 Posten - Details"));
        EXPECT_TRUE(d.panDuenger.visible());
        EXPECT_EQ(d.cboAusbringungsart.listCount(), 16);
        EXPECT_EQ(d.cboAusbringungsart.text(), QStringLiteral("Mineraldünger (100%)"));
        EXPECT_EQ(d.chkStrohrotte.value(), 0);
        EXPECT_EQ(d.chkZwischenfrucht.value(), 0);
        // Index 15 is the last of the 16 entries. The list position itself is stored, so
        // Ausbringungsform must read 15 afterwards.
        d.cboAusbringungsart.setListIndex(15);
        driver.click(d.chkStrohrotte);
        driver.click(d.cmdOK);
    });
    EXPECT_EQ(gespeichert().Strohrotte, 1);
    EXPECT_EQ(gespeichert().Zwischenfrucht, 0);
    EXPECT_EQ(gespeichert().Ausbringungsform, 15);
    EXPECT_EQ(driver.focused(), &editorfenster().cmdOK);
}

// Ausbringungsform holds the seed form here, while fertiliser lines keep their way of spreading in
// the same field. Position -1 means no choice: the combo shows nothing, and OK must write -1 back
// instead of slipping to entry 0.
TEST_F(DetailsTest, OhneGespeichertePositionIstNichtsGewaehlt)
{
    Kostenzeile& z = linie(1);
    z.Ausbringungsform = -1;
    z.Saatart = 2;
    oeffnen([&](MassnahmenErweiterungKosten& d) {
        EXPECT_EQ(d.cboSaatform.listIndex(), -1);
        EXPECT_EQ(d.cboSaatart.text(), QStringLiteral("Breitsaat"));
        // The focus starts in cboSaatform, so this step leaves the combo while it is empty;
        // leaving it must not select an entry.
        driver.focus(d.txtTKG);
        driver.click(d.cmdOK);
    });
    EXPECT_EQ(gespeichert().Ausbringungsform, -1);
    EXPECT_EQ(gespeichert().Saatart, 2);
}

// The weight is checked when the field loses the focus. A refused value shows the error, brings
// the focus back and leaves the weight in the line at zero. 1000 lies just above the limit, -1
// below zero, and 999,99 is still accepted.
TEST_F(DetailsTest, TausendkorngewichtBis999Komma99)
{
    linie(1);
    oeffnen([&](MassnahmenErweiterungKosten& d) {
        for (const char* falsch : {"1000", "-1"}) {
            driver.focus(d.txtTKG);
            driver.editText(d.txtTKG, QString::fromUtf8(falsch));
            driver.focus(d.txtRechnung);
            EXPECT_EQ(d.zeile().TKGewicht, Currency()) << falsch;
            // lastBox() below needs a box to read, so a missing one ends the callback here.
            ASSERT_EQ(driver.boxCount(), 1) << falsch;
            EXPECT_EQ(driver.lastBox().prompt, fehler("txtTKG"));
            EXPECT_EQ(driver.focused(), &d.txtTKG);
            // The count of 1 holds for each refused value by itself, and the accepted weight
            // afterwards expects 0, so the boxes go after each round.
            driver.clearBoxes();
        }
        driver.focus(d.txtTKG);
        driver.editText(d.txtTKG, QStringLiteral("999,99"));
        driver.focus(d.txtRechnung);
        EXPECT_EQ(driver.boxCount(), 0);
        EXPECT_EQ(d.zeile().TKGewicht, Currency::fromDouble(999.99));
        driver.click(d.cmdOK);
    });
    EXPECT_EQ(gespeichert().TKGewicht, Currency::fromDouble(999.99));
}

TEST_F(DetailsTest, EnterAufOKNimmtDasGetippteGewicht)
{
    // With 0, Return confirms the dialog instead of moving on to the next field.
    EnterAlsTab = 0;
    linie(1);
    oeffnen([&](MassnahmenErweiterungKosten& d) {
        d.cboSaatart.setListIndex(3);
        driver.focus(d.txtTKG);
        driver.editText(d.txtTKG, QStringLiteral("48,5"));
        // The dialog closes while txtTKG still has the focus, so OK must take over the typed text
        // although the field was never left: 48,5 is stored as 48.5.
        driver.pressKey(key::Return);
        EXPECT_EQ(app().loadedForm<MassnahmenErweiterungKosten>(), nullptr);
    });
    EXPECT_EQ(gespeichert().TKGewicht, Currency::fromDouble(48.5));
    EXPECT_EQ(gespeichert().Saatart, 3);
}

// Receipt numbers have 15 places. Of the 19 digits typed the first 15 remain. " L-7 " loses its
// outer blanks and is stored as L-7 filled up with 12 blanks.
TEST_F(DetailsTest, BelegnummernGekuerztUndOhneRaender)
{
    linie(1);
    oeffnen([&](MassnahmenErweiterungKosten& d) {
        // The fields take as many characters as the line's table holds.
        EXPECT_EQ(d.txtRechnung.maxLength(), 15);
        EXPECT_EQ(d.txtLieferschein.maxLength(), 15);
        driver.editText(d.txtRechnung, QStringLiteral("1234567890123456789"));
        EXPECT_EQ(d.txtRechnung.text(), QStringLiteral("123456789012345"));
        driver.editText(d.txtLieferschein, QStringLiteral(" L-7 "));
        driver.click(d.cmdOK);
    });
    EXPECT_EQ(gespeichert().Renummer, QStringLiteral("123456789012345"));
    EXPECT_EQ(gespeichert().Lfsnummer, QStringLiteral("L-7            "));
    // The second opening reads the filled-up value back. Without trimming, the blanks would use up
    // all 15 places of the field and leave no room for typing.
    oeffnen([&](MassnahmenErweiterungKosten& d) {
        EXPECT_EQ(d.txtRechnung.text(), QStringLiteral("123456789012345"));
        EXPECT_EQ(d.txtLieferschein.text(), QStringLiteral("L-7"));
    });
}

TEST_F(DetailsTest, AbbrechenLaesstDieZeileWieSieWar)
{
    Kostenzeile& z = linie(1);
    z.TKGewicht = Currency::fromDouble(40);
    // This has to be a copy: z refers to the line inside the measure and would follow any change
    // made there.
    const Kostenzeile vorher = z;
    oeffnen([&](MassnahmenErweiterungKosten& d) {
        d.cboSaatform.setListIndex(2);
        driver.focus(d.txtTKG);
        driver.editText(d.txtTKG, QStringLiteral("55"));
        // Leaving txtTKG makes the dialog take 55 into the line it works on, as the weight test
        // shows. Cancelling must still leave 40 in the measure.
        driver.focus(d.txtRechnung);
        driver.editText(d.txtRechnung, QStringLiteral("R1"));
        driver.pressKey(key::Escape);
    });
    EXPECT_EQ(gespeichert().Ausbringungsform, vorher.Ausbringungsform);
    EXPECT_EQ(gespeichert().TKGewicht, vorher.TKGewicht);
    EXPECT_EQ(gespeichert().Renummer, vorher.Renummer);
}

// Cancelling has to work with a value the field would refuse. Moving from 1000 to another field
// brings up the error, as in the weight test; going to the cancel button must not, or the user
// would be held in the field.
TEST_F(DetailsTest, MausAufAbbrechenPrueftDasVerlasseneFeldNicht)
{
    linie(1);
    oeffnen([&](MassnahmenErweiterungKosten& d) {
        driver.focus(d.txtTKG);
        driver.editText(d.txtTKG, QStringLiteral("1000"));
        driver.mouseDown(d.cmdAbbrechen);
        driver.click(d.cmdAbbrechen);
        EXPECT_EQ(driver.boxCount(), 0);
        EXPECT_EQ(app().loadedForm<MassnahmenErweiterungKosten>(), nullptr);
    });
    EXPECT_EQ(gespeichert().TKGewicht, Currency());
}

// --- harvest lines -----------------------------------------------------------------------------------------

class ErnteTest : public DetailsTest {
protected:
    // Both ranges differ from those of the criteria themselves: protein narrows from 10–20 to
    // 12–15.5, moisture widens from 0–30 to 0–40. A value between the two limits therefore tells
    // which range was applied.
    ErnteTest()
    {
        // The harvest good names protein with its own range and moisture in its second place.
        gut = stamm("Erntegüter", 3, QStringLiteral("Weizen"),
                    {{QStringLiteral("Qualitätskriterium1"), protein},
                     {QStringLiteral("Minwert1"), 12},
                     {QStringLiteral("Maxwert1"), 15.5},
                     {QStringLiteral("Qualitätskriterium2"), feuchte},
                     {QStringLiteral("Minwert2"), 0},
                     {QStringLiteral("Maxwert2"), 40}});
    }
    // The harvest good must be in Artikel before the dialog opens, since the default criteria and
    // their ranges are derived from it.
    Kostenzeile& erntezeile(const Variant& erntegut)
    {
        Kostenzeile& z = linie(5);
        z.Artikel = CLng(erntegut);
        return z;
    }
    // Types the value into row i and leaves it.
    void wert(MassnahmenErweiterungKosten& d, int i, const QString& text)
    {
        // Rows count from 0, but their criterion and value sit one place higher in the line: row 0
        // belongs to Qual[1] and Qualwert[1].
        driver.focus(d.reihe(i).txtWert);
        driver.editText(d.reihe(i).txtWert, text);
        driver.focus(d.txtRechnung);
    }
    std::int32_t gut = 0;
};

// On opening, a place that still holds the default criterion is filled from the harvest good, and
// a place with its own criterion is left alone. Row 0 therefore becomes protein, while row 1 keeps
// Besatz although the harvest good names moisture there.
TEST_F(ErnteTest, StandardkriterienNurWoNochDerStandardSteht)
{
    Kostenzeile& z = erntezeile(gut);
    z.Qual[2] = CLng(besatz);
    z.Qualwert[2] = Currency::fromDouble(1.25);
    oeffnen([&](MassnahmenErweiterungKosten& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Erntemaßnahme 12 Posten - Details"));
        EXPECT_EQ(driver.focused(), &d.reihe(0).cboQkriterium);
        // The number is right-aligned in four places before the name, and the unit gets two blanks
        // in front.
        EXPECT_EQ(d.reihe(0).cboQkriterium.text(), QStringLiteral("   5 Protein"));
        EXPECT_EQ(d.reihe(0).paneinheit.caption(), QStringLiteral("  %"));
        EXPECT_EQ(d.reihe(1).cboQkriterium.text(), QStringLiteral("   7 Besatz"));
        EXPECT_EQ(d.reihe(1).txtWert.text(), QStringLiteral("1,2500"));
        // A kind without unit leaves the caption as it is.
        EXPECT_EQ(d.reihe(1).paneinheit.caption(), QString());
        // OK also stores the criteria filled in on opening, so confirming without any input turns
        // Qual[1] from the default into protein.
        driver.click(d.cmdOK);
    });
    EXPECT_EQ(gespeichert().Qual[1], CLng(protein));
    EXPECT_EQ(gespeichert().Qual[2], CLng(besatz));
    // The places the harvest good leaves empty show nothing and keep the default criterion.
    EXPECT_EQ(gespeichert().Qual[3], StandardQualitaetskriterium);

    // The default harvest good keeps the default criteria.
    m.zuruecksetzen();
    erntezeile(StandardErntegut);
    oeffnen([&](MassnahmenErweiterungKosten& d) { driver.click(d.cmdOK); });
    EXPECT_EQ(gespeichert().Qual[1], StandardQualitaetskriterium);
}

// The range of the harvest good wins over that of the criterion: protein 18 fits 10–20 but draws
// the notice for 12–15.5, and moisture 40 passes although the criterion ends at 30. The limits
// themselves are allowed, as 12 and 15,5 show. Besatz has null limits, which count as 0, so 0
// passes and 1 does not.
TEST_F(ErnteTest, PlausiblerBereichDesErntegutsVorDemDesKriteriums)
{
    Kostenzeile& z = erntezeile(gut);
    z.Qual[3] = CLng(besatz);
    // Inside this test the name protein means the expected notice and hides the criterion of the
    // fixture.
    const QString protein = QStringLiteral(
        "Der eingegebene Wert für das Qualitätskriterium '5 Protein' liegt nicht im plausiblen Bereich zwischen "
        "12,0000 und 15,5000.");
    struct Fall {
        int reihe;
        const char* wert;
        QString meldung;
    };
    oeffnen([&](MassnahmenErweiterungKosten& d) {
        for (const Fall& f : {Fall{0, "12", QString()}, Fall{0, "15,5", QString()}, Fall{0, "11,9999", protein},
                              Fall{0, "18", protein}, Fall{1, "40", QString()},
                              Fall{1, "1234567", QStringLiteral("Der eingegebene Wert für das Qualitätskriterium "
                                                                "'6 Feuchte' liegt nicht im plausiblen Bereich "
                                                                "zwischen 0,0000 und 40,0000.")},
                              Fall{2, "0", QString()},
                              Fall{2, "1", QStringLiteral("Der eingegebene Wert für das Qualitätskriterium "
                                                          "'7 Besatz' liegt nicht im plausiblen Bereich zwischen "
                                                          "0,0000 und 0,0000.")}}) {
            driver.clearBoxes();
            wert(d, f.reihe, QString::fromUtf8(f.wert));
            if (f.meldung.isEmpty()) {
                EXPECT_EQ(driver.boxCount(), 0) << f.wert;
            } else {
                ASSERT_EQ(driver.boxCount(), 1) << f.wert;
                EXPECT_EQ(driver.lastBox().prompt, f.meldung);
                EXPECT_EQ(driver.lastBox().title, InfoTitel);
            }
            // The value stays, whatever the range says.
            EXPECT_EQ(d.zeile().Qualwert[size_t(f.reihe + 1)], CCur(Variant(QString::fromUtf8(f.wert)))) << f.wert;
        }
    });
}

// A known name is resolved when the combo is left and rewritten with its number. An unknown name
// makes OK fail: the error appears, the focus goes to that combo and the dialog stays open.
TEST_F(ErnteTest, EinGetippterNameZaehltUnbekannterWirdAbgelehnt)
{
    erntezeile(gut);
    oeffnen([&](MassnahmenErweiterungKosten& d) {
        Qualitaetsreihe& r = d.reihe(3);
        driver.focus(r.cboQkriterium);
        driver.editText(r.cboQkriterium, QStringLiteral("Feu"));
        // Typing narrows the offer to active criteria whose name begins with the text.
        EXPECT_EQ(r.datQkriterium.recordset().RecordCount(), 1);
        driver.editText(r.cboQkriterium, QStringLiteral("Feuchte"));
        // Row 1 already holds moisture from the harvest good, so this also shows that one
        // criterion may stand in two rows.
        driver.focus(r.txtWert);
        EXPECT_EQ(driver.boxCount(), 0);
        EXPECT_EQ(r.cboQkriterium.text(), QStringLiteral("   6 Feuchte"));
        EXPECT_EQ(r.paneinheit.caption(), QStringLiteral("  %"));
        driver.focus(d.reihe(4).cboQkriterium);
        driver.editText(d.reihe(4).cboQkriterium, QStringLiteral("Glanz"));
        driver.click(d.cmdOK);
        // Exactly one box: the unknown name is refused without the range notice for protein, which
        // appears once all criteria are valid.
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().prompt, fehler("cboQkriterium"));
        EXPECT_EQ(driver.focused(), &d.reihe(4).cboQkriterium);
        EXPECT_NE(app().loadedForm<MassnahmenErweiterungKosten>(), nullptr);
        // Emptied, the combo stands for the default criterion and OK goes through (after the range advice on
        // the protein value 0, which the whole check gives again).
        driver.clearBoxes();
        driver.editText(d.reihe(4).cboQkriterium, QString());
        // Protein 0 lies below 12 and brings the notice, while 0 is within range for both moisture
        // rows. The notice does not hold the dialog open.
        driver.click(d.cmdOK);
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().title, InfoTitel);
    });
    EXPECT_EQ(gespeichert().Qual[4], CLng(feuchte));
    EXPECT_EQ(gespeichert().Qual[5], StandardQualitaetskriterium);
    EXPECT_EQ(driver.focused(), &editorfenster().cmdOK);
}

TEST_F(ErnteTest, EinGewaehlterEintragErsetztDasKriterium)
{
    erntezeile(gut);
    oeffnen([&](MassnahmenErweiterungKosten& d) {
        Qualitaetsreihe& r = d.reihe(0);
        driver.focus(r.cboQkriterium);
        Recordset& angebot = r.datQkriterium.recordset();
        // The criterion is searched by its key, so the test does not depend on the sorting of the
        // offer. If it is not offered, -1 remains and the ASSERT stops the callback.
        int zeile = -1;
        for (int i = 0; i < angebot.RecordCount(); ++i)
            if (CLng(angebot.valueAt(i, angebot.fieldIndex(QStringLiteral("Lnummer")))) == CLng(besatz))
                zeile = i;
        ASSERT_GE(zeile, 0);
        driver.chooseLookupRow(r.cboQkriterium, zeile);
        // A pick from the list counts at once, before the combo is left.
        EXPECT_EQ(d.zeile().Qual[1], CLng(besatz));
        driver.click(d.cmdOK);
    });
    EXPECT_EQ(gespeichert().Qual[1], CLng(besatz));
}

// In English and in Italian the details speak the chosen language: the caption, the labels, the fixed entries of
// the seed lists (stored by position, so the saved choice is the same) and the plausibility notice.
TEST_F(ErnteTest, InEnglishAndItalianCaptionsEntriesAndTheNotice)
{
    // One language with the texts expected in it. The numbers in the notice keep the decimal comma
    // in English too: 12,0000.
    struct Fall {
        std::int16_t sprache;
        const char* saat;
        const char* tkg;
        const char* mulchsaat;
        const char* ernte;
        const char* hinweis;
    };
    for (const Fall& f :
         {Fall{2, "Sowing measure: 12 Posten - details", " TGW:", "Mulch sowing", "Harvest measure 12 Posten - details",
               "The value entered for the quality criterion '5 Protein' is not within the plausible range between "
               "12,0000 and 15,5000."},
          Fall{4, "Intervento di semina: 12 Posten - dettagli", " PMS:", "Semina su pacciamatura",
               "Intervento di raccolta 12 Posten - dettagli",
               "Il valore inserito per il criterio di qualità '5 Protein' non rientra nell'intervallo plausibile tra "
               "12,0000 e 15,5000."}}) {
        Sprache = f.sprache;
        // Both languages use the same measure m, so it is emptied before each new line.
        m.zuruecksetzen();
        linie(1);
        oeffnen([&](MassnahmenErweiterungKosten& d) {
            EXPECT_EQ(d.caption(), QString::fromUtf8(f.saat));
            EXPECT_EQ(d.lblTKG.caption(), QString::fromUtf8(f.tkg));
            ASSERT_EQ(d.cboSaatform.listCount(), 3);
            d.cboSaatform.setListIndex(1);
            EXPECT_EQ(d.cboSaatform.text(), QString::fromUtf8(f.mulchsaat));
            driver.click(d.cmdOK);
        });
        EXPECT_EQ(gespeichert().Ausbringungsform, 1);

        m.zuruecksetzen();
        erntezeile(gut);
        oeffnen([&](MassnahmenErweiterungKosten& d) {
            EXPECT_EQ(d.caption(), QString::fromUtf8(f.ernte));
            driver.clearBoxes();
            // 18 is outside 12–15.5 and so brings the notice. The callback does not confirm, and
            // oeffnen() cancels the dialog afterwards.
            wert(d, 0, QStringLiteral("18"));
            ASSERT_EQ(driver.boxCount(), 1);
            EXPECT_EQ(driver.lastBox().prompt, QString::fromUtf8(f.hinweis));
        });
    }
    // Sprache is global, so it goes back to 1, the German that the other tests expect.
    Sprache = 1;
}

} // namespace
} // namespace fq::test
