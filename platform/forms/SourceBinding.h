#pragma once

// A control's subscription to its data source: told when another row became
// current and when the rows changed; lets go when the control does.

#include "platform/db/DataSource.h"

#include <functional>

namespace fq {

class SourceBinding {
public:
    SourceBinding(DataSource& source, std::function<void()> moved, std::function<void()> rowsChanged)
        : m_source(source)
    {
        m_moved = source.Reposition.connect(std::move(moved));
        m_rows = source.RecordsetChanged.connect(std::move(rowsChanged));
    }
    ~SourceBinding()
    {
        m_source.Reposition.disconnect(m_moved);
        m_source.RecordsetChanged.disconnect(m_rows);
    }
    SourceBinding(const SourceBinding&) = delete;
    SourceBinding& operator=(const SourceBinding&) = delete;

    // The open recordset, or nullptr while the source has none.
    Recordset* recordset() const { return m_source.hasRecordset() ? &m_source.recordset() : nullptr; }

private:
    DataSource& m_source;
    int m_moved = 0;
    int m_rows = 0;
};

} // namespace fq
