#include "data/Datenpfad.h"

#include "data/Betriebsdatei.h"
#include "data/DatenbankAnpassen.h"
#include "data/Programmende.h"
#include "platform/forms/Application.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TextFiles.h"
#include "platform/report/XlsxExport.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace fq {

namespace {

const QString PfadDatei = QStringLiteral("PFAD.DAT");
const QString BetriebMerkDatei = QStringLiteral("FQ.DAT");
const QString Zeilenumbruch2 = QStringLiteral("\n\n");

QString programmDatei(const QString& name)
{
    return DateiImOrdner(ProgrammPfad, name);
}

QString fehlerNummer(const RuntimeError& e)
{
    return QString::number(e.number());
}

// A text of the data path's and the farm file's messages.
QString pfadtext(const char* element, const char* eigenschaft)
{
    return TextHolen(QStringLiteral("Datenpfad"), QString::fromLatin1(element), QString(),
                     QString::fromLatin1(eigenschaft));
}

// Writes DatenPfad into "PFAD.DAT"; where something else lies under its name the start has said so, and the
// program folder stays the data folder without it.
void datenpfadMerken()
{
    if (!ProgrammdateiVersperrt(PfadDatei))
        os::writeLineFile(programmDatei(PfadDatei), DatenPfad);
}

template <class T> T& steuerelement(Form& fenster, const QString& name)
{
    auto* c = dynamic_cast<T*>(fenster.control(name));
    if (!c)
        raise(err::ObjectVariableNotSet);
    return *c;
}

QString ohneEndtrenner(QString ordner)
{
    if (ordner.size() > 1 && (ordner.endsWith(QLatin1Char('/')) || ordner.endsWith(QLatin1Char('\\'))))
        ordner.chop(1);
    return ordner;
}

struct Eintrag {
    QString name;
    QString schluessel;   // the upper-cased name the list is ordered and compared by
    std::int32_t endung;
};

bool istBetriebsdatei(const QString& datei)
{
    const QString name = Trim(datei);
    if (name.size() < 6 || name.at(name.size() - 5) != QLatin1Char('.'))
        return false;
    const QString endung = Right(name, 4);
    if (endung < QLatin1String("0800") || endung > QLatin1String("0899"))
        return false;
    return !DateinameGleich(name, QStringLiteral("LEERDATENBANK.0800"));
}

bool istStammOderBeispiel(const QString& schluessel)
{
    for (const char* wort : {"STAMMDATEN", "BEISPIEL", "DEMOBETRIEB"})
        if (schluessel.contains(QLatin1String(wort)))
            return true;
    return false;
}

// The farm files of a folder, as the list shows them: sorted by the upper-cased name in code order, one entry per
// name and extension.
std::vector<Eintrag> betriebsdateien(const QStringList& dateien, bool alleZeigen)
{
    std::vector<Eintrag> eintraege;
    for (const QString& datei : dateien) {
        if (!istBetriebsdatei(datei))
            continue;
        const QString name = Trim(datei);
        Eintrag e{name.left(name.size() - 5), QString(), std::int32_t(Val(Right(name, 4)))};
        e.schluessel = UCase(Trim(e.name));
        if (!alleZeigen && !DateinameGleich(BetriebDatei, name) && istStammOderBeispiel(e.schluessel))
            continue;
        // A second spelling of the same file name (possible on a case-sensitive file system) is not listed twice.
        const bool doppelt = std::any_of(eintraege.begin(), eintraege.end(), [&](const Eintrag& v) {
            return v.schluessel == e.schluessel && v.endung == e.endung;
        });
        if (!doppelt)
            eintraege.push_back(e);
    }
    std::stable_sort(eintraege.begin(), eintraege.end(), [](const Eintrag& a, const Eintrag& b) {
        return a.schluessel != b.schluessel ? a.schluessel < b.schluessel : a.endung < b.endung;
    });
    return eintraege;
}

void listeAufbauen(Form& fenster, const QStringList& dateien)
{
    auto& liste = steuerelement<ListControl>(fenster, QStringLiteral("lstbetriebe"));
    const bool alleZeigen = steuerelement<CheckBox>(fenster, QStringLiteral("chkstamm")).value() == 1;
    liste.Clear();
    const std::vector<Eintrag> eintraege = betriebsdateien(dateien, alleZeigen);
    for (const Eintrag& e : eintraege) {
        liste.AddItem(e.name);
        liste.setItemData(liste.newIndex(), e.endung);
    }

    // The current farm: its name and, where one name has several extensions, its own extension.
    const QString aktuell = UCase(Left(BetriebDatei, std::max(0, int(BetriebDatei.size()) - 5)));
    const std::int32_t aktuelleEndung = std::int32_t(Val(Right(BetriebDatei, 4)));
    int auswahl = -1;
    for (int i = 0; i < liste.listCount(); ++i) {
        if (UCase(liste.list(i)) != aktuell)
            continue;
        if (auswahl < 0 || liste.itemData(i) == aktuelleEndung)
            auswahl = i;
    }
    if (auswahl < 0 && liste.listCount() > 0)
        auswahl = 0;
    if (auswahl >= 0)
        liste.setListIndex(auswahl);
}

void datenpfadZeigen(Form& fenster)
{
    steuerelement<TextBox>(fenster, QStringLiteral("txtdatenpfad")).setText(DatenPfad);
}

} // namespace

bool DateinameGleich(const QString& a, const QString& b)
{
    return UCase(Trim(a)) == UCase(Trim(b));
}

QString DateiImOrdner(const QString& ordner, const QString& datei)
{
    return os::findFile(ordner, datei).value_or(os::joinPath(ordner, datei));
}

QString OrtAngabe(const QString& bezeichnung, const QString& ordner)
{
    if (os::isPlainFolder(ordner))
        return QStringLiteral("\n\n") + bezeichnung + QStringLiteral(": ") + ordner;
    return QStringLiteral("\n\n") + pfadtext("Ort", "keinordner").arg(ordner, os::whatLiesAt(ordner));
}

QString Betriebspfad()
{
    return DateiImOrdner(DatenPfad, BetriebDatei);
}

// The control, format (the bidi overrides among them) and line-separator characters are left out, so that the
// name shows as it is and stays on one line; a long name is cut at 60 units between two characters, never inside
// an emoji's pair of surrogates or between a letter and its accent.
QString ExportNamensteil(const QString& text, const QString& ersatz)
{
    static const QRegularExpression unsichtbar(QStringLiteral("[\\p{Cc}\\p{Cf}\\p{Zl}\\p{Zp}]+"));
    static const QRegularExpression unerlaubt(QStringLiteral("[\\\\/:*?\"<>|\\s]+"));
    QString name = QString(text).trimmed().replace(unerlaubt, QStringLiteral("_")).remove(unsichtbar);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return ersatz;
    return report::wholeCharactersWithin(name, 60);
}

void DatenpfadLaden(Application& app)
{
    if (ProgrammdateiVersperrt(PfadDatei)) {
        DatenPfad = ProgrammPfad;
        ProgrammdateiVersperrtMelden(app, PfadDatei, pfadtext("Programmdatei", "datenpfad").arg(ProgrammPfad));
        return;
    }
    try {
        const QString datei = programmDatei(PfadDatei);
        if (!os::fileExists(ProgrammPfad, PfadDatei) || os::readWholeFile(datei).isEmpty())
            os::writeLineFile(datei, ProgrammPfad);
        DatenPfad = ohneEndtrenner(os::readLineFile(datei).value_or(QString()));
    } catch (const RuntimeError& e) {
        app.MsgBox(pfadtext("DatenpfadLaden", "fehler1").arg(fehlerNummer(e)) + Zeilenumbruch2
                       + pfadtext("DatenpfadLaden", "fehler2").arg(DatenPfad) + Zeilenumbruch2 + e.description()
                       + QStringLiteral("."),
                   msg::Critical, FehlerTitel);
    }
}

void LetztenBetriebLaden(Application& app)
{
    try {
        // A user locked out of the remembered farm by its password reaches the master-data set: the farm
        // window opens on it, and the remembered farm is the set from now on.
        if (DateiVorhanden(ProgrammPfad, StammdatenWunschDatei)) {
            os::removeFile(programmDatei(StammdatenWunschDatei));
            BetriebVorhanden = 1;
            BetriebDatei = StammdatenBetrieb;
            if (!DateiVorhanden(DatenPfad, BetriebDatei)) {
                DatenPfad = ProgrammPfad;
                datenpfadMerken();
            }
            LetztenBetriebMerken();
            return;
        }
        if (ProgrammdateiVersperrt(BetriebMerkDatei)) {
            BetriebVorhanden = 1;
            BetriebDatei = StammdatenBetrieb;
            ProgrammdateiVersperrtMelden(app, BetriebMerkDatei, pfadtext("Programmdatei", "betrieb"));
            return;
        }
        if (!DateiVorhanden(ProgrammPfad, BetriebMerkDatei)) {
            BetriebDatei = DemoBetrieb;
            BetriebVorhanden = 0;
            return;
        }
        BetriebVorhanden = 1;
        BetriebDatei = os::readLineFile(programmDatei(BetriebMerkDatei)).value_or(QString());
        if (DateiVorhanden(DatenPfad, BetriebDatei))
            return;
        // A folder or a pipe may stand under the name, in whatever letter case: there, but no file.
        const QString pfad = os::joinPath(DatenPfad, BetriebDatei);
        app.MsgBox(pfadtext("LetztenBetriebLaden", "fehlt1").arg(pfad) + WasStattDerDateiLiegt(DatenPfad, BetriebDatei)
                       + Zeilenumbruch2 + pfadtext("LetztenBetriebLaden", "fehlt2"),
                   msg::Critical, FehlerTitel);
        DatenPfad = ProgrammPfad;
        BetriebDatei = StammdatenBetrieb;
        datenpfadMerken();
        LetztenBetriebMerken();
    } catch (const RuntimeError& e) {
        app.MsgBox(pfadtext("LetztenBetriebLaden", "fehler").arg(fehlerNummer(e), Trim(BetriebDatei)) + Zeilenumbruch2
                       + e.description() + QStringLiteral("."),
                   msg::Critical, FehlerTitel);
    }
}

void LetztenBetriebMerken()
{
    if (!ProgrammdateiVersperrt(BetriebMerkDatei))
        os::writeLineFile(programmDatei(BetriebMerkDatei), BetriebDatei);
}

bool ProgrammdateiVersperrt(const QString& datei)
{
    return !DateiVorhanden(ProgrammPfad, datei) && !WasStattDerDateiLiegt(ProgrammPfad, datei).isEmpty();
}

void ProgrammdateiVersperrtMelden(Application& app, const QString& datei, const QString& folge)
{
    app.MsgBox(pfadtext("Programmdatei", "versperrt").arg(datei) + WasStattDerDateiLiegt(ProgrammPfad, datei)
                   + Zeilenumbruch2 + folge + QLatin1Char(' ') + pfadtext("Programmdatei", "entfernen"),
               msg::Exclamation, HinweisTitel);
}

bool DateiVorhanden(const QString& ordner, const QString& datei)
{
    return !Trim(datei).isEmpty() && os::fileExists(ordner, datei);
}

QString WasStattDerDateiLiegt(const QString& ordner, const QString& datei)
{
    const QString pfad = os::joinPath(ordner, Trim(datei));
    const QString stelle = os::resolvePath(pfad).value_or(pfad);
    if (os::entryKind(stelle) == os::EntryKind::Nothing)
        return QString();
    return Zeilenumbruch2 + os::notAFile(stelle);
}

void BetriebslisteFuellen(Application& app)
{
    Form* fenster = app.findForm(QStringLiteral("Betriebe"));
    if (!fenster)
        raise(err::ObjectVariableNotSet);

    datenpfadZeigen(*fenster);
    QStringList dateien;
    try {
        dateien = os::listFiles(DatenPfad, QStringLiteral("*.*"));
    } catch (const RuntimeError& e) {
        app.MsgBox(pfadtext("BetriebslisteFuellen", "fehler1").arg(DatenPfad) + Zeilenumbruch2
                       + pfadtext("BetriebslisteFuellen", "fehler2").arg(ProgrammPfad) + Zeilenumbruch2
                       + e.description() + QStringLiteral("."),
                   msg::Critical, FehlerTitel);
        DatenPfad = ProgrammPfad;
        datenpfadMerken();
        datenpfadZeigen(*fenster);
        dateien = os::listFiles(DatenPfad, QStringLiteral("*.*"));
    }
    listeAufbauen(*fenster, dateien);
    LoeschenSchalterSetzen(app);
}

void BetriebsdatenbankOeffnen(Application& app)
{
    try {
        DatenbankAnpassen(app);
    } catch (const RuntimeError& e) {
        if (e.number() == err::InvalidUseOfNull)
            return;
        BeiBeschaedigterDatenbankBeenden(app, e);
        app.MsgBox(pfadtext("BetriebsdatenbankOeffnen", "fehler").arg(fehlerNummer(e)) + Zeilenumbruch2
                       + e.description() + QStringLiteral("."),
                   msg::Critical, FehlerTitel);
    }
}

void StammdatenbetriebVormerken()
{
    try {
        os::writeLineFile(programmDatei(BetriebMerkDatei), StammdatenBetrieb);
    } catch (const RuntimeError&) {
        // The program ends all the same; the next start then meets the damage again and says so.
    }
}

void StammdatenbetriebVormerkenUndBeenden()
{
    StammdatenbetriebVormerken();
    FehlerVermerken();
    SofortBeenden();
}

void BeiBeschaedigterDatenbankBeenden(Application& app, const RuntimeError& fehler)
{
    if (fehler.number() != err::DbNotADatabase)
        return;
    // A file that is no farm says what it lacks.
    const QString mangel = BetriebsmangelAus(fehler);
    app.MsgBox(pfadtext("Beschaedigt", "fehler").arg(BetriebDatei)
                   + (mangel.isEmpty() ? QString() : Zeilenumbruch2 + mangel),
               msg::Critical, FehlerTitel);
    StammdatenbetriebVormerkenUndBeenden();
}

} // namespace fq
