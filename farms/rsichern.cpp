#include "farms/rsichern.h"

#include "data/Betriebsdatei.h"
#include "data/Datenpfad.h"
#include "data/Datenquellen.h"
#include "data/Datenzugriff.h"
#include "data/Kennwort.h"
#include "farms/Sicherungsdateien.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/os/FileLock.h"
#include "platform/os/FileSystem.h"
#include "platform/os/ProgramFolder.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Fensterposition.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace fq {

namespace {

const QString Zeilen2 = QStringLiteral("\n\n");
const QString LaufwerkPraefix = Diskettenlaufwerk + QLatin1Char('\\');
constexpr int HoechstensDisketten = 100;

bool vonLaufwerk(const QString& pfad)
{
    return UCase(Trim(pfad)).startsWith(Diskettenlaufwerk);
}

// The file name of a path: what follows its last separator, of either kind.
QString dateiname(const QString& pfad)
{
    const int trenner = std::max(pfad.lastIndexOf(QLatin1Char('/')), pfad.lastIndexOf(QLatin1Char('\\')));
    return pfad.mid(trenner + 1);
}

QString ohneEndung(const QString& datei)
{
    return Left(datei, std::max(0, int(datei.size()) - 5));
}

// The path ends in a dot and four digits, as a backup of a farm file does.
bool sicherungsname(const QString& pfad)
{
    if (pfad.size() < 5 || pfad.at(pfad.size() - 5) != QLatin1Char('.'))
        return false;
    const QString endung = pfad.right(4);
    return std::all_of(endung.begin(), endung.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString text(const char* element, const char* eigenschaft)
{
    return Sicherungstext(QStringLiteral("rsichern"), element, eigenschaft);
}

void keineDatensicherung(Application& app)
{
    app.MsgBox(text("txtpfad", "keine"), msg::Critical, FehlerTitel);
}

} // namespace

rsichern::rsichern(Application& app)
    : Form(app, QStringLiteral("rsichern"))
    , txtpfad(this, QStringLiteral("txtpfad"))
    , cmdpfad(this, QStringLiteral("cmdpfad"))
    , cmdialog1(this, QStringLiteral("cmdialog1"))
    , cmdOK(this, QStringLiteral("cmdOK"))
    , cmdAbbrechen(this, QStringLiteral("cmdAbbrechen"))
    , panb(this, QStringLiteral("panb"))
    , panstatus(this, QStringLiteral("panstatus"))
{
    setCaption(QStringLiteral("Daten rücksichern"));
    // The dialog's size in twips, wide enough for its longest caption.
    setWidth(7800);
    setHeight(3300);
    setFixedDialog(true);
    setKeyPreview(true);
    panb.setCaption(QStringLiteral(" Rücksichern des Betriebes:"));
    cmdpfad.setCaption(QStringLiteral("..."));
    cmdOK.setCaption(QStringLiteral("&Ok"));
    cmdAbbrechen.setCaption(QStringLiteral("&Abbrechen"));
    cmdAbbrechen.setCausesValidation(false);
    cmdpfad.onClick = [this] { dateiWaehlen(); };
    cmdOK.onClick = [this] { ok(); };
    cmdAbbrechen.onClick = [this] { Unload(); };

    setLayout(layout::column({
        layout::group(panb, {layout::row({layout::item(txtpfad, 1), layout::item(cmdpfad)})}),
        layout::item(panstatus),
        layout::buttons({&cmdOK, &cmdAbbrechen}),
    }));
}

void rsichern::onLoad()
{
    FormularUebersetzen(*this);
    setCaption(text("rsichern", "titel"));
    cmdialog1.dialogTitle = text("cmdialog1", "titel");
    FormularZentrieren(*this, QString());
    Laden();
}

void rsichern::onActivate()
{
    DialogAktivieren(*this, cmdOK);
    cmdOK.SetFocus();
}

void rsichern::onKeyPress(int& keyAscii) { EscDrueckt(keyAscii, cmdAbbrechen); }

void rsichern::Laden()
{
    // With no farm open (a data folder without one) no backup folder is remembered: the path starts empty.
    if (BetriebDatei.isEmpty())
        return;
    DataSource& quelle = Hauptdaten().datSystem;
    try {
        if (DatenOeffnen(QStringLiteral("System"), quelle, QStringLiteral("Select * from System"),
                         QStringLiteral("load"))) {
            const Variant pfad = quelle.recordset().Fields(QStringLiteral("Sicherungpfad")).Value();
            if (!pfad.isNull())
                txtpfad.setText(Trim(CStr(pfad)));
        }
    } catch (const RuntimeError& e) {
        app().MsgBox(Sicherungstext("Allgemein", "anzeige").arg(e.number()) + Zeilen2 + e.description()
                         + QStringLiteral("."),
                     msg::Critical, FehlerTitel);
    }
    DatenbankFreigeben(app(), -1, &quelle);
}

void rsichern::dateiWaehlen()
{
    const QString keineDatenbank = text("cmdpfad", "keine1") + Zeilen2 + text("cmdpfad", "keine2");
    try {
        const QString bisher = Trim(txtpfad.text());
        cmdialog1.initDir = vonLaufwerk(bisher) ? os::floppyFolder() : bisher;
        cmdialog1.fileName.clear();
        cmdialog1.ShowOpen();
        QString pfad = Trim(cmdialog1.fileName);
        if (pfad.isEmpty()) {
            app().MsgBox(keineDatenbank, msg::Critical, FehlerTitel);
            return;
        }
        // A file on the disk drive is read as a disk set, by the name the drive gives it.
        if (os::sameFolder(QFileInfo(pfad).path(), os::floppyFolder()))
            pfad = LaufwerkPraefix + dateiname(pfad);
        txtpfad.setText(pfad);
        const QString gross = UCase(pfad);
        if (!gross.endsWith(QLatin1String("0801")) && !gross.endsWith(QLatin1String("0800"))
            && !gross.endsWith(QLatin1String(".ZIP"))) {
            txtpfad.setText(QString());
            app().MsgBox(keineDatenbank, msg::Critical, FehlerTitel);
        }
    } catch (const RuntimeError& e) {
        app().MsgBox(text("cmdpfad", "fehler") + e.description()
                         + QStringLiteral("."),
                     msg::Critical, FehlerTitel);
    }
}

void rsichern::ok()
{
    try {
        Abgebrochen = 0;
        if (!sicherungsname(txtpfad.text())) {
            keineDatensicherung(app());
            return;
        }
        // Typed or remembered, a backup is taken only from where the user sees it, by the backup's own rule.
        if (!vonLaufwerk(txtpfad.text()) && !GanzerPfad(txtpfad.text())) {
            app().MsgBox(TextHolen(QStringLiteral("rsichern"), QStringLiteral("txtpfad"), QStringLiteral("ganzerpfad"),
                                   QStringLiteral("fehler"))
                             .arg(Trim(txtpfad.text())),
                         msg::Critical, HinweisTitel);
            return;
        }
        const QString datei = dateiname(Trim(txtpfad.text()));
        // The name becomes a file of the data folder: it must stay a plain name there.
        if (datei.size() < 6 || datei.contains(QLatin1String(".."))) {
            keineDatensicherung(app());
            return;
        }
        const QString betrieb = ohneEndung(datei);
        // The farm is held from before its copy is made until the copy is moved over it or removed: another
        // program neither opens it meanwhile nor clears the copy away as a leftover. A farm that another program
        // has open is not replaced under it; the open farm this program holds already.
        const QString ziel = DateiImOrdner(DatenPfad, datei);
        os::FileLock sperre;
        if (!sperre.tryLock(Sperrdatei(ziel)))
            BetriebFreiPruefen(ziel);
        if (DateiVorhanden(DatenPfad, datei)) {
            const int frage = msg::YesNo + msg::Question + msg::DefaultButton2;
            if (app().MsgBox(text("cmdOK", "frage1").arg(betrieb), frage, FrageTitel) != msg::Yes
                || app().MsgBox(text("cmdOK", "frage2").arg(betrieb), frage, FrageTitel)
                       != msg::Yes)
                return;
        }
        app().screen().setMousePointer(pointer::Hourglass);
        for (Control* c : std::initializer_list<Control*>{&cmdOK, &cmdAbbrechen, &cmdpfad})
            c->setEnabled(false);
        // The restored copy is written under the hidden name of the copy that becomes the farm, which no farm
        // file can have: a temporary name made of a letter and the farm's name could be another farm of the data
        // folder.
        const QString temp = os::copyFileOf(datei);
        ruecksicherung(temp);
        if (Abgebrochen == 0)
            kopieren(temp, datei);
        sperre.release();
        app().screen().setMousePointer(pointer::Default);
        app().MsgBox(Abgebrochen == 0 ? text("cmdOK", "wiederhergestellt").arg(betrieb) + Zeilen2
                                            + TextHolen(QStringLiteral("rsichern"), QStringLiteral("cmdOK"),
                                                        QStringLiteral("wiederhergestellt"), QStringLiteral("datei"))
                                                  .arg(Trim(txtpfad.text()), ziel)
                                      : text("cmdOK", "nichtwiederhergestellt").arg(betrieb),
                     msg::Information, InfoTitel);
        Unload();
    } catch (const RuntimeError& e) {
        app().screen().setMousePointer(pointer::Default);
        app().MsgBox(text("cmdOK", "fehler").arg(e.number()) + Zeilen2 + e.description()
                         + QStringLiteral("."),
                     msg::Critical, FehlerTitel);
    }
}

void rsichern::fehlerMelden(const RuntimeError& e, const QString& meldung)
{
    app().screen().setMousePointer(pointer::Default);
    if (e.number() == err::DiskFull || e.number() == err::DbDiskFull)
        app().MsgBox(Sicherungstext("Allgemein", "voll"), msg::Critical, FehlerTitel);
    else
        app().MsgBox(meldung.arg(e.number()) + QLatin1Char('\n') + e.description(),
                     msg::Critical, InfoTitel);
    Abgebrochen = 1;
}

void rsichern::ruecksicherung(const QString& datenbank)
{
    Abgebrochen = 0;
    const QString quelle = Trim(txtpfad.text());
    try {
        const QString ziel = os::joinPath(DatenPfad, datenbank);
        // What is left of an earlier copy under this name goes, with a journal beside it (that of a killed
        // takeover, which writes its farm under the same name): the check of the new copy would play it in.
        BetriebsdateiLoeschen(ziel);
        DatenbankFreigeben(app());
        panstatus.setCaption(Kopierstatus(quelle, ziel));
        if (vonLaufwerk(quelle))
            vonDisketten(dateiname(quelle), ziel);
        else
            os::copyFile(os::resolvePath(quelle).value_or(quelle), ziel);
    } catch (const RuntimeError& e) {
        // A stopped or cancelled copy is of no use; it must not stay behind at the farm's full size.
        QFile::remove(os::joinPath(DatenPfad, datenbank));
        fehlerMelden(e, text("Kopie", "fehler"));
    }
}

void rsichern::vonDisketten(const QString& stueckname, const QString& ziel)
{
    const QString laufwerk = os::floppyFolder();
    const auto disketteVerlangen = [this, &laufwerk](int nummer, const Markeninhalt* erste) {
        for (bool erneut = false;; erneut = true) {
            if (erneut && !erste)
                app().desktop().beep();
            // Without a disk drive there may be no disk to put in; Cancel stops the restore.
            if (app().MsgBox(Sicherungstext("Diskette", "einlegen").arg(nummer),
                             msg::OKCancel + msg::Information, InfoTitel)
                != msg::OK)
                raise(err::DeviceIoError, text("Diskette", "abgebrochen"));
            const Markeninhalt m = MarkeLesen(laufwerk);
            if (erste && m.nummer == nummer && (m.datum != erste->datum || m.zeit != erste->zeit)) {
                const QString vom = Mid(erste->datum, 7, 2) + QLatin1Char('.') + Mid(erste->datum, 5, 2)
                                    + QLatin1Char('.') + Left(erste->datum, 4);
                app().MsgBox(text("Diskette", "fremd1") + Zeilen2
                                 + text("Diskette", "fremd2").arg(QString::number(nummer), vom),
                             msg::Critical, FehlerTitel);
                continue;
            }
            if (m.nummer == nummer)
                return m;
        }
    };
    const auto stueck = [&laufwerk, &stueckname]() {
        const auto datei = os::findFile(laufwerk, stueckname);
        if (!datei)
            raise(err::FileNotFound, os::joinPath(laufwerk, stueckname));
        return *datei;
    };

    const Markeninhalt erste = disketteVerlangen(1, nullptr);
    app().screen().setMousePointer(pointer::Hourglass);
    if (erste.anzahl <= 1) {
        os::copyFile(stueck(), ziel);
        return;
    }
    QFile(ziel).remove();
    Markeninhalt marke = erste;
    for (int g = 1; g <= HoechstensDisketten; ++g) {
        if (g > 1)
            marke = disketteVerlangen(g, &erste);
        const QString datei = stueck();
        BytesAnhaengen(datei, 0, QFileInfo(datei).size(), ziel);
        if (marke.nummer == marke.anzahl)
            return;
    }
    raise(err::DeviceIoError, text("Diskette", "zuviele").arg(HoechstensDisketten));
}

void rsichern::kopieren(const QString& datenbank1, const QString& datenbank2)
{
    const QString temp = os::joinPath(DatenPfad, datenbank1);
    try {
        try {
            DatenbankPruefen(temp);
            // A healthy database is not yet a farm: an empty file or the text database passes the engine's
            // check, and would end every later start. The message names the backup, not its hidden copy.
            const QString mangel = BetriebsdateiMangel(temp);
            if (!mangel.isEmpty())
                raise(err::DbNotADatabase,
                      text("Kopie", "keinbetrieb").arg(Trim(txtpfad.text())) + QLatin1Char(' ') + mangel);
            DateiErsetzen(temp, DateiImOrdner(DatenPfad, datenbank2));
        } catch (const RuntimeError&) {
            QFile::remove(temp);
            throw;
        }
        // The open farm now is another file, perhaps with another password: it is asked before the farm
        // window shows the restored record.
        if (DateinameGleich(datenbank2, BetriebDatei))
            KennwortVergessen();
    } catch (const RuntimeError& e) {
        fehlerMelden(e, Sicherungstext("Kopie", "kopierfehler"));
    }
}

} // namespace fq
