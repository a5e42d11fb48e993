#include "data/Duengekontrolle.h"

#include "data/Betriebslage.h"
#include "data/Datenpfad.h"
#include "data/Rechtsstand.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/runtime/Conversions.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QFileInfo>

namespace fq {

namespace {

const QString Schalter = QStringLiteral("Kontrolle3");

QString text(const QString& eigenschaft)
{
    return TextHolen(QStringLiteral("EinstKontrollen"), QStringLiteral("chkErnterückstände"), QString(), eigenschaft);
}

} // namespace

bool DuengekontrolleImRecht(const QString& land)
{
    return RegelImLand(QStringLiteral("Kontrolle.Regelwerk"), land);
}

QString DuengekontrollName(const QString& land)
{
    // text keys: EinstKontrollen/chkErnterückstände//Recht.*
    const QString eigener = text(QStringLiteral("Recht.") + StaatDesLandes(land));
    return eigener.isEmpty() ? text(QStringLiteral("caption")) : eigener;
}

bool DuengekontrolleAn()
{
    if (BetriebDatei.trimmed().isEmpty() || !QFileInfo::exists(Betriebspfad()))
        return false;
    const Database db = Database::open(Betriebspfad());
    auto rs = db.openRecordset(QStringLiteral("Select * from Allgemein"), {}, RecordsetType::ForwardOnly);
    if (rs->IsEOF() || rs->fieldIndex(Schalter) < 0)
        return false;
    const Variant wert = rs->Fields(Schalter).Value();
    return !wert.isNull() && CLng(wert) != 0;
}

void DuengekontrolleSetzen(Database& db, bool an)
{
    for (auto rs = db.openRecordset(QStringLiteral("Select * from Allgemein")); !rs->IsEOF(); rs->MoveNext()) {
        rs->Edit();
        rs->Fields(Schalter).setValue(Variant::integer(an ? -1 : 0));
        rs->Update();
    }
}

QString DuengekontrolleAusHinweis(const QString& land)
{
    if (!DuengekontrolleImRecht(land) || DuengekontrolleAn())
        return QString();
    return TextHolen(QStringLiteral("EinstKontrollen"), QStringLiteral("chkErnterückstände"), QString(),
                     QStringLiteral("aus"))
        .arg(DuengekontrollName(land));
}

void DuengekontrolleHinweisen(Label& hinweis)
{
    const QString text = DuengekontrolleAusHinweis(BetriebslandLesen().land);
    hinweis.setCaption(text);
    hinweis.setVisible(!text.isEmpty());
}

} // namespace fq
