// The plan editor in the real Qt view at 1366×768: the overview of the planned quantities shows all its columns
// without scrolling sideways, also when its rows need the vertical scroll bar; the fertiliser lines stand under the
// headings of their units; a new line's item box entered by a click takes what is typed in place of the placeholder,
// refuses a text that names no item and completes a name typed letter by letter after every key; on the sample farm
// each kind's editor stands whole beside the task pane with its sum under the costs per hectare.

#include "planning/tests/PlanungTest.h"

#include "planning/Duengerplanung.h"
#include "planning/Saatgutplanung.h"
#include "platform/qt/CaptionRoom.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/QtView.h"
#include "testsupport/Modalansicht.h"

#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <vector>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

// The three plan lists whose editors check their items, with the refusal of an item that names none.
struct Planart {
    QString liste;
    const char* meldung;
};

const std::vector<Planart>& planarten()
{
    static const std::vector<Planart> arten{
        {u"PSMplanung"_s, "Sie haben ein ungültiges Pflanzenschutzmittel eingegeben."},
        {u"Duengerplanung"_s, "Sie haben einen ungültigen Dünger eingegeben."},
        {u"Saatgutplanung"_s, "Sie haben ein ungültiges Saatgut eingegeben."}};
    return arten;
}

class PlaneditorAnsicht : public PlanungTest {
protected:
    PlaneditorAnsicht() { EXPECT_TRUE(HauptfensterZeigen(view, 1366, 740)); }
    ~PlaneditorAnsicht() override
    {
        AlleFormenEntladen(view);
        TextquelleFreigeben();
    }
    Application& app() override { return view.app(); }
    // A fertiliser plan of 2015 with one line on the plot: 100 kg per ha of "Kalkammonsalpeter" (27 % N) of this
    // number.
    void duengerplan(const Variant& anbau, int nummer)
    {
        const Variant kas = anfuegen(u"Dünger"_s, {{u"nummer"_s, nummer}, {u"bezeichnung"_s, u"Kalkammonsalpeter"_s},
                                                   {u"aktiv"_s, 1}, {u"Art"_s, 0}, {u"einheit"_s, kg}, {u"N"_s, 27}});
        const Variant plan = anfuegen(u"Düngerplan"_s, {{u"Status"_s, 0}, {u"nummer"_s, 1}, {u"bezeichnung"_s, u"Plan 1"_s},
                                                        {u"Jahr"_s, 2015}, {u"datum"_s, u"20150301"_s}});
        anfuegen(u"Düngerplandetails"_s, {{u"Status"_s, 0}, {u"Düngerplan"_s, plan}, {u"Anbau"_s, anbau},
                                          {u"dünger"_s, kas}, {u"Jahr"_s, 2015}, {u"menge"_s, 100}, {u"preis"_s, 0.45},
                                          {u"nummer"_s, 1}, {u"kz"_s, 0}});
    }

    // Answers every message box with its default button and keeps its text in `meldungen`.
    void meldungenBeantworten() { MeldungenBeantworten(antworten, meldungen); }
    // The plan editor that is loaded, if any.
    Planeditor* offenerEditor()
    {
        for (Form* form : view.app().forms())
            if (auto* p = dynamic_cast<Planeditor*>(form); p && p->loaded())
                return p;
        return nullptr;
    }
    // One plot of 2015 with a plan of each kind that checks its items, each with one line on the plot: the
    // plant-protection plan with "BEISPIEL Herbizid" (and "BEISPIEL Fungizid" in the master data), the fertiliser
    // plan with "Kalkammonsalpeter" of number 3, the seed plan with "Capo" of number 3.
    void dreiPlaene()
    {
        const Variant weizen = kultur(u"Weizen"_s);
        const Variant a = anbau(2015, weizen, {{u"teilfläche"_s, 1.5}});
        planzeile(plan(4, 2015), a, produkt(2, u"BEISPIEL Herbizid"_s, 12), 2, 12);
        produkt(3, u"BEISPIEL Fungizid"_s, 10);
        duengerplan(a, 3);
        const Variant capo = anfuegen(u"Sorten"_s, {{u"nummer"_s, 3}, {u"bezeichnung"_s, u"Capo"_s}, {u"aktiv"_s, 1},
                                                    {u"einheit"_s, kg}, {u"Kultur1"_s, weizen}});
        const Variant splan = anfuegen(u"Saatplan"_s, {{u"Status"_s, 0}, {u"Nummer"_s, 1}, {u"Bezeichnung"_s, u"Saat 1"_s},
                                                       {u"Datum"_s, u"20150301"_s}, {u"Anmerkung"_s, u" "_s}, {u"Jahr"_s, 2015}});
        anfuegen(u"Saatplandetails"_s, {{u"Status"_s, 0}, {u"Saatplan"_s, splan}, {u"Anbau"_s, a}, {u"Saatgut"_s, capo},
                                        {u"Saatstufe"_s, StandardSaatstufe}, {u"Jahr"_s, 2015}, {u"Datum"_s, u"20150410"_s},
                                        {u"Menge"_s, 100}, {u"Preis"_s, 1}, {u"Nummer"_s, 1}, {u"KZ"_s, 0}});
    }
    // The list of a plan kind, shown on 2015 with its plans.
    Planliste& listeZeigen(const QString& name)
    {
        auto& l = static_cast<Planliste&>(FensterLaden(view.app(), name));
        l.Show();
        l.cbojahr.setText(u"2015"_s);
        if (auto* d = dynamic_cast<Duengerplanung*>(&l))
            view.run([&] { view.app().input().chooseTab(d->tab0, Duengerplanung::SeitePlaene); });
        return l;
    }
    // The fertiliser plan editor of the list's one plan, shown; null when it does not show.
    DuengerplanungDetails* duengereditorZeigen(Planliste& l)
    {
        view.run([&] { l.cmdEditieren.onClick(); });
        auto* e = view.app().loadedForm<DuengerplanungDetails>();
        if (!e || !QTest::qWaitForWindowExposed(view.window(*e)->frame()->window()))
            return nullptr;
        QCoreApplication::processEvents();
        return e;
    }
    // A control's frame in its window.
    QRect rahmen(Control& c)
    {
        QWidget* w = view.widget(c);
        return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    }
    // The editor of the list's one plan, shown and switched to entering lines, the focus in its name field.
    Planeditor* editorOeffnen(Planliste& l)
    {
        view.run([&] { l.cmdEditieren.onClick(); });
        Planeditor* e = offenerEditor();
        if (!e || !QTest::qWaitForWindowExposed(view.window(*e)->frame()->window()))
            return nullptr;
        QCoreApplication::processEvents();
        QTest::mouseClick(view.widget(e->cmdMehrfach), Qt::LeftButton);
        QTest::mouseClick(view.widget(e->txtBezeichnung), Qt::LeftButton);
        return e;
    }
    // The line edit of a line's item box, reached through its properties.
    QWidget* postenzeile(Planreihe& r)
    {
        QWidget* zeile = nullptr;
        for (QWidget* w : view.widget(r.cboduenger)->findChildren<QWidget*>())
            if (w->inherits("QLineEdit"))
                zeile = w;
        return zeile;
    }

    QtView view{u"Velmo Flurantis"_s};
    QStringList meldungen;
    QTimer antworten;
};

TEST_F(PlaneditorAnsicht, DieUebersichtZeigtAlleSpalten)
{
    const Variant weizen = kultur(u"Weizen"_s);
    const std::int32_t p = plan(4, 2015);
    // More products than the overview has visible rows.
    for (int i = 1; i <= 9; ++i)
        planzeile(p, anbau(2015, weizen, {{u"teilfläche"_s, 1.5}, {u"feldstücknummer"_s, i}, {u"feldstück"_s, i}}),
                  produkt(i, u"Pflanzenschutzmittel %1"_s.arg(i), 10), 2, 10);
    PSMplanung& l = liste();
    view.run([&] { l.cmdEditieren.onClick(); });
    PSMPlanungDetails* e = editor();
    ASSERT_NE(e, nullptr);
    QWidget* w = view.widget(e->grduebersicht);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window()));
    QCoreApplication::processEvents();
    ASSERT_GT(e->grduebersicht.rowCount(), 6);
    // Its columns fit when it needs no sideways scroll bar, beside the vertical one its rows need.
    int waagrecht = 0, senkrecht = 0;
    for (QWidget* leiste : w->findChildren<QWidget*>())
        if (leiste->inherits("QScrollBar") && leiste->isVisible())
            ++(leiste->property("orientation").toInt() == Qt::Horizontal ? waagrecht : senkrecht);
    EXPECT_EQ(senkrecht, 1);
    EXPECT_EQ(waagrecht, 0) << "window " << w->window()->width() << " px, overview " << w->width() << " px";
}


// The plan list's filter is as wide as the style draws its entry ("tutti i piani di concimazione") in every
// language, whatever the desktop's font makes of the text.
TEST_F(PlaneditorAnsicht, DerPlanfilterZeigtSeinenEintragInJederSpracheGanz)
{
    for (const std::int16_t sprache : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(sprache);
        Sprache = sprache;
        auto& l = static_cast<Duengerplanung&>(FensterLaden(view.app(), u"Duengerplanung"_s));
        l.Show();
        view.run([&] { view.app().input().chooseTab(l.tab0, Duengerplanung::SeitePlaene); });
        QWidget* filter = view.widget(l.cbodpl);
        ASSERT_NE(filter, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(filter->window()));
        QCoreApplication::processEvents();
        EXPECT_GE(filter->width(), filter->sizeHint().width()) << l.cbodpl.list(0).toStdString();
        EXPECT_TRUE(cutCaptions(view, l.cbodpl).empty()) << l.cbodpl.list(0).toStdString();
        l.Unload();
        QCoreApplication::processEvents();
    }
    Sprache = 1;
}

// The fertiliser editor's headings tell the per-cent contents from the figures in kg per hectare: each stands over
// its columns.
TEST_F(PlaneditorAnsicht, DuengerzeilenUnterIhrenEinheiten)
{
    const Variant weizen = kultur(u"Weizen"_s);
    const Variant a = anbau(2015, weizen, {{u"teilfläche"_s, 2}});
    duengerplan(a, 7);
    auto& l = static_cast<Duengerplanung&>(listeZeigen(u"Duengerplanung"_s));
    ASSERT_EQ(l.grddpl.rowCount(), 1);
    auto* e = duengereditorZeigen(l);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->panKopfProzent->caption(), u"Nährstoffe in %"_s);
    EXPECT_EQ(e->panKopfKgHa->caption(), u"Nährstoffe in kg / ha"_s);
    const QRect prozent = rahmen(*e->panKopfProzent), gehalt = rahmen(*e->reihe(0).txtnaehrstoffe);
    const QRect kgHa = rahmen(*e->panKopfKgHa);
    const QRect erste = rahmen(*e->reihe(0).naehrstoffe[0]), letzte = rahmen(*e->reihe(0).naehrstoffe[4]);
    EXPECT_EQ(prozent.left(), gehalt.left());
    EXPECT_EQ(prozent.right(), gehalt.right());
    EXPECT_EQ(kgHa.left(), erste.left());
    EXPECT_EQ(kgHa.right(), letzte.right());
    // Above the columns' own headings.
    EXPECT_LT(prozent.bottom(), rahmen(*e->panKopfNaehrstoffe[0]).top());
    EXPECT_LT(kgHa.bottom(), rahmen(*e->panKopfNaehrstoffe[1]).top());
    EXPECT_EQ(e->reihe(0).txtnaehrstoffe->text(), u"27 : 0 : 0"_s);
}

// The nutrient ratio's head ("N  ( %A,  %J )   :   P  :   K") and the unit's head beside it stand side by side,
// each whole, also where the desktop's font is larger or wider than the one the window was laid out in.
TEST_F(PlaneditorAnsicht, DerKopfDesNaehrstoffverhaeltnissesStehtGanzNebenDemDerEinheit)
{
    const Variant a = anbau(2015, kultur(u"Weizen"_s), {{u"teilfläche"_s, 2}});
    duengerplan(a, 7);
    const QFont desktop = QGuiApplication::font();
    const auto schrift = [](const QString& familie, qreal punkte) {
        QFont f(familie);
        f.setPointSizeF(punkte);
        return f;
    };
    for (const QFont& f : {desktop, schrift(u"DejaVu Sans"_s, 10), schrift(u"Liberation Sans"_s, 10)}) {
        SCOPED_TRACE(f.toString().toStdString());
        QGuiApplication::setFont(f);
        Planliste& l = listeZeigen(u"Duengerplanung"_s);
        auto* e = duengereditorZeigen(l);
        ASSERT_NE(e, nullptr);
        EXPECT_LT(rahmen(*e->panKopfNaehrstoffe[0]).right(), rahmen(*e->panKopf[2]).left());
        for (Control* kopf : {static_cast<Control*>(e->panKopfNaehrstoffe[0].get()), static_cast<Control*>(e->panKopf[2].get())})
            for (const CutCaption& c : cutCaptions(view, *kopf))
                ADD_FAILURE() << "\"" << c.text.toStdString() << "\" needs " << c.needed << " px, has " << c.room;
        view.run([&] { e->Unload(); });
        view.run([&] { l.Unload(); });
    }
    QGuiApplication::setFont(desktop);
}

// A new user in a new line: the item box shows its placeholder whole; a click into it selects the whole text, so that
// typing replaces it; a text that names no item is refused on leaving with the kind's message and the focus stays;
// the item then chosen and a quantity typed are the line's.
TEST_F(PlaneditorAnsicht, EineNeueZeileNimmtDenGetipptenPostenOderWeistIhnAb)
{
    dreiPlaene();
    // Every box is answered and kept.
    meldungenBeantworten();
    for (const Planart& f : planarten()) {
        SCOPED_TRACE(f.liste.toStdString());
        Planliste& l = listeZeigen(f.liste);
        ASSERT_EQ(l.grddpl.rowCount(), 1);
        meldungen.clear();
        Planeditor* e = editorOeffnen(l);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u" | "_s).toStdString();
        Planreihe& r = e->reihe(1);
        QWidget* zeile = postenzeile(r);
        ASSERT_NE(zeile, nullptr);
        const QString platzhalter = zeile->property("text").toString();
        ASSERT_TRUE(platzhalter.trimmed().startsWith(u"0 "_s)) << platzhalter.toStdString();
        // The placeholder stands whole in its box, from its first character also once the box is entered.
        for (const CutCaption& k : cutCaptions(view, r.cboduenger))
            ADD_FAILURE() << "\"" << k.text.toStdString() << "\" needs " << k.needed << " px, has " << k.room;
        EXPECT_EQ(zeile->property("cursorPosition").toInt(), 0);
        QTest::mouseClick(zeile, Qt::LeftButton, {}, QPoint(zeile->width() - 4, zeile->height() / 2));
        EXPECT_EQ(zeile->property("selectedText").toString(), platzhalter);
        EXPECT_EQ(zeile->property("cursorPosition").toInt(), 0);
        QTest::keyClicks(zeile, u"Zz"_s);
        EXPECT_EQ(r.cboduenger.text(), u"Zz"_s);
        meldungen.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_EQ(meldungen.size(), 1);
        EXPECT_TRUE(meldungen[0].startsWith(QString::fromUtf8(f.meldung))) << meldungen[0].toStdString();
        EXPECT_TRUE(r.cboduenger.hasFocus());
        EXPECT_EQ(e->zeile(1).Posten, PlanLeerEintrag);
        // The number of an item is taken; the quantity typed after it stays.
        QMetaObject::invokeMethod(zeile, "selectAll");
        QTest::keyClicks(zeile, u"3"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (int i = 0; i < 4 && !r.txtEinheitHa.hasFocus() && QApplication::focusWidget(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(r.txtEinheitHa.hasFocus());
        EXPECT_EQ(meldungen.size(), 1) << meldungen.join(u" | "_s).toStdString();
        QTest::keyClicks(QApplication::focusWidget(), u"1,2"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(e->zeile(1).Nummer, 3);
        EXPECT_DOUBLE_EQ(e->zeile(1).Menge, 1.2);
        EXPECT_EQ(r.txtEinheitHa.text(), u"1,20"_s);
        EXPECT_EQ(meldungen.size(), 1) << meldungen.join(u" | "_s).toStdString();
        e->Unload();
        l.Unload();
    }
}

// A new line whose entry was refused (an item that names none, a negative quantity) or would be (a quantity that is
// no number, not yet left) is deleted by "Zeile Löschen" without a refusal, and OK then saves the plan without it;
// the plot's last line still stays.
TEST_F(PlaneditorAnsicht, EineAbgewieseneZeileLaesstSichLoeschen)
{
    dreiPlaene();
    struct Eingabe {
        const char* was;
        Control& (*feld)(Planreihe&);
        QString text;
        // The refusal on leaving with Tab (empty: the kind's item message); nullptr: the field is not left first.
        const char* meldung;
    };
    const Eingabe eingaben[] = {
        {"Posten", [](Planreihe& r) -> Control& { return r.cboduenger; }, u"xyz"_s, ""},
        {"Menge", [](Planreihe& r) -> Control& { return r.txtEinheitHa; }, u"-5"_s,
         "Sie haben eine ungültige Menge eingegeben."},
        {"Menge ohne Zahl", [](Planreihe& r) -> Control& { return r.txtEinheitHa; }, u"abc"_s, nullptr},
    };
    meldungenBeantworten();
    for (const Planart& art : planarten())
        for (const Eingabe& eingabe : eingaben) {
            SCOPED_TRACE(art.liste.toStdString() + " " + eingabe.was);
            Planliste& l = listeZeigen(art.liste);
            ASSERT_EQ(l.grddpl.rowCount(), 1);
            Planeditor* e = editorOeffnen(l);
            ASSERT_NE(e, nullptr);
            const QString zeilenSql = u"Select [%1] from [%2] where [%3] = %4"_s
                                          .arg(e->art().postenfeld, e->art().zeilentabelle, e->art().planfeld)
                                          .arg(e->modell.plan);
            ASSERT_EQ(zeilenTexte(zeilenSql).size(), 1u);
            const Planschlag& schlag = e->modell.schlaege.at(0);
            ASSERT_EQ(schlag.zeilen.size(), 2u);
            const std::int32_t ersterPosten = schlag.zeilen[0].Posten;
            // The new line's entry is refused and the focus stays in it.
            Control& feld = eingabe.feld(e->reihe(1));
            QWidget* w = &feld == &e->reihe(1).cboduenger ? postenzeile(e->reihe(1)) : view.widget(feld);
            ASSERT_NE(w, nullptr);
            QTest::mouseClick(w, Qt::LeftButton);
            ASSERT_TRUE(feld.hasFocus());
            QMetaObject::invokeMethod(w, "selectAll");
            QTest::keyClicks(w, eingabe.text);
            if (eingabe.meldung) {
                meldungen.clear();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !meldungen.isEmpty(); }, 5000));
                const QString abgewiesen = QString::fromUtf8(*eingabe.meldung ? eingabe.meldung : art.meldung);
                EXPECT_TRUE(meldungen[0].startsWith(abgewiesen)) << meldungen[0].toStdString();
                EXPECT_TRUE(QTest::qWaitFor([&] { return feld.hasFocus(); }, 5000));
            }
            // The delete asks its question only, and the line is gone.
            meldungen.clear();
            QTest::mouseClick(view.widget(e->cmdLoeschen), Qt::LeftButton);
            EXPECT_TRUE(QTest::qWaitFor([&] { return e->modell.schlaege.at(0).zeilen.size() == 1u; }, 5000));
            EXPECT_EQ(meldungen, QStringList{u"Wollen Sie diese Zeile wirklich löschen?"_s});
            EXPECT_EQ(e->modell.schlaege.at(0).zeilen[0].Posten, ersterPosten);
            // The plot's last line stays.
            meldungen.clear();
            QTest::mouseClick(view.widget(e->cmdLoeschen), Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !meldungen.isEmpty(); }, 5000));
            EXPECT_EQ(meldungen, QStringList{u"Eine Zeile muss mindestens in der Maske verbleiben."_s});
            EXPECT_EQ(e->modell.schlaege.at(0).zeilen.size(), 1u);
            // OK saves the plan with its one line and closes without a word.
            meldungen.clear();
            QTest::mouseClick(view.widget(e->cmdOK), Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return offenerEditor() == nullptr; }, 5000));
            EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u" | "_s).toStdString();
            EXPECT_EQ(zeilenTexte(zeilenSql), std::vector<QString>{QString::number(ersterPosten)});
            l.Unload();
        }
}

// A product name typed letter by letter into a new line's item box is completed after every key, also where the
// first matching product changes ("BEISPIEL " completes to the herbicide, "BEISPIEL F" to the fungicide), and the
// line takes the product on leaving.
TEST_F(PlaneditorAnsicht, EinBuchstabeFuerBuchstabeGetippterPostenWirdNachJederTasteErgaenzt)
{
    const Variant a = anbau(2015, kultur(u"Weizen"_s), {{u"teilfläche"_s, 1.5}});
    planzeile(plan(4, 2015), a, produkt(2, u"BEISPIEL Herbizid"_s, 12), 2, 12);
    produkt(3, u"BEISPIEL Fungizid"_s, 10);
    meldungenBeantworten();
    auto& l = static_cast<Planliste&>(FensterLaden(view.app(), u"PSMplanung"_s));
    l.Show();
    l.cbojahr.setText(u"2015"_s);
    ASSERT_EQ(l.grddpl.rowCount(), 1);
    Planeditor* e = editorOeffnen(l);
    ASSERT_NE(e, nullptr);
    Planreihe& r = e->reihe(1);
    QWidget* zeile = postenzeile(r);
    ASSERT_NE(zeile, nullptr);
    QTest::mouseClick(zeile, Qt::LeftButton, {}, QPoint(zeile->width() - 4, zeile->height() / 2));
    ASSERT_TRUE(r.cboduenger.hasFocus());
    const QString getippt = u"BEISPIEL Fung"_s;
    for (int n = 1; n <= getippt.size(); ++n) {
        const QString teil = getippt.left(n);
        QTest::keyClick(zeile, teil.back().toLatin1());
        const QString ganz = n < 10 ? u"BEISPIEL Herbizid"_s : u"BEISPIEL Fungizid"_s;
        EXPECT_EQ(zeile->property("text").toString().toStdString(), ganz.toStdString()) << teil.toStdString();
        EXPECT_EQ(zeile->property("selectedText").toString().toStdString(), ganz.mid(n).toStdString())
            << teil.toStdString();
    }
    QTest::keyClick(zeile, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u" | "_s).toStdString();
    EXPECT_FALSE(r.cboduenger.hasFocus());
    EXPECT_EQ(e->zeile(1).Nummer, 3);
    e->Unload();
    l.Unload();
}

// A note that names three fertilisers without weight stands whole in its room of lines beside the remaining need;
// the editor keeps every column of its lines and of its grids as wide as beside a plot without a note.
TEST_F(PlaneditorAnsicht, DerHinweisOhneGewichtStehtGanzUndLaesstJedeSpalte)
{
    const Variant weizen = kultur(u"Weizen"_s);
    const Variant mitHinweis = anbau(2015, weizen, {{u"teilfläche"_s, 2}, {u"feldstücknummer"_s, 1}});
    const Variant ohneHinweis =
        anbau(2015, weizen, {{u"teilfläche"_s, 2}, {u"feldstücknummer"_s, 2}, {u"feldstück"_s, 2}});
    const auto einheit = [this](const char* kurz) {
        return wert(u"Select Lnummer from Einheiten where Kurzbezeichnung = '%1'"_s.arg(QString::fromUtf8(kurz)));
    };
    const auto duenger = [this](int nummer, const QString& name, double n, double p, const Variant& einheit) {
        return anfuegen(u"Dünger"_s, {{u"nummer"_s, nummer}, {u"bezeichnung"_s, name}, {u"aktiv"_s, 1}, {u"Art"_s, 0},
                                      {u"einheit"_s, einheit}, {u"N"_s, n}, {u"p"_s, p}});
    };
    const Variant kas = duenger(1, u"Kalkammonsalpeter"_s, 27, 0, kg);
    const Variant blatt = duenger(2, u"Blattdünger"_s, 20, 0, einheit("Pk"));
    const Variant fluessig = duenger(3, u"Flüssigdünger"_s, 10, 0, einheit("EH"));
    const Variant dap = duenger(4, u"Diammonphosphat 18/46"_s, 18, 46, einheit("Pk"));
    const Variant plan = anfuegen(u"Düngerplan"_s, {{u"Status"_s, 0}, {u"nummer"_s, 1}, {u"bezeichnung"_s, u"Plan 1"_s},
                                                    {u"Jahr"_s, 2015}, {u"datum"_s, u"20150301"_s}});
    int nummer = 0;
    for (const auto& [anbau, posten] : std::vector<std::pair<Variant, Variant>>{
             {mitHinweis, kas}, {mitHinweis, blatt}, {mitHinweis, fluessig}, {mitHinweis, dap}, {ohneHinweis, kas}})
        anfuegen(u"Düngerplandetails"_s, {{u"Status"_s, 0}, {u"Düngerplan"_s, plan}, {u"Anbau"_s, anbau},
                                          {u"dünger"_s, posten}, {u"Jahr"_s, 2015}, {u"menge"_s, 150},
                                          {u"preis"_s, 0.5}, {u"nummer"_s, ++nummer}, {u"kz"_s, 0}});
    Planliste& l = listeZeigen(u"Duengerplanung"_s);
    ASSERT_EQ(l.grddpl.rowCount(), 1);
    view.run([&] { l.cmdEditieren.onClick(); });
    auto* e = view.app().loadedForm<DuengerplanungDetails>();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->bilanz);
    QWidget* fenster = view.window(*e)->frame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster->window()));
    QCoreApplication::processEvents();
    // Where each field of the lines, the sums and the need stands, and the width of each column of both grids.
    using Masse = std::vector<std::pair<std::string, int>>;
    const auto spalten = [&] {
        Masse masse;
        for (Control* c : layout::controlsOf(e->layout()))
            if (QWidget* w = view.widget(*c); w && c != &e->bilanz->panUngewogen && w->isVisible()) {
                const std::string name = c->name().toStdString() + "(" + std::to_string(c->index()) + ")";
                masse.emplace_back(name + " links", w->mapTo(fenster, QPoint(0, 0)).x());
                masse.emplace_back(name + " breit", w->width());
            }
        for (Grid* g : {&e->grdschlaege, &e->grduebersicht}) {
            const std::vector<int> breiten = Spaltenbreiten(view, *g);
            for (std::size_t i = 0; i < breiten.size(); ++i)
                masse.emplace_back(g->name().toStdString() + " Spalte " + std::to_string(i), breiten[i]);
        }
        masse.emplace_back("Fenster breit", fenster->width());
        return masse;
    };
    const auto gleich = [](const Masse& jetzt, const Masse& vorher) {
        ASSERT_EQ(jetzt.size(), vorher.size());
        for (std::size_t i = 0; i < jetzt.size(); ++i)
            EXPECT_EQ(jetzt[i].second, vorher[i].second) << jetzt[i].first;
    };
    const Panel& hinweis = e->bilanz->panUngewogen;
    ASSERT_EQ(hinweis.caption(),
              u"Nicht gerechnet, Einheit ohne Gewicht: Blattdünger (Pk), Flüssigdünger (EH), Diammonphosphat 18/46 (Pk)"_s);
    const Masse mit = spalten();
    const auto ganz = [&] {
        EXPECT_TRUE(view.widget(hinweis)->isVisible());
        for (const CutCaption& k : cutCaptions(view, hinweis))
            ADD_FAILURE() << "\"" << k.text.toStdString() << "\" needs " << k.needed << " px, has " << k.room;
    };
    ganz();

    view.run([&] { e->grdschlaege.userChooseCell(1, 1); });
    QCoreApplication::processEvents();
    ASSERT_EQ(hinweis.caption(), QString());
    gleich(spalten(), mit);
    view.run([&] { e->grdschlaege.userChooseCell(0, 1); });
    QCoreApplication::processEvents();
    SCOPED_TRACE("back on the plot with its note");
    gleich(spalten(), mit);
    ganz();
}

class PlaneditorDemobetriebAnsicht : public PlanungTest {
protected:
    // The main window's client area at 1366 × 768 beside the task pane.
    PlaneditorDemobetriebAnsicht() : PlanungTest(Vorlage::Demobetrieb)
    {
        for (const char* projekt : {"Saatgutplanung_Liste_Ausbringungsplan.lst", "Saatgutplanung_Liste_Einkaufsliste.lst"})
            QFile::copy(sourceDir() + u"/resources/reports/"_s + QString::fromUtf8(projekt),
                        folders.programFile(u"Reporte/"_s) + QString::fromUtf8(projekt));
        EXPECT_TRUE(HauptfensterZeigen(view, 1138, 660));
    }
    ~PlaneditorDemobetriebAnsicht() override
    {
        AlleFormenEntladen(view);
        TextquelleFreigeben();
    }
    Application& app() override { return view.app(); }
    int links(Control& c) { return view.widget(c)->mapTo(view.widget(c)->window(), QPoint(0, 0)).x(); }

    // The list of a plan kind on 2026 and the editor of its current plan, opened with the list's button and on
    // the screen; none where the list has no plan or no editor came up.
    Planeditor* editorOeffnen(Planliste& l)
    {
        l.Show();
        l.cbojahr.setText(u"2026"_s);
        if (auto* d = dynamic_cast<Duengerplanung*>(&l))
            view.run([&] { view.app().input().chooseTab(d->tab0, Duengerplanung::SeitePlaene); });
        if (l.grddpl.rowCount() < 1)
            return nullptr;
        view.run([&] { l.cmdEditieren.onClick(); });
        Planeditor* e = nullptr;
        for (Form* f : view.app().forms())
            if (auto* p = dynamic_cast<Planeditor*>(f))
                e = p;
        if (!e || !QTest::qWaitForWindowExposed(view.window(*e)->frame()->window()))
            return nullptr;
        QCoreApplication::processEvents();
        return e;
    }

    QtView view{u"Velmo Flurantis"_s};
};

TEST_F(PlaneditorDemobetriebAnsicht, JederEditorStehtGanzNebenDenAufgabenMitDerSummeUnterDenKostenJeHektar)
{
    for (const QString liste : {u"PSMplanung"_s, u"Saatgutplanung"_s, u"Duengerplanung"_s}) {
        SCOPED_TRACE(liste.toStdString());
        auto& l = static_cast<Planliste&>(FensterLaden(view.app(), liste));
        Planeditor* e = editorOeffnen(l);
        ASSERT_NE(e, nullptr);
        QWidget* fenster = view.window(*e)->frame();
        EXPECT_EQ(links(e->txtKostenSumme), links(e->reihe(0).txtKostenHa));
        const QRect bereich(QPoint(0, 0), view.mainWindow().centralWidget()->contentsRect().size());
        EXPECT_LE(fenster->width(), bereich.width());
        EXPECT_TRUE(bereich.contains(fenster->geometry()))
            << fenster->geometry().x() << "," << fenster->geometry().y() << " " << fenster->width() << "x"
            << fenster->height();
        e->Unload();
        l.Unload();
    }
}

// The seed plan's stage column is as wide as its head in each language (Hungarian writes it whole); the editor
// still stands whole in an area narrower than the one beside any language's task pane.
TEST_F(PlaneditorDemobetriebAnsicht, DieSaatstufeStehtInJederSpracheGanzUeberIhrerSpalte)
{
    view.mainWindow().resize(1098, 660);
    QCoreApplication::processEvents();
    const int bereich = view.mainWindow().centralWidget()->contentsRect().width();
    for (const std::int16_t sprache : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(sprache);
        Sprache = sprache;
        auto& l = static_cast<Planliste&>(FensterLaden(view.app(), u"Saatgutplanung"_s));
        Planeditor* e = editorOeffnen(l);
        ASSERT_NE(e, nullptr);
        ASSERT_NE(e->panKopfStufe, nullptr);
        QWidget* fenster = view.window(*e)->frame();
        EXPECT_TRUE(cutCaptions(view, *e->panKopfStufe).empty()) << e->panKopfStufe->caption().toStdString();
        EXPECT_EQ(links(*e->panKopfStufe), links(*e->reihe(0).cbostufe));
        if (sprache == 5)
            EXPECT_EQ(e->panKopfStufe->caption().trimmed(), u"Szaporítási fok"_s);
        // The overview beside the lines ends inside the window.
        QWidget* uebersicht = view.widget(e->grduebersicht);
        EXPECT_LE(uebersicht->mapTo(fenster, QPoint(uebersicht->width(), 0)).x(), fenster->contentsRect().right() + 1);
        EXPECT_LE(fenster->geometry().right(), bereich - 1);
        e->Unload();
        l.Unload();
    }
    Sprache = 1;
}

} // namespace
} // namespace fq::test

