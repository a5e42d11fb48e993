/*
 * Reads and writes the user's settings as texts under the application title, with the store opened
 * anew for each read. The reading functions differ in what they give when the store fails, and the
 * base map's tile age is checked on reading because the stored text may have been edited by hand.
 */
#include "ui/Einstellungen.h"

#include "platform/os/ProgramFolder.h"
#include "platform/os/Settings.h"

namespace fq {

namespace {

const QString SortSection = QStringLiteral("Grd_Sortierung");
const QString NothingStored = QStringLiteral("FALSE");

// The stored value, or nothing when there is none; an unreadable store counts as a failure.
std::optional<QString> read(const QString& section, const QString& key, bool& failed)
{
    const os::SettingsStore store(EinstellungenTitel());
    failed = !store.isReadable();
    // The flag keeps a missing value apart from an unreadable store: SortierungLaden needs the
    // difference, EinstellungLesen ignores it.
    return failed ? std::nullopt : store.value(section, key);
}

} // namespace

QString EinstellungenTitel()
{
    return os::applicationTitle();
}

void SortierungSpeichern(const QString& schluessel, const QString& wert)
{
    SaveSetting(EinstellungenTitel(), SortSection, schluessel, wert);
}

QString SortierungLaden(const QString& schluessel, const QString& standard)
{
    bool failed = false;
    const auto value = read(SortSection, schluessel, failed);
    return failed ? QString() : value.value_or(standard);
}

std::int16_t EinstellungSpeichern(const QString& abschnitt, const QString& schluessel, const QString& wert)
{
    return SaveSetting(EinstellungenTitel(), abschnitt, schluessel, wert) ? -1 : 0;
}

QString EinstellungLesen(const QString& abschnitt, const QString& schluessel, const QString&)
{
    bool failed = false;
    return read(abschnitt, schluessel, failed).value_or(NothingStored);
}

namespace {
const QString KartenAbschnitt = QStringLiteral("Karte");
} // namespace

Kachelquelle KachelquelleLesen()
{
    const os::SettingsStore store(EinstellungenTitel());
    if (!store.isReadable())
        return {};
    // A hand-edited age out of bounds counts as none set.
    bool zahl = false;
    // Missing or non-numeric text leaves zahl false, so "" and "abc" give 30, as do "0" and
    // "4000"; "45" gives 45.
    const int alter = store.value(KartenAbschnitt, QStringLiteral("Kachelalter")).value_or(QString()).trimmed().toInt(&zahl);
    return {store.value(KartenAbschnitt, QStringLiteral("Kachelquelle")).value_or(QString()).trimmed(),
            store.value(KartenAbschnitt, QStringLiteral("Namensnennung")).value_or(QString()).trimmed(),
            zahl && alter >= 1 && alter <= KachelalterHoechstens ? alter : KachelalterStandard};
}

bool KachelquelleSpeichern(const Kachelquelle& quelle)
{
    os::SettingsStore store(EinstellungenTitel());
    // Checked before the first setValue, so that an unreadable store is given none of the three
    // values; otherwise one save covers them together.
    if (!store.isReadable())
        return false;
    store.setValue(KartenAbschnitt, QStringLiteral("Kachelquelle"), quelle.vorlage.trimmed());
    store.setValue(KartenAbschnitt, QStringLiteral("Namensnennung"), quelle.namensnennung.trimmed());
    store.setValue(KartenAbschnitt, QStringLiteral("Kachelalter"), QString::number(quelle.kachelalter));
    return store.save();
}

} // namespace fq
