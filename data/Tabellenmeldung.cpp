#include "data/Tabellenmeldung.h"

#include <map>
#include <utility>
#include <vector>

namespace fq {

namespace {

struct Beobachter {
    QString tabelle;
    std::function<void()> neuLaden;
};

std::map<int, Beobachter>& beobachter()
{
    static std::map<int, Beobachter> alle;
    return alle;
}

int naechsteNummer = 0;

} // namespace

Tabellenbeobachtung::Tabellenbeobachtung(const QString& tabelle, std::function<void()> neuLaden)
    : m_nummer(++naechsteNummer)
{
    beobachter().emplace(m_nummer, Beobachter{tabelle, std::move(neuLaden)});
}

Tabellenbeobachtung::~Tabellenbeobachtung() { beobachter().erase(m_nummer); }

void TabelleGeaendert(const QString& tabelle)
{
    // A refresh may end or begin observations: the list is taken first, and each one is looked up again.
    std::vector<int> betroffen;
    for (const auto& [nummer, b] : beobachter())
        if (b.tabelle.compare(tabelle, Qt::CaseInsensitive) == 0)
            betroffen.push_back(nummer);
    for (int nummer : betroffen) {
        auto it = beobachter().find(nummer);
        if (it != beobachter().end() && it->second.neuLaden) {
            const std::function<void()> neuLaden = it->second.neuLaden;
            neuLaden();
        }
    }
}

} // namespace fq
