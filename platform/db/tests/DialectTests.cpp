// The program's query dialect, run against a small farm database: each case
// is a query as the program writes it and the values it must return.

#include "DbFixture.h"

#include "platform/db/DbErrors.h"

namespace fq::test {

namespace {

QString columnText(Recordset& rs, int column)
{
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const Variant v = rs.valueAt(r, column);
        out << (v.isNull() ? QStringLiteral("<Null>") : v.toString());
    }
    return out.join(QLatin1Char(';'));
}

struct DialectCase {
    const char* sql;
    const char* field;      // "" for the first column
    const char* expected;
};

class Dialect : public DbFixture, public ::testing::WithParamInterface<DialectCase> {};

TEST_P(Dialect, ReturnsTheRowsTheClassicEngineReturned)
{
    const DialectCase& c = GetParam();
    auto rs = db.openRecordset(QString::fromUtf8(c.sql));
    const QString field = QString::fromUtf8(c.field);
    const int column = field.isEmpty() ? 0 : rs->fieldIndex(field);
    ASSERT_GE(column, 0) << c.sql;
    EXPECT_EQ(columnText(*rs, column), QString::fromUtf8(c.expected)) << c.sql << "\n" << db.translate(QString::fromUtf8(c.sql)).toStdString();
}

const DialectCase dialectCases[] = {
    {"Select * from KULTUREN where nummer = 1", "Name", "Weizen"},
    {"select * from [Kulturen] where [Kulturen].[NAME] = 'WEIZEN'", "name", "Weizen"},
    {"Select * from Kulturen order by Nummer desc", "Name", "ärbse;Äpfel;gerste;Weizen"},
    {"Select * from Kulturen order by Name", "Name", "Äpfel;ärbse;gerste;Weizen"},
    {"Select * from Kulturen where Name like 'w*'", "Name", "Weizen"},
    {"Select * from Kulturen where Name like 'Ä*' order by Nummer", "Name", "Äpfel;ärbse"},
    {"Select * from Kulturen where Name like '?erst#' or Name like '[f-h]*'", "Name", "gerste"},
    {"Select * from Kulturen where Nummer like '1*' order by Nummer", "Name", "Weizen;ärbse"},
    {"Select * from Kulturen where Nummer in (1,3) order by nummer", "Name", "Weizen;Äpfel"},
    {"Select * from Kulturen where aktiv = -1", "Name", "Äpfel"},
    {"Select * from Kulturen where [Düngen]", "Name", "Weizen"},
    {"Select * from Kulturen where Düngen = True", "Name", "Weizen"},
    {"Select * from Kulturen where Düngen = False", "Name", "gerste"},
    {"Select * from Kulturen where Aktiv <> 0and Nummer < 3", "Name", "Weizen"},
    {"Select * from Kulturen where (Nummer = 1)and(Aktiv = 1)", "Name", "Weizen"},
    {"Select * from Kulturen where Datum >= '20150101'", "Name", "Äpfel"},
    {"Select * from Kulturen where Preis > 10.5", "Name", "Weizen"},
    {"Select * from Kulturen where Name = \"gerste\"", "Name", "gerste"},
    {"Select Name & ' ' & Nummer as T from Kulturen where Nummer = 1", "T", "Weizen 1"},
    {"Select Datum & 'x' as T from Kulturen where Nummer = 1", "T", "x"},
    {"Select IIf(Aktiv = 1, 'ja', 'nein') as T from Kulturen order by Nummer", "T", "ja;nein;nein;ja"},
    {"Select Nz(Preis, 0) as T from Kulturen where Nummer = 3", "T", "0"},
    {"Select Format(Preis, '0.00') as T from Kulturen where Nummer = 1", "T", "12,50"},
    {"Select Val(Datum) as T from Kulturen where Nummer = 3", "T", "20150301"},
    {"Select Left(Name, 3) as A, Mid(Name, 2, 3) as B from Kulturen where Nummer = 1", "B", "eiz"},
    {"Select Left(Name, 3) as A from Kulturen where Nummer = 1", "A", "Wei"},
    {"Select UCase(Name) as U, LCase(Name) as L from Kulturen where Nummer = 3", "U", "ÄPFEL"},
    {"Select #2015-01-02# as D, #01/02/2015# as E", "E", "42006"},
    {"Select #2015-01-02# as D", "D", "42006"},
    {"Select DISTINCTROW Jahr from Anbau order by Jahr", "Jahr", "2015;2015;2016"},
    {"Select distinct Jahr from Anbau order by Jahr", "Jahr", "2015;2016"},
    {"Select Jahr, sum(Fläche) as Summe from Anbau group by Jahr order by Jahr", "Summe", "3,75;4"},
    {"Select Name, count(*) as N from Kulturen group by Name having count(*) > 0 and Name = 'WEIZEN'", "N", "1"},
    {"Select Maßnahmen.Menge from (Maßnahmen inner join Anbau on Maßnahmen.anbau = Anbau.Lnummer) "
     "inner join Kulturen on Anbau.Kultur = Kulturen.Lnummer where Kulturen.Name = 'weizen' order by Maßnahmen.Menge",
     "Menge", "5,5;10"},
    {"Select * from Massnahmen where Nummer = 2", "Menge", "5,5"},
    {"select TEILFLÄCHE from ANBAU where JAHR = 2016", "Teilfläche", "A"},
    {"Select * from Anbau where Variante = 0and Jahr in (2015,2016)order by Fläche desc", "Fläche", "2,25;1,5"},
    {"Select top 2 * from Kulturen order by Nummer", "Name", "Weizen;gerste"},
    {"Select * from Kulturen k where k.Nummer = 2", "Name", "gerste"},
    {"Select * from Kulturen where Name = 'Weizen';", "Nummer", "1"},
    {"Select * from Kulturen where Preis Is Null order by Nummer", "Name", "Äpfel;ärbse"},
    {"Select * from Kulturen where Name not like 'W*' and Nummer between 2 and 3 order by Nummer", "Name", "gerste;Äpfel"},
    {"Select * from Kulturen where Name in ('WEIZEN','Gerste') order by Nummer", "Name", "Weizen;gerste"},
    {"Select Kulturen.Name, Anbau.Jahr from Kulturen left join Anbau on Anbau.Kultur = Kulturen.Lnummer "
     "where Anbau.Jahr Is Null order by Kulturen.Nummer", "Name", "Äpfel;ärbse"},
    {"Select DISTINCTROW Kulturen.Name from Kulturen inner join Anbau on Anbau.Kultur = Kulturen.Lnummer order by Kulturen.Name",
     "Name", "gerste;Weizen"},
    {"Select Nummer Mod 2 as R from Kulturen where Nummer = 3", "R", "1"},
};

INSTANTIATE_TEST_SUITE_P(Db, Dialect, ::testing::ValuesIn(dialectCases));

class DbDialectErrors : public DbFixture {};

TEST_F(DbDialectErrors, MapOntoTheClassicNumbers)
{
    struct Case {
        const char* sql;
        int number;
    };
    const Case cases[] = {
        {"Select * from Kulturen where Nummer in ()", err::DbSyntaxError},
        {"Select * from Kulturen where Nummer in ( )and Aktiv = 1", err::DbSyntaxError},
        {"Select * from Nirgends", err::DbUnknownTableOrQuery},
        {"Select * from Kulturen where Unbekannt = 1", err::DbTooFewParameters},
        {"Select * from Kulturen where (Nummer = 1", err::DbSyntaxError},
        {"Select * from Kulturen where Name = 'offen", err::DbSyntaxError},
        {"Select * from Kulturen where Gibtsnicht(Nummer) = 1", err::DbUndefinedFunction},
        {"Select * from Kulturen where Nummer = #32/13/2015#", err::DbSyntaxError},
        {"Select * from Kulturen where Nummer = ?", err::DbTooFewParameters},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf([&] { db.openRecordset(QString::fromUtf8(c.sql)); }), c.number) << c.sql;
}

TEST_F(DbDialectErrors, JoinResultsNameSharedColumnsByTable)
{
    auto rs = db.openRecordset(QStringLiteral(
        "Select * from Anbau inner join Kulturen on Anbau.Kultur = Kulturen.Lnummer where Anbau.Jahr = 2016"));
    const QStringList names = rs->fieldNames();
    EXPECT_TRUE(names.contains(QStringLiteral("Anbau.Lnummer"))) << names.join(',').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Kulturen.Lnummer")));
    EXPECT_TRUE(names.contains(QStringLiteral("Jahr")));
    EXPECT_TRUE(names.contains(QStringLiteral("Anbau.Datum")) == false);
    EXPECT_EQ(rs->Fields(QStringLiteral("kulturen.lnummer")).Value().toLong(), 1);
    EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().toString(), QStringLiteral("Weizen"));

    auto explicitColumns = db.openRecordset(QStringLiteral(
        "Select Anbau.Lnummer, Kulturen.Lnummer, Kulturen.Name from Anbau, Kulturen where Anbau.Kultur = Kulturen.Lnummer"));
    EXPECT_EQ(explicitColumns->fieldNames(),
              (QStringList{QStringLiteral("Anbau.Lnummer"), QStringLiteral("Kulturen.Lnummer"), QStringLiteral("Name")}));
    // A column the result holds once keeps its plain name.
    auto single = db.openRecordset(QStringLiteral(
        "Select Kulturen.Lnummer, Anbau.Jahr from Anbau inner join Kulturen on Anbau.Kultur = Kulturen.Lnummer"));
    EXPECT_EQ(single->fieldNames(), (QStringList{QStringLiteral("Lnummer"), QStringLiteral("Jahr")}));
    EXPECT_EQ(single->fieldIndex(QStringLiteral("Kulturen.Lnummer")), 0);
}

TEST_F(DbDialectErrors, UserTextEntersOnlyAsAValue)
{
    const QString typed = QStringLiteral("Weizen' or '1' = '1");
    auto rs = db.openRecordset(QStringLiteral("Select * from Kulturen where Name = ?"), {Variant(typed)});
    EXPECT_EQ(rs->RecordCount(), 0);
    auto exact = db.openRecordset(QStringLiteral("Select * from Kulturen where Name = ? and Nummer < ?"),
                                  {Variant("WEIZEN"), Variant(5)});
    EXPECT_EQ(exact->RecordCount(), 1);
}

} // namespace

} // namespace fq::test
