#include "data/Kennwort.h"

#include "data/Datenpfad.h"
#include "data/Dienste.h"
#include "data/Programmende.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <sodium.h>

#include <algorithm>

namespace fq {

namespace {

// A text of the password check's messages.
QString kennworttext(const char* eigenschaft)
{
    return TextHolen(QStringLiteral("Kennwort"), QStringLiteral("Abfrage"), QString(), QString::fromLatin1(eigenschaft));
}

void sodiumBereit()
{
    if (sodium_init() < 0)
        raise(err::OutOfMemory, kennworttext("start"));
}

// The store as read: the fixed-width field may carry blanks or zero characters after its value.
QByteArray gespeicherterWert(const QString& speicher)
{
    QString wert = speicher;
    while (!wert.isEmpty() && (wert.back() == QChar(0) || wert.back() == QLatin1Char(' ')))
        wert.chop(1);
    return Trim(wert).toUtf8();
}

bool istHash(const QByteArray& wert)
{
    return wert.size() < crypto_pwhash_STRBYTES
        && crypto_pwhash_str_needs_rehash(wert.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
               != -1;
}

// The farm file whose password was last given, as its path.
QString& bestaetigterBetrieb()
{
    static QString pfad;
    return pfad;
}

void endeMitMeldung(Application& app, const QString& meldung)
{
    app.MsgBox(meldung, msg::Critical, FehlerTitel);
    ProgrammBeenden(app, 0);
}

} // namespace

QString KennwortSpeicher(const QString& kennwort)
{
    if (kennwort.isEmpty())
        return KeinKennwort;
    sodiumBereit();
    const QByteArray klar = kennwort.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, klar.constData(), quint64(klar.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        raise(err::OutOfMemory, kennworttext("verschluesseln"));
    return QString::fromLatin1(hash);
}

bool KennwortPasst(const QString& speicher, const QString& eingabe)
{
    const QByteArray wert = gespeicherterWert(speicher);
    sodiumBereit();
    if (!istHash(wert))
        return false;
    const QByteArray klar = eingabe.toUtf8();
    return crypto_pwhash_str_verify(wert.constData(), klar.constData(), quint64(klar.size())) == 0;
}

void KennwortAbfragen(Application& app, const QString& betriebDatei, const QString& gespeichert)
{
    const QString betrieb = Left(betriebDatei, std::max(0, int(betriebDatei.size()) - 5));
    const QString pfad = DateiImOrdner(DatenPfad, betriebDatei);
    bool richtig = false;
    try {
        const QByteArray wert = gespeicherterWert(gespeichert);
        if (wert == KeinKennwort.toUtf8()) {
            bestaetigterBetrieb() = pfad;
            return;
        }
        sodiumBereit();
        if (!istHash(wert)) {
            // The store guards the program's windows, not the file, which any database tool can read: a
            // store that cannot be checked protects nothing, while refusing the farm for it would lock its
            // owner out for good.
            app.MsgBox(kennworttext("beschaedigt1").arg(betrieb) + QStringLiteral("\n\n")
                           + kennworttext("beschaedigt2"),
                       msg::Exclamation, WarnTitel);
            bestaetigterBetrieb() = pfad;
            return;
        }
        if (Dienste().kennwortEingabe)
            richtig = Dienste().kennwortEingabe(app, kennworttext("titel").arg(betrieb),
                                                [&gespeichert](const QString& eingabe) {
                                                    return KennwortPasst(gespeichert, eingabe);
                                                });
    } catch (const RuntimeError& e) {
        endeMitMeldung(app, kennworttext("fehler").arg(QString::number(e.number())));
        return;
    }
    if (!richtig) {
        ProgrammBeenden(app, 0);
        return;   // never counted as given, whatever the end routine does
    }
    bestaetigterBetrieb() = pfad;
}

bool KennwortBestaetigt()
{
    return !bestaetigterBetrieb().isEmpty() && bestaetigterBetrieb() == Betriebspfad();
}

void KennwortVergessen()
{
    bestaetigterBetrieb().clear();
}

} // namespace fq
