#pragma once

// The data control every window uses: a database file, a query, the
// recordset of that query and the events the bound controls and the form's
// own code listen to.

#include "platform/db/Database.h"
#include "platform/db/EventList.h"
#include "platform/db/Recordset.h"

#include <QList>
#include <QString>
#include <memory>

namespace fq {

class DataSource {
public:
    explicit DataSource(const QString& name = QString());
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    QString Name() const { return m_name; }

    // Full path of the database file.
    QString DatabaseName() const { return m_databaseName; }
    void setDatabaseName(const QString& path);
    // The query in the program's dialect; empty leaves the source unbound.
    // Values enter through its `?` placeholders only.
    QString RecordSource() const { return m_recordSource; }
    void setRecordSource(const QString& sql, const QList<Variant>& params = {});
    QList<Variant> recordSourceParameters() const { return m_params; }

    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // Closes the current recordset (Validate with Close) and, when a name and
    // a query are set, opens the file and runs the query; Reposition follows
    // when the new recordset has a current row. Errors pass to the caller.
    void Refresh();
    // Empty name and query, refresh: the file is no longer held by this source.
    void release();
    // The window that holds the source goes: Validate with Unload, which a handler may refuse (false, the source
    // as it was), as it may refuse a move. Once every source of the window agreed, releaseAgreed() lets the
    // file go without asking again.
    bool mayUnload();
    void releaseAgreed();

    bool hasRecordset() const { return m_recordset != nullptr; }
    // The open recordset; 91 when there is none.
    Recordset& recordset() const;
    std::shared_ptr<Recordset> recordsetPtr() const { return m_recordset; }
    // The database of the open recordset; not open when there is none.
    Database database() const { return m_database; }

    // --- events (any number of listeners) -----------------------------------
    // After another row became current (also after Refresh).
    EventList<> Reposition;
    // Before the current row is left, written, deleted, the source closes or its
    // window unloads; a handler may cancel (except Close). A window's own Update
    // raises it too.
    EventList<ValidateEvent&> Validate;
    // After Refresh brought a new recordset, or its rows were appended,
    // changed or deleted: views read the rows again.
    EventList<> RecordsetChanged;

private:
    void detach(bool validate = true);

    QString m_name;
    QString m_databaseName;
    QString m_recordSource;
    QList<Variant> m_params;
    bool m_enabled = true;
    bool m_readOnly = false;
    Database m_database;
    std::shared_ptr<Recordset> m_recordset;
    int m_willChangeId = 0;
    int m_movedId = 0;
    int m_rowsId = 0;
};

} // namespace fq
