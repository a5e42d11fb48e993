#pragma once

// The window `EppoVorschlaege` ("EPPO-Codes übernehmen"): the crops of an older farm that lack an EPPO code and bear
// the name of a reference crop, each with the reference crop's code and ticked. "Übernehmen" gives the ticked ones
// their code, "Nicht übernehmen" (Esc, the title bar's close) none; either answer is remembered in the farm, so
// that it is asked once.

#include "data/EppoVorschlag.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <vector>

namespace fq {

class EppoVorschlaege : public Form {
public:
    explicit EppoVorschlaege(Application& app);

    // Shows the window modally with the offer of the current farm.
    static void Zeigen(Application& app, const std::vector<EppoVorschlag>& vorschlaege);

    Label lblHinweis;
    ListBox lstKulturen;
    CommandButton cmdUebernehmen;
    CommandButton cmdNichtUebernehmen;

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;
    void onUnload(bool& cancel) override;

private:
    // Writes the answer, once: the ticked crops' codes or none.
    void antworten(bool uebernehmen);

    std::vector<EppoVorschlag> m_vorschlaege;
    bool m_beantwortet = false;
};

} // namespace fq
