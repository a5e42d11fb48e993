#pragma once

// The copy of one old farm into a new farm database: every table of the copy list, row by row, fields paired by
// name, each key table's rows in the order of their old keys with the new keys kept in the key map, each row
// through its table's rule set. The new database is an empty farm of layout 0; the caller holds it in one
// transaction, so that a farm arrives whole or not at all.

#include "platform/runtime/RuntimeError.h"
#include "takeover/Regelwerk.h"

#include <QSet>
#include <QString>

#include <functional>

namespace fq {

class Database;
class JetFile;

// A row that could not be written ends the farm's copy: the engine's error with the table and the row's position
// (1 for the first row copied).
class Datensatzfehler : public RuntimeError {
public:
    Datensatzfehler(const RuntimeError& ursache, const QString& tabelle, int position);
    const QString& tabelle() const { return m_tabelle; }
    int position() const { return m_position; }

private:
    QString m_tabelle;
    int m_position;
};

struct Kopierauftrag {
    const JetFile* alt = nullptr;
    Database* neu = nullptr;
    QSet<QString> auslassen;                               // old tables that could not be opened
    std::function<void(const QString&)> fortschritt;       // each table's progress text, before its copy
};

// Copies the farm; the key map is cleared first. Raises Datensatzfehler for a row that cannot be written and the
// old file's error (3343, 3051) when it cannot be read.
Uebernahmebericht UebernahmeTabellen(const Kopierauftrag& auftrag, Schluesselzuordnung& karte);

} // namespace fq
