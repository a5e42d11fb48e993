#include "data/Betriebslage.h"

#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "ui/Globals.h"

#include <QFileInfo>

namespace fq {

namespace {

QString feldText(Recordset& rs, const QString& feld)
{
    if (rs.fieldIndex(feld) < 0)
        return QString();
    const Variant wert = rs.Fields(feld).Value();
    return wert.isNull() ? QString() : CStr(wert).simplified();
}

// The flags of every programme measure the programme table names in any year.
QStringList programmschalter()
{
    QStringList schalter;
    for (const Rechtszeile& z : Rechtsregeln())
        if (z.regel == QLatin1String("Programm.Betriebsschalter"))
            for (const QString& name : z.wert.split(u','))
                if (!schalter.contains(name.trimmed()))
                    schalter << name.trimmed();
    return schalter;
}

} // namespace

Betriebslage BetriebslageLesen()
{
    Betriebslage lage;
    if (BetriebDatei.trimmed().isEmpty() || !QFileInfo::exists(Betriebspfad()))
        return lage;
    DataSource quelle(QStringLiteral("datlage"));
    if (DatenOeffnen(QStringLiteral("Allgemein"), quelle, QStringLiteral("Select * from Allgemein"), OeffnenOptionen{})) {
        Recordset& rs = quelle.recordset();
        lage.bezirk = feldText(rs, QStringLiteral("Bezirk"));
        const QString gebiet = feldText(rs, QStringLiteral("NAPVGebiet"));
        if (NapvGebiete().contains(gebiet))
            lage.gebiet = gebiet;
        for (const QString& schalter : programmschalter())
            if (rs.fieldIndex(schalter) >= 0 && CLng(Nz(rs.Fields(schalter).Value(), 0)) != 0)
                lage.teilnahmen << schalter;
    }
    // A farm file made before the table joined the farm has no deviations.
    if (Database::open(Betriebspfad()).tableNames().contains(QStringLiteral("Rechtsabweichungen"), Qt::CaseInsensitive)
        && DatenOeffnen(QStringLiteral("Rechtsabweichungen"), quelle,
                     QStringLiteral("Select * from Rechtsabweichungen order by Lnummer"), OeffnenOptionen{})) {
        Recordset& rs = quelle.recordset();
        for (; !rs.IsEOF(); rs.MoveNext())
            lage.abweichungen.push_back({feldText(rs, QStringLiteral("Regel")), feldText(rs, QStringLiteral("Wert")),
                                         AbweichungstagLesen(feldText(rs, QStringLiteral("Ab"))),
                                         AbweichungstagLesen(feldText(rs, QStringLiteral("Bis"))),
                                         feldText(rs, QStringLiteral("Bescheid"))});
    }
    quelle.release();
    return lage;
}

const QStringList& NapvGebiete()
{
    static const QStringList gebiete{QStringLiteral("Anlage5"), QStringLiteral("gruen"), QStringLiteral("weiss")};
    return gebiete;
}

QString AbweichungstagText(const QDate& tag)
{
    return tag.isValid() ? tag.toString(QStringLiteral("yyyyMMdd")) : QString();
}

QDate AbweichungstagLesen(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("yyyyMMdd"));
}

} // namespace fq
