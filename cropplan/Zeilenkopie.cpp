/*
 * Helpers for appending copies of rows, finding the key of the row just written, and preparing
 * filter texts and numbers.
 */
#include "cropplan/Zeilenkopie.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <vector>

namespace fq {

void ZeileKopieren(Recordset& quelle, Recordset& ziel)
{
    // The values are collected before AddNew moves the target to its new row, so source and target
    // may be the same recordset.
    std::vector<std::pair<int, Variant>> werte;
    for (int i = 0; i < quelle.FieldCount(); ++i) {
        const QString name = quelle.Fields(i).Name();
        if (sameName(name, QStringLiteral("Status")) || sameName(name, QStringLiteral("Lnummer")))
            continue;
        // Fields that the target lacks are left out.
        const int j = ziel.fieldIndex(name);
        if (j >= 0)
            werte.emplace_back(j, quelle.Fields(i).Value());
    }
    ziel.AddNew();
    for (const auto& [j, wert] : werte)
        ziel.Fields(j).setValue(wert);
    ziel.Fields(QStringLiteral("Status")).setValue(Variant::integer(0));
}

std::int32_t ZuletztGeschrieben(Recordset& rs)
{
    // This moves the recordset to that row; call it after Update.
    rs.setBookmark(rs.LastModified());
    return rs.Fields(QStringLiteral("Lnummer")).Value().toLong();
}

QString NamensfilterMuster(const QString& text)
{
    QString muster;
    for (QChar c : text) {
        // Brackets make these two literal: "Feld #1" becomes "Feld [#]1*". An empty text becomes
        // "*".
        if (c == u'#' || c == u'[')
            muster += u'[' + QString(c) + u']';
        else
            muster += c;
    }
    return muster + u'*';
}

double ZahlOderNull(const Variant& v)
{
    return v.isNull() || v.isEmpty() ? 0.0 : v.toDouble();
}

} // namespace fq
