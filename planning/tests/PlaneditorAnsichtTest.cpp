// The plan editor in the real Qt view at 1366×768: the overview of the planned quantities shows all its columns
// without scrolling sideways, also when its rows need the vertical scroll bar; on the sample farm each kind's
// editor stands whole beside the task pane with its sum under the costs per hectare.

#include "planning/tests/PlanungTest.h"

#include "planning/Saatgutplanung.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/QtView.h"
#include "testsupport/Modalansicht.h"

#include <QTest>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class PlaneditorAnsicht : public PlanungTest {
protected:
    PlaneditorAnsicht() { EXPECT_TRUE(HauptfensterZeigen(view, 1366, 740)); }
    ~PlaneditorAnsicht() override
    {
        for (Form* f : view.app().forms())
            f->Unload();
        TextquelleFreigeben();
    }
    Application& app() override { return view.app(); }

    QtView view{u"Velmo Flurantis"_s};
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
        for (Form* f : view.app().forms())
            f->Unload();
        TextquelleFreigeben();
    }
    Application& app() override { return view.app(); }
    int links(Control& c) { return view.widget(c)->mapTo(view.widget(c)->window(), QPoint(0, 0)).x(); }

    QtView view{u"Velmo Flurantis"_s};
};

TEST_F(PlaneditorDemobetriebAnsicht, JederEditorStehtGanzNebenDenAufgabenMitDerSummeUnterDenKostenJeHektar)
{
    for (const QString liste : {u"PSMplanung"_s, u"Saatgutplanung"_s}) {
        SCOPED_TRACE(liste.toStdString());
        auto& l = static_cast<Planliste&>(FensterLaden(view.app(), liste));
        l.Show();
        l.cbojahr.setText(u"2026"_s);
        ASSERT_GE(l.grddpl.rowCount(), 1);
        view.run([&] { l.cmdEditieren.onClick(); });
        Planeditor* e = nullptr;
        for (Form* f : view.app().forms())
            if (auto* p = dynamic_cast<Planeditor*>(f))
                e = p;
        ASSERT_NE(e, nullptr);
        QWidget* fenster = view.window(*e)->frame();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster->window()));
        QCoreApplication::processEvents();
        EXPECT_EQ(links(e->txtKostenSumme), links(e->reihe(0).txtKostenHa));
        const QRect bereich(QPoint(0, 0), view.mainWindow().centralWidget()->contentsRect().size());
        EXPECT_LE(fenster->width(), bereich.width());
        e->Unload();
        l.Unload();
    }
}

} // namespace
} // namespace fq::test
