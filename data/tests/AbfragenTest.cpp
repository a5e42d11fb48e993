// Every query the program's windows, plans, checks and reports run, written as they write them (glued keywords,
// bracketed names, "*" patterns and all), run on a farm made from the generated master-data template. A sample of
// them states the rows the classic engine returned; the rest must run.
//
// Abfragen.sql holds one statement per line. "--" starts a comment line. Lines below a statement refer to it:
//   => rows N              the statement returns N rows
//   => Field: a;b;c        the values of that column, in the order returned (<Null> for Null)
//   @find criteria         a FindFirst on the statement's rows; the "=>" lines below it are about the row found
//   => nomatch             the last find found nothing
//   @database texte        the statements below run on the generated text database ("@database farm": back)

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/os/FileSystem.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TempFolders.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>

namespace fq::test {
namespace {

// The line number is kept so that a failure message can point at the expectation's own line in
// Abfragen.sql.
struct Erwartung {
    int zeile = 0;
    QString text;   // after "=>"
};

// A search has its own expectations, because they are compared with the row it stands on and not
// with the whole result.
struct Suche {
    int zeile = 0;
    QString kriterium;
    QList<Erwartung> erwartungen;
};

// erwartungen takes only the "=>" lines above the first @find, which are about the whole result;
// those further down belong to an entry of suchen. texte is copied when the statement is read, so
// a later "@database" line does not move it to the other database.
struct Anweisung {
    int zeile = 0;
    bool texte = false;   // on the text database
    QString sql;
    QList<Erwartung> erwartungen;
    QList<Suche> suchen;
};

// A file that cannot be opened gives an empty list, which the test's minimum number of statements
// turns into a failure.
QList<Anweisung> anweisungenLesen(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&datei);
    in.setEncoding(QStringConverter::Utf8);
    QList<Anweisung> liste;
    int nummer = 0;
    bool texte = false;
    while (!in.atEnd()) {
        const QString zeile = in.readLine().trimmed();
        // Counted before blank lines and comment lines are skipped, so the numbers kept are those
        // of the file as an editor shows it.
        ++nummer;
        if (zeile.isEmpty() || zeile.startsWith(QLatin1String("--")))
            continue;
        if (zeile.startsWith(QLatin1String("=>")) && !liste.isEmpty()) {
            Erwartung e{nummer, zeile.mid(2).trimmed()};
            // Once a statement has a search, every further "=>" line goes to its latest one. An
            // expectation about the whole result must therefore stand above the first @find.
            if (!liste.back().suchen.isEmpty())
                liste.back().suchen.back().erwartungen << e;
            else
                liste.back().erwartungen << e;
        } else if (zeile.startsWith(QLatin1String("@database"))) {
            // Any word other than "texte" leads back to the farm. The choice holds until the next
            // "@database" line, across all statements between.
            texte = zeile.mid(9).trimmed() == QLatin1String("texte");
        } else if (zeile.startsWith(QLatin1String("@find")) && !liste.isEmpty()) {
            liste.back().suchen << Suche{nummer, zeile.mid(5).trimmed(), {}};
        } else {
            // What is left is a statement, complete on its one line: a second line of SQL would be
            // read as a statement of its own.
            liste << Anweisung{nummer, texte, zeile, {}, {}};
        }
    }
    return liste;
}

// Joins one column over all rows as an expectation writes it: the values 1, Null and 3 give
// "1;<Null>;3". A result without rows gives an empty text.
QString spalte(Recordset& rs, const QString& feld)
{
    const int i = rs.fieldIndex(feld);
    // An unknown field is answered with a text instead of an error, so it shows up in the failure
    // message as what was found.
    if (i < 0)
        return QStringLiteral("<kein Feld %1>").arg(feld);
    QStringList werte;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const Variant v = rs.valueAt(r, i);
        werte << (v.isNull() ? QStringLiteral("<Null>") : v.toString());
    }
    return werte.join(QLatin1Char(';'));
}

// The same notation as spalte, for the current row alone. It needs a row to stand on, so
// abweichung calls it only after a search that found one.
QString aktuell(Recordset& rs, const QString& feld)
{
    if (rs.fieldIndex(feld) < 0)
        return QStringLiteral("<kein Feld %1>").arg(feld);
    const Variant v = rs.Fields(feld).Value();
    return v.isNull() ? QStringLiteral("<Null>") : v.toString();
}

// One "=>" line against the whole result, or against the row a find stands on.
QString abweichung(Recordset& rs, const Erwartung& e, bool gefunden, bool nachSuche)
{
    // An empty answer means the expectation holds; any other text says what was there instead and
    // goes into the failure message.
    if (e.text == QLatin1String("nomatch"))
        return gefunden ? QStringLiteral("found a row") : QString();
    if (e.text.startsWith(QLatin1String("rows "))) {
        const QString ist = QString::number(rs.RecordCount());
        return ist == e.text.mid(5).trimmed() ? QString() : QStringLiteral("rows %1").arg(ist);
    }
    // Only the first colon separates the field from its values, so a value may contain colons, but
    // a field name may not.
    const int doppelpunkt = int(e.text.indexOf(QLatin1Char(':')));
    if (doppelpunkt < 0)
        return QStringLiteral("unreadable expectation");
    const QString feld = e.text.left(doppelpunkt).trimmed();
    const QString soll = e.text.mid(doppelpunkt + 1).trimmed();
    // Checked before the field is read, as a failed search leaves no row whose value could be
    // compared.
    if (nachSuche && !gefunden)
        return QStringLiteral("no match");
    const QString ist = nachSuche ? aktuell(rs, feld) : spalte(rs, feld);
    return ist == soll ? QString() : feld + QStringLiteral(": ") + ist;
}

class AbfragenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pfad = folders.dataFile(QStringLiteral("Musterhof.0801"));
        // The sample farm numbers its crops and units itself: it starts from the built-in rows alone.
        ASSERT_TRUE(QFile::copy(EingebauteVorlage(), pfad));
        // QFile::copy hands the template's permissions on to the copy. A read-only template would
        // otherwise give a farm that cannot take the sample rows, so this comes before the
        // opening.
        QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
        db = Database::open(pfad);
        musterhof();
        texte = Database::open(buildDir() + QStringLiteral("/resources/texte.mdb"), OpenOptions{true, true});
    }

    // Appends one row; fields left out keep their defaults.
    void zeile(const QString& tabelle, const QList<QPair<QString, Variant>>& werte)
    {
        // The condition is false for every row, so the recordset brings the table's fields for the
        // new row without reading what is already there.
        auto rs = db.openRecordset(QStringLiteral("Select * from [%1] where 1 = 0").arg(tabelle));
        rs->AddNew();
        for (const auto& [feld, wert] : werte)
            rs->Fields(feld).setValue(wert);
        rs->Update();
    }

    // A small farm: three crops, two varieties, three fields, the cropping plan of two years with a second
    // variant, measures with their inputs, a store with bookings and a fertiliser plan.
    void musterhof();

    TempFolders folders;
    QString pfad;
    Database db;
    Database texte;
};

// Amounts are written with a decimal comma and converted by CCur. Currency holds the parts 0,1 and
// 0,2 of the third field exactly, where doubles would add up to 0.30000000000000004.
Variant cur(const char* text)
{
    return Variant(CCur(Variant(QString::fromUtf8(text))));
}

// References between the tables are written as fixed keys, so the order of insertion matters.
// Crops, fields, varieties and the store are referred to by number plus one: crop number 1 is
// written as kultur 2, and a missing variety, number 0, as key 1. Cropping rows, measures and the
// fertiliser plan are referred to from 1 upwards. A row inserted in between would shift the
// references after it.
void AbfragenTest::musterhof()
{
    // One transaction spans all the tables; new sample rows belong before the commit at the end.
    Transaction alles(db);
    const QStringList kulturen = {QStringLiteral("Winterweizen"), QStringLiteral("wintergerste"), QStringLiteral("Körnermais")};
    for (int i = 0; i < kulturen.size(); ++i)
        zeile(QStringLiteral("Kulturen"), {{"Aktiv", Variant::integer(1)}, {"nummer", Variant::integer(i + 1)},
                                           {"bezeichnung", kulturen[i]}, {"Kurzbezeichnung", kulturen[i].left(3)},
                                           {"Nutzungsart", Variant::integer(i == 2 ? 1 : 0)}, {"ECGruppe", 1}});
    zeile(QStringLiteral("Sorten"), {{"Aktiv", Variant::integer(1)}, {"nummer", Variant::integer(1)}, {"bezeichnung", "Capo"}, {"Kultur1", 2}});
    zeile(QStringLiteral("Sorten"), {{"Aktiv", Variant::integer(1)}, {"nummer", Variant::integer(2)}, {"bezeichnung", "Ilias"}, {"Kultur1", 3}});
    const QStringList felder = {QStringLiteral("Hausacker"), QStringLiteral("Breite"), QStringLiteral("Öde Wiese")};
    for (int i = 0; i < felder.size(); ++i)
        zeile(QStringLiteral("Feldstücke"), {{"Aktiv", Variant::integer(1)}, {"nummer", Variant::integer(i + 1)},
                                             {"bezeichnung", felder[i]}, {"fläche", 2.5 + i}});
    struct Anbau {
        int jahr, variante, feld, teil, kultur, sorte, frucht;
        const char* flaeche;
        const char* codierung;
    };
    // The numbers are those of the crops, fields and varieties, not their keys. The second field
    // in 2015 covers two cases: a first and a second crop (frucht 1 and 2) on the same part, and a
    // row of variant 1 beside those of variant 0. A codierung of " " is one space, neither empty
    // nor Null.
    const Anbau plan[] = {
        {2015, 0, 1, 1, 1, 0, 1, "1,5", "A"},  {2015, 0, 1, 2, 2, 1, 1, "1,0", "B"}, {2015, 0, 2, 1, 3, 2, 1, "3,5", "A"},
        {2015, 0, 2, 1, 2, 0, 2, "3,5", " "},  {2015, 1, 2, 1, 1, 0, 1, "3,5", "A"}, {2016, 0, 1, 1, 3, 2, 1, "2,5", "C"},
        {2016, 0, 3, 1, 1, 0, 1, "0,1", " "},  {2016, 0, 3, 2, 1, 0, 1, "0,2", " "},
    };
    for (const Anbau& a : plan) {
        const int k = a.kultur - 1;
        zeile(QStringLiteral("Anbau"),
              {{"Jahr", Variant::integer(a.jahr)}, {"Variante", Variant::integer(a.variante)}, {"feldstück", a.feld + 1},
               {"feldstücknummer", Variant::integer(a.feld)}, {"feldstückbezeichnung", felder[a.feld - 1]},
               {"Teil", Variant::integer(a.teil)}, {"aktuell", Variant::integer(1)}, {"faktor", Variant::integer(1)},
               {"frucht", Variant::integer(a.frucht)}, {"teilfläche", cur(a.flaeche)}, {"Gesamtfläche", cur(a.flaeche)},
               {"kultur", a.kultur + 1}, {"kulturnummer", Variant::integer(a.kultur)}, {"kulturbezeichnung", kulturen[k]},
               {"Sorte", a.sorte ? a.sorte + 1 : 1}, {"Sortenummer", Variant::integer(a.sorte)},
               {"Codierung1", QString::fromUtf8(a.codierung)}, {"Prämienstatus", Variant::integer(0)}, {"Datum1", "20150301"}});
    }
    struct Massnahme {
        int nummer, anbau, art;
        const char* datum;
    };
    // The second number is the position in plan, counted from 1: measure 3 with anbau 6 belongs to
    // the 2016 maize on the first field. Measure 1 has two rows, one for each part of that field
    // in 2015.
    const Massnahme massnahmen[] = {{1, 1, 1, "20150410"}, {1, 2, 1, "20150410"}, {2, 1, 5, "20150502"}, {3, 6, 1, "20160315"}};
    // The year is told by the fourth digit of the date, '5' or anything else, so only dates of
    // 2015 and 2016 fit here.
    for (const Massnahme& m : massnahmen)
        zeile(QStringLiteral("Maßnahmen"), {{"Nummer", Variant::integer(m.nummer)}, {"anbau", m.anbau}, {"datum", m.datum},
                                            {"MaßnahmenArt", m.art}, {"Jahr", m.datum[3] == '5' ? 2015 : 2016},
                                            {"fläche", cur("1,5")}, {"feldstück", 2}, {"Teil", 1}});
    zeile(QStringLiteral("Maßnahmendünger"), {{"Maßnahme", 1}, {"dünger", 1}, {"menge", 200.0}, {"N", 27.0}});
    zeile(QStringLiteral("Lagerstellen"), {{"Aktiv", Variant::integer(1)}, {"nummer", Variant::integer(1)}, {"bezeichnung", "Halle"}});
    zeile(QStringLiteral("Lagerbuchungen"), {{"Nummer", 1}, {"Lager", 2}, {"Datum", "20150401"}, {"ZuAb", Variant::integer(1)},
                                             {"Artikel", 1}, {"Menge", 1000.0}, {"Preis", 0.3}, {"Betrag", 300.0}});
    // The withdrawal matches the 200 of fertiliser used by measure 1 on the same day. With ZuAb as
    // the sign the two bookings leave 1000 - 200 = 800 in the store. Price and amount keep their
    // defaults here.
    zeile(QStringLiteral("Lagerbuchungen"), {{"Nummer", 2}, {"Lager", 2}, {"Datum", "20150410"}, {"ZuAb", Variant::integer(-1)},
                                             {"Artikel", 1}, {"Menge", 200.0}, {"Maßnahme", 1}});
    zeile(QStringLiteral("Düngerplan"), {{"nummer", Variant::integer(1)}, {"bezeichnung", "Frühjahr"}, {"Jahr", Variant::integer(2015)}});
    zeile(QStringLiteral("Düngerplandetails"), {{"Düngerplan", 1}, {"Anbau", 1}, {"dünger", 1}, {"Jahr", Variant::integer(2015)},
                                                {"menge", cur("150")}});
    alles.commit();
}

TEST_F(AbfragenTest, EveryStatementRunsAndTheSampleGivesTheClassicRows)
{
    const QList<Anweisung> anweisungen = anweisungenLesen(sourceDir() + QStringLiteral("/data/tests/Abfragen.sql"));
    // Without this an unreadable or shortened file would pass, because the loop below would have
    // little or nothing to run.
    ASSERT_GT(anweisungen.size(), 300);
    int geprueft = 0;
    for (const Anweisung& a : anweisungen) {
        SCOPED_TRACE(QStringLiteral("Abfragen.sql:%1: %2").arg(a.zeile).arg(a.sql).toStdString());
        std::shared_ptr<Recordset> rs;
        try {
            rs = (a.texte ? texte : db).openRecordset(a.sql);
        } catch (const RuntimeError& e) {
            ADD_FAILURE() << e.number() << " " << e.description().toStdString();
            // Goes on with the next statement, so one run reports every statement that fails to
            // open.
            continue;
        }
        for (const Erwartung& e : a.erwartungen) {
            ++geprueft;
            const QString fehler = abweichung(*rs, e, false, false);
            EXPECT_TRUE(fehler.isEmpty()) << "line " << e.zeile << ": " << fehler.toStdString();
        }
        for (const Suche& s : a.suchen) {
            try {
                // FindFirst searches from the first row, so the searches below one statement share
                // its recordset without depending on each other's position.
                rs->FindFirst(s.kriterium);
            } catch (const RuntimeError& e) {
                ADD_FAILURE() << "line " << s.zeile << ": " << e.number() << " " << e.description().toStdString();
                continue;
            }
            for (const Erwartung& e : s.erwartungen) {
                ++geprueft;
                const QString fehler = abweichung(*rs, e, !rs->NoMatch(), true);
                EXPECT_TRUE(fehler.isEmpty()) << "line " << e.zeile << ": " << fehler.toStdString();
            }
        }
    }
    // Counts the expectations really compared. Those below a statement or a search that raised an
    // error are not among them.
    EXPECT_GE(geprueft, 30) << "the sample shrank";
}

} // namespace
} // namespace fq::test
