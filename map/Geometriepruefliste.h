#pragma once

// The check list of a crop year's polygons: every finding of the geometry checks (an invalid polygon with its
// reason, an area off the recorded one, plots overlapping with the area they share, a plot reaching outside its
// field piece) in a list; a double click shows the finding's plot (or field piece) on the map, zoomed to it, and
// "Öffnen" opens the plot's cropping record or the field piece's row. A write of the farm's geometries, plots or
// field pieces checks the year again, the current line kept where it still stands.

#include "data/Geometriepruefung.h"
#include "data/Tabellenmeldung.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"

#include <memory>
#include <vector>

namespace fq {

class Geometriepruefliste : public Form {
public:
    explicit Geometriepruefliste(Application& app);

    Panel panJahr;
    ComboBox cboJahr;
    Grid grdBefunde;
    Label lblHinweis;
    CommandButton cmdOeffnen;
    CommandButton cmdSchliessen;

    void onLoad() override;
    void onKeyPress(int& keyAscii) override;

    // Shows the findings of `jahr` (a year of the list; 0 keeps the latest).
    void jahrWaehlen(int jahr);
    const QList<Geometriemangel>& befunde() const { return m_befunde; }

private:
    // `zeileBehalten` keeps the current line's place (a notice of a write), else the first line is current.
    void pruefen(bool zeileBehalten = false);
    void oeffnen();
    void aufDerKarte();

    QList<Geometriemangel> m_befunde;
    bool m_laedt = false;
    std::vector<std::unique_ptr<Tabellenbeobachtung>> m_beobachtungen;
};

} // namespace fq
