/*
 * Runs the filter frame the way a field report does and keeps what it saw in public lists that can
 * be read after a run. Each pass checks the selection, builds the condition, opens the matching
 * rows in datTemp and hands the chosen ones to the LL functions one by one.
 */
#pragma once

// A report form on the filter frame, as the field sheets are: it records each DatenAufbereiten call and the
// AnbauFilter it built, and prints one line per chosen cropping record (year/field/part).

#include "data/Datenzugriff.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/filtershell/Berichtsfilter.h"

#include <QStringList>

namespace fq::test {

using Zugriff = const Filterart& (*)();

// Art is a function, not a value: it is called when a form is constructed, and each filter kind
// gives a class type of its own.
template <Zugriff Art>
class Probebericht : public Berichtsfilter {
public:
    explicit Probebericht(Application& app) : Berichtsfilter(app, Art()) {}

    QStringList aufrufe;
    QStringList filter;      // AnbauFilter after each call's LNrCodierung
    SqlTeil bedingung;
    QStringList schlaege;    // the plots of the last live pass

    void DatenAufbereiten(const QString& modus) override
    {
        // Recorded before the check, so aufrufe can grow longer than filter: a call that
        // Auswahlpruefen refuses leaves no filter entry.
        aufrufe << modus;
        if (!Auswahlpruefen())
            return;
        bedingung = Anbauauswahl();
        filter << AnbauFilter.text;
        if (!DatenOeffnen(QStringLiteral("Anbau"), datTemp,
                          QStringLiteral("SELECT * FROM Anbau where ") + bedingung.text
                              + QStringLiteral(" order by feldstücknummer,teil,Jahr"),
                          QStringLiteral("load"), -1, 0, QString(), QString(), bedingung.werte)) {
            KeineDatenMelden();
            KeineDaten = 1;
            return;
        }
        const bool test = modus == QLatin1String("TestUebergabe");
        // A test transfer leaves the list of the last live pass as it was.
        if (!test)
            schlaege.clear();
        Recordset& rs = datTemp.recordset();
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            const auto feldstueck = std::int32_t(CLng(rs.Fields(QStringLiteral("feldstück")).Value()));
            const auto teil = std::int16_t(CInt(rs.Fields(QStringLiteral("Teil")).Value()));
            if (!SchlagteilGewaehlt(feldstueck, teil))
                continue;
            // Year 2023, feldstücknummer 12 and part 0 give "2023/12/0". The selection above goes
            // by feldstück, the line shows feldstücknummer.
            const QString zeile = CStr(rs.Fields(QStringLiteral("Jahr")).Value()) + QLatin1Char('/')
                                  + CStr(rs.Fields(QStringLiteral("feldstücknummer")).Value()) + QLatin1Char('/')
                                  + CStr(Variant(teil));
            if (!test)
                schlaege << zeile;
            LLFortschritt(app(), 100);
            LLWertDefinieren(app(), 4, true, QStringLiteral("Datenzeile.Schlag"), 0, 0, zeile);
            LLDatensatzDrucken(app());
            // The test transfer needs one chosen row only; rows skipped above do not count.
            if (test)
                return;
        }
    }
};

} // namespace fq::test
