#pragma once

// The ground of the record-tab tests: the planning window with the livestock, transfer and purchase tabs on the
// chosen year, driven through its buttons, and helpers that add animal types, fertilisers and rows.

#include "planning/Duengerzufuhr.h"
#include "planning/Viehbestand.h"
#include "planning/tests/PlanungTest.h"

namespace fq::test {

// The planning window with its record tabs, as the tests drive it.
struct Seitenwirt {
    Duengerplanung& f;
    TestDriver& driver;
    Viehbestand& vieh;
    Duengerzufuhr& transfer;
    Duengerzufuhr& zukauf;

    std::vector<Satzseite*> seiten() { return {&vieh, &transfer, &zukauf}; }
    int nummer(const Satzseite& s) const { return &s == &vieh ? 0 : &s == &transfer ? 1 : 3; }
    // The tab, then New as the window's button runs it.
    void neu(Satzseite& s)
    {
        zeigen(s);
        driver.click(f.cmdNeu);
    }
    void zeigen(Satzseite& s)
    {
        if (f.tab0.currentTab() != nummer(s))
            driver.chooseTab(f.tab0, nummer(s));
    }
    // OK; true when the record was written and the tab browses again.
    bool ok(Satzseite& s)
    {
        zeigen(s);
        driver.click(f.cmdOK);
        return f.Bearbeitungsmodus == satzmodus::Blaettern && !s.pruefung.saveFailed() && !s.pruefung.failed();
    }
    void loeschen(Satzseite& s)
    {
        zeigen(s);
        driver.click(f.cmdLoeschen);
    }
    // Chooses the coding entry with this text.
    void codierung(const QString& code)
    {
        for (int i = 0; i < f.cbocodierung.listCount(); ++i)
            if (f.cbocodierung.list(i) == code)
                driver.chooseListEntry(f.cbocodierung, i);
    }
};

class SatzseitenTest : public PlanungTest {
protected:
    explicit SatzseitenTest(Vorlage vorlage = Vorlage::Eingebaut) : PlanungTest(vorlage)
    {
        // The window offers the cropping years and the years beside them.
        if (vorlage == Vorlage::Eingebaut)
            anbau(2015, kultur(QStringLiteral("Weizen")));
    }

    // The window on the harvest year.
    Seitenwirt fenster(std::int32_t jahr = 2015)
    {
        Form& form = FensterLaden(app(), QStringLiteral("Duengerplanung"));
        form.Show();
        auto& f = static_cast<Duengerplanung&>(form);
        for (int i = 0; i < f.cbojahr.listCount(); ++i)
            if (f.cbojahr.itemData(i) == jahr && f.cbojahr.listIndex() != i)
                driver.chooseListEntry(f.cbojahr, i);
        EXPECT_EQ(f.jahr(), jahr);
        return Seitenwirt{f, driver, static_cast<Viehbestand&>(*f.seite(Duengerplanung::SeiteVieh)),
                          static_cast<Duengerzufuhr&>(*f.seite(Duengerplanung::SeiteTransfer)),
                          static_cast<Duengerzufuhr&>(*f.seite(Duengerplanung::SeiteZukauf))};
    }

    // An animal type whose figures tell their field: field i of the manure table holds base + i / 100.
    Variant tierart(int nummer, const QString& name, double basis, int aktiv = 1)
    {
        Werte w{{QStringLiteral("Aktiv"), aktiv}, {QStringLiteral("nummer"), nummer},
                {QStringLiteral("bezeichnung"), name}, {QStringLiteral("Kurzbezeichnung"), name.left(8)},
                {QStringLiteral("GVE1"), basis / 100}, {QStringLiteral("GVE2"), basis / 50}};
        int i = 0;
        for (const QString& feld : tierartFelder())
            w.push_back({feld, basis + (++i) / 100.0});
        return anfuegen(QStringLiteral("Tierarten"), w);
    }
    static QStringList tierartFelder()
    {
        QStringList felder;
        for (const char* s : {"T", "G", "M", "J"}) {
            felder << QStringLiteral("Menge%1").arg(QLatin1String(s));
            for (int n = 1; n <= 3; ++n)
                felder << QStringLiteral("AnfallN%1%2").arg(n).arg(QLatin1String(s))
                       << QStringLiteral("AnfallN%1a%2").arg(n).arg(QLatin1String(s));
            felder << QStringLiteral("AnfallP1%1").arg(QLatin1String(s)) << QStringLiteral("AnfallP2%1").arg(QLatin1String(s))
                   << QStringLiteral("AnfallK%1").arg(QLatin1String(s));
        }
        return felder;
    }
    double tierartWert(const Variant& art, const QString& feld)
    {
        return CDbl(wert(QStringLiteral("Select [%1] from Tierarten where Lnummer = %2").arg(feld).arg(CLng(art))));
    }
    Variant duenger(int nummer, const QString& name, int art, double n = 0, double p = 0, double k = 0, int aktiv = 1)
    {
        return anfuegen(QString::fromUtf8("Dünger"), {{QStringLiteral("Aktiv"), aktiv}, {QStringLiteral("nummer"), nummer},
                                                      {QStringLiteral("bezeichnung"), name}, {QStringLiteral("Art"), art},
                                                      {QStringLiteral("N"), n}, {QStringLiteral("P"), p},
                                                      {QStringLiteral("K"), k}, {QStringLiteral("einheit"), kg}});
    }
    Variant vieh(int jahr, int nummer, const Variant& art, const Variant& mist, const QString& name = QStringLiteral("Kühe"),
                 int system = 2)
    {
        return anfuegen(QStringLiteral("Vieh"),
                        {{QStringLiteral("Status"), 0}, {QStringLiteral("Aktiv"), 1}, {QStringLiteral("TierartL"), art},
                         {QStringLiteral("Jahr"), jahr}, {QStringLiteral("nummer"), nummer + 300 * (jahr - 1980)},
                         {QStringLiteral("bezeichnung60"), name}, {QStringLiteral("Codierung"), QString()},
                         {QStringLiteral("bezeichnung"), name}, {QString::fromUtf8("stück"), 10},
                         {QString::fromUtf8("stück2"), 9}, {QStringLiteral("GVE1"), 1}, {QStringLiteral("GVE2"), 1},
                         {QStringLiteral("Nred1"), 0}, {QStringLiteral("Nred2"), 0}, {QStringLiteral("Pred"), 0},
                         {QStringLiteral("entmistungssystem"), system}, {QString::fromUtf8("dünger"), mist},
                         {QStringLiteral("menge"), 1}, {QStringLiteral("AnfallN"), 2}, {QStringLiteral("AnfallP"), 3},
                         {QStringLiteral("AnfallK"), 4}, {QStringLiteral("AnfallfeldN"), 1.5},
                         {QStringLiteral("AnfallfeldP"), 3}, {QStringLiteral("AnfallfeldK"), 4},
                         {QString::fromUtf8("Dünger2"), mist}, {QStringLiteral("menge2"), 0},
                         {QStringLiteral("Anfall2N"), 0}, {QStringLiteral("Anfall2P"), 0}, {QStringLiteral("Anfall2K"), 0},
                         {QStringLiteral("Anfallfeld2N"), 0}, {QStringLiteral("Anfallfeld2P"), 0},
                         {QStringLiteral("Anfallfeld2K"), 0}});
    }
    Variant dtrans(int art, int jahr, int nummer, const Variant& d, const QString& name = QStringLiteral("Zukauf"),
                   const QString& code = QString())
    {
        return anfuegen(QStringLiteral("Dtrans"), {{QStringLiteral("Status"), 0}, {QStringLiteral("Aktiv"), 1},
                                                   {QStringLiteral("Art"), art}, {QStringLiteral("Jahr"), jahr},
                                                   {QString::fromUtf8("dünger"), d}, {QStringLiteral("nummer"), nummer},
                                                   {QStringLiteral("bezeichnung"), name},
                                                   {QStringLiteral("Codierung"), code}, {QStringLiteral("menge"), 100}});
    }
    // The text of the planning window's key, as a box shows it.
    static QString feldmeldung(const QString& element)
    {
        const QString f = QStringLiteral("Duengerplanung");
        return TextHolen(f, element, QString(), QStringLiteral("fehler1")) + QStringLiteral("\n\n") +
               TextHolen(f, element, QString(), QStringLiteral("fehler2"));
    }
};

} // namespace fq::test
