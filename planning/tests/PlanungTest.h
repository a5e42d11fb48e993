#pragma once

// The ground of the plan tests: a test farm with the default items read, the plan windows announced, and helpers
// that add products, cropping records and plan rows.

#include "checks/tests/KontrolleTest.h"
#include "data/Standardwerte.h"
#include "planning/Pflanzenschutzplanung.h"
#include "planning/Planstatus.h"
#include "planning/Planung.h"
#include "platform/forms/Application.h"
#include "shell/Fensterverzeichnis.h"
#include "ui/Texte.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace fq::test {

// Runs SQL on a farm file through a connection of its own, as another tool would; it enforces no relation, so a
// row may point at a row that is gone, as an older farm file may hold.
inline void FremdAusfuehren(const QString& datei, const QString& sql)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(datei.toUtf8().constData(), &h), SQLITE_OK);
    char* fehler = nullptr;
    EXPECT_EQ(sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &fehler), SQLITE_OK) << (fehler ? fehler : "");
    sqlite3_free(fehler);
    sqlite3_close(h);
}

// The entries of a list or combo, in order.
inline std::vector<QString> eintraege(const ListControl& l)
{
    std::vector<QString> e;
    for (int i = 0; i < l.listCount(); ++i)
        e.push_back(l.list(i));
    return e;
}

class PlanungTest : public KontrolleTest {
protected:
    explicit PlanungTest(Vorlage vorlage = Vorlage::Eingebaut) : KontrolleTest(vorlage)
    {
        FehlerTitel = QStringLiteral("Flurantis - Fehler");
        HinweisTitel = QStringLiteral("Flurantis - Hinweis");
        FrageTitel = QStringLiteral("Flurantis - Frage");
        StandardwerteLaden();
        PSMPlanAufruf = PSMPlanModus = 0;
        DuengerplanAufruf = DuengerplanModus = 0;
        PlanAssistentArt = PlanAssistentErgebnis = 0;
        PlanLeerEintrag = 0;
        AngemeldeteFenster().clear();
        PlanungEinrichten();
        // The plan lists' shipped projects, as the program folder holds them.
        QDir(folders.programDir()).mkpath(QStringLiteral("Reporte"));
        for (const char* projekt : {"Pflanzenschutzmittelplanung_Liste_Ausbringungsplan.lst",
                                    "Pflanzenschutzmittelplanung_Liste_Einkaufsliste.lst",
                                    "Düngerplanung_Liste_Ausbringungsplan.lst", "Düngerplanung_Liste_Einkaufsliste.lst"})
            QFile::copy(sourceDir() + QStringLiteral("/resources/reports/") + QString::fromUtf8(projekt),
                        folders.programFile(QStringLiteral("Reporte/")) + QString::fromUtf8(projekt));
    }
    ~PlanungTest() override
    {
        for (Form* f : app().forms())
            f->Unload();
        TextquelleFreigeben();
        AngemeldeteFenster().clear();
    }

    std::int32_t produkt(int nummer, const QString& name, double preis = 0, const Variant& einheit = Variant())
    {
        return CLng(anfuegen(QStringLiteral("Pflanzenschutzmittel"),
                             {{QStringLiteral("nummer"), nummer},
                              {QStringLiteral("bezeichnung"), name},
                              {QStringLiteral("aktiv"), 1},
                              {QStringLiteral("preis"), preis},
                              {QStringLiteral("einheit"), einheit.isEmpty() ? kg : einheit}}));
    }
    std::int32_t plan(int nummer, int jahr, const QString& name = QString())
    {
        return CLng(anfuegen(QStringLiteral("PSMplan"),
                             {{QStringLiteral("Status"), 0},
                              {QStringLiteral("Nummer"), nummer},
                              {QStringLiteral("Bezeichnung"), name.isEmpty() ? QStringLiteral("Plan %1").arg(nummer) : name},
                              {QStringLiteral("Datum"), QStringLiteral("20150301")},
                              {QStringLiteral("Anmerkung"), QStringLiteral("Spritzfolge")},
                              {QStringLiteral("Jahr"), jahr}}));
    }
    std::int32_t planzeile(std::int32_t p, const Variant& anbau, std::int32_t mittel, double menge, double preis,
                           int kz = 0, int nummer = 1)
    {
        return CLng(anfuegen(QStringLiteral("PSMplandetails"),
                             {{QStringLiteral("Status"), 0},
                              {QStringLiteral("PSMplan"), p},
                              {QStringLiteral("Anbau"), anbau},
                              {QStringLiteral("Pflanzenschutzmittel"), mittel},
                              {QStringLiteral("Jahr"), 2015},
                              {QStringLiteral("Datum"), QStringLiteral("20150410")},
                              {QStringLiteral("Menge"), menge},
                              {QStringLiteral("Preis"), preis},
                              {QStringLiteral("Nummer"), nummer},
                              {QStringLiteral("KZ"), kz}}));
    }
    // Every row of a query as its fields' texts joined by "|".
    std::vector<QString> zeilenTexte(const QString& sql)
    {
        std::vector<QString> r;
        auto rs = db.openRecordset(sql);
        for (int i = 0; i < rs->RecordCount(); ++i) {
            rs->setAbsolutePosition(i);
            QStringList f;
            for (int c = 0; c < rs->FieldCount(); ++c)
                f << CStr(Nz(rs->Fields(c).Value(), QStringLiteral("NULL")));
            r.push_back(f.join(u'|'));
        }
        return r;
    }
    int anzahl(const QString& sql) { return CLng(wert(QStringLiteral("Select Count(*) ") + sql)); }

    PSMplanung& liste()
    {
        Form& f = FensterLaden(app(), QStringLiteral("PSMplanung"));
        f.Show();
        return static_cast<PSMplanung&>(f);
    }
    PSMPlanungDetails* editor() { return app().loadedForm<PSMPlanungDetails>(); }
    // The list's current plan in the editor, as the Edit button opens it.
    PSMPlanungDetails& bearbeiten()
    {
        PSMplanung& l = liste();
        EXPECT_TRUE(l.cmdEditieren.enabled());
        driver.click(l.cmdEditieren);
        PSMPlanungDetails* e = editor();
        EXPECT_NE(e, nullptr);
        return *e;
    }
    std::string meldungen()
    {
        QStringList t;
        for (const auto& b : driver.boxes())
            t << b.prompt;
        return t.join(QStringLiteral(" | ")).toStdString();
    }
};

} // namespace fq::test
