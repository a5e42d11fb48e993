#pragma once

// The page "Standortverhältnisse" of the cropping-record editor: eleven groups of options, the yield level first,
// which follows the harvest quantity and the bounds of the record's crop; the user does not choose it. A chosen
// option shows the fertilising page's recommendation anew. From the year the law reads its table of maxima the level
// follows the bounds of the crop's row; the page says where the row has no maximum at the level. Where the crop year's law names them, the page shows
// the recorded yields of the last years with the level their average proposes, and the record check refuses a
// high level on a field piece whose Ackerzahl is below the law's least one.

#include "cropplan/Anbauseite.h"
#include "data/Rechtsstand.h"

#include <optional>

namespace fq {

class AnbauStandort : public Anbauseite {
public:
    explicit AnbauStandort(Anbaurahmen& rahmen);
    ~AnbauStandort() override;

    void aufbauen() override;
    LayoutNode anordnen() override;
    void leeren() override;
    bool laden(Recordset& zeile, const Anbauschritt& schritt) override;
    void schreiben(Recordset& zeile, const Anbauschritt& schritt) override;

    // The yield-level option of a harvest quantity.
    void AnzeigeErtragserwartung(std::optional<double> menge);
    // The option chosen in each group, 0 where none is.
    Standortwahl standortwahl() const;

    // Eleven groups of options, group 1 (the yield level) first.
    std::vector<std::unique_ptr<Panel>> panStandort;
    std::vector<std::vector<std::unique_ptr<OptionButton>>> optStandort;
    CheckBox chkAustragungsgefaehrdet;   // "chkMineraldünger"
    Label lblErtraege;                   // the recorded yields and the level they propose

private:
    void ertraegeLesen(Recordset& zeile);
    void ertraegeZeigen();
    void hinweisZeigen();
    Ertragsgrenzen ertragsgrenzen() const;
    bool ertragslagePruefen();

    int standortCode(int gruppe) const;
    void standortSetzen(int gruppe, const Variant& code);

    int m_jahr = 0;
    int m_jahre = 0;               // the years the proposal averages; 0: the record's year has no proposal
    Variant m_feldstueck, m_teil;
    int m_ackerzahl = 0;           // the record's field piece's; 0 not known
    int m_mindestAckerzahl = 0;    // the least for a high level in the record's crop year; 0 no such rule
    // The record's crop year's rules: the proposal reads the yield bounds of the crop's row of the table of maxima
    // from them where they read the table.
    std::optional<Rechtsstand> m_recht;
    QString m_vorschlag;           // the proposal's line, "" none
    bool m_stufeOhneWert = false;  // the row of the table has no maximum at the level the quantity gives
};

} // namespace fq
