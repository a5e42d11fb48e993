// The cascade of harvest years, usage types, crops, varieties, codings and fields is one for the four windows that
// show it: the measure wizard, the plan wizard, the report filter frame (here the field sheet) and the correction's
// measure filter. On the sample farm with a few records that a careless cascade lists, each window leaves out a
// record without a year and a variety without a key, and where it has a date range begins it with the earliest
// measure that has a date.

#include "app/Programm.h"
#include "correction/Korrektur.h"
#include "measures/MassnahmenAssistent.h"
#include "planning/Planassistent.h"
#include "reports/fieldsheet/AusSchlagblatt.h"
#include "shell/tests/ShellTestSupport.h"

#include <functional>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

// What a window shows of its cascade.
struct Kaskadenblick {
    const ListBox* jahre;
    const ListBox* sorten;
    const DateBox* datumVon;   // nullptr: the window has no date range
};

struct Fenster {
    const char* name;
    std::function<Kaskadenblick(Application&)> oeffnen;
};

template <class F> F& zeigen(Application& app)
{
    F& f = app.form<F>();
    f.Show();
    app.input().activateForm(f);
    return f;
}

template <class F> Kaskadenblick listen(Application& app)
{
    F& f = zeigen<F>(app);
    return {&f.lstJahr, &f.lstSorte, nullptr};
}

const Fenster Fenster4[] = {
    {"MaßnahmenAssistent", listen<MassnahmenAssistent>},
    {"dplassistent", listen<Planassistent>},
    {"AusSchlagblatt",
     [](Application& app) -> Kaskadenblick {
         AusSchlagblatt& f = zeigen<AusSchlagblatt>(app);
         return {&f.lstJahr, &f.lstSorte, &f.txtDatumVon};
     }},
    {"Korrektur",
     [](Application& app) -> Kaskadenblick {
         Korrektur& k = zeigen<Korrektur>(app);
         return {&k.seite1.liste(Massnahmenfilter::Jahre), &k.seite1.liste(Massnahmenfilter::Sorten),
                 &k.seite1.txtDatumVon};
     }},
};

class Anbaukaskaden : public ShellTest {
protected:
    Anbaukaskaden() { ProgrammEinrichten(); }
    ~Anbaukaskaden() override { AngemeldeteFenster().clear(); }

    // The sample farm as a user's who works on it.
    bool starten()
    {
        prepareFirstStart();
        os::writeLineFile(programFile(u"SPRACHE.DAT"_s), u"1"_s);
        os::writeLineFile(programFile(u"FQ.DAT"_s), u"Demobetrieb.0801"_s);
        return start();
    }
};

TEST_F(Anbaukaskaden, EveryWindowLeavesOutWhatNoRecordNamesAndDatesItsRangeByDatedMeasures)
{
    ASSERT_TRUE(starten());
    Database db = Database::open(os::joinPath(DatenPfad, BetriebDatei));
    QString erstesDatum;
    {
        auto rs = db.openRecordset(u"Select Min(Datum) from Maßnahmen where Datum <> ''"_s);
        erstesDatum = CStr(rs->Fields(0).Value());
    }
    ASSERT_FALSE(erstesDatum.isEmpty());
    {
        // A main crop of the latest year, on a field of its own, whose variety has no key; a record without a
        // year; a measure without a date.
        auto kultur = db.openRecordset(
            u"Select Kultur, Kulturnummer, Kulturbezeichnung from Anbau where Variante = 0 and Frucht = 1 "
            u"and Jahr = (Select Max(Jahr) from Anbau) order by Kulturnummer"_s);
        ASSERT_FALSE(kultur->IsEOF());
        auto anbau = db.openRecordset(u"Select * from Anbau"_s);
        anbau->AddNew();
        for (const auto& [feld, wert] : std::initializer_list<std::pair<QString, Variant>>{
                 {u"Jahr"_s, db.openRecordset(u"Select Max(Jahr) from Anbau"_s)->Fields(0).Value()},
                 {u"Variante"_s, Variant(std::int16_t(0))},
                 {u"Frucht"_s, Variant(std::int16_t(1))},
                 {u"Feldstück"_s, Variant(std::int32_t(9999))},
                 {u"Feldstücknummer"_s, Variant(std::int16_t(999))},
                 {u"Feldstückbezeichnung"_s, Variant(u"Prüffeld"_s)},
                 {u"Teil"_s, Variant(std::int16_t(0))},
                 {u"Kultur"_s, kultur->Fields(0).Value()},
                 {u"Kulturnummer"_s, kultur->Fields(1).Value()},
                 {u"Kulturbezeichnung"_s, kultur->Fields(2).Value()},
                 {u"Sorte"_s, Variant::null()},
                 {u"Sortenummer"_s, Variant(std::int16_t(77))},
                 {u"SorteBezeichnung"_s, Variant(u"Sorte ohne Schlüssel"_s)}})
            anbau->Fields(feld).setValue(wert);
        anbau->Update();
        anbau->AddNew();
        anbau->Fields(u"Variante"_s).setValue(Variant(std::int16_t(0)));
        anbau->Fields(u"Frucht"_s).setValue(Variant(std::int16_t(1)));
        anbau->Update();
        auto massnahme = db.openRecordset(u"Select * from Maßnahmen"_s);
        massnahme->AddNew();
        massnahme->Fields(u"Datum"_s).setValue(Variant(QString()));
        massnahme->Update();
    }
    for (const Fenster& fenster : Fenster4) {
        SCOPED_TRACE(fenster.name);
        const Kaskadenblick blick = fenster.oeffnen(app());
        ASSERT_GT(blick.jahre->listCount(), 0);
        for (int i = 0; i < blick.jahre->listCount(); ++i)
            EXPECT_FALSE(blick.jahre->list(i).trimmed().isEmpty()) << "a year entry of no year at " << i;
        ASSERT_GT(blick.sorten->listCount(), 0);
        for (int i = 0; i < blick.sorten->listCount(); ++i)
            EXPECT_FALSE(blick.sorten->list(i).contains(u"ohne Schlüssel"_s)) << blick.sorten->list(i).toStdString();
        if (blick.datumVon)
            EXPECT_EQ(blick.datumVon->storedText(), erstesDatum);
        EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
        for (Form* f : app().forms())
            if (f->name() == QString::fromUtf8(fenster.name))
                f->Unload();
    }
}

} // namespace
} // namespace fq::test
