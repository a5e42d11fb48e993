/*
 * Checks, by exact comparison of text, which parts of a report project are put into another
 * language and which stay. The translation is handed in as a function, so a test can supply a
 * small dictionary or record what it is asked for. Two tests run single expressions through
 * translateExpressionTexts. The last one builds a whole project, lists its texts with
 * translatableProjectTexts, then has translateProjectTexts change that same project in place.
 */
#include "platform/report/ProjectTexts.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace fq::report;

namespace {

// A dictionary of the few words the cases use; every other text stays as it is.
QString englisch(const QString& text)
{
    // The keys carry no outer blanks and are matched exactly, so "   Seite " becomes "   Page "
    // only if the blanks are taken off before the lookup and put back afterwards.
    static const QHash<QString, QString> woerter{
        {QStringLiteral("Seite"), QStringLiteral("Page")},
        {QStringLiteral("von"), QStringLiteral("of")},
        {QStringLiteral("Ende"), QStringLiteral("End")},
        {QStringLiteral("Kultur"), QStringLiteral("Crop")},
        {QStringLiteral("Zoll"), QStringLiteral("the \"inch\"")},
        {QStringLiteral("Menge/ha"), QStringLiteral("Qty/ha")},
        {QStringLiteral("Hitliste nach Kulturen"), QStringLiteral("Ranking list by crop")},
    };
    return woerter.value(text, text);
}

struct Case {
    const char* what;
    const char* expression;
    const char* expected;
};

TEST(ProjectTexts, AnExpressionsPrintedWordsAreTranslatedAndItsValuesKept)
{
    // In the doubled-quote case the first literal reads as Kultur", which the dictionary lacks, so
    // it stays; ending it at the first quote would wrongly give Crop. In the open-literal case
    // even the closed "Kultur" stays, as the whole expression comes back unchanged.
    const Case cases[] = {
        {"words around values, their blanks kept",
         R"(Format(Today(), "dd.mm.yyyy") & "   Seite " & Page() & " von " & Pages())",
         R"(Format(Today(), "dd.mm.yyyy") & "   Page " & Page() & " of " & Pages())"},
        {"a literal compared on either side is a value", R"(If(Status = "Ende", "Ende", "Kultur"))",
         R"(If(Status = "Ende", "End", "Crop"))"},
        {"also after <> and before >=", R"(If("Ende" <> x, "Ende", ""))", R"(If("Ende" <> x, "End", ""))"},
        {"a quote in the translation is doubled", R"("Zoll")", R"("the ""inch""")"},
        {"a name in brackets is no text", R"([Spalten.Kultur "Ende"] & "Kultur")",
         R"([Spalten.Kultur "Ende"] & "Crop")"},
        {"a doubled quote inside a literal is read as one", R"("Kultur""" & "Ende")", R"("Kultur""" & "End")"},
        {"nothing to translate", R"(Allgemein.Betriebname & " / ")", R"(Allgemein.Betriebname & " / ")"},
        {"an open literal is left to the parser's message", R"("Kultur" & "Ende)", R"("Kultur" & "Ende)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(translateExpressionTexts(QString::fromUtf8(c.expression), englisch).toStdString(), c.expected)
            << c.what;
}

// A colon alone between a head and its value goes to the language, which may set a blank before it; other marks
// and figures alone do not.
TEST(ProjectTexts, AColonAloneTakesTheLanguagesTypography)
{
    // Records each text the translation is asked for. From ": " it gets ":" and answers " :", and
    // the literal's own blank follows again, giving " : ".
    QStringList gefragt;
    const auto franzoesisch = [&](const QString& text) {
        gefragt << text;
        return text == QLatin1String(":") ? QStringLiteral(" :") : text;
    };
    EXPECT_EQ(translateExpressionTexts(QStringLiteral(R"(Kopf.Nummer & ": " & Nummer & " / " & "2025" & " - ")"),
                                       franzoesisch)
                  .toStdString(),
              R"(Kopf.Nummer & " : " & Nummer & " / " & "2025" & " - ")");
    EXPECT_EQ(gefragt, QStringList{QStringLiteral(":")});
}

TEST(ProjectTexts, TheProjectsTitleCaptionsAndPrintingTextsAreTranslatedButNotItsConditions)
{
    ReportProject project;
    project.title = QStringLiteral("Hitliste nach Kulturen");
    project.pageHeader.push_back({QStringLiteral("\"Hitliste nach Kulturen  \" & Allgemein.Betriebname")});
    project.pageFooter.push_back({QStringLiteral("\"Seite \" & Page()")});
    ReportTable table;
    ReportLine line;
    // This one line serves as table line, group footer and child table line, so its condition,
    // caption and expression are tested in all three places.
    line.condition = QStringLiteral("\"Kultur\" & x");
    // A caption is plain text without quotes, whereas the column's text and the chart's title are
    // expressions whose literals are translated.
    line.columns.push_back({QStringLiteral(" Menge/ha"), QStringLiteral("\"Kultur\"")});
    table.lines.push_back(line);
    ReportGroup group;
    group.expression = QStringLiteral("\"Kultur\" & Nummer");
    group.footer.push_back(line);
    table.groups.push_back(group);
    ReportTable child;
    child.lines.push_back(line);
    table.children.push_back(child);
    project.body.emplace_back(table);
    ReportChart chart;
    chart.title = QStringLiteral("\"Kultur\"");
    chart.category = QStringLiteral("\"Kultur\" & Nummer");
    project.body.emplace_back(chart);

    // Duplicates stay in the list: the title and the page header both give the same text, and the
    // shared line gives its two texts three times. This has to run before the translation, which
    // overwrites the German texts.
    EXPECT_EQ(translatableProjectTexts(project),
              (QStringList{QStringLiteral("Hitliste nach Kulturen"), QStringLiteral("Hitliste nach Kulturen"),
                           QStringLiteral("Seite"), QStringLiteral("Menge/ha"), QStringLiteral("Kultur"),
                           QStringLiteral("Menge/ha"), QStringLiteral("Kultur"), QStringLiteral("Menge/ha"),
                           QStringLiteral("Kultur"), QStringLiteral("Kultur")}));

    translateProjectTexts(project, englisch);
    EXPECT_EQ(project.title, QStringLiteral("Ranking list by crop"));
    EXPECT_EQ(project.pageHeader[0].expression, QStringLiteral("\"Ranking list by crop  \" & Allgemein.Betriebname"));
    EXPECT_EQ(project.pageFooter[0].expression, QStringLiteral("\"Page \" & Page()"));
    // The body holds copies of the local table and chart, so the results must be read from the
    // project.
    const auto& t = std::get<ReportTable>(project.body[0]);
    for (const ReportLine* l : {&t.lines[0], &t.groups[0].footer[0], &t.children[0].lines[0]}) {
        EXPECT_EQ(l->columns[0].caption, QStringLiteral(" Qty/ha"));
        EXPECT_EQ(l->columns[0].expression, QStringLiteral("\"Crop\""));
        EXPECT_EQ(l->condition, QStringLiteral("\"Kultur\" & x"));
    }
    // Translating a group's expression or a chart's category could change the values they yield,
    // not just printed words.
    EXPECT_EQ(t.groups[0].expression, QStringLiteral("\"Kultur\" & Nummer"));
    const auto& c = std::get<ReportChart>(project.body[1]);
    EXPECT_EQ(c.title, QStringLiteral("\"Crop\""));
    EXPECT_EQ(c.category, QStringLiteral("\"Kultur\" & Nummer"));
}

} // namespace
