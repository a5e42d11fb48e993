#pragma once

// "This table changed": a window that writes rows of a table says so once per save, delete or bulk change, and
// every list that shows the table's rows refreshes on it. No window calls a sibling window by name to refresh it.

#include <QString>
#include <functional>

namespace fq {

// Runs `neuLaden` after every notice of its table (names compared without regard to letter case) for as long as
// it lives.
class Tabellenbeobachtung {
public:
    Tabellenbeobachtung(const QString& tabelle, std::function<void()> neuLaden);
    ~Tabellenbeobachtung();
    Tabellenbeobachtung(const Tabellenbeobachtung&) = delete;
    Tabellenbeobachtung& operator=(const Tabellenbeobachtung&) = delete;

private:
    int m_nummer;
};

// The notice: runs the table's observers in the order they began. An observer that ends meanwhile is not run.
void TabelleGeaendert(const QString& tabelle);

} // namespace fq
