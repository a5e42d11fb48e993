#include "data/Textlaengen.h"

#include "data/Datenpfad.h"
#include "platform/db/Database.h"
#include "platform/forms/Controls.h"

namespace fq {

void TextlaengeAusDemKatalog(const TableDef& tabelle, TextBox& feld, const QString& spalte)
{
    if (const FieldDef* def = tabelle.field(spalte); def && def->type == FieldType::Text)
        feld.setMaxLength(def->size);
}

void TextlaengenAusDemKatalog(const QString& tabelle, std::initializer_list<Textfeld> felder)
{
    const TableDef def = Database::open(Betriebspfad()).table(tabelle);
    for (const Textfeld& f : felder)
        TextlaengeAusDemKatalog(def, f.feld, f.spalte);
}

} // namespace fq
