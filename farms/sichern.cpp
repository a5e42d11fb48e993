#include "farms/sichern.h"

#include "data/Betriebsschema.h"
#include "data/DatenbankAnpassen.h"
#include "data/Datenpfad.h"
#include "data/Datenquellen.h"
#include "data/Datenzugriff.h"
#include "data/Reorganisation.h"
#include "farms/Sicherungsdateien.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/os/FileSystem.h"
#include "platform/os/ProgramFolder.h"
#include "platform/os/TextFiles.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "resources/schema/SchemaCatalogue.h"
#include "ui/Fensterposition.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>

#include <utility>

namespace fq {

namespace {

const QString Zeilen2 = QStringLiteral("\n\n");

bool istLaufwerk(const QString& pfad)
{
    return UCase(Trim(pfad)) == Diskettenlaufwerk;
}

bool ganzerPfad(const QString& pfad)
{
    return istLaufwerk(pfad) || GanzerPfad(pfad);
}

// The longest folder the farm's System row can remember, as the schema gives its field.
int merkbarePfadlaenge()
{
    const schema::SchemaTable* system = Schemakatalog().table(QStringLiteral("System"));
    const schema::SchemaField* feld = system ? system->field(QStringLiteral("Sicherungpfad")) : nullptr;
    if (!feld)
        raise(err::DbItemNotFound);
    return feld->def.size;
}

QString ordnerVon(const QString& pfad)
{
    return istLaufwerk(pfad) ? os::floppyFolder() : Trim(pfad);
}

// The chooser's refusal of the data or the program folder as the backup folder, whatever way it is spelt: a
// backup there would be renamed over the farm itself. Empty for any other folder.
QString eigenerOrdner(const QString& pfad)
{
    const QString ordner = ordnerVon(pfad);
    if (os::sameFolder(ordner, DatenPfad))
        return Sicherungstext("txtpfad", "datenordner");
    if (os::sameFolder(ordner, ProgrammPfad))
        return Sicherungstext("txtpfad", "programmordner");
    return QString();
}

// Why a path given in full cannot be the backup folder, empty where it can: a path from the root, one the farm
// can remember (else it would be written to and then lost with the date of the backup), neither the data nor the
// program folder (typed or remembered, refused as the chooser refuses them).
QString pfadVerweigert(const QString& pfad)
{
    if (!ganzerPfad(pfad))
        return TextHolen(QStringLiteral("sichern"), QStringLiteral("txtpfad"), QStringLiteral("ganzerpfad"),
                         QStringLiteral("fehler"))
            .arg(Trim(pfad));
    if (const int hoechstens = merkbarePfadlaenge(); Trim(pfad).size() > hoechstens)
        return TextHolen(QStringLiteral("sichern"), QStringLiteral("txtpfad"), QStringLiteral("zulang"),
                         QStringLiteral("fehler"))
            .arg(Trim(pfad))
            .arg(Trim(pfad).size())
            .arg(hoechstens);
    return eigenerOrdner(pfad);
}

// What a failed backup says of the place it failed at.
QString ortAngabe(const QString& ordner)
{
    return OrtAngabe(Sicherungstext("txtpfad", "ordner"), ordner);
}

QString disketteEinlegen(int nummer)
{
    return Sicherungstext("Diskette", "einlegen").arg(nummer);
}

QString ueberschreiben() { return Sicherungstext("Diskette", "überschreiben"); }

QString ohneEndung(const QString& datei)
{
    return Left(datei, std::max(0, int(datei.size()) - 5));
}

} // namespace

sichern::sichern(Application& app)
    : Form(app, QStringLiteral("sichern"))
    , txtdatum1(this, QStringLiteral("txtdatum1"))
    , txtzeit1(this, QStringLiteral("txtzeit1"))
    , txtdatum2(this, QStringLiteral("txtdatum2"))
    , txtzeit2(this, QStringLiteral("txtzeit2"))
    , txtpfad(this, QStringLiteral("txtpfad"))
    , cmdpfad(this, QStringLiteral("cmdpfad"))
    , cmdOK(this, QStringLiteral("cmdOK"))
    , cmdAbbrechen(this, QStringLiteral("cmdAbbrechen"))
    , panstatus(this, QStringLiteral("panstatus"))
    , Timer1(this, QStringLiteral("Timer1"))
{
    // The line names two whole paths; a long one keeps its beginning and its file name, and the tool tip has it all.
    panstatus.setShortenedInMiddle(true);
    setCaption(QStringLiteral("Daten sichern"));
    // The dialog's size in twips, wide enough for its longest caption.
    setWidth(7800);
    setHeight(5700);
    setFixedDialog(true);
    setKeyPreview(true);
    const char* beschriftungen[] = {" Die  letzte Datensicherung dieses Betriebes wurde erstellt per:",
                                    " Die aktuelle Datensicherung wird erstellt per:", " Sichern nach:"};
    for (int i = 0; i < 3; ++i) {
        panb.push_back(std::make_unique<Panel>(this, QStringLiteral("panb"), i));
        panb.back()->setCaption(QString::fromUtf8(beschriftungen[i]));
    }
    for (Control* c : std::initializer_list<Control*>{&txtdatum1, &txtzeit1, &txtdatum2, &txtzeit2})
        c->setLocked(true);
    cmdpfad.setCaption(QStringLiteral("..."));
    cmdOK.setCaption(QStringLiteral("&Ok"));
    cmdAbbrechen.setCaption(QStringLiteral("&Abbrechen"));
    cmdAbbrechen.setCausesValidation(false);
    Timer1.setInterval(100);
    Timer1.onTimer = [this] { uhrzeit(); };
    cmdpfad.onClick = [this] { pfadWaehlen(); };
    cmdOK.onClick = [this] { ok(); };
    cmdAbbrechen.onClick = [this] { Unload(); };

    setLayout(layout::column({
        layout::group(*panb[0], {layout::row({layout::item(txtdatum1, 0, 12), layout::item(txtzeit1, 0, 10),
                                              layout::stretch()})}),
        layout::group(*panb[1], {layout::row({layout::item(txtdatum2, 0, 12), layout::item(txtzeit2, 0, 10),
                                              layout::stretch()})}),
        layout::group(*panb[2], {layout::row({layout::item(txtpfad, 1), layout::item(cmdpfad)})}),
        layout::item(panstatus),
        layout::buttons({&cmdOK, &cmdAbbrechen}),
    }));
}

void sichern::onLoad()
{
    FormularUebersetzen(*this);
    setCaption(Sicherungstext("sichern", "titel"));
    FormularZentrieren(*this, QString());
    uhrzeit();
    Laden();
    app().screen().setMousePointer(pointer::Default);
}

void sichern::onActivate()
{
    DialogAktivieren(*this, cmdOK);
    cmdOK.SetFocus();
    // Once, as the window first shows; with no folder remembered there is nothing to tell yet.
    if (std::exchange(m_ortPruefen, false) && !Trim(txtpfad.text()).isEmpty())
        ortPruefen();
}

void sichern::onKeyPress(int& keyAscii) { EscDrueckt(keyAscii, cmdAbbrechen); }

void sichern::uhrzeit()
{
    const QDateTime jetzt = QDateTime::currentDateTime();
    txtdatum2.setStoredText(jetzt.toString(QStringLiteral("yyyyMMdd")));
    txtzeit2.setText(jetzt.toString(QStringLiteral("HH:mm:ss")));
}

void sichern::Laden()
{
    try {
        DataSource& quelle = Hauptdaten().datSystem;
        if (!DatenOeffnen(QStringLiteral("System"), quelle, QStringLiteral("Select * from System"),
                          QStringLiteral("load")))
            return;
        Recordset& rs = quelle.recordset();
        // A field without a value leaves its control as it was.
        auto wert = [&rs](const char* spalte) { return rs.Fields(QString::fromUtf8(spalte)).Value(); };
        if (const Variant datum = wert("SicherungsDatum"); !datum.isNull())
            txtdatum1.setStoredText(Trim(CStr(datum)));
        // The time is kept as the number HHMMSS; 0 means none is known.
        if (const Variant zeit = wert("sicherungszeit"); !zeit.isNull()) {
            const QString z = QStringLiteral("%1").arg(CLng(zeit), 6, 10, QLatin1Char('0'));
            txtzeit1.setText(CLng(zeit) == 0 ? QString()
                                             : z.left(2) + QLatin1Char(':') + z.mid(2, 2) + QLatin1Char(':') + z.right(2));
        }
        if (const Variant pfad = wert("Sicherungpfad"); !pfad.isNull())
            txtpfad.setText(Trim(CStr(pfad)));
    } catch (const RuntimeError& e) {
        app().MsgBox(Sicherungstext("Allgemein", "anzeige").arg(e.number()) + Zeilen2 + e.description()
                         + QStringLiteral("."),
                     msg::Critical, FehlerTitel);
    }
}

void sichern::pfadWaehlen()
{
    try {
        QString pfad = Trim(OrdnerAuswaehlen(app(), Sicherungstext("cmdpfad", "Überschrift"), 1));
        if (pfad.isEmpty()) {
            // Nothing chosen is no error; the folder kept is named only where a backup would go there.
            const QString bisher = txtpfad.text();
            QString meldung = Sicherungstext("cmdpfad", "keingewaehlt");
            if (!Trim(bisher).isEmpty() && pfadVerweigert(bisher).isEmpty())
                meldung += Zeilen2 + Sicherungstext("cmdpfad", "bisher").arg(Trim(bisher));
            app().MsgBox(meldung, msg::Information, HinweisTitel);
            return;
        }
        if (pfad.size() > 1 && pfad.endsWith(QLatin1Char('/')))
            pfad.chop(1);
        // The folder that stands in for the disk drive is the drive itself.
        if (os::sameFolder(pfad, os::floppyFolder()))
            pfad = Diskettenlaufwerk;
        if (const QString verweigert = eigenerOrdner(pfad); !verweigert.isEmpty())
            app().MsgBox(verweigert, msg::Critical, HinweisTitel);
        else
            txtpfad.setText(pfad);
    } catch (const RuntimeError& e) {
        app().MsgBox(Sicherungstext("cmdpfad", "fehler") + Zeilen2
                         + e.description() + QStringLiteral("."),
                     msg::Critical, FehlerTitel);
    }
}

void sichern::pfadkontrolle(const QString& pfad)
{
    if (Trim(pfad).isEmpty()) {
        app().MsgBox(Sicherungstext("txtpfad", "leer"));
        Abgebrochen = 1;
        return;
    }
    if (const QString verweigert = pfadVerweigert(pfad); !verweigert.isEmpty()) {
        app().MsgBox(verweigert, msg::Critical, HinweisTitel);
        Abgebrochen = 1;
        return;
    }
    const QString probe = os::joinPath(ordnerVon(pfad), QStringLiteral("TEMP.DAT"));
    // A probe of its own: the program's "PFAD.DAT" may be something else than a file, which the start has named.
    os::writeLineFile(probe, DatenPfad);
    os::readLineFile(probe);
    os::removeFile(probe);
    Abgebrochen = 0;
}

bool sichern::ortPruefen()
{
    try {
        pfadkontrolle(txtpfad.text());
        return Abgebrochen == 0;
    } catch (const RuntimeError& e) {
        app().screen().setMousePointer(pointer::Default);
        app().MsgBox(Sicherungstext("cmdOK", "fehler").arg(e.number()) + Zeilen2 + e.description() + QStringLiteral(".") + ortAngabe(ordnerVon(txtpfad.text())),
                     msg::Critical, FehlerTitel);
        return false;
    }
}

QString sichern::zielAngabe() const
{
    if (istLaufwerk(txtpfad.text()))
        return TextHolen(QStringLiteral("sichern"), QStringLiteral("cmdOK"), QStringLiteral("gesichert"),
                         QStringLiteral("laufwerk"))
            .arg(Diskettenlaufwerk, os::floppyFolder());
    return TextHolen(QStringLiteral("sichern"), QStringLiteral("cmdOK"), QStringLiteral("gesichert"),
                     QStringLiteral("datei"))
        .arg(os::joinPath(Trim(txtpfad.text()), BetriebDatei));
}

void sichern::ok()
{
    if (!ortPruefen())
        return;
    app().screen().setMousePointer(pointer::Hourglass);
    for (Control* c : std::initializer_list<Control*>{&cmdOK, &cmdAbbrechen, &cmdpfad})
        c->setEnabled(false);
    m_datum = txtdatum2.storedText();
    m_zeit = txtzeit2.text().remove(QLatin1Char(':'));
    DatenbankFreigeben(app());
    BetriebReorganisieren(app(), Abgebrochen);
    if (Abgebrochen == 0)
        sicherung(BetriebDatei);
    const bool kopiert = Abgebrochen == 0;
    speichern();
    app().screen().setMousePointer(pointer::Default);
    const QString betrieb = ohneEndung(BetriebDatei);
    QString meldung;
    if (Abgebrochen == 0)
        meldung = Sicherungstext("cmdOK", "gesichert").arg(betrieb) + Zeilen2 + zielAngabe();
    else if (kopiert)
        // The copy is whole and stays; only the farm does not know of it.
        meldung = Sicherungstext("cmdOK", "nichtgesichert").arg(betrieb) + Zeilen2
                  + Sicherungstext("cmdOK", "nichtvermerkt") + Zeilen2 + zielAngabe();
    else
        meldung = Sicherungstext("cmdOK", "nichtgesichert").arg(betrieb);
    app().MsgBox(meldung, msg::Information, InfoTitel);
    Unload();
}

void sichern::sicherung(const QString& datenbank)
{
    Abgebrochen = 0;
    DatenbankFreigeben(app());
    const QString quelle = DateiImOrdner(DatenPfad, datenbank);
    // Where the copy is being written, for the message of a failure.
    QString ort = ordnerVon(txtpfad.text());
    try {
        if (!istLaufwerk(txtpfad.text())) {
            const QString ziel = os::joinPath(Trim(txtpfad.text()), datenbank);
            panstatus.setCaption(Kopierstatus(quelle, ziel));
            DatenbankKopieren(quelle, ziel);
            return;
        }
        // The disks get the pieces of one consistent, checked copy.
        QTemporaryDir arbeit;
        if (!arbeit.isValid())
            raise(err::PathFileAccessError, arbeit.errorString());
        const QString kopie = os::joinPath(arbeit.path(), datenbank);
        ort = arbeit.path();
        DatenbankKopieren(quelle, kopie);
        ort = ordnerVon(txtpfad.text());
        aufDisketten(kopie, datenbank);
    } catch (const RuntimeError& e) {
        app().screen().setMousePointer(pointer::Default);
        if (e.number() == err::DiskFull || e.number() == err::DbDiskFull)
            app().MsgBox(Sicherungstext("Allgemein", "voll") + Zeilen2 + Sicherungstext("Allgemein", "keinplatz").arg(ort),
                         msg::Critical, FehlerTitel);
        else
            app().MsgBox(Sicherungstext("Kopie", "kopierfehler").arg(e.number()) + QLatin1Char('\n') + e.description()
                             + ortAngabe(ort),
                         msg::Critical, InfoTitel);
        Abgebrochen = 1;
    }
}

void sichern::aufDisketten(const QString& kopie, const QString& datenbank)
{
    const qint64 laenge = QFileInfo(kopie).size();
    const int anzahl = DiskettenAnzahl(laenge);
    app().MsgBox(TextZaehlen(QStringLiteral("sichern"), QStringLiteral("Diskette"), QString(), QStringLiteral("anzahl"), anzahl) + Zeilen2 + disketteEinlegen(1) + Zeilen2
                     + ueberschreiben(),
                 msg::Information, InfoTitel);
    panstatus.setCaption(Kopierstatus(DateiImOrdner(DatenPfad, datenbank), Diskettenlaufwerk + QLatin1Char('\\') + datenbank));
    app().screen().setMousePointer(pointer::Hourglass);
    const int version[3] = {ProgrammVersion.haupt, ProgrammVersion.neben, ProgrammVersion.revision};
    const QString laufwerk = os::floppyFolder();
    const QString stueck = os::joinPath(laufwerk, datenbank);
    DisketteVorbereiten(laufwerk);
    if (anzahl == 1) {
        os::copyFile(kopie, stueck);
        MarkeSchreiben(laufwerk, 1, 1, version, m_datum, m_zeit);
        return;
    }
    const qint64 saetze = laenge / SatzLaenge;
    const qint64 scheibe = SaetzeJeDiskette * SatzLaenge;
    for (int k = 1; k <= anzahl; ++k) {
        if (k > 1) {
            app().MsgBox(disketteEinlegen(k) + Zeilen2 + ueberschreiben(), msg::Information, InfoTitel);
            DisketteVorbereiten(laufwerk);
        }
        // The last disk takes the whole records left and the bytes after the last whole record.
        const qint64 ab = (k - 1) * scheibe;
        const qint64 bytes = k < anzahl ? scheibe : (saetze - SaetzeJeDiskette * (anzahl - 1)) * SatzLaenge
                                                        + laenge % SatzLaenge;
        os::writeFileAtomically(stueck, QByteArray());
        BytesAnhaengen(kopie, ab, bytes, stueck);
        MarkeSchreiben(laufwerk, k, anzahl, version, m_datum, m_zeit);
    }
}

void sichern::speichern()
{
    DataSource& quelle = Hauptdaten().datSystem;
    // A backup whose date and folder the farm does not hold is no backup the farm knows of: the reminder would
    // still count from the one before, and the next backup and the restore would not find this one.
    bool vermerkt = false;
    try {
        if (DatenOeffnen(QStringLiteral("System"), quelle, QStringLiteral("Select * from System"),
                         QStringLiteral("edit"))) {
            Recordset& rs = quelle.recordset();
            // The OK's check let only a whole path (or the disk drive) the field can hold come this far.
            rs.Fields(QStringLiteral("Sicherungpfad")).setValue(Variant(Trim(txtpfad.text())));
            if (Abgebrochen == 0) {
                rs.Fields(QStringLiteral("SicherungsDatum")).setValue(Variant(m_datum));
                rs.Fields(QStringLiteral("sicherungszeit")).setValue(Variant(CLng(Variant(m_zeit))));
            }
            vermerkt = DatenSpeichern(app(), QStringLiteral("System"), quelle);
        }
    } catch (const RuntimeError& e) {
        FehlerMelden(app(), QStringLiteral("System"), e, Fehlermodus::Speichern);
    }
    DatenbankFreigeben(app(), -1, &quelle);
    if (Abgebrochen == 0 && vermerkt)
        BetriebsEinstellungen.SicherungsDatum = m_datum;
    else
        Abgebrochen = 1;
}

} // namespace fq
