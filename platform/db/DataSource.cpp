/*
 * Binds one query on one database file to its listeners. Refresh drops the old recordset through
 * detach, opens the file, runs the query, passes the recordset's events on as the source's own and
 * then announces the new rows. The setters for name and query store values that take effect at the
 * next Refresh. A closing window first calls mayUnload on its sources and then releaseAgreed.
 */
#include "platform/db/DataSource.h"

#include "platform/db/DbErrors.h"

namespace fq {

DataSource::DataSource(const QString& name) : m_name(name) {}

DataSource::~DataSource()
{
    if (m_recordset) {
        m_recordset->WillChange.disconnect(m_willChangeId);
        m_recordset->Moved.disconnect(m_movedId);
        m_recordset->RowsChanged.disconnect(m_rowsId);
    }
}

void DataSource::setDatabaseName(const QString& path)
{
    m_databaseName = path;
}

void DataSource::setRecordSource(const QString& sql, const QList<Variant>& params)
{
    m_recordSource = sql;
    m_params = params;
}

void DataSource::detach(bool validate)
{
    if (m_recordset) {
        // Disconnected ahead of Close, so that a window that already agreed through mayUnload is
        // not asked a second time.
        if (!validate)
            m_recordset->WillChange.disconnect(m_willChangeId);
        m_recordset->Close();   // Validate with Close reaches the listeners, the rows still readable
        m_recordset->WillChange.disconnect(m_willChangeId);
        m_recordset->Moved.disconnect(m_movedId);
        m_recordset->RowsChanged.disconnect(m_rowsId);
        m_recordset.reset();
    }
    m_database.close();
}

void DataSource::Refresh()
{
    detach();
    if (m_recordSource.trimmed().isEmpty()) {
        RecordsetChanged();
        return;
    }
    if (m_databaseName.isEmpty())
        raiseDb(err::DbFileNotFound, m_databaseName);
    // Opening and querying may both raise; the members are set after them, so a failed Refresh
    // leaves the source without a recordset.
    Database db = Database::open(m_databaseName, {m_readOnly, false});
    std::shared_ptr<Recordset> rs = db.openRecordset(m_recordSource, m_params);
    m_database = db;
    m_recordset = rs;
    m_willChangeId = rs->WillChange.connect([this](ValidateEvent& e) { Validate(e); });
    m_movedId = rs->Moved.connect([this] { Reposition(); });
    m_rowsId = rs->RowsChanged.connect([this] { RecordsetChanged(); });
    RecordsetChanged();
    if (rs->AbsolutePosition() >= 0)
        Reposition();
}

void DataSource::release()
{
    m_databaseName.clear();
    m_recordSource.clear();
    m_params.clear();
    Refresh();
}

bool DataSource::mayUnload()
{
    if (!m_recordset)
        return true;
    ValidateEvent e{DataAction::Unload, false};
    Validate(e);
    return !e.cancel;
}

void DataSource::releaseAgreed()
{
    detach(false);
    release();
}

Recordset& DataSource::recordset() const
{
    if (!m_recordset)
        raiseDb(err::ObjectVariableNotSet, m_name);
    return *m_recordset;
}

} // namespace fq
