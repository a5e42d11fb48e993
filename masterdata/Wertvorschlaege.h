#pragma once

// The window `Wertvorschlaege`: the rows of an older farm's master data that lack a value a later version added,
// each with the value proposed and ticked; its title and note name the offer ("EPPO-Codes übernehmen",
// "Düngeklassen übernehmen"). "Übernehmen" gives the ticked ones their value, "Nicht übernehmen" (Esc, the title
// bar's close) none; either answer is remembered in the farm, so that each offer is asked once.

#include "data/Wertvorschlag.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <vector>

namespace fq {

class Wertvorschlaege : public Form {
public:
    explicit Wertvorschlaege(Application& app);

    // The window loaded with the title and note of `angebot`, its list empty.
    static Wertvorschlaege& Laden(Application& app, Angebot angebot);
    // Shows the window modally with the offer of the current farm.
    static void Zeigen(Application& app, Angebot angebot, const std::vector<Wertvorschlag>& vorschlaege);

    Label lblHinweis;
    ListBox lstVorschlaege;
    CommandButton cmdUebernehmen;
    CommandButton cmdNichtUebernehmen;

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;
    void onUnload(bool& cancel) override;

private:
    // The offer's own text `eigenschaft` (titel, hinweis, fehler).
    QString angebotstext(const QString& eigenschaft) const;
    // Writes the answer, once: the ticked rows' values or none.
    void antworten(bool uebernehmen);

    Angebot m_angebot = Angebot::EppoCodes;
    std::vector<Wertvorschlag> m_vorschlaege;
    bool m_beantwortet = false;
};

} // namespace fq
