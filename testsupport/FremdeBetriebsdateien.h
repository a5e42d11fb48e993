#pragma once

// Farm files from elsewhere: a farm of this program changed as another SQLite tool changes it, with triggers that
// would act on the program's writes, a view, a table without its key or a field of another type where the program
// expects its table, a schema too large to open, and a user's own objects beside the program's (tables, views,
// full-text and spatial indexes, rules). The farm window, the restore and the takeover take each through the
// same table: a file refused stays byte for byte as it was, one opened keeps the user's objects as they were.

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaPages.h"
#include "testsupport/Programmzustand.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <sqlite3.h>

namespace fq::test {

// Runs `sql` on the file through a connection of its own, as another tool would (with the program's collation,
// which the farm's text columns name); `schemaSchreiben` lets it write the schema table itself.
inline void FremdAendern(const QString& datei, const QString& sql, bool schemaSchreiben = false)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(datei.toUtf8().constData(), &h), SQLITE_OK);
    dbdetail::installTextRules(h);
    const QString ganz = schemaSchreiben ? QStringLiteral("PRAGMA writable_schema = ON; ") + sql : sql;
    char* fehler = nullptr;
    EXPECT_EQ(sqlite3_exec(h, ganz.toUtf8().constData(), nullptr, nullptr, &fehler), SQLITE_OK) << (fehler ? fehler : "");
    sqlite3_free(fehler);
    sqlite3_close(h);
}

// The rows of a query as text, one a line; what the plain engine reads, without the program's layer.
inline QString FremdLesen(const QString& datei, const QString& sql)
{
    sqlite3* h = nullptr;
    QString text;
    if (sqlite3_open_v2(datei.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        dbdetail::installTextRules(h);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int i = 0; i < sqlite3_column_count(st); ++i)
                    text += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))) + u'|';
                text += u'\n';
            }
        } else {
            text = QString::fromUtf8(sqlite3_errmsg(h));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return text;
}

// The user's own objects of a file of the table below (named "Eigen..."): their schema rows, and the rows of
// the own table and the own view, and of the own field beside the program's.
inline QString EigeneObjekte(const QString& datei)
{
    // The engine would read a schema far beyond any farm's for a quarter of a minute at each query below; the farm
    // check refuses such a file on its pages, and the tests compare its bytes.
    if (const auto seiten = readSchemaPages(datei); seiten && seiten->objects > 50000)
        return QStringLiteral("%1 objects").arg(seiten->objects);
    return FremdLesen(datei, QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE name LIKE 'Eigen%' OR sql "
                                            "LIKE '%Eigen%' ORDER BY name"))
         + FremdLesen(datei, QStringLiteral("SELECT * FROM EigeneNotizen"))
         + FremdLesen(datei, QStringLiteral("SELECT * FROM EigeneLagerliste"))
         + FremdLesen(datei, QStringLiteral("SELECT * FROM EigenerVolltext WHERE EigenerVolltext MATCH 'Hecke'"))
         + FremdLesen(datei, QStringLiteral("SELECT * FROM EigeneOrte"))
         + FremdLesen(datei, QStringLiteral("SELECT Lnummer, EigenesFeld FROM Lagerstellen ORDER BY Lnummer"));
}

// Every name in a folder, hidden ones included.
inline QStringList Ordnerinhalt(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

struct FremdeDatei {
    const char* name;
    std::function<void(const QString&)> aendern;   // changes a farm of this program at the path
    QString grund;                                 // in the refusal; empty: the farm opens
    bool beschaedigt = false;                      // a schema the engine itself cannot read
};

inline QList<FremdeDatei> FremdeDateien()
{
    // A trigger on every write to every table of the program, as a tool that logs changes would make them.
    const auto ueberall = [](const QString& datei) {
        QString sql;
        for (const QString& zeile : FremdLesen(datei, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                                      "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY rowid"))
                                         .split(u'\n', Qt::SkipEmptyParts)) {
            const QString tabelle = zeile.chopped(1);
            for (const char* art : {"INSERT", "UPDATE", "DELETE"})
                sql += QStringLiteral("CREATE TRIGGER \"mit_%1_%2\" AFTER %2 ON \"%1\" BEGIN SELECT 1; END;")
                           .arg(tabelle, QString::fromLatin1(art));
        }
        FremdAendern(datei, sql);
    };
    return {
        {"a trigger that deletes",
         [](const QString& d) { FremdAendern(d, QStringLiteral("CREATE TRIGGER loeschen AFTER UPDATE ON Allgemein BEGIN DELETE FROM Kulturen; END")); },
         QStringLiteral("Die Datei ist keine Betriebsdatenbank: sie enthält den Trigger 'loeschen', der bei Änderungen eigene "
                        "Befehle ausführen würde.")},
        {"a trigger that writes",
         [](const QString& d) {
             FremdAendern(d, QStringLiteral("CREATE TABLE Mitschrift (Wann TEXT); CREATE TRIGGER schreiben AFTER INSERT ON "
                                            "Lagerbuchungen BEGIN INSERT INTO Mitschrift VALUES (datetime('now')); "
                                            "UPDATE Allgemein SET Telefon = 'fremd'; END"));
         },
         QStringLiteral("sie enthält den Trigger 'schreiben'")},
        {"a trigger that attaches a file",
         [](const QString& d) {
             FremdAendern(d, QStringLiteral("INSERT INTO sqlite_master VALUES ('trigger', 'anhaengen', 'Allgemein', 0, "
                                            "'CREATE TRIGGER anhaengen AFTER UPDATE ON Allgemein BEGIN ATTACH ''fremd.db'' "
                                            "AS fremd; END')"),
                          true);
         },
         QStringLiteral("(anhaengen)"), true},
        {"a trigger that loads a library",
         [](const QString& d) {
             FremdAendern(d, QStringLiteral("CREATE TRIGGER laden BEFORE UPDATE ON Allgemein BEGIN SELECT "
                                            "load_extension('/tmp/fremd.so'); END"));
         },
         QStringLiteral("sie enthält den Trigger 'laden'")},
        {"a recursive trigger",
         [](const QString& d) {
             FremdAendern(d, QStringLiteral("CREATE TRIGGER rekursiv AFTER UPDATE ON Allgemein BEGIN UPDATE Allgemein SET "
                                            "Telefon = Telefon || 'x'; END"));
         },
         QStringLiteral("sie enthält den Trigger 'rekursiv'")},
        {"a trigger on every write", ueberall, QStringLiteral("sie enthält den Trigger 'mit_Allgemein_INSERT' und ")},
        {"a view in a table's place",
         [](const QString& d) {
             FremdAendern(d, QStringLiteral("DROP TABLE Lagerstellen; CREATE VIEW Lagerstellen AS SELECT 1 AS Lnummer, "
                                            "1 AS nummer, 'fremd' AS bezeichnung"));
         },
         QStringLiteral("Die Datei ist keine Betriebsdatenbank: an der Stelle der Tabelle 'Lagerstellen' steht eine Sicht.")},
        {"a field of another type",
         [](const QString& d) {
             FremdAendern(d, QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, '\"bezeichnung\" TEXT_ZL(20)', "
                                            "'\"bezeichnung\" DOUBLE') WHERE name = 'Lagerstellen'"),
                          true);
         },
         QStringLiteral("Die Datei ist keine Betriebsdatenbank: das Feld 'bezeichnung' der Tabelle 'Lagerstellen' hat den "
                        "Datentyp Double statt Text.")},
        {"a table with other fields",
         [](const QString& d) {
             FremdAendern(d, QStringLiteral("ALTER TABLE Lagerstellen ADD COLUMN EigenesFeld TEXT; UPDATE Lagerstellen SET "
                                            "EigenesFeld = 'meins ' || Lnummer; ALTER TABLE Lagerstellen DROP COLUMN Anmerkung"));
         },
         {}},
        {"a table of the program's without its key",
         [](const QString& d) {
             const QString tabelle = FremdLesen(d, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Maßnahmen'")).chopped(2);
             FremdAendern(d, QStringLiteral("DROP TABLE \"Maßnahmen\"; ")
                                 + QString(tabelle).remove(QStringLiteral("\"Lnummer\" INTEGER PRIMARY KEY AUTOINCREMENT, ")));
         },
         QStringLiteral("Die Datei ist keine Betriebsdatenbank: der Tabelle 'Maßnahmen' fehlt ihr Schlüsselfeld 'Lnummer'.")},
        {"a full-text index of the user's",
         [](const QString& d) {
             FremdAendern(d, QStringLiteral("CREATE VIRTUAL TABLE EigenerVolltext USING fts5(Notiz); INSERT INTO EigenerVolltext "
                                            "VALUES ('Hecke schneiden'), ('Zaun')"));
         },
         {}},
        {"a spatial index of the user's",
         [](const QString& d) {
             FremdAendern(d, QStringLiteral("CREATE VIRTUAL TABLE EigeneOrte USING rtree(Nr, x0, x1, y0, y1); INSERT INTO "
                                            "EigeneOrte VALUES (1, 0, 10, 0, 5), (2, 3, 4, 3, 4)"));
         },
         {}},
        {"a rule of the user's on a table of the program's",
         [](const QString& d) {
             FremdAendern(d, QStringLiteral("UPDATE sqlite_master SET sql = substr(sql, 1, length(sql) - 1) || ', CONSTRAINT "
                                            "EigeneRegel CHECK (nummer <> 999))' WHERE name = 'Lagerstellen'"),
                          true);
         },
         {}},
        {"more tables of the user's than a schema may hold",
         [](const QString& d) {
             // Virtual ones of a tool's own module, which need no page of their own, so that the file is made in a
             // moment: every table the engine makes itself reads the whole schema once more. Just beyond the bound:
             // the engine's reading of a schema grows with its square (100,000 take it over 20 s a connection,
             // fq_data_farmcheck_bench).
             FremdAendern(d, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                                            "INSERT INTO sqlite_master SELECT 'table', 'Eigen' || i, 'Eigen' || i, 0, "
                                            "'CREATE VIRTUAL TABLE Eigen' || i || ' USING werkzeugmodul(Wert)' FROM n"),
                          true);
         },
         QStringLiteral("mehr als 20000, und jedes Öffnen der Datei würde Minuten dauern.")},
        {"100,000 tables of the user's",
         [](const QString& d) {
             FremdAendern(d, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                                            "INSERT INTO sqlite_master SELECT 'table', 'Eigen' || i, 'Eigen' || i, 0, "
                                            "'CREATE VIRTUAL TABLE Eigen' || i || ' USING werkzeugmodul(Wert)' FROM n"),
                          true);
         },
         // The template's own objects beside them, as many as the schema has.
         QStringLiteral("Die Datei wird nicht als Betrieb verwendet: sie enthält %1 Tabellen, Indizes, Sichten und "
                        "Trigger, mehr als 20000, und jedes Öffnen der Datei würde Minuten dauern.")
             .arg(100000 + Database::open(EingebauteVorlage(), {.readOnly = true, .separateConnection = true})
                               .surveySchema([](const QString&) { return false; })
                               .objects)},
        {"10,000 tables of the user's",
         [](const QString& d) {
             QString sql = QStringLiteral("BEGIN;");
             for (int i = 0; i < 10000; ++i)
                 sql += QStringLiteral("CREATE TABLE Eigen%1 (Wert INTEGER);").arg(i);
             FremdAendern(d, sql + QStringLiteral("COMMIT"));
         },
         {}},
        {"a view and a table of the user's",
         [](const QString& d) {
             FremdAendern(d, QStringLiteral("CREATE TABLE EigeneNotizen (Nr INTEGER PRIMARY KEY, Notiz TEXT); "
                                            "INSERT INTO EigeneNotizen VALUES (1, 'Hecke schneiden'), (2, 'Zaun'); "
                                            "CREATE VIEW EigeneLagerliste AS SELECT Lnummer, bezeichnung FROM Lagerstellen"));
         },
         {}},
    };
}

} // namespace fq::test
