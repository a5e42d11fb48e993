#pragma once

// The ground of the correction tests: the farm of the check tests with the default items read, master rows of
// each category added with a number, name, unit and price, cropping records of the actual plan, measure rows and
// their input lines; and the window opened on that farm.

#include "checks/tests/KontrolleTest.h"
#include "correction/Korrektur.h"
#include "data/Standardwerte.h"
#include "settings/tests/Hauptfenster.h"

#include <QStringList>

namespace fq::test {

class KorrekturTest : public KontrolleTest {
protected:
    explicit KorrekturTest(Vorlage vorlage = Vorlage::Eingebaut) : KontrolleTest(vorlage)
    {
        FehlerTitel = QStringLiteral("Fehler");
        HinweisTitel = QStringLiteral("Hinweis");
        FrageTitel = QStringLiteral("Frage");
        FarbeGesperrt = 0xC0C0C0;
        StandardwerteLaden();
        weizen = kultur(QStringLiteral("Weizen"), {{QStringLiteral("nummer"), 11}});
    }
    ~KorrekturTest() override
    {
        for (Form* f : app().forms())
            f->Unload();
    }

    // An active master row; gives its key.
    std::int32_t stamm(const char* tabelle, int nummer, const QString& name, const Werte& mehr = {})
    {
        Werte werte{{QStringLiteral("nummer"), nummer}, {QStringLiteral("bezeichnung"), name}, {QStringLiteral("aktiv"), 1}};
        ueberschreiben(werte, mehr);
        return CLng(anfuegen(QString::fromUtf8(tabelle), werte));
    }
    std::int32_t einheit(int nummer, const char* kurz, double faktor)
    {
        return CLng(anfuegen(QStringLiteral("Einheiten"), {{QStringLiteral("nummer"), nummer},
                                                           {QStringLiteral("bezeichnung"), QString::fromUtf8(kurz)},
                                                           {QStringLiteral("Kurzbezeichnung"), QString::fromUtf8(kurz)},
                                                           {QStringLiteral("faktor"), faktor},
                                                           {QStringLiteral("aktiv"), 1}}));
    }
    // A cropping record of the actual plan on field piece `feld`.
    std::int32_t plan(int jahr, int feld, const Werte& mehr = {})
    {
        Werte werte{{QStringLiteral("feldstück"), 100 + feld}, {QStringLiteral("feldstücknummer"), feld},
                    {QStringLiteral("feldstückbezeichnung"), QStringLiteral("Feld %1").arg(feld)},
                    {QStringLiteral("kulturnummer"), 11}, {QStringLiteral("kulturbezeichnung"), QStringLiteral("Weizen")},
                    {QStringLiteral("Sorte"), StandardSorte}, {QStringLiteral("Sortenummer"), 0},
                    {QStringLiteral("SorteBezeichnung"), QStringLiteral("keine")}};
        ueberschreiben(werte, mehr);
        return CLng(anbau(jahr, weizen, werte));
    }
    // A measure row of the record, worked on `flaeche` hectares.
    std::int32_t mass(std::int32_t anbau, const char* datum, const Variant& flaeche = 1.0)
    {
        return CLng(massnahme(anbau, QString::fromUtf8(datum), {{QStringLiteral("BFläche"), flaeche}}));
    }
    std::int32_t linie(const char* tabelle, const Werte& werte) { return CLng(anfuegen(QString::fromUtf8(tabelle), werte)); }
    double zahl(const QString& sql) { return CDbl(Nz(wert(sql), -1)); }

    // The window inside a main window, as the menu opens it.
    Korrektur& fenster()
    {
        if (!app().mainForm()) {
            Hauptfenster& haupt = app().form<Hauptfenster>();
            app().setMainForm(haupt);
            haupt.Show();
        }
        Korrektur& f = app().form<Korrektur>();
        f.Show();
        return f;
    }
    static Massnahmenwahl alle(std::initializer_list<std::int32_t> anbau, const char* von = "20000101",
                               const char* bis = "20991231")
    {
        return {QList<std::int32_t>(anbau), QString::fromUtf8(von), QString::fromUtf8(bis)};
    }
    QStringList meldungen() const
    {
        QStringList t;
        for (const auto& b : driver.boxes())
            t << b.prompt;
        return t;
    }

    Variant weizen;
};

} // namespace fq::test
