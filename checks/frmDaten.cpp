#include "checks/frmDaten.h"

#include "data/Datenzugriff.h"
#include "platform/forms/Application.h"

#include <algorithm>

namespace fq {

frmDaten::frmDaten(Application& app) : Form(app, QStringLiteral("frmDaten")) {}

frmDaten::~frmDaten()
{
    for (Abfrage* a : m_abfragen)
        a->m_halter = nullptr;
}

void frmDaten::onLoad()
{
    // A holder only: no size, and never shown.
    setHeight(0);
    setWidth(0);
}

void frmDaten::onUnload(bool&)
{
    // Every open query lets go of the farm file; the next read binds it again.
    const std::vector<Abfrage*> abfragen = std::move(m_abfragen);
    m_abfragen.clear();
    for (Abfrage* a : abfragen) {
        a->m_halter = nullptr;
        a->freigeben();
    }
}

Abfrage::Abfrage(Application& app, const QString& name) : m_quelle(name), m_app(app)
{
    m_halter = &app.form<frmDaten>();
    m_halter->m_abfragen.push_back(this);
}

Abfrage::~Abfrage()
{
    if (m_halter)
        std::erase(m_halter->m_abfragen, this);
}

void Abfrage::freigeben()
{
    DatenbankFreigeben(m_app, -1, &m_quelle);
}

bool Abfrage::oeffnen(const QString& sql, const QList<Variant>& werte)
{
    return DatenOeffnen(m_quelle.Name(), m_quelle, sql, QStringLiteral("LOAD"), -1, 0, QString(), QString(), werte);
}

bool Abfrage::ende() const
{
    return !m_quelle.hasRecordset() || m_quelle.recordset().IsEOF() || m_quelle.recordset().RecordCount() == 0;
}

void Abfrage::weiter()
{
    m_quelle.recordset().MoveNext();
}

int Abfrage::anzahl() const
{
    return m_quelle.hasRecordset() ? m_quelle.recordset().RecordCount() : 0;
}

Variant Abfrage::feld(const QString& name) const
{
    return m_quelle.recordset().Fields(name).Value();
}

Variant Abfrage::feldOderNull(const QString& name) const
{
    Recordset& rs = m_quelle.recordset();
    return rs.fieldIndex(name) < 0 ? Variant::null() : rs.Fields(name).Value();
}

} // namespace fq
