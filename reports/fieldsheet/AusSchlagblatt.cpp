/*
 * Connects the filter windows of the field sheets to the reports that print them. A window's
 * DatenAufbereiten goes through Blattlaufen, which checks the lists, gathers the choice and locks
 * the report buttons, then calls back into the window. The callback copies the section boxes the
 * window uses into the writer's Gruppen and starts the sheet's own DatenAufbereiten, with
 * KeineDaten passed along for its result. SchlagblattEinrichten registers an opener for each
 * window under its name.
 */
#include "reports/fieldsheet/AusSchlagblatt.h"

#include "data/Berichtskopf.h"
#include "platform/forms/Application.h"
#include "reports/AusBaum.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/filtershell/Filterarten.h"

namespace fq {

// The choice is a local object and its part test holds this window, so `lauf` has to finish its
// work before it returns and must not keep `w`.
void Schlagblattfenster::Blattlaufen(const std::function<void(const Schlagblattauswahl&)>& lauf)
{
    if (!Auswahlpruefen())
        return;
    Schlagblattauswahl w;
    w.anbau = Anbauauswahl();
    // The dates are copied once, but this test asks the window again whenever the walk calls it.
    w.schlagGewaehlt = [this](std::int32_t feldstueck, std::int16_t teil) { return SchlagteilGewaehlt(feldstueck, teil); };
    w.datumVon = txtDatumVon.storedText();
    w.datumBis = txtDatumBis.storedText();
    // The designer previews its project with the live pass; that pass checks no nitrogen limits.
    w.stickstoffPruefen = cmdLL.tag() != QLatin1String("2");
    // Locks the buttons for the lifetime of the object, so they come back even when `lauf` throws.
    // The earlier states are read by the member initialisers, before the constructor body disables
    // anything, and `f` has to stay declared first because they read through it.
    struct Sperre {
        Schlagblattfenster& f;
        const bool druck = f.cmdLL.enabled(), auswahl = f.cmdLLDown.enabled();
        Sperre(Schlagblattfenster& fenster) : f(fenster)
        {
            f.cmdLL.setEnabled(false);
            f.cmdLLDown.setEnabled(false);
        }
        // Puts back the remembered states instead of enabling both: a button that was disabled
        // before the run stays disabled.
        ~Sperre()
        {
            f.cmdLL.setEnabled(druck);
            f.cmdLLDown.setEnabled(auswahl);
        }
    } sperre(*this);
    lauf(w);
}

// The window part is built before the member Bericht, so the sheet receives a finished form. The
// lambda runs only when the sheet has no data to report.
AusSchlagblatt::AusSchlagblatt(Application& app)
    : Schlagblattfenster(app, filterarten::Schlagblatt()), Bericht(*this, [this] { KeineDatenMelden(); })
{
}

void AusSchlagblatt::DatenAufbereiten(const QString& modus)
{
    Blattlaufen([&](const Schlagblattauswahl& w) {
        // Box i switches section i, so the boxes must keep the order of Gruppen. A value of 1
        // turns the section on; any other value turns it off.
        for (int i = 0; i < int(Bericht.schreiber.Gruppen.size()); ++i)
            Bericht.schreiber.Gruppen[size_t(i)] = chkGruppen(i).value() == 1;
        Bericht.DatenAufbereiten(modus, w, KeineDaten);
    });
}

AusUBAG::AusUBAG(Application& app)
    : Schlagblattfenster(app, filterarten::UBAG()),
      Bericht(*this, programmarten::UBAG(), [this] { KeineDatenMelden(); },
              [this] { BerichtKopfDaten(lstCode, datTemp4, LLTextDefinieren(this->app())); })
{
}

void AusUBAG::DatenAufbereiten(const QString& modus)
{
    Blattlaufen([&](const Schlagblattauswahl& w) {
        // The one box: the plant-protection lines.
        Bericht.schreiber.Gruppen[0] = chkGruppen(0).value() == 1;
        Bericht.DatenAufbereiten(modus, w, KeineDaten);
    });
}

AusIP::AusIP(Application& app)
    : Schlagblattfenster(app, filterarten::IP()),
      Bericht(*this, programmarten::IP(), [this] { KeineDatenMelden(); },
              [this] { BerichtKopfDaten(lstCode, datTemp4, LLTextDefinieren(this->app())); })
{
}

void AusIP::DatenAufbereiten(const QString& modus)
{
    // No box is copied here, so the writer keeps the Gruppen setting it already has.
    Blattlaufen([&](const Schlagblattauswahl& w) { Bericht.DatenAufbereiten(modus, w, KeineDaten); });
}

// One constructor serves both balance windows; they differ only in the filter and the programme
// kind they pass in.
Bilanzblattfenster::Bilanzblattfenster(Application& app, const Filterart& filter, const Programmart& art)
    : Schlagblattfenster(app, filter),
      Bericht(*this, art, [this] { KeineDatenMelden(); },
              [this] { BerichtKopfDaten(lstCode, datTemp4, LLTextDefinieren(this->app())); })
{
}

AusGW2010B::AusGW2010B(Application& app)
    : Bilanzblattfenster(app, filterarten::GW2010Bilanz(), programmarten::GW2010Bilanz())
{
}

AusCCSchlagblatt::AusCCSchlagblatt(Application& app)
    : Bilanzblattfenster(app, filterarten::CCSchlagblatt(), programmarten::CCSchlagblatt())
{
}

void Bilanzblattfenster::DatenAufbereiten(const QString& modus)
{
    Blattlaufen([&](const Schlagblattauswahl& w) {
        Bericht.schreiber.Gruppen[0] = chkGruppen(0).value() == 1;
        Bericht.DatenAufbereiten(modus, w, KeineDaten);
    });
}

AusGW2010S::AusGW2010S(Application& app)
    : Schlagblattfenster(app, filterarten::GW2010Schlag()),
      Bericht(*this, [this] { KeineDatenMelden(); },
              [this] { BerichtKopfDaten(lstCode, datTemp4, LLTextDefinieren(this->app())); })
{
}

void AusGW2010S::DatenAufbereiten(const QString& modus)
{
    Blattlaufen([&](const Schlagblattauswahl& w) { Bericht.DatenAufbereiten(modus, w, KeineDaten); });
}

// Has to run before a window is opened by name. The openers capture nothing and ask the
// application for the form only when they are called.
void SchlagblattEinrichten()
{
    BerichtsfensterAnmelden(QStringLiteral("AusSchlagblatt"),
                            [](Application& app) -> Form& { return app.form<AusSchlagblatt>(); });
    BerichtsfensterAnmelden(QStringLiteral("AusUBAG"), [](Application& app) -> Form& { return app.form<AusUBAG>(); });
    BerichtsfensterAnmelden(QStringLiteral("AusIP"), [](Application& app) -> Form& { return app.form<AusIP>(); });
    BerichtsfensterAnmelden(QStringLiteral("AusGW2010B"),
                            [](Application& app) -> Form& { return app.form<AusGW2010B>(); });
    BerichtsfensterAnmelden(QStringLiteral("AusGW2010S"),
                            [](Application& app) -> Form& { return app.form<AusGW2010S>(); });
    BerichtsfensterAnmelden(QStringLiteral("AusCCSchlagblatt"),
                            [](Application& app) -> Form& { return app.form<AusCCSchlagblatt>(); });
}

} // namespace fq
