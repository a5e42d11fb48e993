#pragma once

// The page "Anmerkungen" of the cropping-record editor: the record's remark and its six codings.

#include "cropplan/Anbauseite.h"

namespace fq {

class AnbauAnmerkungen : public Anbauseite {
public:
    explicit AnbauAnmerkungen(Anbaurahmen& rahmen);
    ~AnbauAnmerkungen() override;

    void aufbauen() override;
    LayoutNode anordnen() override;
    void leeren() override;
    bool laden(Recordset& zeile, const Anbauschritt& schritt) override;
    void schreiben(Recordset& zeile, const Anbauschritt& schritt) override;

    TextBox txtAnmerkung;
    Panel panCodierung;
    std::vector<std::unique_ptr<TextBox>> txtCode;
};

} // namespace fq
