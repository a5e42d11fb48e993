// The measure list and the measure editor in the real Qt view at 1366×768: the entries of the sample farm's length
// show whole in their combos, the editor fits beside the task pane, and an input row's item combo takes the room
// that its line's block leaves it: narrower beside the seed grade of a seed line and the removed box of a crop
// residue, as wide as that room elsewhere and on a row without a line.

#include "measures/tests/EditorTest.h"

#include "platform/qt/QtView.h"
#include "testsupport/Modalansicht.h"
#include "testsupport/TempFolders.h"

#include <QDir>
#include <QTest>
#include <QTimer>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class EditorAnsicht : public EditorTest {
protected:
    EditorAnsicht() { EXPECT_TRUE(HauptfensterZeigen(view, 1366, 740)); }
    ~EditorAnsicht() override
    {
        AlleFormenEntladen(view);
        TextquelleFreigeben();
    }
    Application& app() override { return view.app(); }

    // The plot rows of field piece `feldstueck` (its cropping records and its measure rows) get this crop and
    // variety pair; the crop is a new one, so that each plot shows its own pair.
    void paarSetzen(std::int32_t feldstueck, int kulturnummer, const QString& kulturname, int sortenummer,
                    const QString& sortenname)
    {
        const Variant k = kultur(kulturname, {{u"nummer"_s, kulturnummer}});
        for (const QString tabelle : {u"Anbau"_s, u"Maßnahmen"_s}) {
            auto rs = db.openRecordset(u"Select * from [%1] where feldstück = ?"_s.arg(tabelle), {feldstueck});
            while (rs->RecordCount() > 0 && !rs->IsEOF()) {
                rs->Edit();
                rs->Fields(u"kultur"_s).setValue(k);
                rs->Fields(u"kulturnummer"_s).setValue(kulturnummer);
                rs->Fields(u"kulturbezeichnung"_s).setValue(kulturname);
                rs->Fields(u"Sortenummer"_s).setValue(sortenummer);
                rs->Fields(u"SorteBezeichnung"_s).setValue(sortenname);
                rs->Update();
                rs->MoveNext();
            }
        }
    }
    void umbenennen(const QString& tabelle, const Variant& schluessel, int nummer, const QString& name)
    {
        auto rs = db.openRecordset(u"Select * from [%1] where Lnummer = ?"_s.arg(tabelle), {schluessel});
        rs->Edit();
        rs->Fields(u"Nummer"_s).setValue(nummer);
        rs->Fields(u"Bezeichnung"_s).setValue(name);
        rs->Update();
    }

    void sichtbar(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window()));
        QCoreApplication::processEvents();
    }
    // The combo shows its text whole: the room of its edit field takes the text in the combo's font. A lookup combo
    // edits its text in a line edit with a margin of two pixels at each side; a list combo draws it beside its
    // drop-down button, which is as wide as the combo is high, within a frame.
    void ganz(Control& c, const QString& erwartet)
    {
        QWidget* w = view.widget(c);
        ASSERT_NE(w, nullptr) << c.name().toStdString();
        QWidget* zeile = nullptr;
        for (QWidget* kind : w->findChildren<QWidget*>())
            if (kind->inherits("QLineEdit"))
                zeile = kind;
        const QString text = zeile ? zeile->property("text").toString() : w->property("currentText").toString();
        EXPECT_EQ(text, erwartet);
        const int raum = zeile ? zeile->width() - 4 : w->width() - w->height() - 3;
        EXPECT_GE(raum, w->fontMetrics().horizontalAdvance(text))
            << "cut off: " << text.toStdString() << " in " << c.name().toStdString() << "(" << c.index() << ")";
    }
    int breite(Control& c) { return view.widget(c)->width(); }
    int links(Control& c) { return view.widget(c)->mapTo(view.widget(c)->window(), QPoint(0, 0)).x(); }
    void bild(QWidget* w, const QString& name)
    {
        const QString ordner = buildDir() + u"/screenshots"_s;
        QDir().mkpath(ordner);
        w->window()->grab().save(ordner + u"/"_s + name + u".png"_s);
    }

    // Every message box is answered with Enter and its text noted.
    void meldungenBeantworten() { MeldungenBeantworten(antworten, meldungen); }
    // Where the user types into a field: a combo's edit line, else the field itself.
    QWidget* eingabe(Control& c)
    {
        QWidget* w = view.widget(c);
        if (!w)
            return nullptr;
        for (QWidget* kind : w->findChildren<QWidget*>())
            if (kind->inherits("QLineEdit"))
                return kind;
        return w;
    }
    // Types `text` into the field in place of what it holds.
    void tippen(Control& c, const QString& text)
    {
        QWidget* w = eingabe(c);
        ASSERT_NE(w, nullptr) << c.name().toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.hasFocus(); }, 5000)) << c.name().toStdString();
        QMetaObject::invokeMethod(w, "selectAll");
        QTest::keyClicks(w, text);
    }

    // Opens the saved measure from the list in its editor; null when no editor came.
    MassnahmenDetails* editorOeffnen()
    {
        Massnahmen& l = liste();
        sichtbar(view.widget(l.cmdEdit));
        view.run([&] { l.cmdEdit.onClick(); });
        return static_cast<MassnahmenDetails*>(view.app().findForm(u"MaßnahmenDetails"_s));
    }

    QtView view{u"Velmo Flurantis"_s};
    QStringList meldungen;
    QTimer antworten;
};

TEST_F(EditorAnsicht, DieListeUndDerEditorZeigenIhreEintraegeGanz)
{
    speichern(1, {4.85, 5.1, 1.95});
    // The longest crop and variety pairs, measure type and fertiliser of the sample farm.
    paarSetzen(felder[0], 1, u"Winterweizen"_s, 1, u"BEISPIEL Weizen"_s);
    paarSetzen(felder[1], 18, u"Mähwiese 3 Schnitte"_s, 0, u"keine Sorte"_s);
    paarSetzen(felder[2], 19, u"Zwischenfr. abfrost."_s, 0, u"keine Sorte"_s);
    umbenennen(u"Maßnahmenarten"_s, kostenart, 97, u"Pflanzenschutz Insektizid"_s);
    umbenennen(u"Dünger"_s, duenger, 93, u"Ammonsulfatsalpeter 26+13S"_s);
    umbenennen(u"Lagerstellen"_s, lager, 2, u"Flachlager Halle"_s);

    Massnahmen& l = liste();
    sichtbar(view.widget(l.cmdEdit));
    struct Eintrag {
        ComboBox& liste;
        const char* text;
    };
    for (const Eintrag& e : {Eintrag{l.cboMassnahme, "   97 Pflanzenschutz Insektizid"},
                             Eintrag{l.cboKultur, "   18 Mähwiese 3 Schnitte"}}) {
        int i = 0;
        while (i < e.liste.listCount() && e.liste.list(i) != QString::fromUtf8(e.text))
            ++i;
        ASSERT_LT(i, e.liste.listCount()) << e.text;
        view.run([&] { e.liste.setListIndex(i); });
        QCoreApplication::processEvents();
        ganz(e.liste, QString::fromUtf8(e.text));
        view.run([&] { e.liste.setListIndex(0); });
    }
    bild(view.widget(l.cmdEdit), u"massnahmen-liste"_s);

    view.run([&] { l.cmdEdit.onClick(); });
    auto* e = static_cast<MassnahmenDetails*>(view.app().findForm(u"MaßnahmenDetails"_s));
    ASSERT_NE(e, nullptr);
    sichtbar(view.widget(e->cmdOK));
    view.run([&] {
        e->massnahme.Kostenzeilen[2].Lagerstelle = CLng(lager);
        e->felderanzeige(3);
    });
    QCoreApplication::processEvents();
    ganz(e->kosten(1).cboLagerstelle, u"   2 Flachlager Halle"_s);
    ganz(e->schlag(0).cboKultur, u"   1 Winterweizen /    1 BEISPIEL Weizen"_s);
    ganz(e->schlag(1).cboKultur, u"  18 Mähwiese 3 Schnitte /    0 keine Sorte"_s);
    ganz(e->schlag(2).cboKultur, u"  19 Zwischenfr. abfrost. /    0 keine Sorte"_s);
    ganz(e->kosten(1).cboKosten, u"  93 Ammonsulfatsalpeter 26+13S"_s);
    ganz(e->cboMassnahme, u"  97 Pflanzenschutz Insektizid"_s);
    // The editor opens whole in the area beside the task pane.
    QWidget* fenster = view.widget(e->cmdOK)->window();
    QWidget* bereich = fenster->parentWidget();
    ASSERT_NE(bereich, nullptr);
    EXPECT_LE(fenster->frameGeometry().right(), bereich->width()) << "editor " << fenster->width() << " px";
    bild(fenster, u"massnahmen-editor"_s);
}

// An irrigation measure shows the water and its nitrate in the header's second line, their labels whole, and the
// editor still opens whole beside the task pane.
TEST_F(EditorAnsicht, EineBeregnungZeigtWasserUndNitratGanz)
{
    auto art = db.openRecordset(u"Select * from Maßnahmenarten where Lnummer = ?"_s, {kostenart});
    art->Edit();
    art->Fields(u"Balisnummer"_s).setValue(Variant(std::int16_t(10)));
    art->Update();
    speichern(1, {4.85});
    for (std::int16_t sprache = 1; sprache <= 5; ++sprache) {
        SCOPED_TRACE(sprache);
        Sprache = sprache;
        MassnahmenDetails* e = editorOeffnen();
        ASSERT_NE(e, nullptr);
        sichtbar(view.widget(e->cmdOK));
        for (Panel* p : {&e->panWassermenge, &e->panNitratgehalt}) {
            QWidget* w = view.widget(*p);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->isVisible()) << p->name().toStdString();
            EXPECT_GE(w->width(), w->fontMetrics().horizontalAdvance(p->caption().trimmed())) << p->name().toStdString();
        }
        QWidget* nitrat = view.widget(e->txtNitratgehalt);
        QWidget* fenster = view.widget(e->cmdOK)->window();
        EXPECT_TRUE(nitrat->isVisible());
        EXPECT_LE(nitrat->mapTo(fenster, QPoint(nitrat->width(), 0)).x(), fenster->width());
        ASSERT_NE(fenster->parentWidget(), nullptr);
        EXPECT_LE(fenster->frameGeometry().right(), fenster->parentWidget()->width()) << "editor " << fenster->width() << " px";
        bild(fenster, u"massnahmen-editor-beregnung-%1"_s.arg(sprache));
        view.run([&] { e->cmdAbbrechen.onClick(); });
    }
    Sprache = 1;
}

TEST_F(EditorAnsicht, DerPostenEinerEingabezeileNimmtDenPlatzDenIhrBlockLaesst)
{
    speichern(1, {2.0});
    MassnahmenDetails* e = editorOeffnen();
    ASSERT_NE(e, nullptr);
    sichtbar(view.widget(e->cmdOK));

    struct Zeile {
        int zeile;
        bool schmal;         // beside the seed grade or the removed box
    };
    const auto pruefen = [&](std::initializer_list<Zeile> zeilen, const char* art) {
        QCoreApplication::processEvents();
        // Plant protection and side service have no field beside the item.
        const int voll = breite(e->kosten(2).cboKosten);
        for (const Zeile& z : zeilen) {
            Kostenreihe& k = e->kosten(z.zeile);
            SCOPED_TRACE(testing::Message() << art << " row " << z.zeile);
            if (!z.schmal) {
                EXPECT_EQ(breite(k.cboKosten), voll);
                continue;
            }
            EXPECT_LT(breite(k.cboKosten), voll);
            Control& daneben = k.cbostufe.visible() ? static_cast<Control&>(k.cbostufe) : k.chkAbtransportiert;
            EXPECT_TRUE(view.widget(daneben)->isVisible());
            EXPECT_LE(links(k.cboKosten) + breite(k.cboKosten), links(daneben)) << "overlaps its neighbour";
            EXPECT_LE(links(daneben) + breite(daneben), links(k.cboKosten) + voll) << "leaves its cell";
        }
    };
    // Seed, fertiliser, plant protection, other article, then rows without a line.
    pruefen({{0, true}, {1, false}, {3, false}, {4, false}, {7, false}}, "cost measure");

    // The same rows for a revenue measure: harvest good, crop residue, side service, payment.
    view.run([&] {
        e->massnahme.Kostenzeilen.assign(1, {});
        e->massnahme.KostenzeilenAnzahl.fill(0);
        for (std::int16_t b = 5; b <= 8; ++b)
            e->massnahme.platzhalterAnfuegen(view.app(), b);
        e->felderanzeige(3);
    });
    EXPECT_TRUE(e->kosten(1).chkAbtransportiert.visible());
    EXPECT_FALSE(e->kosten(0).cbostufe.visible());
    pruefen({{0, false}, {1, true}, {3, false}, {5, false}}, "revenue measure");
    bild(view.widget(e->cmdOK), u"massnahmen-editor-erloese"_s);
}

// An input or machine line whose entry the editor refuses can still be deleted: the click on "Löschen" does not
// check the field it leaves, and the line goes without a word. A block's last line is reset to its default item.
TEST_F(EditorAnsicht, EineAbgewieseneZeileLaesstSichLoeschen)
{
    speichern(1, {2.0});
    MassnahmenDetails* e = editorOeffnen();
    ASSERT_NE(e, nullptr);
    sichtbar(view.widget(e->cmdOK));
    meldungenBeantworten();
    struct Eingabe {
        const char* was;
        Control& (*feld)(Kostenreihe&);
        QString text;
        bool verlassen;   // left with Tab first, which refuses the entry
    };
    const Eingabe eingaben[] = {
        {"Posten", [](Kostenreihe& r) -> Control& { return r.cboKosten; }, u"xyz"_s, true},
        {"Menge", [](Kostenreihe& r) -> Control& { return r.txtEinheitHa; }, u"-5"_s, true},
        {"Menge ohne Zahl", [](Kostenreihe& r) -> Control& { return r.txtEinheitHa; }, u"abc"_s, false},
    };
    const auto duengerzeilen = [&] { return e->massnahme.KostenzeilenAnzahl[2]; };
    for (const Eingabe& eingabe : eingaben) {
        SCOPED_TRACE(eingabe.was);
        // A second fertiliser line below the stored one, with the fertiliser chosen where a quantity is typed.
        tippen(e->kosten(1).cboKosten, u"Kalkammonsalpeter"_s);
        QTest::mouseClick(view.widget(e->cmdMehrfach), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return duengerzeilen() == 2; }, 5000));
        Kostenreihe& neu = e->kosten(2);
        Control& feld = eingabe.feld(neu);
        if (&feld != &neu.cboKosten) {
            tippen(neu.cboKosten, u"Kalkammonsalpeter"_s);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_TRUE(QTest::qWaitFor([&] { return e->massnahme.Kostenzeilen[3].Artikel == duenger; }, 5000));
        }
        ASSERT_TRUE(meldungen.isEmpty()) << meldungen.join(u" | "_s).toStdString();
        tippen(feld, eingabe.text);
        if (eingabe.verlassen) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !meldungen.isEmpty(); }, 5000));
            EXPECT_TRUE(QTest::qWaitFor([&] { return feld.hasFocus(); }, 5000));
        }
        // The delete says nothing, and the line is gone.
        meldungen.clear();
        QTest::mouseClick(view.widget(e->cmdLoeschen), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return duengerzeilen() == 1; }, 5000));
        EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u" | "_s).toStdString();
        EXPECT_EQ(e->massnahme.KostenzeilenAnzahl[0], 4);
        EXPECT_EQ(e->massnahme.Kostenzeilen[2].Artikel, duenger) << "the stored line stays";
    }
    // An entry refused on leaving the field, then "Löschen".
    const auto abgewiesenLoeschen = [&](Control& feld) {
        tippen(feld, u"xyz"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !meldungen.isEmpty(); }, 5000));
        meldungen.clear();
        QTest::mouseClick(view.widget(e->cmdLoeschen), Qt::LeftButton);
    };
    // The block's only line, refused, is reset to the default fertiliser.
    abgewiesenLoeschen(e->kosten(1).cboKosten);
    EXPECT_TRUE(QTest::qWaitFor([&] { return e->massnahme.Kostenzeilen[2].Artikel == StandardDuenger; }, 5000));
    EXPECT_EQ(duengerzeilen(), 1);
    EXPECT_TRUE(e->kosten(1).cboKosten.text().isEmpty());
    // A refused machine goes the same way: the only machine line is reset.
    abgewiesenLoeschen(e->maschine(0).cboMaschine);
    EXPECT_TRUE(QTest::qWaitFor([&] { return e->massnahme.Maschinenzeilen[1].Posten == StandardMaschine; }, 5000));
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u" | "_s).toStdString();
    EXPECT_EQ(e->massnahme.MaschinenAnzahl, 1);
    // OK saves the measure without the fertiliser and the machine and closes without a word.
    QTest::mouseClick(view.widget(e->cmdOK), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.app().findForm(u"MaßnahmenDetails"_s) == nullptr; }, 5000));
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u" | "_s).toStdString();
    EXPECT_EQ(anzahl(u"Maßnahmendünger"_s), 0);
    EXPECT_EQ(anzahl(u"Maßnahmenmaschinen"_s), 0);
    EXPECT_EQ(anzahl(u"Maßnahmen"_s), 1);
}

} // namespace
} // namespace fq::test
