// The hand-over of a ranking row to the running print job, under the names the ranking projects use.

#include "reports/ranking/Hitlistenbericht.h"

#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/Berichtsuebergabe.h"
#include "ui/Globals.h"

#include <cmath>

namespace fq {

namespace {

// A code in the middle of its range: the ranges reach from half below to half above each code.
int Stufe(double v) { return int(std::floor(v + 0.5)); }

// `erste` is the code of the first text. With `erste` 1, a value of 2.4 rounds to code 2 and gives
// the second text; a code outside the list gives an empty text.
QString Auswahltext(double v, std::initializer_list<const char*> texte, int erste)
{
    const int i = Stufe(v) - erste;
    return i >= 0 && i < int(texte.size()) ? QString::fromUtf8(texte.begin()[i]) : QString();
}

// The farm's name and telephone as the settings keep them, without the padding of their fixed width.
QString Einstellungstext(const QString& wert)
{
    QString t = wert;
    // Zero characters are cut from the end of a copy, so the settings themselves stay unchanged
    // and blanks are kept.
    while (!t.isEmpty() && t.back() == QChar(0))
        t.chop(1);
    return t;
}

} // namespace

QString Ertragserwartungstext(double v)
{
    // The value can lie between the codes, as it is an area-weighted mean: equal areas at levels 1
    // and 2 give 1.5, which is "mittel". Values below -1 or above 999999999 also end up as
    // "mittel".
    if (v >= -1 && v < 1.5)
        return QStringLiteral("niedrig");
    if (v >= 2.5 && v <= 999999999)
        return QStringLiteral("hoch");
    return QStringLiteral("mittel");
}

QString Praemienstatustext(double v)
{
    // The upper limit is 10.5 because 10.4 still rounds to the last code, 10. Inside the range,
    // 4.5 rounds up to 5 and gives "D".
    if (v < -1 || v >= 10.5)
        return QStringLiteral(" ");
    // -1 up to below 0.5 is "A".
    return Auswahltext(std::max(v, 0.0), {"A", "F", "N", "T", "GI", "D", "FW", "FG", "B", "E", "S"}, 0);
}

QString Datumstext(double v, std::int16_t gruppierung)
{
    // A whole number is written without decimals, so 20230415 has the eight digits the next check
    // asks for and becomes "15.04.2023". A column left at 0 gives "0" and therefore a blank.
    const QString t = QString::number(v, 'f', v == std::floor(v) ? 0 : 6);
    if (gruppierung != 1 || t.length() != 8)
        return QStringLiteral(" ");
    return t.mid(6, 2) + QLatin1Char('.') + t.mid(4, 2) + QLatin1Char('.') + t.left(4);
}

QString Zwischenfruchttext(double v, std::int16_t gruppierung)
{
    if (gruppierung != 1 || v < -9999 || v > 9999)
        return QString();
    // Values from -9999 up to below 0.5 count as no component. This test and the one for 9.5 leave
    // codes 1 to 9 for the list, where 2.9999, as a division by the area may leave it, still gives
    // "Ölrettich".
    if (v < 0.5)
        return QStringLiteral("keine");
    if (v >= 9.5)
        return QStringLiteral("andere");
    return Auswahltext(v, {"Senf", "Perko", "Ölrettich", "Phazelia", "Buchweizen", "großkörnige Leguminosen",
                           "kleinkörnige Leguminosen", "Öllein", "Gräser"},
                       1);
}

QString Saatarttext(double v)
{
    // The seed line stores its code plus one, so a stored 1 is code 0, "Normal", while 0 means
    // that no sowing type was set and gives an empty text. The value is set and not averaged, so a
    // fraction matches no code.
    return v == std::floor(v) ? Auswahltext(v, {"Normal", "Mulch", "Direkt"}, 1) : QString();
}

QString Saatformtext(double v)
{
    // Stored as code plus one like the sowing type, so 0 stays empty here too.
    return v == std::floor(v) ? Auswahltext(v, {"Drill", "Einzel", "Breit", "Streu"}, 1) : QString();
}

void Hitlistenbericht::UebergabeSpalten(int zeile)
{
    // The check comes before the first value is handed over, so a wrong number leaves the job's
    // fields untouched. It also shuts out row 0, which holds the totals.
    if (zeile < 1 || zeile > speicher.HitlisteAnzahl())
        raise(err::SubscriptOutOfRange);
    const HitlisteKopfsatz& k = speicher.HitlisteKopf[size_t(zeile)];
    const Hitlistenwerte& w = speicher.HitlisteWerte[size_t(zeile)];
    const auto zahl = [&](const QString& name, double wert) { LLWertDefinieren(m_app, 1, true, name, wert); };
    const auto text = [&](const QString& name, const QString& wert) {
        LLWertDefinieren(m_app, 4, true, name, 0, 0, wert);
    };
    zahl(QStringLiteral("Jahr"), k.Jahr);
    zahl(QStringLiteral("Frucht"), k.Frucht);
    zahl(QStringLiteral("Nutzungsart"), k.Nutzungsart);
    zahl(QStringLiteral("KulturNummer"), k.KulturNummer);
    text(QStringLiteral("KulturBezeichnung"), k.KulturBezeichnung);
    zahl(QStringLiteral("SorteNummer"), k.SorteNummer);
    text(QStringLiteral("SorteBezeichnung"), k.SorteBezeichnung);
    zahl(QStringLiteral("SchlagNummer"), k.FeldstueckNummer);
    text(QStringLiteral("SchlagBezeichnung"), k.FeldstueckBezeichnung);
    zahl(QStringLiteral("SchlagTeil"), k.Teil);
    zahl(QStringLiteral("Teilflaeche"), k.Flaeche.toDouble());
    const std::int16_t g = speicher.Gruppierung;
    // With a grouping other than 1 to 3 the row passes its head values and no columns.
    if (g < 1 || g > 3)
        return;
    // The totals with the first row: no total of the codes, dates and farm data, nor of the pre-crop.
    if (zeile == 1)
        for (int c = 1; c < hl::Spalten; ++c)
            if (c <= hl::Arbeitszeitfaktor || (c >= hl::Stilllegung && c <= hl::Saatmenge)
                || (c >= hl::Feuchtigkeit && c <= hl::Staerke))
                LLZahlDefinieren(m_app, QStringLiteral("Gesamt.") + SpaltenTextSetzen(c), speicher.wert(-1, c));
    for (int c = 1; c < hl::Spalten; ++c) {
        const QString name = QStringLiteral("Spalten.") + SpaltenTextSetzen(c);
        const double v = w[size_t(c)];
        switch (c) {
        case hl::Ertragserwartung:
            text(name, Ertragserwartungstext(v));
            break;
        case hl::Praemienstatus:
            text(name, Praemienstatustext(v));
            break;
        case hl::Saatdatum:
        case hl::Erntedatum:
            text(name, Datumstext(v, g));
            break;
        case hl::Saatstufe: {
            const Stammzeilen::Zeile* stufe =
                m_zeilen.stamm().zeile(QStringLiteral("Saatstufen"), Variant(std::int32_t(v)), m_stammquelle);
            // A level without a master row is handed over as an empty text, so the name is defined
            // for this row as well.
            text(name, stufe ? Textwert(Stammzeilen::wert(*stufe, QStringLiteral("Kurzbezeichnung"))) : QString());
            break;
        }
        case hl::Saatart:
            text(name, Saatarttext(v));
            break;
        case hl::Saatform:
            text(name, Saatformtext(v));
            break;
        case hl::Zwischenfrucht1:
        case hl::Zwischenfrucht2:
            text(name, Zwischenfruchttext(v, g));
            break;
        case hl::Betriebsnummer:
            // Nothing is handed over under this column's name.
            break;
        case hl::BetriebName:
            // Name and telephone come from the settings, not from the row's values, and are the
            // same in each row.
            text(name, Einstellungstext(BetriebsEinstellungen.Betriebname));
            break;
        case hl::Telefon:
            text(name, Einstellungstext(BetriebsEinstellungen.Telefon));
            break;
        case hl::Vorfrucht: {
            const Stammzeilen::Zeile* kultur =
                g == 1 && v < 9999
                    ? m_zeilen.stamm().zeile(QStringLiteral("Kulturen"), Variant(std::int32_t(v)), m_stammquelle)
                    : nullptr;
            text(name, kultur ? Textwert(Stammzeilen::wert(*kultur, QStringLiteral("bezeichnung"))) : QString());
            break;
        }
        default:
            // Kilograms that only lines without weight made are Null.
            LLZahlDefinieren(m_app, name, speicher.wert(zeile, c));
        }
    }
}

} // namespace fq
