#include "checks/StickstoffKontrolle.h"

#include "checks/Pruefrahmen.h"
#include "checks/Rechtskontrolle.h"
#include "checks/Stickstoffregeln.h"
#include "data/Betriebslage.h"
#include "platform/forms/Application.h"
#include "ui/Globals.h"

#include <array>
#include <map>
#include <tuple>
#include <utility>

namespace fq {

using namespace Qt::StringLiterals;
using namespace stickstoff;

namespace {

// Whether the law of the farm's country holds a check for the crop year: a country whose tables have no row of
// `Kontrolle.Regelwerk` on the year's day (a German farm before its rows) has none. Asked once per year and situation.
bool kontrolleVorgesehen(int jahr, const Betriebslage& lage)
{
    static std::map<std::tuple<int, QString, QString>, bool> vorgesehen;
    const auto schluessel = std::tuple{jahr, lage.land, lage.gebiet};
    auto it = vorgesehen.find(schluessel);
    if (it == vorgesehen.end())
        it = vorgesehen.emplace(schluessel, RegelnAm(Erntejahrstichtag(jahr), lage).hat(Regelwerksregel)).first;
    return it->second;
}

// The box is headed by what it tells: the head's title, which says a limit or a ban period is exceeded, over a
// breach; a note's title over findings that are notes alone. The fertiliser it could not weigh and the catch-crop
// variant's findings are told with the findings, or alone under the plot's lines without a title.
void zeigen(Application& app, const Regelwerk& regeln, const Stickstoffbefund& befund)
{
    if (befund.befund.isEmpty() && befund.ungewogen.isEmpty() && befund.begruenung.isEmpty())
        return;
    const QString schlag = befund.meldungskopf.mid(regeln.kopfTitel.size() + 2 * LF.size());
    const QString kopf = befund.verstoss            ? befund.meldungskopf
                         : befund.befund.isEmpty() ? schlag
                                                   : stickstofftext("kopfHinweis") + LF + LF + schlag;
    app.MsgBox(kopf + befund.befund + befund.begruenung + (befund.ungewogen.isEmpty() ? QString() : befund.ungewogen + LF),
               msg::OKOnly + msg::Information, InfoTitel);
}

// The countries whose law the program checks, and their checks.
using Kontrollbau = std::unique_ptr<Rechtskontrolle> (*)(Application&, const Betriebslage&);
const std::array<std::pair<QStringView, Kontrollbau>, 2> Laenderkontrollen{
    {{u"AT", OesterreichischeKontrolle}, {u"DE", DuevKontrolle}}};

} // namespace

Stickstoffbefund StickstoffKontrolle(Application& app, std::int32_t anbauLnummer, std::int16_t jahr,
                                     std::int32_t feldstueck, std::int16_t teil, std::int16_t modus)
{
    return StickstoffKontrolle(app, BetriebslageLesen(), anbauLnummer, jahr, feldstueck, teil, modus);
}

std::unique_ptr<Rechtskontrolle> KontrolleDesLandes(Application& app, const Betriebslage& lage)
{
    const QString staat = StaatDesLandes(lage.land);
    for (const auto& [land, bau] : Laenderkontrollen)
        if (land == staat)
            return bau(app, lage);
    return nullptr;
}

Stickstofflauf::Stickstofflauf(Application& app, Betriebslage lage)
    : m_app(app), m_lage(std::move(lage)), m_kontrolle(KontrolleDesLandes(app, m_lage))
{
}

Stickstofflauf::~Stickstofflauf() = default;

Stickstoffbefund Stickstofflauf::pruefen(std::int32_t anbauLnummer, std::int16_t jahr, std::int32_t feldstueck,
                                         std::int16_t teil, std::int16_t modus)
{
    // A year the farm's law has no check for is checked by no other country's rules: the box says so, and the
    // finding is that nothing was checked.
    if (!m_kontrolle || !kontrolleVorgesehen(jahr, m_lage)) {
        if (modus == 1)
            m_app.MsgBox(stickstofftext("ohneRegelwerk").arg(QString::number(jahr), m_lage.land), msg::OKOnly + msg::Information,
                         InfoTitel);
        return {};
    }
    const Regelwerk& regeln = RegelnFuer(jahr, m_lage);
    if (m_gelesen.insert(jahr).second)
        m_kontrolle->betriebsjahrLesen(jahr);
    const Stickstoffbefund befund = m_kontrolle->datensatz(regeln, anbauLnummer, jahr, feldstueck, teil);
    if (modus == 1)
        zeigen(m_app, regeln, befund);
    return befund;
}

Stickstoffbefund StickstoffKontrolle(Application& app, const Betriebslage& lage, std::int32_t anbauLnummer,
                                     std::int16_t jahr, std::int32_t feldstueck, std::int16_t teil, std::int16_t modus)
{
    return Stickstofflauf(app, lage).pruefen(anbauLnummer, jahr, feldstueck, teil, modus);
}

} // namespace fq
