// The whole-farm nitrogen record of crop years before the law of 2023, on one small farm that fills every section
// (livestock of each manure system, transfers and their shares, planned mineral fertiliser, crops by yield level,
// a pre-crop, a crop not to be fertilised): the pages of 2014 and 2016, from the Cross Compliance and the ÖPUL 2007
// window, against the reference texts kept beside this test, which were written by the record as it printed
// before its factors came from the law by date.

#include "reports/records/tests/AufzeichnungTest.h"

namespace fq::test {
namespace {

// `SetUp` stores the master rows and keeps their keys in the members, `jahrAnlegen` links a year's
// rows to those keys, and `bericht` works the window and returns the printed text. A year's rows
// must be in place before its record is drawn.
class StickstoffberichtFruehereJahre : public AufzeichnungTest {
protected:
    // The master data; then `jahrAnlegen` adds the rows of a crop year.
    void SetUp() override
    {
        rind = anfuegen("Tierarten", {{"nummer", Variant(std::int16_t(1))}, {"bezeichnung", Variant("Rind")},
                                                    {"Art", Variant(std::int16_t(0))}});
        schwein = anfuegen("Tierarten", {{"nummer", Variant(std::int16_t(2))},
                                                       {"bezeichnung", Variant("Schwein")},
                                                       {"Art", Variant(std::int16_t(1))}});
        // The four fertilisers all differ in "wdart", and the compost also in "Art"; each is used
        // by at least one transfer below.
        const auto duenger = [&](int nummer, const char* name, int art, int wdart) {
            return anfuegen("Dünger", {{"nummer", Variant(std::int16_t(nummer))}, {"bezeichnung", Variant(name)},
                                       {"Art", Variant(std::int16_t(art))}, {"wdart", Variant(std::int16_t(wdart))}});
        };
        guelle = duenger(1, "Rindergülle", 1, 5);
        gefluegel = duenger(2, "Hühnergülle", 1, 7);
        kompost = duenger(3, "Kompost", 3, 11);
        rotte = duenger(4, "Rottemist", 1, 10);
        weizen = kulturAnlegen(1, "Winterweizen", "WW", 0);
        mais = kulturAnlegen(2, "Körnermais", "KM", 0);
        klee = kulturAnlegen(3, "Rotklee", "RK", 0);
        brache = kulturAnlegen(4, "Brache", "BR", 0);
        // The four yield limits divide yields into five ranges, as many as there are "NCC"
        // figures; "NÖPUL" has four. Neighbouring figures all differ, so a wrongly chosen level
        // changes the printed text. The yields in `jahrAnlegen` are set against these limits.
        aendern(weizen, {{"Ertragvon", 5.0}, {"Ertragbis", 7.0}, {"Ertragbis1", 8.0}, {"Ertragbis2", 9.0},
                         {"NCC", 110.0}, {"NCC2", 140.0}, {"NCC3", 165.0}, {"NCC4", 180.0}, {"NCC5", 190.0},
                         {"NÖPUL", 100.0}, {"NÖPUL2", 130.0}, {"NÖPUL3", 150.0}, {"NÖPUL4", 165.0}});
        aendern(mais, {{"Ertragvon", 8.0}, {"Ertragbis", 11.0}, {"Ertragbis1", 12.5}, {"Ertragbis2", 14.0},
                       {"NCC", 130.0}, {"NCC2", 160.0}, {"NCC3", 185.0}, {"NCC4", 200.0}, {"NCC5", 210.0},
                       {"NÖPUL", 120.0}, {"NÖPUL2", 150.0}, {"NÖPUL3", 170.0}, {"NÖPUL4", 185.0}});
        aendern(brache, {{"Dwürdig", Variant(std::int16_t(0))}});
    }

    void jahrAnlegen(int jahr)
    {
        // "stück2" is half an animal above "stück", for example 20.5 against 20, so the two counts
        // can't be swapped without changing a figure.
        const auto vieh = [&](int nummer, const char* name, double stueck, int system, double n, double n2,
                              const Variant& art) {
            anfuegen("Vieh", {{"Jahr", jahr}, {"nummer", nummer}, {"bezeichnung", Variant(name)},
                              {"stück", stueck}, {"stück2", stueck + 0.5}, {"GVE1", 0.6},
                              {"entmistungssystem", Variant(std::int16_t(system))}, {"AnfallN", n},
                              {"Anfall2N", n2}, {"TierartL", art}});
        };
        vieh(1, "Milchkuh", 20, 1, 80.4, 0, rind);
        vieh(2, "Mastschwein", 40, 1, 10.9, 0, schwein);
        // The only animal row with a second nitrogen figure, 9.3 beside 36.2, and the only one
        // with system 2.
        vieh(3, "Kalbin", 8, 2, 36.2, 9.3, rind);
        // Covers the row without a linked species: "TierartL" is null.
        vieh(4, "Pferd", 2, 0, 43.2, 0, Variant::null());

        // The fertiliser key stands between the first and the second nitrogen figure, so mind the
        // order of arguments. Each call below fills exactly one of the three figures: the slurries
        // mostly the first, compost and "Rottemist" the third, "Biogasgülle" the second.
        const auto transfer = [&](int art, int nummer, const char* name, double menge, double n1, const Variant& d,
                                  double n2, double n3) {
            anfuegen("Dtrans", {{"Jahr", jahr}, {"Art", Variant(std::int16_t(art))},
                                {"nummer", Variant(std::int16_t(nummer))}, {"bezeichnung", Variant(name)},
                                {"menge", menge}, {"Anfall1N", n1}, {"Anfall2N", n2}, {"Anfall3N", n3},
                                {"dünger", d}});
        };
        transfer(1, 1, "Zukauf Gülle", 60, 3.3, guelle, 0, 0);
        // The negative amount is what the farm gives away, of the same fertiliser and with the
        // same nitrogen figure as the purchase above.
        transfer(1, 2, "Abgabe Gülle", -25, 3.3, guelle, 0, 0);
        transfer(1, 3, "Hühnergülle", 12, 7.1, gefluegel, 0, 0);
        transfer(1, 4, "Kompost", 30, 0, kompost, 0, 6.4);
        transfer(1, 5, "Rottemist", 20, 0, rotte, 0, 4.7);
        transfer(1, 6, "Biogasgülle", 15, 0, guelle, 2.9, 0);
        // The rows of "Art" 2 are mineral fertilisers and link to no row of "Dünger".
        transfer(2, 7, "Kalkammonsalpeter", 3500, 27, Variant::null(), 0, 0);
        transfer(2, 8, "Harnstoff", 800, 46, Variant::null(), 0, 0);

        const auto anbau = [&](int j, int feldstueck, const char* name, double ha, const Variant& kultur, int nummer,
                               const char* kulturname, double ertrag, double vorfrucht) {
            anbauAnlegen(j, feldstueck, name, 0, 1, ha, kultur, nummer, kulturname);
            // `anbauAnlegen` takes neither yield nor pre-crop effect, so both are added
            // afterwards. Sorting by "Lnummer" downwards puts the row just added first, provided
            // numbers rise with each insert; no other row may be added in between.
            auto rs = db.openRecordset("Select * from Anbau order by Lnummer desc");
            rs->Edit();
            rs->Fields("Erntegutmenge").setValue(Currency::fromDouble(ertrag));
            rs->Fields("VorfruchtwirkungN").setValue(Currency::fromDouble(vorfrucht));
            rs->Update();
        };
        // The yields fall into different ranges of the limits set in `SetUp`: wheat at 7.5 lies
        // between 7 and 8, and at 4.2 below 5; maize at 13.1 lies between 12.5 and 14, and at 15.2
        // above 14.
        anbau(jahr, 1, "Hausacker", 12.4, weizen, 1, "Winterweizen", 7.5, 0);
        anbau(jahr, 2, "Lange Breite", 8.75, weizen, 1, "Winterweizen", 4.2, 0);
        anbau(jahr, 3, "Sandgrube", 10.2, mais, 2, "Körnermais", 13.1, 0);
        anbau(jahr, 4, "Obere Point", 6.3, mais, 2, "Körnermais", 15.2, 0);
        anbau(jahr, 5, "Bach", 1.8, brache, 4, "Brache", 0, 0);
        // The pre-crops stand in the year before, on the same field numbers 3 and 1, with effects
        // of 40 and 15.5. Years passed to `jahrAnlegen` should therefore not be neighbours: a call
        // for 2015 would add these two rows to the crops of 2014.
        anbau(jahr - 1, 3, "Sandgrube", 10.2, klee, 3, "Rotklee", 0, 40);
        anbau(jahr - 1, 1, "Hausacker", 12.4, mais, 2, "Körnermais", 11, 15.5);
    }

    // Keys of the master rows, filled in `SetUp` and used as links by `jahrAnlegen`.
    Variant rind, schwein, guelle, gefluegel, kompost, rotte, weizen, mais, klee, brache;

    void aendern(const Variant& kultur, const std::vector<std::pair<QString, Variant>>& werte)
    {
        // Finds the crop by its key and writes all the given fields in one edit; fields not named
        // keep what `kulturAnlegen` stored.
        auto rs = db.openRecordset("Select * from Kulturen where Lnummer = ?", {kultur});
        rs->Edit();
        for (const auto& [feld, wert] : werte)
            rs->Fields(feld).setValue(wert);
        rs->Update();
    }

    // Sets the year and both option pairs on every call, because the same window is used again and
    // would otherwise keep the choices of the call before. The text is read after `vorschau` has
    // drawn the new pages.
    QString bericht(AusCCNDuengung& f, int jahr, bool stichtag, bool geplant)
    {
        f.cbojahr.setText(QString::number(jahr));
        driver.click(stichtag ? f.optstichtag : f.optdurchschnitt);
        driver.click(geplant ? f.optgeplant : f.opttatsaechlich);
        vorschau(f);
        return seitentext();
    }
};

TEST_F(StickstoffberichtFruehereJahre, ThePagesOf2014And2016AreThoseTheRecordAlwaysPrinted)
{
    struct Fall {
        int jahr;
        bool oepul;
        const char* referenz;
    };
    // The ÖPUL 2007 window appears only with 2014, the last year for which that record is offered.
    const Fall faelle[] = {
        {2014, false, "/reports/records/tests/Stickstoffbericht_2014.txt"},
        {2014, true, "/reports/records/tests/Stickstoffbericht_Oepul2007_2014.txt"},
        {2016, false, "/reports/records/tests/Stickstoffbericht_2016.txt"},
    };
    // Both years are stored before the first record is drawn, so each record also has to pick its
    // own year's rows from among the others.
    jahrAnlegen(2014);
    jahrAnlegen(2016);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.referenz);
        // The local name hides the method of the same name, hence `this->`.
        AusCCNDuengung& fenster = f.oepul ? oepulFenster() : this->fenster();
        // Both option pairs in one text: the livestock on the reference day, the applied mineral fertiliser.
        const QString text = bericht(fenster, f.jahr, false, true) + u"\n=== Stichtag, tatsächlich ===\n"_qs
                             + bericht(fenster, f.jahr, true, false);
        referenzVergleichen(text, QString::fromUtf8(f.referenz));
    }
}

} // namespace
} // namespace fq::test
