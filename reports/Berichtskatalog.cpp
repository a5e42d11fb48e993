/*
 * Fills a report window's project list from two folders, turns a chosen entry back into a file
 * path and stores the choice per form name. The box shows display words while leiste.projekte
 * holds the untranslated project names in the same row order, so a translated caption never has to
 * be turned back into a file name. The marker tells the folders apart: filling the list puts it
 * on, and building LLProjektPfad or an export name takes it off. LLProjektPfad is program-wide and
 * must be set before a run reads it.
 */
#include "reports/Berichtskatalog.h"

#include "platform/forms/Application.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Settings.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtssprache.h"
#include "reports/Druckleiste.h"
#include "ui/Einstellungen.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QFileInfo>

namespace fq {

namespace {

const QString Abschnitt = QStringLiteral("LL_Auswertung");

QString schluessel(const Form& formular) { return formular.name() + QStringLiteral("_LL"); }

QString programmordner() { return os::joinPath(ProgrammPfad, QStringLiteral("Reporte")); }

// The user's folder holds a single blank while none is set.
QString benutzerordner() { return Trim(BetriebsEinstellungen.AuswertungPfad); }

// Both comparisons respect case, so "Liste.LST" is not listed. The empty prefix is refused
// explicitly because startsWith accepts it for every name, which would list every project in the
// folder.
bool gehoertDazu(const QString& datei, const QString& praefix)
{
    QString name = datei;
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return !praefix.isEmpty() && name.endsWith(QLatin1String(".lst")) && name.startsWith(praefix);
}

} // namespace

void LLDateienLaden(Form& formular, Druckleiste& leiste, const QString& listenPraefix, const QString&, std::int16_t,
                    bool anhaengen)
{
    ComboBox& liste = leiste.cboLLFilter;
    // With nothing stored yet, the prefix itself comes back as the default: for prefix "Liste" a
    // shipped "Liste.lst" is preselected, and without such a project the first row is. An empty
    // value matches no project.
    const QString gemerkt =
        listenPraefix.isEmpty() || !leiste.projektMerken ? QString() : LLAuswahlLesen(formular, listenPraefix);
    if (!anhaengen) {
        liste.Clear();
        leiste.projekte.clear();
    }
    bool gefunden = false;
    const std::pair<QString, QString> ordner[] = {{programmordner(), QString()}, {benutzerordner(), LLMarker}};
    for (const auto& [pfad, marker] : ordner) {
        // A folder that is not there holds no projects; one that cannot be listed (not a folder, no access) is
        // reported once per run, and the fill ends with what it found.
        if (pfad.isEmpty() || !QFileInfo::exists(pfad))
            continue;
        QStringList dateien;
        try {
            dateien = os::listFiles(pfad, QStringLiteral("*.*"));
        } catch (const RuntimeError&) {
            if (LLPfadFehlerGemeldet == 0) {
                formular.app().MsgBox(TextHolen(QStringLiteral("LL"), QStringLiteral("Allgemein"), QString(),
                                                QStringLiteral("Pfad1"))
                                          + QStringLiteral("\n\n")
                                          + TextHolen(QStringLiteral("LL"), QStringLiteral("Allgemein"), QString(),
                                                      QStringLiteral("Pfad2")),
                                      msg::Critical, FehlerTitel);
                LLPfadFehlerGemeldet = -1;
            }
            return;
        }
        for (const QString& datei : dateien) {
            if (!gehoertDazu(datei, listenPraefix))
                continue;
            const QString projekt = marker + datei.left(datei.length() - 4);
            // A user's project keeps its file's name: only a shipped one has a name in each language.
            liste.AddItem(marker.isEmpty() ? BerichtsWort(projekt) : projekt);
            // Inserted at the row the box reports for the new entry rather than appended, so that
            // projekte[i] still belongs to row i if the box does not add at the end.
            leiste.projekte.insert(liste.newIndex(), projekt);
            if (projekt == gemerkt)
                gefunden = true;
        }
    }
    // The count includes rows kept by `anhaengen`, so an appending call that finds nothing new
    // leaves the panel enabled.
    if (liste.listCount() > 0) {
        if (gefunden)
            leiste.projektAuswaehlen(gemerkt);
        else
            liste.setListIndex(0);
        return;
    }
    leiste.cmdLL.setEnabled(false);
    leiste.cmdLLDown.setEnabled(false);
    leiste.cboLL.setEnabled(false);
    LLInstallationsFehler(formular);
}

void LLProjektPfadSetzen(Form&, Druckleiste& leiste, QString& erweiterung, QString& bericht)
{
    if (erweiterung.isEmpty())
        erweiterung = QStringLiteral(".lst");
    if (bericht.isEmpty())
        bericht = leiste.gewaehltesProjekt();
    // "*** Liste1" leads to Liste1.lst in the user's folder, plain "Liste1" to the same file name
    // under "Reporte". The marker must therefore still be on the entry passed in.
    if (bericht.startsWith(LLMarker))
        LLProjektPfad = os::joinPath(benutzerordner(), bericht.mid(LLMarker.length()) + erweiterung);
    else
        LLProjektPfad = os::joinPath(programmordner(), bericht + erweiterung);
}

void LLAuswahlSpeichern(Form& formular, const QString& bericht, std::int16_t)
{
    SaveSetting(EinstellungenTitel(), Abschnitt, schluessel(formular), bericht);
    // Pending events are handled before this returns, so handlers of the form can run inside the
    // call.
    formular.app().DoEvents();
}

QString LLAuswahlLesen(Form& formular, const QString& standard, std::int16_t)
{
    return GetSetting(EinstellungenTitel(), Abschnitt, schluessel(formular), standard);
}

void LLListeAufklappen(ComboBox& liste) { liste.setDroppedDown(true); }

void LLInstallationsFehler(Form& formular)
{
    formular.app().MsgBox(TextHolen(QStringLiteral("Allgemein"), QStringLiteral("LLAuswertung"), QString(),
                                    QStringLiteral("keinFormular1"))
                              + QStringLiteral("\n\n")
                              + TextHolen(QStringLiteral("Allgemein"), QStringLiteral("LLAuswertung"), QString(),
                                          QStringLiteral("Neuinstallation")),
                          msg::Critical, WarnTitel);
}

// "*** A/B" becomes "A_B_" and the day. The name ends in a date with dots, so a file extension has
// to be appended, not swapped for what follows the last dot. Exporting the same entry twice in a
// day gives the same name.
QString LLExportname(const QString& eintrag)
{
    QString name = eintrag.startsWith(LLMarker) ? eintrag.mid(LLMarker.length()) : eintrag;
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    return name + QLatin1Char('_') + Format(Variant(Today()), QStringLiteral("dd.mm.yyyy"));
}

} // namespace fq
