// The crops window on a farm with 1,000 crops and their lookup tables: filling the list and requerying it for a
// filter keystroke (aim: under 100 ms each), and moving to a crop with its eleven lookups, units and margins (aim:
// under 30 ms).

#include "masterdata/bench/Stammbench.h"
#include "masterdata/frmKulturen.h"

#include <vector>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;
using bench::anfuegen;
using bench::Werte;

int kulturzahl() { return bench::umfang(1000, 40); }

// The lookup rows go in before the crops, because a crop stores the Lnummer that anfuegen returns
// for each row it refers to.
void fuellen(Database& db)
{
    auto einheiten = db.openRecordset(u"Select * from Einheiten"_s);
    const std::int32_t dt = anfuegen(*einheiten, {{u"Aktiv"_s, 1}, {u"nummer"_s, 100}, {u"bezeichnung"_s, u"Dezitonne"_s}, {u"Kurzbezeichnung"_s, u"dt"_s}});
    // Fills one lookup table with rows numbered from 101 and returns their keys in order of
    // insertion, so index 0 holds the key of "Eintrag 1". The fields in weitere are set on every
    // row after the common ones.
    auto lookup = [&](const QString& tabelle, int anzahl, const Werte& weitere) {
        auto rs = db.openRecordset(u"Select * from [%1]"_s.arg(tabelle));
        std::vector<std::int32_t> schluessel;
        for (int i = 1; i <= anzahl; ++i) {
            Werte w{{u"Aktiv"_s, 1}, {u"nummer"_s, 100 + i}, {u"bezeichnung"_s, u"Eintrag %1"_s.arg(i)}};
            w.insert(w.end(), weitere.begin(), weitere.end());
            schluessel.push_back(anfuegen(*rs, w));
        }
        return schluessel;
    };
    // The harvest goods and residues carry the key of the unit appended above, so that row has to
    // exist first.
    const auto gueter = lookup(u"Erntegüter"_s, 200, {{u"einheit"_s, dt}});
    const auto reste = lookup(u"Ernterückstände"_s, 100, {{u"einheit"_s, dt}});
    const auto stadien = lookup(u"Entwicklungsstadiengruppen"_s, 30, {});
    const auto zahlungen = lookup(u"Ausgleichszahlungen"_s, 50, {{u"betrag"_s, 100}});
    auto kulturen = db.openRecordset(u"Select * from Kulturen"_s);
    for (int k = 1; k <= kulturzahl(); ++k) {
        // Each modulus equals the row count of its lookup table, which keeps the index in range:
        // crop 1 takes gueter[1], the row numbered 102, and crop 200 wraps to gueter[0]. Changing
        // a count above means changing its modulus here.
        Werte w{{u"Aktiv"_s, 1}, {u"nummer"_s, k}, {u"bezeichnung"_s, u"Kultur %1"_s.arg(k)},
                {u"bezeichnungmfa"_s, u"Kultur %1"_s.arg(k)}, {u"Erntegut"_s, gueter[size_t(k % 200)]},
                {u"Ernterückstand"_s, reste[size_t(k % 100)]}, {u"ECGruppe"_s, stadien[size_t(k % 30)]},
                {u"Kulturgruppe"_s, k % 30}, {u"Prämienstatus"_s, k % 11}, {u"Erntegutmenge"_s, 60},
                {u"ErntegutPreis"_s, 18.5}, {u"Saatgut"_s, 95}, {u"Anmerkung"_s, u" "_s}};
        // Eight neighbouring payments per crop, all different since 8 is less than 50: crop 45
        // takes indices 46 to 49, then 0 to 3, with values 10 to 80.
        for (int z = 1; z <= 8; ++z) {
            w.emplace_back(u"ausgleichszahlung%1"_s.arg(z), zahlungen[size_t((k + z) % 50)]);
            w.emplace_back(u"Ausgleichszahlungwert%1"_s.arg(z), 10 * z);
        }
        anfuegen(*kulturen, w);
    }
}

struct Betrieb : bench::Fensterbetrieb<frmKulturen> {
    Betrieb() : Fensterbetrieb(fuellen) {}
};

// Initialising this constant makes the registering call, so no other code has to name it. The
// count is handed over as the function fuellen also loops by.
const bool angemeldet = bench::Listenbenchmarks<Betrieb>("Kulturen", u"Kultur 1"_s, u"Kultur"_s, kulturzahl);

} // namespace
