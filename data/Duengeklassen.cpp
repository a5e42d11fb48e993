#include "data/Duengeklassen.h"

namespace fq::duengeklasse {

const QStringList& Kulturklassen()
{
    static const QStringList klassen{Raps,    Gerste,      Durum,    Zwischenfrucht, Ackerfutter, Gruenland,
                                     Gemuese, Bluehkultur, Erdbeere, Vlies,          Acker};
    return klassen;
}

const QStringList& Duengerklassen()
{
    static const QStringList klassen{Leicht, Langsam, Mineralisch};
    return klassen;
}

QString Duengerklasse(const Variant& eigene, const Variant& art, const Variant& wdart)
{
    const QString klasse = eigene.isNull() ? QString() : eigene.toString().trimmed();
    if (Duengerklassen().contains(klasse))
        return klasse;
    if (!art.isNull() && art == Variant(0))
        return Mineralisch;
    if (!art.isNull() && art == Variant(1) && !wdart.isNull() && wdart < Variant(4))
        return Langsam;
    return Leicht;
}

bool LeichtLoeslich(const QString& klasse)
{
    return klasse != Langsam;
}

} // namespace fq::duengeklasse
