#include "reports/records/AusCCNDuengung.h"

#include "platform/forms/Application.h"
#include "reports/AusBaum.h"
#include "reports/records/AusImmergruen.h"

namespace fq {

AusCCNDuengung::AusCCNDuengung(Application& app)
    : AusCCNDuengung(app, Duengungsfensterart{QStringLiteral("AusCCNDüngung"),
                                              QStringLiteral(" Cross Compliance - Düngung"), CCStickstoffregeln(),
                                              CCPhosphorregeln()})
{
}

AusOepul2007::AusOepul2007(Application& app)
    : AusCCNDuengung(app, Duengungsfensterart{QStringLiteral("AusOepul2007"),
                                              QStringLiteral(" Auswertung ÖPUL 2007 - gesamtbetriebliche Auswertung"),
                                              Oepul2007Stickstoffregeln(), Oepul2007Phosphorregeln()})
{
}

AusCCNDuengung::AusCCNDuengung(Application& app, const Duengungsfensterart& art)
    : Aufzeichnungsfenster(app, art.name,
                           Aufzeichnungsfensterart{art.caption, QStringLiteral(" Erntejahr:"),
                                                   {{QStringLiteral("Anbau"), QStringLiteral("Codierung1")},
                                                    {QStringLiteral("Vieh"), QStringLiteral("Codierung")},
                                                    {QStringLiteral("DTrans"), QStringLiteral("Codierung")}}}),
      fraModus(this, QStringLiteral("fraModus")),
      optN(this, QStringLiteral("optN"), -1, QStringLiteral("Modus")),
      optP(this, QStringLiteral("optP"), -1, QStringLiteral("Modus")),
      panentmistungssystem(this, QStringLiteral("panentmistungssystem")),
      SSPanel5(this, QStringLiteral("SSPanel5")),
      optstichtag(this, QStringLiteral("optstichtag"), -1, QStringLiteral("Tierbestand")),
      optdurchschnitt(this, QStringLiteral("optdurchschnitt"), -1, QStringLiteral("Tierbestand")),
      SSPanel1(this, QStringLiteral("SSPanel1")),
      SSPanel2(this, QStringLiteral("SSPanel2")),
      optgeplant(this, QStringLiteral("optgeplant"), -1, QStringLiteral("Handelsduenger")),
      opttatsaechlich(this, QStringLiteral("opttatsächlich"), -1, QStringLiteral("Handelsduenger")),
      m_stickstoff(art.stickstoff),
      m_phosphor(art.phosphor)
{
    setWidth(6600);
    setHeight(4600);
    fraModus.setCaption(QStringLiteral("Düngung nach"));
    optN.setCaption(QStringLiteral("Stickstoff"));
    optP.setCaption(QStringLiteral("Phosphor"));
    panentmistungssystem.setCaption(QStringLiteral(" Tierbestand:"));
    optstichtag.setCaption(QStringLiteral("Stichtag"));
    optdurchschnitt.setCaption(QStringLiteral("Durchschnitt"));
    SSPanel1.setCaption(QStringLiteral(" Handelsdünger:"));
    optgeplant.setCaption(QStringLiteral("geplanter Zukauf"));
    opttatsaechlich.setCaption(QStringLiteral("tatsächliche Ausbringung"));
    optN.onClick = [this] { knotensetzen(); };
    optP.onClick = [this] { knotensetzen(); };

    setLayout(layout::column({
        layout::group(fraModus, {layout::row({layout::item(optN), layout::item(optP), layout::stretch()})}),
        layout::group(fraFilter,
                      {Auswahlbereich(),
                       layout::row({layout::item(panentmistungssystem, 0, 19),
                                    layout::group(SSPanel5, {layout::row({layout::item(optstichtag),
                                                                          layout::item(optdurchschnitt)})},
                                                  1)}),
                       layout::row({layout::item(SSPanel1, 0, 19),
                                    layout::group(SSPanel2, {layout::row({layout::item(optgeplant),
                                                                          layout::item(opttatsaechlich)})},
                                                  1)})}),
        // What the window's size leaves stands above its buttons, not in its frames.
        layout::stretch(),
        Schaltflaechen(),
    }));
}

void AusCCNDuengung::OptionenLaden() { optN.setValue(true); }

void AusCCNDuengung::OptionenVorgeben()
{
    optdurchschnitt.setValue(true);
    optgeplant.setValue(true);
}

void AusCCNDuengung::knotensetzen()
{
    WaitCursor sanduhr(app());
    // The captions are the German ones whatever the language: the record prints under them.
    if (optN.value()) {
        m_art = 1;
        panentmistungssystem.setCaption(QStringLiteral(" Tierbestand:"));
        optstichtag.setCaption(QStringLiteral("Stichtag"));
        optdurchschnitt.setCaption(QStringLiteral("Durchschnitt"));
    } else {
        m_art = 2;
        panentmistungssystem.setCaption(QStringLiteral(" Wirtschaftsdünger:"));
        optstichtag.setCaption(QStringLiteral("geplanter Anfall"));
        optdurchschnitt.setCaption(QStringLiteral("tatsächliche Ausbringung"));
    }
}

void AusCCNDuengung::Vorschau()
{
    if (m_art == 1)
        berechnenduengungn();
    else if (m_art == 2)
        berechnenduengungp();
}

void AusCCNDuengung::berechnenduengungn()
{
    Stickstoffauswahl auswahl;
    static_cast<Aufzeichnungsauswahl&>(auswahl) = Auswahl();
    auswahl.stichtag = optstichtag.value();
    auswahl.geplant = optgeplant.value();
    StickstoffberichtZeichnen(app(), m_stickstoff, auswahl);
}

void AusCCNDuengung::berechnenduengungp()
{
    Phosphorauswahl auswahl;
    static_cast<Aufzeichnungsauswahl&>(auswahl) = Auswahl();
    auswahl.geplanterAnfall = optstichtag.value();
    auswahl.geplant = optgeplant.value();
    PhosphorberichtZeichnen(app(), m_phosphor, auswahl);
}

void AufzeichnungenEinrichten()
{
    BerichtsfensterAnmelden(QStringLiteral("AusCCNDüngung"),
                            [](Application& app) -> Form& { return app.form<AusCCNDuengung>(); });
    BerichtsfensterAnmelden(QStringLiteral("AusOepul2007"),
                            [](Application& app) -> Form& { return app.form<AusOepul2007>(); });
    ImmergruenEinrichten();
}

} // namespace fq
