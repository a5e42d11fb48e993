// A combo of 200 fixed entries in the real view, each entry given another text, as a window's translation does
// at its load: all at once (`setListTexts`, one rebuild of the view's list) and, for comparison, entry by entry
// (`setList`, a rebuild for each); and the combo filled anew both ways.

#include "platform/forms/tests/DemoForm.h"
#include "platform/qt/QtView.h"
#include "testsupport/Benchumfang.h"

#include <QCoreApplication>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

int entries() { return fq::bench::umfang(200, 20); }

struct OpenCombo {
    fq::QtView view{QStringLiteral("Flurantis")};
    fq::demo::DemoForm& form = view.app().form<fq::demo::DemoForm>();
    QStringList texts[2];

    OpenCombo()
    {
        form.Show();
        for (int i = 0; i < entries(); ++i) {
            texts[0].append(QStringLiteral("Eintrag %1").arg(i));
            texts[1].append(QStringLiteral("Entry %1").arg(i));
        }
        form.cboAuswahl.Clear();
        for (const QString& t : texts[0])
            form.cboAuswahl.AddItem(t);
        QCoreApplication::processEvents();
    }
};

// Each run gives every entry the other language's text.
void BM_ComboEntriesTranslatedAtOnce(benchmark::State& state)
{
    OpenCombo combo;
    int language = 0;
    for (auto _ : state)
        combo.form.cboAuswahl.setListTexts(combo.texts[language ^= 1]);
}
BENCHMARK(BM_ComboEntriesTranslatedAtOnce)->Unit(benchmark::kMillisecond);

void BM_ComboEntriesTranslatedOneByOne(benchmark::State& state)
{
    OpenCombo combo;
    int language = 0;
    for (auto _ : state) {
        language ^= 1;
        for (int i = 0; i < combo.texts[language].size(); ++i)
            combo.form.cboAuswahl.setList(i, combo.texts[language][i]);
    }
}
BENCHMARK(BM_ComboEntriesTranslatedOneByOne)->Unit(benchmark::kMillisecond);

// A combo filled anew with every entry, as the farm window offers the rules of its farm's law: all at once
// (`setItems`, one rebuild) and entry by entry (`AddItem`, a rebuild for each, the farm window's fill before).
void BM_ComboFilledAtOnce(benchmark::State& state)
{
    OpenCombo combo;
    int language = 0;
    for (auto _ : state)
        combo.form.cboAuswahl.setItems(combo.texts[language ^= 1]);
}
BENCHMARK(BM_ComboFilledAtOnce)->Unit(benchmark::kMillisecond);

void BM_ComboFilledOneByOne(benchmark::State& state)
{
    OpenCombo combo;
    int language = 0;
    for (auto _ : state) {
        combo.form.cboAuswahl.Clear();
        for (const QString& t : combo.texts[language ^= 1])
            combo.form.cboAuswahl.AddItem(t);
    }
}
BENCHMARK(BM_ComboFilledOneByOne)->Unit(benchmark::kMillisecond);

} // namespace
