/*
 * Edits the tile source of the base map: URL template, attribution and tile age. Unlike a page
 * that binds its controls to the farm's settings record, this one loads through KachelquelleLesen
 * and stores through its own schreiben. The two texts are loaded in eigeneLaden, while the age
 * travels through the m_zahlen entry and m_kachelalter. Saving checks the template first and
 * stores all three values together or none.
 */
#include "settings/EinstKarte.h"

#include "platform/forms/Application.h"
#include "platform/tiles/TileSource.h"
#include "ui/Einstellungen.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

namespace fq {

using namespace Qt::StringLiterals;

EinstKarte::EinstKarte(Application& app)
    : Einstellungsseite(app, u"EinstKarte"_s, u" Einstellung Karte"_s)
    , fraGrundkarte(this, u"fraGrundkarte"_s)
    , panKachelquelle(this, u"panKachelquelle"_s)
    , txtKachelquelle(this, u"txtKachelquelle"_s)
    , cmdBasemap(this, u"cmdBasemap"_s)
    , panNamensnennung(this, u"panNamensnennung"_s)
    , txtNamensnennung(this, u"txtNamensnennung"_s)
    , panKachelalter(this, u"panKachelalter"_s)
    , txtKachelalter(this, u"txtKachelalter"_s)
    , lblLeer(this, u"lblLeer"_s)
    , lblVorlagen(this, u"lblVorlagen"_s)
    , lblKachelalter(this, u"lblKachelalter"_s)
{
    tabAllgemein.addTab(u"Allgemeine Einstellungen"_s);
    fraGrundkarte.setCaption(u"Grundkarte"_s);
    panKachelquelle.setCaption(u" URL-Vorlage:"_s);
    cmdBasemap.setCaption(u"&basemap.at"_s);
    panNamensnennung.setCaption(u" Namensnennung:"_s);
    panKachelalter.setCaption(u" Kacheln erneuern nach (Tagen):"_s);
    lblLeer.setCaption(u"Ohne URL-Vorlage zeigt die Karte die Flächen auf schlichtem Grund und lädt nichts aus dem Netz."_s);
    lblVorlagen.setCaption(u"XYZ mit {z}, {x} und {y}, oder WMTS in Web Mercator mit {TileMatrix}, {TileRow} und {TileCol}; "
                           "nur http, https oder file. „basemap.at“ setzt die Grundkarte Österreichs ein."_s);
    lblKachelalter.setCaption(u"Eine Kachel, deren Server nichts über ihre Gültigkeit sagt, wird nach so vielen Tagen neu "
                              "geladen; bis die neue da ist, und ohne Netz, zeigt die Karte die gespeicherte."_s);
    lblLeer.setWordWrap(true);
    lblVorlagen.setWordWrap(true);
    lblKachelalter.setWordWrap(true);
    txtKachelquelle.setMaxLength(1000);
    txtNamensnennung.setMaxLength(200);
    // The age has no field in the settings record, so the entry carries a reader and a writer
    // instead. The writer drops decimals and replaces anything below 1 with the default: 7.9
    // becomes 7, and 0 becomes KachelalterStandard.
    m_zahlen = {{&txtKachelalter, [] { return double(KachelquelleLesen().kachelalter); },
                 // An emptied field is the default age again.
                 [this](double v) { m_kachelalter = v >= 1 ? int(v) : KachelalterStandard; }, 1, KachelalterHoechstens,
                 u"###0"_s}};
    // The chain runs from template to attribution to age and ends there; cmdBasemap is not a step
    // of it.
    m_folgen = {
        {&txtKachelquelle, [this] { return &txtNamensnennung; }},
        {&txtNamensnennung, [this] { return &txtKachelalter; }},
        {&txtKachelalter, {}},
    };
    // The number box is not named here because m_zahlen already lists it.
    einrichten({&txtKachelquelle, &txtNamensnennung, &cmdBasemap});
    // The preset only fills the fields: nothing is fetched from it before OK saves it.
    cmdBasemap.onClick = [this] {
        AenderungSetzen();
        // Overwrites whatever stood in the two text fields but leaves the age alone. Both
        // constants are pure ASCII, so fromLatin1 converts them unchanged.
        txtKachelquelle.setText(QString::fromLatin1(BasemapVorlage));
        txtNamensnennung.setText(QString::fromLatin1(BasemapNamensnennung));
        txtKachelquelle.SetFocus();
    };

    setLayout(layout::column({
        layout::tabs(tabAllgemein,
                     {layout::column({
                         layout::group(fraGrundkarte,
                                       {layout::row({layout::field(panKachelquelle, txtKachelquelle), layout::item(cmdBasemap)}),
                                        layout::field(panNamensnennung, txtNamensnennung), layout::item(lblLeer),
                                        layout::item(lblVorlagen),
                                        layout::row({layout::item(panKachelalter), layout::item(txtKachelalter, 0, 6),
                                                     layout::stretch()}),
                                        layout::item(lblKachelalter)}),
                         layout::stretch(),
                     })}),
        layout::row({layout::item(cmdOK), layout::stretch(), layout::item(cmdschliessen)}),
    }));
}

// Fills only the two text fields; the age box gets its value from the reader in m_zahlen.
void EinstKarte::eigeneLaden()
{
    const Kachelquelle quelle = KachelquelleLesen();
    txtKachelquelle.setText(quelle.vorlage);
    txtNamensnennung.setText(quelle.namensnennung);
}

// Returns true only after the source has been stored. Either failure shows a message and returns
// false, with the entered text still in the fields.
bool EinstKarte::schreiben()
{
    // The age comes from m_kachelalter, not from the box, so the number field must have been
    // copied there before this runs. Blanks around a pasted template or attribution are cut off
    // before checking and storing.
    const Kachelquelle quelle{txtKachelquelle.text().trimmed(), txtNamensnennung.text().trimmed(), m_kachelalter};
    // text keys: EinstKarte/txtKachelquelle/schema/text, EinstKarte/txtKachelquelle/platzhalter/text,
    // EinstKarte/txtKachelquelle/gespeichert/fehler
    const tiles::TemplateProblem problem = tiles::checkTemplate(quelle.vorlage);
    if (problem != tiles::TemplateProblem::None) {
        // Every problem other than a wrong scheme gets the placeholder message, so a further kind
        // of TemplateProblem would need its own case here.
        const QString teil = problem == tiles::TemplateProblem::Scheme ? u"schema"_s : u"platzhalter"_s;
        app().MsgBox(TextHolen(name(), txtKachelquelle.name(), teil, u"text"_s).arg(quelle.vorlage), msg::Exclamation,
                     WarnTitel);
        txtKachelquelle.SetFocus();
        return false;
    }
    if (!KachelquelleSpeichern(quelle)) {
        app().MsgBox(TextHolen(name(), txtKachelquelle.name(), u"gespeichert"_s, u"fehler"_s), msg::Critical, FehlerTitel);
        return false;
    }
    return true;
}

} // namespace fq
