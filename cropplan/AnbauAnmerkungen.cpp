/*
 * Edits a free-text remark together with six short codes and moves both between the controls and
 * the record. The code boxes come into being in aufbauen, and laden and schreiben index six of
 * them, so aufbauen has to run first. An empty box is stored as a single blank, and laden turns
 * that blank back into an empty box.
 */
#include "cropplan/AnbauAnmerkungen.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

// The page's controls belong to the crop editor's window, whose translation finds them.
// text form: AnbauplanDetails

namespace fq {

using namespace anbau;

AnbauAnmerkungen::AnbauAnmerkungen(Anbaurahmen& r)
    : Anbauseite(r)
    , txtAnmerkung(&r.formular(), QStringLiteral("txtAnmerkung"))
    , panCodierung(&r.formular(), QStringLiteral("panCodierung"))
{
}

AnbauAnmerkungen::~AnbauAnmerkungen() = default;

void AnbauAnmerkungen::aufbauen()
{
    txtAnmerkung.setMultiLine(true);
    rahmen.feldAnschliessen(txtAnmerkung);
    panCodierung.setCaption(QStringLiteral(" Codierung:"));
    // Control names count from 1 and the vector from 0: txtCode[0] is "txtCode1" and belongs to
    // the column Codierung1. A second run would append six more boxes.
    for (int i = 1; i <= 6; ++i) {
        txtCode.push_back(std::make_unique<TextBox>(&rahmen.formular(), QStringLiteral("txtCode%1").arg(i)));
        txtCode.back()->setMaxLength(3);
        rahmen.feldAnschliessen(*txtCode.back());
    }
    // Stops at 4, which links the fifth box to the sixth; the sixth leads on to OK.
    for (int i = 0; i < 5; ++i)
        rahmen.weiter(*txtCode[size_t(i)], *txtCode[size_t(i + 1)]);
    rahmen.weiter(*txtCode[5], rahmen.cmdOK);
}

LayoutNode AnbauAnmerkungen::anordnen()
{
    using namespace layout;
    std::vector<LayoutNode> codes{item(panCodierung)};
    for (auto& t : txtCode)
        codes.push_back(item(*t, 0, 5));
    codes.push_back(stretch());
    return column({item(txtAnmerkung, 1, 0, 12), row(std::move(codes))});
}

void AnbauAnmerkungen::leeren()
{
    txtAnmerkung.setText(QString());
    for (auto& t : txtCode)
        t->setText(QString());
}

bool AnbauAnmerkungen::laden(Recordset& rs, const Anbauschritt& schritt)
{
    return schritt([&] {
        const QString anmerkung = textOderLeer(rs.Fields(QStringLiteral("Anmerkung")).Value());
        // A remark of nothing but blanks shows as empty, while any other keeps its leading and
        // trailing blanks. The codes below are trimmed.
        txtAnmerkung.setText(Trim(anmerkung).isEmpty() ? QString() : anmerkung);
        for (int i = 0; i < 6; ++i)
            txtCode[size_t(i)]->setText(Trim(textOderLeer(rs.Fields(QStringLiteral("Codierung%1").arg(i + 1)).Value())));
    });
}

void AnbauAnmerkungen::schreiben(Recordset& rs, const Anbauschritt& schritt)
{
    schritt([&] {
        // An emptied remark clears the stored one; the field keeps one blank as the codings do.
        rs.Fields(QStringLiteral("Anmerkung"))
            .setValue(Variant(txtAnmerkung.text().isEmpty() ? QStringLiteral(" ") : txtAnmerkung.text()));
        for (int i = 0; i < 6; ++i) {
            const QString code = txtCode[size_t(i)]->text();
            rs.Fields(QStringLiteral("Codierung%1").arg(i + 1)).setValue(Variant(code.isEmpty() ? QStringLiteral(" ") : code));
        }
    });
}

} // namespace fq
