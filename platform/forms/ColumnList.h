#pragma once

// The column list a grid and a lookup combo share: appending a captioned column and
// reaching one by its number, as the classic Columns collection did.

#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"

#include <QString>
#include <vector>

namespace fq {

template <class Column>
Column& appendColumn(std::vector<Column>& columns, const QString& caption, const QString& dataField, int widthTwips)
{
    Column& c = columns.emplace_back();
    c.caption = caption;
    c.dataField = dataField;
    c.width = widthTwips;
    return c;
}

// Raises "Subscript out of range" for a number outside the list.
template <class Column>
Column& columnAt(std::vector<Column>& columns, int i)
{
    if (i < 0 || size_t(i) >= columns.size())
        raise(err::SubscriptOutOfRange);
    return columns[size_t(i)];
}

} // namespace fq
