#include "takeover/UeberFQ.h"

#include "data/Betriebsdatei.h"
#include "data/Betriebsschema.h"
#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "data/Programmende.h"
#include "platform/db/Database.h"
#include "platform/db/JetFile.h"
#include "platform/forms/Application.h"
#include "platform/forms/Layout.h"
#include "platform/os/FileLock.h"
#include "platform/os/FileSystem.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "resources/schema/TemplateBuilder.h"
#include "shell/Fensterverzeichnis.h"
#include "takeover/Tabellenkopie.h"
#include "ui/Einstellungen.h"
#include "ui/Fensterposition.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fq {

using namespace Qt::StringLiterals;

namespace {

const QString Zeilen2 = u"\n\n"_s;
const QString Erlaubt = u"1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzöäüÖÄÜß "_s;
const QString AlteVersion = u"2.EM"_s;

// The folder as typed or chosen: trimmed, one trailing separator dropped; its letter case stays.
QString Ordner(const QString& text)
{
    QString o = text.trimmed();
    if (o.size() > 1 && (o.endsWith(u'/') || o.endsWith(u'\\')))
        o.chop(1);
    return o;
}

// The farm name reduced to the characters a farm file name may hold, then trimmed: a blank that a dropped
// character leaves at either end is no part of the file's name, which "FQ.DAT" keeps as read back trimmed.
QString Dateiname(const QString& betriebname)
{
    QString n;
    for (QChar c : betriebname)
        if (Erlaubt.contains(c))
            n.append(c);
    return n.trimmed();
}

// A farm file's name as two names are compared: the name before its extension trimmed, the extension, and letter
// case aside.
QString Vergleichsname(const QString& datei)
{
    const QString d = datei.trimmed();
    return d.size() > 5 ? d.left(d.size() - 5).trimmed() + d.right(5) : d;
}

// The longest name a file of the data folder may have (bytes), and the longest the takeover writes beside a
// farm: the empty farm made for its copy, with the engine's journal.
constexpr int LaengsterDateiname = 255;
bool NameZuLang(const QString& neuDatei)
{
    return QFile::encodeName(os::journalFileOf(os::unfinishedFileOf(os::copyFileOf(neuDatei)))).size() > LaengsterDateiname;
}

QString Text(const Variant& v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

// The first row of an old table, or none.
QList<Variant> ersteZeile(const JetFile& alt, const QString& tabelle, JetTable& t)
{
    t = alt.table(tabelle);
    QList<Variant> z;
    if (!t.next(z))
        z.clear();
    return z;
}

Variant feld(const JetTable& t, const QList<Variant>& zeile, const QString& name)
{
    const int i = t.column(name);
    return i >= 0 && i < zeile.size() ? zeile[i] : Variant::null();
}

// A text of the takeover window in the current language.
QString text(const QString& element, const QString& eigenschaft)
{
    return TextHolen(u"UeberFQ"_s, element, QString(), eigenschaft);
}

void wegraeumen(const QString& zwischen)
{
    if (!zwischen.isEmpty())
        QFile::remove(zwischen);
}

} // namespace

UeberFQ::UeberFQ(Application& app)
    : Form(app, u"UeberFQ"_s)
    , fraDatenuebernahme(this, u"fraDatenuebernahme"_s)
    , panb(this, u"panb"_s)
    , txtpfad(this, u"txtpfad"_s)
    , cmdpfad(this, u"cmdpfad"_s)
    , fraBetriebe(this, u"fraBetriebe"_s)
    , lstbetriebe(this, u"lstbetriebe"_s)
    , fraStatus(this, u"fraStatus"_s)
    , panbetriebtext(this, u"panbetriebtext"_s)
    , panbetrieb(this, u"panbetrieb"_s)
    , panbereichtext(this, u"panbereichtext"_s)
    , panfortschritt(this, u"panfortschritt"_s)
    , cmdOK(this, u"cmdOK"_s)
    , cmdAbbrechen(this, u"cmdAbbrechen"_s)
{
    setCaption(u"Datenübernahme Velmo-Flurantis 2009"_s);
    setWidth(7800);
    setHeight(6600);
    setKeyPreview(true);
    fraDatenuebernahme.setCaption(u"Datenübernahme"_s);
    panb.setCaption(u" Installationspfad der Velmo-Flurantis 2009:"_s);
    cmdpfad.setCaption(u"..."_s);
    fraBetriebe.setCaption(u"Vorhandene Betriebe"_s);
    fraStatus.setCaption(u"Status der Datenübernahme"_s);
    panbetriebtext.setCaption(u" Betrieb:"_s);
    panbereichtext.setCaption(u" Bereich:"_s);
    panbetrieb.setCaption(u" "_s);
    panfortschritt.setCaption(u" "_s);
    cmdOK.setCaption(u"&Ok"_s);
    cmdAbbrechen.setCaption(u"&Abbrechen"_s);
    const QString gemerkt = EinstellungLesen(u"UeberFQ"_s, u"Installationspfad"_s);
    txtpfad.setText(gemerkt == u"FALSE"_s ? QDir(QDir::homePath()).filePath(u"fq2"_s) : gemerkt);

    cmdpfad.onClick = [this] { ordnerWaehlen(); };
    cmdOK.onClick = [this] { BetriebeUebernehmen(); };
    cmdAbbrechen.onClick = [this] { Unload(); };
    int reihe = 0;
    for (Control* c : {static_cast<Control*>(&txtpfad), static_cast<Control*>(&cmdpfad),
                       static_cast<Control*>(&lstbetriebe), static_cast<Control*>(&cmdOK),
                       static_cast<Control*>(&cmdAbbrechen)})
        c->setTabIndex(reihe++);

    setLayout(layout::column({
        layout::group(fraDatenuebernahme,
                      {layout::item(panb), layout::row({layout::item(txtpfad, 1), layout::item(cmdpfad)})}),
        layout::group(fraBetriebe, {layout::item(lstbetriebe, 1, 0, 8)}, 1),
        layout::group(fraStatus, {layout::field(panbetriebtext, panbetrieb), layout::field(panbereichtext, panfortschritt)}),
        layout::row({layout::item(cmdOK), layout::stretch(), layout::item(cmdAbbrechen)}),
    }));
}

void UeberFQ::onLoad()
{
    FormularUebersetzen(*this);
    setCaption(text(u"UeberFQ"_s, u"titel"_s));
    FormularZentrieren(*this, u"UeberFQ"_s);
    betriebeladen();
}

void UeberFQ::onActivate() { setWindowState(WindowState::Normal); }

void UeberFQ::onKeyPress(int& keyAscii)
{
    if (keyAscii != 27)
        return;
    keyAscii = 0;
    if (!m_laeuft)
        Unload();
}

void UeberFQ::onQueryUnload(bool& cancel, UnloadMode mode)
{
    // A farm being written is never left half done by closing its window.
    if (m_laeuft && mode != UnloadMode::Code)
        cancel = true;
}

void UeberFQ::betriebeladen()
{
    lstbetriebe.Clear();
    try {
        for (const QString& datei : os::listFiles(DatenPfad, u"*.*"_s)) {
            const QString t = datei.trimmed();
            if (t.size() > 5 && t.at(t.size() - 5) == u'.' && !datei.contains(u"Leerdatenbank"_s))
                lstbetriebe.AddItem(datei);
        }
    } catch (const RuntimeError& e) {
        app().MsgBox(text(u"lstbetriebe"_s, u"pfad"_s).arg(DatenPfad) + Zeilen2 + e.description() + u"."_s,
                     msg::Critical, FehlerTitel);
        Unload();
    }
}

void UeberFQ::ordnerWaehlen()
{
    const QString gewaehlt = OrdnerAuswaehlen(app(), text(u"cmdpfad"_s, u"Überschrift"_s), 1, txtpfad.text());
    if (!gewaehlt.trimmed().isEmpty()) {
        txtpfad.setText(Ordner(gewaehlt));
        return;
    }
    app().MsgBox(text(u"cmdpfad"_s, u"keinordner"_s) + Zeilen2 + text(u"cmdpfad"_s, u"bisher"_s).arg(txtpfad.text()),
                 msg::Critical, FehlerTitel);
}

void UeberFQ::Fortschritt(const QString& text)
{
    panfortschritt.setCaption(u" "_s + text.trimmed());
    app().DoEvents();
}

bool UeberFQ::vorhanden(const QString& neuDatei) const
{
    const QString gesucht = Vergleichsname(neuDatei);
    for (int i = 0; i < lstbetriebe.listCount(); ++i)
        if (Vergleichsname(lstbetriebe.list(i)).compare(gesucht, Qt::CaseInsensitive) == 0)
            return true;
    return DateiVorhanden(DatenPfad, neuDatei);
}

void UeberFQ::BetriebeUebernehmen()
{
    // The run makes the last farm taken over the current one and ends the program at once: as for every change of
    // the current farm, no other window may be open then, holding rows of the farm it read or changes not saved.
    if (AndereFensterOffen(app(), 0, this) != 0)
        return;
    const QString altPfad = Ordner(txtpfad.text());
    txtpfad.setText(altPfad);
    EinstellungSpeichern(u"UeberFQ"_s, u"Installationspfad"_s, altPfad);
    cmdOK.setEnabled(false);
    cmdAbbrechen.setEnabled(false);
    m_laeuft = true;
    // What a takeover or a program killed before left of its copies.
    os::removeLeftovers(DatenPfad);
    QStringList dateien;
    try {
        for (const QString& d : os::listFiles(altPfad, u"FQ??????.MDB"_s))
            dateien << d;
    } catch (const RuntimeError& e) {
        m_laeuft = false;
        cmdAbbrechen.setEnabled(true);
        app().MsgBox(text(u"cmdOK"_s, u"fehler"_s).arg(e.number()) + Zeilen2 + e.description() + u"."_s, msg::Critical,
                     FehlerTitel);
        return;
    }
    for (const QString& altDatei : dateien) {
        const QString gross = altDatei.toUpper();
        if (gross.mid(2, 2) == u"00"_s || gross.mid(2, 2) == u"90"_s || gross.mid(2, 1) == u"M"_s)
            continue;
        if (!betriebUebernehmen(altPfad, altDatei)) {
            m_laeuft = false;
            panfortschritt.setCaption(u" "_s);
            cmdAbbrechen.setEnabled(true);
            return;
        }
    }
    m_laeuft = false;
    app().MsgBox(text(u"cmdOK"_s, u"fertig"_s), msg::Information, InfoTitel);
    if (!m_letzterBetrieb.isEmpty()) {
        BetriebDatei = m_letzterBetrieb;
        LetztenBetriebMerken();
    }
    Unload();
    ProgrammBeenden(app(), 0);
}

bool UeberFQ::betriebUebernehmen(const QString& altPfad, const QString& altDatei)
{
    // The farm is written beside its target under a hidden name until it is complete.
    QString zwischen;
    try {
        // The old file is read by the reader program; meanwhile the window paints and shows the rows coming.
        const JetFile alt = JetFile::open(QDir(altPfad).filePath(altDatei), JetReading::Apart,
                                          [this](const QString& tabelle, qsizetype zeilen) {
                                              if (tabelle.isEmpty())
                                                  app().DoEvents();
                                              else
                                                  Fortschritt(text(u"panfortschritt"_s, u"lesen"_s)
                                                                  .arg(tabelle, QString::number(zeilen)));
                                          });
        JetTable allgemein, system;
        const QList<Variant> betrieb = ersteZeile(alt, u"Allgemein"_s, allgemein);
        const QList<Variant> version = ersteZeile(alt, u"System"_s, system);
        const Variant name = feld(allgemein, betrieb, u"Betriebname"_s);
        const QString versionstext = Text(feld(system, version, u"Version"_s)).trimmed();
        const QString neuDatei = Dateiname(Text(name)) + u".0801"_s;

        const int antwort = app().MsgBox(
            text(u"Betrieb"_s, u"vorhanden"_s) + Zeilen2 + altDatei + u"\n"_s
                + text(u"Betrieb"_s, u"version"_s).arg(versionstext) + Zeilen2 + Text(name).trimmed() + u"\n"_s
                + Text(feld(allgemein, betrieb, u"Betriebanschrift1"_s)).trimmed() + u"\n"_s
                + Text(feld(allgemein, betrieb, u"Betriebanschrift2"_s)).trimmed() + Zeilen2
                + text(u"Betrieb"_s, u"übernehmen"_s),
            msg::YesNo + msg::Question, FrageTitel);
        if (antwort != msg::Yes)
            return true;
        if (name.isNull() || Dateiname(Text(name)).isEmpty()) {
            app().MsgBox(text(u"Betrieb"_s, u"keinname"_s).arg(altDatei),
                         msg::Critical, FehlerTitel);
            return true;
        }
        if (NameZuLang(neuDatei)) {
            app().MsgBox(text(u"Betrieb"_s, u"zulang"_s).arg(altDatei),
                         msg::Critical, FehlerTitel);
            return true;
        }
        // The farm being made is held as the farm it becomes: no other program takes it, or clears its copy away.
        os::FileLock sperre;
        if (vorhanden(neuDatei) || !sperre.tryLock(Sperrdatei(QDir(DatenPfad).filePath(neuDatei)))) {
            app().MsgBox(text(u"Betrieb"_s, u"doppelt"_s).arg(neuDatei.left(neuDatei.size() - 5)),
                         msg::Critical, FehlerTitel);
            return true;
        }
        if (versionstext != AlteVersion) {
            app().MsgBox(text(u"Betrieb"_s, u"altversion"_s),
                         msg::Critical, FehlerTitel);
            return true;
        }

        WaitCursor sanduhr(app());
        panbetrieb.setCaption(u" "_s + neuDatei);
        Kopierauftrag auftrag;
        auftrag.alt = &alt;
        for (const Kopiertabelle& k : Kopierliste()) {
            try {
                alt.table(k.name);
            } catch (const RuntimeError& e) {
                // A table the library does not survive reading: the file is damaged, and none of it is taken over.
                if (jetReadAborted(e))
                    throw;
                FehlerMelden(app(), k.name, e, Fehlermodus::Laden);
                auftrag.auslassen.insert(k.name);
            }
        }
        auftrag.fortschritt = [this](const QString& text) { Fortschritt(text); };

        // The hidden copy the farm is written into beside its target.
        zwischen = os::copyFileOf(QDir(DatenPfad).filePath(neuDatei));
        // What an earlier takeover or restore killed under this name left goes with its journal, which the
        // first opening of the new copy would otherwise play into it.
        BetriebsdateiLoeschen(zwischen);
        schema::writeDatabase(Schemakatalog(), nullptr, 0, zwischen);
        Uebernahmebericht bericht;
        {
            Database neu = Database::open(zwischen, {false, true});
            auftrag.neu = &neu;
            Transaction schreiben(neu);
            bericht = UebernahmeTabellen(auftrag, m_schluessel);
            schreiben.commit();
        }
        BetriebsdateiPruefen(zwischen);
        const QString ziel = QDir(DatenPfad).filePath(neuDatei);
        // No farm of that name, but perhaps the journal a deleted one left.
        BetriebsjournalErledigen(ziel);
        if (QFileInfo::exists(ziel) || !QFile::rename(zwischen, ziel))
            raise(err::FileAlreadyExists);

        lstbetriebe.AddItem(neuDatei);
        m_letzterBetrieb = neuDatei;
        QStringList zusammenfassung{text(u"Betrieb"_s, u"übernommen"_s).arg(Text(name).trimmed(), neuDatei)};
        zusammenfassung << bericht.abschnitte();
        zusammenfassung << text(u"Betrieb"_s, u"kennwort"_s);
        app().MsgBox(zusammenfassung.join(u"\n\n"_s), msg::Information, InfoTitel);
        return true;
    } catch (const Datensatzfehler& e) {
        wegraeumen(zwischen);
        app().MsgBox(text(u"cmdOK"_s, u"fehler"_s).arg(e.number()) + Zeilen2 + e.description() + u"."_s + Zeilen2
                         + text(u"Betrieb"_s, u"datensatz"_s).arg(e.tabelle(), QString::number(e.position())),
                     msg::Critical, FehlerTitel);
    } catch (const RuntimeError& e) {
        wegraeumen(zwischen);
        QString meldung;
        if (jetReadAborted(e)) {
            app().MsgBox(text(u"altdatei"_s, u"unlesbar"_s).arg(altDatei), msg::Critical, FehlerTitel);
            return false;
        }
        if (e.number() == err::DbFileInUse)
            meldung = text(u"altdatei"_s, u"geöffnet"_s).arg(altDatei);
        else if (e.number() == err::DbUnrecognizedFormat)
            meldung = text(u"altdatei"_s, u"format"_s).arg(altDatei);
        else
            meldung = text(u"cmdOK"_s, u"fehler"_s).arg(e.number());
        app().MsgBox(meldung + Zeilen2 + e.description() + u"."_s, msg::Critical, FehlerTitel);
    } catch (const std::exception& e) {
        wegraeumen(zwischen);
        app().MsgBox(text(u"cmdOK"_s, u"fehlerallgemein"_s) + Zeilen2 + QString::fromUtf8(e.what()) + u"."_s, msg::Critical,
                     FehlerTitel);
    }
    return false;
}

void UebernahmeEinrichten()
{
    FensterAnmelden(u"UeberFQ"_s, [](Application& app) -> Form& { return app.form<UeberFQ>(); });
}

} // namespace fq
