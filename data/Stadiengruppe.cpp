#include "data/Stadiengruppe.h"

#include "data/Datenzugriff.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

namespace fq {

namespace {

const QString MitStadien = QStringLiteral("Select Gruppe from Entwicklungsstadien where aktiv = 1 group by Gruppe");
const QString Allgemeine = QStringLiteral("Select Lnummer from Entwicklungsstadiengruppen where Nummer = ? and Aktiv = -1");

template <class Lesen>
Stadiengruppen lesen(Lesen&& abfrage)
{
    Stadiengruppen g;
    abfrage(MitStadien, QList<Variant>{}, [&](Recordset& rs) { g.mitStadien.insert(CLng(Nz(rs.Fields(0).Value(), 0))); });
    abfrage(Allgemeine, QList<Variant>{Variant(std::int32_t(AllgemeineBbchGruppe))},
            [&](Recordset& rs) { g.allgemeine = CLng(Nz(rs.Fields(0).Value(), 0)); });
    return g;
}

} // namespace

std::int32_t Stadiengruppen::angeboten(std::int32_t eigene) const
{
    return mitStadien.count(eigene) > 0 || allgemeine == 0 ? eigene : allgemeine;
}

Stadiengruppen StadiengruppenLesen(DataSource& quelle)
{
    return lesen([&](const QString& sql, const QList<Variant>& werte, const auto& zeile) {
        if (!DatenOeffnen(QStringLiteral("Entwicklungsstadien"), quelle, sql, OeffnenOptionen{.werte = werte, .ordner = {}, .datei = {}}))
            return;
        for (Recordset& rs = quelle.recordset(); !rs.IsEOF(); rs.MoveNext())
            zeile(rs);
    });
}

Stadiengruppen StadiengruppenLesen(Database& db)
{
    return lesen([&](const QString& sql, const QList<Variant>& werte, const auto& zeile) {
        for (auto rs = db.openRecordset(sql, werte); !rs->IsEOF(); rs->MoveNext())
            zeile(*rs);
    });
}

Stadienangebot StadienangebotLesen(DataSource& quelle, const Variant& kultur)
{
    // One statement for the crop's group, whether that group holds an active stage and the general scale's key:
    // the measure editor asks for every plot it shows, where the farm's groups would be read through again.
    static const QString Abfrage = QStringLiteral(
        "Select k.ECGruppe, (Select Count(*) from Entwicklungsstadien s where s.Gruppe = k.ECGruppe and s.aktiv = 1), "
        "(Select Lnummer from Entwicklungsstadiengruppen where Nummer = ? and Aktiv = -1), k.Aktiv from Kulturen k "
        "where k.lnummer = ?");
    if (!DatenOeffnen(QStringLiteral("Kulturen"), quelle, Abfrage,
                      OeffnenOptionen{.werte = {Variant(std::int32_t(AllgemeineBbchGruppe)), kultur}, .ordner = {}, .datei = {}}))
        return {};
    Recordset& rs = quelle.recordset();
    const std::int32_t eigene = CLng(Nz(rs.Fields(0).Value(), 0));
    Stadiengruppen gruppen;
    if (CLng(Nz(rs.Fields(1).Value(), 0)) > 0)
        gruppen.mitStadien.insert(eigene);
    // The built-in "no crop" has no stage to offer, the general scale's neither: a record changed to it takes
    // nothing of the crop over.
    const bool keineKultur = CLng(Nz(rs.Fields(3).Value(), 0)) == -1;
    gruppen.allgemeine = keineKultur ? 0 : CLng(Nz(rs.Fields(2).Value(), 0));
    const std::int32_t angeboten = gruppen.angeboten(eigene);
    return {Variant(angeboten), angeboten != eigene};
}

Variant AngeboteneStadiengruppe(DataSource& quelle, const Variant& kultur)
{
    return StadienangebotLesen(quelle, kultur).gruppe;
}

} // namespace fq
