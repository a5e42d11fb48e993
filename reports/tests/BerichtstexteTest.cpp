// Every text the report framework, the report tree and the cropping-plan report fetch has a row in each of the five languages.

#include "resources/texts/tests/TextKeys.h"

#include <gtest/gtest.h>

namespace fq::test {
namespace {

// Gathers form, element and property of each text in one list and asks TextKeys whether that key
// has its text in all languages. The list is kept by hand, so a newly fetched text needs an entry
// here and a higher count below. Unreadable keys end the test at once, whereas a missing text is
// reported and the loop goes on to the next.
TEST(Berichtstexte, EveryFetchedKeyHasItsTextInEveryLanguage)
{
    TextKeys keys;
    ASSERT_TRUE(keys.error().isEmpty()) << keys.error().toStdString();
    struct Key {
        const char* formular;
        const char* element;
        const char* eigenschaft;
    };
    std::vector<Key> fetched = {
        {"LL", "Drucken", ""},
        {"LL", "Allgemein", "Pfad1"},
        {"LL", "Allgemein", "Pfad2"},
        {"LL", "Fehler", ""},
        {"LL", "Designer", "NichtVorhanden"},
        {"Allgemein", "LLAuswertung", "keinFormular1"},
        {"Allgemein", "Drucker", "NichtVorhanden"},
        {"AusBaum", "Allgemein", "Datensatz"},
        {"AusBaum", "Allgemein", "Datensatz1"},
        {"AusBaum", "Allgemein", "DatensatzKultur"},
        {"AusBaum", "Allgemein", "Ladefehler"},
        {"AusBaum", "AusBaum", "caption"},
        {"AusAnbauplan", "AusAnbauplan", "caption"},
        {"AusAnbauplan", "cboVariante", "Ist"},
        {"AusAnbauplan", "cboVariante", "Planung"},
        {"Allgemein", "LLAuswertung", "Neuinstallation"},
    };
    const char* aktionen[] = {"cmdll0", "cmdll1", "cmdll2", "cmdll3", "cmdll4", "cmdll5"};
    const char* beschriftungen[] = {"Caption0", "Caption1", "Caption2", "Caption3", "Caption4", "Caption5"};
    // Each action needs two texts under different keys: for i = 0 these are element "cmdll0"
    // without a property and element "cmdll" with property "Caption0".
    for (int i = 0; i < 6; ++i) {
        fetched.push_back({"LLButton", aktionen[i], ""});
        fetched.push_back({"LLButton", "cmdll", beschriftungen[i]});
    }
    // The names are the keys themselves, umlauts and slash included. "Betriebsmittel1" and
    // "Betriebsmittel" are two nodes with a row each.
    for (const char* knoten :
         {"Anbauplan", "Schlagblaetter", "Deckungsbeitrag", "Hitliste", "Einsatzstunden", "Betriebsmittel1",
          "Betriebserträge1", "Lager", "Bestand", "Bewegung", "OEPUL", "OEPUL2007", "UBAG", "IP", "GW2010Schlag",
          "GW2010Bilanz", "CC", "Düngung", "Schlagblatt", "OEPUL2015", "Immergrün", "PSMAufzeichnung", "Betriebsdaten", "Grundstückseigentümer", "Feldstücke", "Arbeitskräfte", "Maschinen", "Vieh",
          "Lagerstellen", "Betriebsmittel", "Sorten/Saatgut", "Dünger", "Pflanzenschutzmittel", "Artikel",
          "Betriebserträge", "Erntegüter", "Ernterückstände", "Nebenleistungen", "Ausgleichszahlungen", "Basisdaten",
          "Kulturen", "Saatstufen", "Fruchtfolgen", "Entwicklungsstadien", "Bonituren", "Maßnahmenarten", "Einheiten"})
        fetched.push_back({"AusBaum", knoten, ""});
    // 16 fixed keys, two for each of the six actions and 47 tree nodes make 75. Whoever adds or
    // removes an entry changes the matching summand.
    EXPECT_EQ(fetched.size(), 16u + 12u + 47u);
    for (const Key& k : fetched)
        EXPECT_TRUE(keys.hasAllLanguages(QString::fromUtf8(k.formular), QString::fromUtf8(k.element), QString(),
                                         QString::fromUtf8(k.eigenschaft)))
            << k.formular << "/" << k.element << "/" << k.eigenschaft;
}

} // namespace
} // namespace fq::test
