#pragma once

// The only ways a value may enter query text: numbers and key lists checked
// as numbers. Everything else goes through `?` placeholders.

#include "platform/runtime/Variant.h"

#include <QList>
#include <QString>

namespace fq {

// A number for query text ("." as decimal sign); 13 when `v` is not a number
// (a text holding a number is taken), 94 for Null.
QString sqlNumber(const Variant& v);
// A key list "1,2,3" checked key by key (whole numbers only); 13 otherwise.
// An empty list stays empty (the query then fails as the program expects).
QString sqlKeyList(const QString& keys);
QString sqlKeyList(const QList<qint64>& keys);

} // namespace fq
