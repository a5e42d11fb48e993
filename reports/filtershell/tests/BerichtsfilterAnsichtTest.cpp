// The filter frame in the real Qt view: the field-sheet window and the margin-report window on a small farm, each
// beside the main window. The test keeps pictures of both in build/screenshots.

#include "reports/filtershell/tests/Probebericht.h"
#include "reports/tests/support/Berichtsansicht.h"

#include <QFile>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

// Writes a small farm straight into the data file, before a view exists. The keys returned for the
// three crops go into the cropping records, so the crops must be added first.
void betriebFuellen(const QString& datei)
{
    Database db = Database::open(datei);
    // Adds one record and returns its Lnummer. After Update the recordset does not stand on the
    // new record, so the bookmark is moved to LastModified before the key is read.
    const auto anfuegen = [&](const QString& tabelle, const std::vector<std::pair<QString, Variant>>& werte) {
        auto rs = db.openRecordset(u"Select * from [%1]"_s.arg(tabelle));
        rs->AddNew();
        for (const auto& [feld, wert] : werte)
            rs->Fields(feld).setValue(wert);
        rs->Update();
        rs->setBookmark(rs->LastModified());
        return rs->Fields(u"Lnummer"_s).Value();
    };
    const Variant kulturen[] = {
        anfuegen(u"Kulturen"_s, {{"nummer", Variant(std::int16_t(12))}, {"bezeichnung", Variant(u"Körnermais"_s)},
                                 {"Nutzungsart", Variant(std::int16_t(0))}}),
        anfuegen(u"Kulturen"_s, {{"nummer", Variant(std::int16_t(20))}, {"bezeichnung", Variant(u"Winterweizen"_s)},
                                 {"Nutzungsart", Variant(std::int16_t(0))}}),
        anfuegen(u"Kulturen"_s, {{"nummer", Variant(std::int16_t(40))}, {"bezeichnung", Variant(u"Dauerwiese"_s)},
                                 {"Nutzungsart", Variant(std::int16_t(1))}})};
    const char* felder[] = {"Hausacker", "Breite", "Bachwiese", "Lange Gewanne", "Kreuzfeld"};
    for (int jahr = 2012; jahr <= 2015; ++jahr)
        for (int f = 0; f < 5; ++f) {
            // Rotates the crops over fields and years. For the first field (f = 0), 2012 gives
            // 2012 % 3 = 2, the Dauerwiese, then 2013 gives 0, the Körnermais, and 2014 gives 1,
            // the Winterweizen.
            const int k = (f + jahr) % 3;
            anfuegen(u"Anbau"_s, {{"Jahr", Variant(std::int16_t(jahr))}, {"Variante", Variant(std::int16_t(0))},
                                  {"feldstück", Variant(std::int32_t(f + 1))},
                                  {"feldstücknummer", Variant(std::int16_t(f + 1))},
                                  {"feldstückbezeichnung", Variant(QString::fromUtf8(felder[f]))},
                                  {"Teil", Variant(std::int16_t(f == 3 ? 1 : 0))}, {"frucht", Variant(std::int16_t(1))},
                                  {"kultur", kulturen[k]}, {"kulturnummer", Variant(std::int16_t(k == 0 ? 12 : k == 1 ? 20 : 40))},
                                  {"kulturbezeichnung", Variant(k == 0 ? u"Körnermais"_s : k == 1 ? u"Winterweizen"_s : u"Dauerwiese"_s)},
                                  {"Sorte", Variant(std::int32_t(k + 1))}, {"Sortenummer", Variant(std::int16_t(k + 1))},
                                  {"SorteBezeichnung", Variant(k == 2 ? u"Mischung"_s : u"Sorte %1"_s.arg(k + 1))},
                                  {"Codierung1", f == 2 ? Variant(u"BIO"_s) : Variant::null()}});
        }
    // The windows take their date range from the measures. Without any measure their lists stay
    // empty and the count check in zeigen fails.
    anfuegen(u"Maßnahmen"_s, {{"Datum", Variant(u"20120312"_s)}});
    anfuegen(u"Maßnahmen"_s, {{"Datum", Variant(u"20151020"_s)}});
}

// Shows the window F, takes its picture and unloads it again, so that the next picture does not
// show it too. The count check keeps a picture of empty lists from passing.
template <class F> void zeigen(Berichtsansicht& ansicht, const QString& datei)
{
    F& f = ansicht.view.app().form<F>();
    f.Show();
    EXPECT_TRUE(ansicht.bild(datei));
    EXPECT_GT(f.lstSchlag.listCount(), 0);
    f.Unload();
}

TEST(BerichtsfilterAnsicht, TheFieldSheetAndTheMarginReportWindows)
{
    TempFolders folders;
    Berichtsumgebung(folders);
    // One project with an empty body for each window, under a name that begins with the window's
    // own prefix. Each file is closed at the end of its round, so it is complete before a window
    // looks for it.
    for (const char* name : {"Schlagblatt_Standard.lst", "Deckungsbeitrag_Liste_Schläge.lst"}) {
        QFile f(folders.programFile(u"Reporte/"_s + QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({ "format": "flurantis-report", "version": 1, "kind": "list", "title": "Probe", "body": [] })");
    }
    // The farm has to be complete before the windows open, because they fill their lists from it
    // on opening.
    betriebFuellen(folders.dataFile(BetriebDatei));

    Berichtsansicht ansicht(1300, 760);
    zeigen<Probebericht<&filterarten::Schlagblatt>>(ansicht, u"berichtsfilter-schlagblatt.png"_s);
    zeigen<Probebericht<&filterarten::Deckungsbeitrag>>(ansicht, u"berichtsfilter-deckungsbeitrag.png"_s);
}

} // namespace
} // namespace fq::test
