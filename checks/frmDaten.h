#pragma once

// The hidden holder of the nutrient checks' queries. The checks and the nutrient calculations are module code
// without a window of their own; each of their reads runs on its own query object, and every query object that
// is open belongs to this form. So the release of all data sources (DatenbankFreigeben), which unloads it,
// leaves no query of the checks on the farm file, and a nested calculation never moves the rows its caller is
// walking. The form is never shown, and the window guards pass over it.

#include "platform/db/DataSource.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Variant.h"

#include <QList>
#include <QString>
#include <vector>

namespace fq {

class Abfrage;
class Application;

class frmDaten : public Form {
public:
    explicit frmDaten(Application& app);
    ~frmDaten() override;

    void onLoad() override;
    void onUnload(bool& cancel) override;

private:
    friend class Abfrage;
    std::vector<Abfrage*> m_abfragen;
};

// One read of the checks on the current farm database, held by frmDaten (loaded on first use) while it lives.
// Opened through DatenOeffnen in mode "LOAD": on its first row with a complete row count. The name is the
// classic data source's ("datanbau", "datmass", ...), for the error texts of the data layer.
class Abfrage {
public:
    Abfrage(Application& app, const QString& name);
    ~Abfrage();
    Abfrage(const Abfrage&) = delete;
    Abfrage& operator=(const Abfrage&) = delete;

    // True when the query has rows. Values enter only through the `?` placeholders.
    bool oeffnen(const QString& sql, const QList<Variant>& werte = {});
    // Past the last row (also without rows or before the first open).
    bool ende() const;
    void weiter();
    int anzahl() const;
    // A field of the current row; 3021 without one, 3265 for an unknown field.
    Variant feld(const QString& name) const;
    // The field, or Null when the table has no such field (a switch older farm files lack).
    Variant feldOderNull(const QString& name) const;

private:
    friend class frmDaten;
    void freigeben();

    DataSource m_quelle;
    Application& m_app;
    frmDaten* m_halter = nullptr;
};

} // namespace fq
