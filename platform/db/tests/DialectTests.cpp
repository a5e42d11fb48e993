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
    // Text that expressions give compares, sorts and groups as the fields do.
    {"Select * from Kulturen where Left(Name, 3) = 'wei'", "Name", "Weizen"},
    {"Select * from Kulturen where 'WEIZEN' = UCase(Trim(Name))", "Name", "Weizen"},
    {"Select * from Kulturen order by Trim(Name)", "Name", "Äpfel;ärbse;gerste;Weizen"},
    {"Select * from Kulturen order by Name & ''", "Name", "Äpfel;ärbse;gerste;Weizen"},
    {"Select * from Kulturen where Nz(Name, '') = 'GERSTE'", "Name", "gerste"},
    {"Select IIf(Nummer = 1, 'X', 'w') as T from Kulturen order by IIf(Nummer = 1, 'X', 'w')", "T", "w;w;w;X"},
    {"Select Left(Name, 1) as A, Count(*) as N from Kulturen group by Left(Name, 1) order by Left(Name, 1)", "N",
     "2;1;1"},
    // '&' writes numbers in the regional format.
    {"Select 12.5 & '' as T", "T", "12,5"},
    {"Select Preis & ' EUR' as T from Kulturen where Nummer = 2", "T", "7,25 EUR"},
    {"Select Name from Kulturen where Preis & '' = '12,5'", "Name", "Weizen"},
    // '+' joins texts, Null in either gives Null; beside a number it adds.
    {"Select Name + '-' + Datum as T from Kulturen where Nummer = 3", "T", "Äpfel-20150301"},
    {"Select Name + Datum as T from Kulturen where Nummer = 1", "T", "<Null>"},
    {"Select Datum + 1 as T from Kulturen where Nummer = 3", "T", "20150302"},
    {"Select * from Kulturen where Name + 'x' = 'WEIZENX'", "Name", "Weizen"},
    {"Select Nummer + 1 as T from Kulturen where Nummer = 1", "T", "2"},
    // A truth is -1, in the select list and inside its expressions.
    {"Select Nummer = 1 as W from Kulturen order by Nummer", "W", "-1;0;0;0"},
    {"Select (Nummer = 1) * 5 as W, Name from Kulturen where Nummer = 1", "W", "-5"},
    {"Select Name like 'w*' and Aktiv = 1 as W from Kulturen order by Nummer", "W", "-1;0;0;0"},
    {"Select Not (Nummer = 1) as W from Kulturen order by Nummer", "W", "0;-1;-1;-1"},
    {"Select Preis Is Null as W from Kulturen order by Nummer", "W", "0;0;-1;-1"},
    {"Select Name from Kulturen where (Nummer = 1) = True", "Name", "Weizen"},
    // \ and ^ as the classic operators.
    {"Select Nummer \\ 2 as Q from Kulturen where Nummer = 11", "Q", "5"},
    {"Select 7.5 \\ 2 as Q", "Q", "4"},
    {"Select 2 ^ 10 as P, -2 ^ 2 as M, 2 ^ -1 as H", "P", "1024"},
    {"Select 2 ^ 10 as P, -2 ^ 2 as M, 2 ^ -1 as H", "M", "-4"},
    {"Select 2 ^ 10 as P, -2 ^ 2 as M, 2 ^ -1 as H", "H", "0,5"},
    {"Select 2 ^ 3 ^ 2 as P", "P", "64"},
    {"Select * from Kulturen where Nummer = 3 ^ 1 + 8", "Name", "ärbse"},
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
        {"Select 'a' + 1 as X", err::TypeMismatch},
        {"Select Nummer ^ as X from Kulturen", err::DbSyntaxError},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf([&] { db.openRecordset(QString::fromUtf8(c.sql)); }), c.number) << c.sql;
}

// Where an operand of these operators reaches past its neighbour, the
// statement is refused, naming the operator, rather than read wrongly.
TEST_F(DbDialectErrors, OperatorsWhoseOperandsReachFurtherAreRefusedByName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Select Nummer * 2 + Name as X from Kulturen", "(+)"},
        {"Select Name + 'x' * 2 as X from Kulturen", "(+)"},
        {"Select 1 + 2 + Name as X from Kulturen", "(+)"},
        {"Select Nummer \\ 2 * 3 as X from Kulturen", "(\\)"},
        {"Select Nummer * 3 \\ 2 as X from Kulturen", "(\\)"},
    };
    for (const auto& [sql, construct] : cases) {
        try {
            db.openRecordset(QString::fromUtf8(sql));
            ADD_FAILURE() << sql << " ran";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::DbSyntaxError) << sql;
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(construct))) << sql << ": " << e.description().toStdString();
        }
    }
}

// A sum over Currency adds exactly and stays Currency; a count is a Long,
// rows or none.
TEST_F(DbDialectErrors, AggregatesReportTheClassicTypes)
{
    addRow(QStringLiteral("Kulturen"), {{"Nummer", 21}, {"Name", "Hafer"}, {"Preis", Variant(Currency::fromScaled(1000))}});
    addRow(QStringLiteral("Kulturen"), {{"Nummer", 22}, {"Name", "Roggen"}, {"Preis", Variant(Currency::fromScaled(2000))}});
    struct Case {
        const char* sql;
        FieldType type;
        Variant value;
    };
    const Case cases[] = {
        {"Select Sum(Preis) as S from Kulturen where Nummer > 20", FieldType::Currency, Currency::fromScaled(3000)},
        {"Select Sum(Kulturen.Preis) from Kulturen where Nummer > 20", FieldType::Currency, Currency::fromScaled(3000)},
        {"Select Sum(Preis * 3) as S from Kulturen where Nummer > 20", FieldType::Currency, Currency::fromScaled(9000)},
        {"Select Sum(Preis) as S from Kulturen where Nummer > 99", FieldType::Currency, Variant::null()},
        {"Select Max(Preis) as S from Kulturen", FieldType::Currency, Currency::fromScaled(125000)},
        {"Select Count(*) as N from Kulturen where Nummer > 99", FieldType::Long, Variant(0)},
        {"Select Name, Count(Preis) as N from Kulturen where Nummer = 21 group by Name", FieldType::Long, Variant(1)},
        {"Select Sum(Preis * 0.5) as S from Kulturen where Nummer = 21", FieldType::Double, Variant(0.05)},
    };
    for (const Case& c : cases) {
        auto rs = db.openRecordset(QString::fromUtf8(c.sql));
        const int last = rs->FieldCount() - 1;
        EXPECT_EQ(rs->Fields(last).fieldType(), c.type) << c.sql;
        ASSERT_EQ(rs->RecordCount(), 1) << c.sql;
        EXPECT_TRUE(rs->Fields(last).Value().sameAs(c.value)) << c.sql << ": " << debugText(rs->Fields(last).Value()).toStdString();
    }
    auto empty = db.openRecordset(QStringLiteral("Select Name, Count(*) as N from Kulturen where Nummer > 99 group by Name"));
    EXPECT_EQ(empty->RecordCount(), 0);
    EXPECT_EQ(empty->Fields(QStringLiteral("N")).fieldType(), FieldType::Long);
}

// The least and the greatest value asked together read as each asked alone: the same values under the same
// names and types, Null over a table without rows, with or without a condition.
TEST_F(DbDialectErrors, LeastAndGreatestTogetherReadAsEachAlone)
{
    db.createTable({QStringLiteral("Leer"),
                    {FieldDef::counter(QStringLiteral("Lnummer")), FieldDef::of(QStringLiteral("Jahr"), FieldType::Integer)},
                    {{QStringLiteral("Jahr"), {QStringLiteral("Jahr")}, false, false}}});
    struct Case {
        const char* first;   // the least value's item
        const char* last;    // the greatest value's item
        const char* rest;    // the query after the items
    };
    const Case cases[] = {
        {"Min(Nummer) AS Erstes", "Max(Nummer) AS Letztes", "from Kulturen"},
        {"Min(Kulturen.Preis) as Erstes", "Max([Preis]) as Letztes", "from Kulturen"},
        {"Min(Name) AS Erstes", "Max(Name) AS Letztes", "from Kulturen"},
        {"Min(Nummer) AS Erstes", "Max(Nummer) AS Letztes", "from Kulturen where Aktiv = 1"},
        {"Min(Jahr) AS Erstes", "Max(Jahr) AS Letztes", "from Leer"},
        {"Max(Jahr) AS Letztes", "Min(Jahr) AS Erstes", "from Anbau"},
    };
    for (const Case& c : cases) {
        const QString both = QStringLiteral("Select %1, %2 %3").arg(QString::fromUtf8(c.first), QString::fromUtf8(c.last), QString::fromUtf8(c.rest));
        SCOPED_TRACE(both.toStdString());
        auto rs = db.openRecordset(both);
        ASSERT_EQ(rs->RecordCount(), 1);
        ASSERT_EQ(rs->FieldCount(), 2);
        for (int i = 0; i < 2; ++i) {
            auto alone = db.openRecordset(QStringLiteral("Select %1 %2").arg(QString::fromUtf8(i == 0 ? c.first : c.last), QString::fromUtf8(c.rest)));
            EXPECT_EQ(rs->Fields(i).Name(), alone->Fields(0).Name());
            EXPECT_EQ(rs->Fields(i).fieldType(), alone->Fields(0).fieldType());
            EXPECT_TRUE(rs->Fields(i).Value().sameAs(alone->Fields(0).Value()))
                << debugText(rs->Fields(i).Value()).toStdString() << " / " << debugText(alone->Fields(0).Value()).toStdString();
        }
    }
    EXPECT_TRUE(db.openRecordset(QStringLiteral("Select Min(Jahr) AS A, Max(Jahr) AS B from Leer"))->Fields(1).Value().isNull());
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

// A join nested in parentheses reads and writes its rows like a flat one.
TEST_F(DbDialectErrors, NestedJoinsReadAndWriteThroughEveryTable)
{
    auto rs = db.openRecordset(QStringLiteral(
        "Select Maßnahmen.*, Anbau.*, Kulturen.Name from Kulturen inner join (Anbau inner join Maßnahmen on "
        "Anbau.Lnummer = Maßnahmen.anbau) on Kulturen.Lnummer = Anbau.Kultur where Maßnahmen.Nummer = 2"));
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().toString(), QStringLiteral("Weizen"));
    rs->Edit();
    rs->Fields(QStringLiteral("Menge")).setValue(Variant(6.5));
    rs->Fields(QStringLiteral("Name")).setValue(Variant(QStringLiteral("Dinkel")));
    rs->Update();
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select Menge from Maßnahmen where Nummer = 2"))->Fields(0).Value().toDouble(), 6.5);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from Kulturen where Nummer = 1"))->Fields(QStringLiteral("Name")).Value().toString(),
              QStringLiteral("Dinkel"));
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
