/*
 * Ties the Enter options, the reminder days and the password buttons to the shared page frame. The
 * constructor fills the frame's tables and then lets the frame attach its handlers. On opening,
 * onLoad runs the frame's Laden, which calls eigeneLaden; on OK the frame's speichern calls
 * eigeneKopieren before it writes the record. The Enter option travels through the global
 * EnterAlsTab, which the frame also reads to choose the default button.
 */
#include "settings/EinstSonstiges.h"

#include "farms/Kennwortfenster.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "ui/Texte.h"

namespace fq {

EinstSonstiges::EinstSonstiges(Application& app)
    : Einstellungsseite(app, QStringLiteral("EinstSonstiges"), QStringLiteral(" Einstellung Sonstiges"))
    , fraenter(this, QStringLiteral("fraenter"))
    , optenter(this, QStringLiteral("optenter"))
    , optweiter(this, QStringLiteral("optweiter"))
    , Frame7(this, QStringLiteral("Frame7"))
    , SSPanel11(this, QStringLiteral("SSPanel11"))
    , txtkontrollesicherung(this, QStringLiteral("txtkontrollesicherung"))
    , SSPanel12(this, QStringLiteral("SSPanel12"))
    , frakennwort(this, QStringLiteral("frakennwort"))
    , cmdkenn1(this, QStringLiteral("cmdkenn1"))
    , cmdkenn2(this, QStringLiteral("cmdkenn2"))
{
    tabAllgemein.addTab(QStringLiteral("Allgemeine Einstellungen"));
    fraenter.setCaption(QStringLiteral("Funktion der [Enter]-Taste"));
    optenter.setCaption(QStringLiteral("Betätigung der Standardschaltfläche"));
    optweiter.setCaption(QStringLiteral("Weiter zum nächsten Eingabefeld (wie Tabulatortaste)"));
    Frame7.setCaption(QStringLiteral("Erinnerung an die Datensicherung"));
    SSPanel11.setCaption(QStringLiteral(" nach:"));
    SSPanel12.setCaption(QStringLiteral(" Tagen"));
    frakennwort.setCaption(QStringLiteral("Kennwort"));
    cmdkenn1.setCaption(QStringLiteral("Kennwort vergeben/ändern"));
    cmdkenn2.setCaption(QStringLiteral("Kennwort löschen"));

    // Narrowing to int16 cannot overflow, as the frame refuses a save while the field is outside 0
    // to 999.
    m_zahlen = {{&txtkontrollesicherung, [] { return double(BetriebsEinstellungen.KontrolleSicherung); },
                 [](double v) { BetriebsEinstellungen.KontrolleSicherung = std::int16_t(v); }, 0, 999,
                 QStringLiteral("##0")}};
    // Enter on either option goes straight to the days field and does not stop at the other
    // option.
    m_folgen = {
        {&optenter, [this] { return &txtkontrollesicherung; }},
        {&optweiter, [this] { return &txtkontrollesicherung; }},
        {&txtkontrollesicherung, {}},
    };
    // Must follow both tables, because it loops over them to attach the handlers. The option
    // buttons stand in neither the check box nor the number table, so without this list entering
    // them would not enable OK.
    einrichten({&optenter, &optweiter});

    // The password buttons act on the farm database at once and leave the page's save state alone.
    cmdkenn1.onClick = [this] {
        if (StammdatenbetriebSperre(this->app()) == 0)
            kneu::Zeigen(this->app(), false);
    };
    cmdkenn2.onClick = [this] { kennwortLoeschen(); };
    txtkontrollesicherung.onChange = [this] { tageAnzeigen(); };

    setLayout(layout::column({
        layout::tabs(tabAllgemein,
                     {layout::column({
                         layout::group(fraenter, {layout::item(optenter), layout::item(optweiter)}),
                         layout::group(Frame7, {layout::row({layout::item(SSPanel11), layout::item(txtkontrollesicherung, 0, 6),
                                                             layout::item(SSPanel12), layout::stretch()})}),
                         layout::group(frakennwort, {layout::row({layout::item(cmdkenn1), layout::item(cmdkenn2),
                                                                  layout::stretch()})}),
                         layout::stretch(),
                     })}),
        layout::row({layout::item(cmdOK), layout::stretch(), layout::item(cmdschliessen)}),
    }));
}

void EinstSonstiges::onLoad()
{
    // Comes first because Laden fills the days field, which tageAnzeigen reads below.
    Einstellungsseite::onLoad();
    // The two panels' names carry no prefix the window's translation knows.
    SSPanel11.setCaption(QStringLiteral(" ") + TextHolen(name(), SSPanel11.name(), QString(), QStringLiteral("caption")));
    tageAnzeigen();
}

// "after: [n] days" counts with the number in the field.
void EinstSonstiges::tageAnzeigen()
{
    // The field is null or empty while the user clears it; it then counts as 0, the value a save
    // would store.
    const Variant tage = txtkontrollesicherung.value();
    SSPanel12.setCaption(QStringLiteral(" ")
                         + TextZaehlen(name(), SSPanel12.name(), QString(), QStringLiteral("caption"),
                                       tage.isNull() || tage.isEmpty() ? 0 : CLng(tage)));
}

// Also runs on cancel, where it puts the option back, since EnterAlsTab changes only in
// eigeneKopieren. A value other than 1 shows optenter.
void EinstSonstiges::eigeneLaden()
{
    if (EnterAlsTab == 1)
        optweiter.setValue(true);
    else
        optenter.setValue(true);
}

// If the write fails, speichern restores the earlier EnterAlsTab.
void EinstSonstiges::eigeneKopieren() { EnterAlsTab = optweiter.value() ? 1 : 0; }

// The removal asks the current password in the password window; only a removal that was written is confirmed.
void EinstSonstiges::kennwortLoeschen()
{
    if (StammdatenbetriebSperre(app()) != 0)
        return;
    // A cancelled window ends here without a message.
    if (!kneu::Zeigen(app(), true))
        return;
    app().MsgBox(TextHolen(QStringLiteral("EinstSonstiges"), QStringLiteral("cmdkenn2"), QString(),
                           QStringLiteral("gelöscht")),
                 msg::Information, InfoTitel);
}

} // namespace fq
