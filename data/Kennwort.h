#pragma once

// The farm password. Its store, the field Emailadresse of Einstellungenspeziell (200 characters), holds either
// the no-password marker or a salted, slow hash of the password (Argon2id), never the password itself or any
// reversible form of it; a password is checked by verifying an entry against the hash.

#include <QString>

namespace fq {

class Application;

// The store of a farm without a password (10 characters).
inline const QString KeinKennwort = QStringLiteral("[KEIN-PW-]");

// The store for a password: its hash, or KeinKennwort for the empty password. Written by the password dialogs
// and the upgrade's default.
QString KennwortSpeicher(const QString& kennwort);

// Whether the entry is the password of the store (the marker matches no entry).
bool KennwortPasst(const QString& speicher, const QString& eingabe);

// Asks for the password of the farm file (name with its five-character extension) when its store holds one:
// the prompt (Dienste().kennwortEingabe) is shown with the caption " Betrieb: " and the farm name, and this
// returns only once the right password was entered. A cancelled or failed prompt and any other failure
// (reported) end the program through ProgrammBeenden with mode 0: a farm is never opened without its password.
// A store that cannot be read (also an empty one: the settings row is missing) is reported as damaged and the
// farm then counts as one without password until a new one is set.
void KennwortAbfragen(Application& app, const QString& betriebDatei, const QString& gespeichert);

// Whether the current farm's password was given (or it has none) since it became current: nothing of a farm
// is shown before.
bool KennwortBestaetigt();
// The current farm changed, or its file was replaced by another: its password is to be asked again.
void KennwortVergessen();

} // namespace fq
