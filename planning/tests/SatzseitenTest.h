#pragma once

// The ground of the record-tab tests: the livestock, transfer and purchase tabs in a window of the planning
// window's name (so that their texts are its texts), with the year, coding and mode the tests set, the buttons
// the tabs switch, and helpers that add animal types, fertilisers and rows.

#include "checks/tests/KontrolleTest.h"
#include "planning/Duengerzufuhr.h"
#include "planning/Viehbestand.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "ui/Texte.h"

namespace fq::test {

class Seitenwirt : public Form {
public:
    explicit Seitenwirt(Application& app)
        : Form(app, QStringLiteral("Duengerplanung")),
          cmdNeu(this, QStringLiteral("cmdNeu")),
          cmdOK(this, QStringLiteral("cmdOK")),
          cmdLoeschen(this, QString::fromUtf8("cmdLöschen")),
          cmdKopieren(this, QStringLiteral("cmdKopieren")),
          tab0(this, QStringLiteral("tab0")),
          vieh(*this, rahmen(0)),
          transfer(*this, rahmen(1), Wirtschaftsduengertransfer()),
          zukauf(*this, rahmen(3), Handelsduengerzukauf())
    {
        tab0.setNumTabs(5);
        using namespace layout;
        setLayout(column({tabs(tab0, {vieh.seite(), transfer.seite(), column({}), zukauf.seite(), column({})}),
                          buttons({&cmdNeu, &cmdKopieren, &cmdOK, &cmdLoeschen})}));
    }

    std::int32_t Jahr = 2015;
    QString Code;
    std::int16_t Modus = satzmodus::Blaettern;

    CommandButton cmdNeu;
    CommandButton cmdOK;
    CommandButton cmdLoeschen;
    CommandButton cmdKopieren;
    TabControl tab0;
    Viehbestand vieh;
    Duengerzufuhr transfer;
    Duengerzufuhr zukauf;

    void onLoad() override
    {
        for (Satzseite* s : seiten()) {
            s->einrichten();
            s->anzeige();
        }
    }
    std::vector<Satzseite*> seiten() { return {&vieh, &transfer, &zukauf}; }

    // New and OK as the window runs them on a tab.
    void neu(Satzseite& s)
    {
        Modus = satzmodus::Neu;
        s.aktivieren(true);
        s.neu();
        s.neueNummer();
    }
    bool ok(Satzseite& s)
    {
        if (!s.kontrollieren() || !s.speichern())
            return false;
        Modus = satzmodus::Blaettern;
        s.anzeige();
        return true;
    }

private:
    Satzrahmen rahmen(int seite)
    {
        Satzrahmen r;
        r.jahr = [this] { return Jahr; };
        r.codierung = [this] { return Code; };
        r.modus = [this] { return Modus; };
        r.cmdOK = &cmdOK;
        r.cmdNeu = &cmdNeu;
        r.cmdLoeschen = &cmdLoeschen;
        r.cmdKopieren = &cmdKopieren;
        r.seiten = &tab0;
        r.seite = seite;
        return r;
    }
};

class SatzseitenTest : public KontrolleTest {
protected:
    explicit SatzseitenTest(Vorlage vorlage = Vorlage::Eingebaut) : KontrolleTest(vorlage)
    {
        FehlerTitel = QStringLiteral("Flurantis - Fehler");
        HinweisTitel = QStringLiteral("Flurantis - Hinweis");
        FrageTitel = QStringLiteral("Flurantis - Frage");
    }
    ~SatzseitenTest() override
    {
        for (Form* f : app().forms())
            f->Unload();
        TextquelleFreigeben();
    }

    Seitenwirt& fenster(std::int32_t jahr = 2015)
    {
        Seitenwirt& w = app().form<Seitenwirt>();
        w.Show();
        if (w.Jahr != jahr) {
            w.Jahr = jahr;
            for (Satzseite* s : w.seiten())
                s->anzeige();
        }
        return w;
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
    int anzahl(const QString& sql) { return CLng(wert(QStringLiteral("Select Count(*) ") + sql)); }
    std::string meldungen()
    {
        QStringList t;
        for (const auto& b : driver.boxes())
            t << b.prompt;
        return t.join(QStringLiteral(" | ")).toStdString();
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
