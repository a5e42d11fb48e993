#include "farms/Betriebeneu.h"

#include "data/Betriebsdatei.h"
#include "data/Datenpfad.h"
#include "data/Betriebslage.h"
#include "data/Datenzugriff.h"
#include "data/Duengekontrolle.h"
#include "farms/Betriebe.h"
#include "data/Stammnamen.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/os/FileSystem.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Fensterposition.h"
#include "ui/Feldpruefung.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

namespace fq {

namespace {

const QString Zeilen2 = QStringLiteral("\n\n");
const QString Einzug = QString(11, QLatin1Char(' '));
constexpr int NamensLaenge = 30;

// Cleared in a new farm's Allgemein row after Betriebname; everything else the set holds stays.
const char* const Leerfelder[] = {
    "Betriebanschrift1", "Betriebanschrift2", "Inhabername", "Inhaberanschrift1", "Inhaberanschrift2",
    "Kontonummer", "Bank", "Bankleitzahl", "PSKkonto", "Namenskonto", "Katgemeinde", "Gemeinde", "BBK",
    "Finanzamt", "Bezirk", "Bundesland", "Betriebsnummer", "Steuernummer", "DVRnummer", "Telefon", "Telefax",
    "Email", "Emailadresse", "Finanzamtadresse1", "Finanzamtadresse2", "Steuerberater", "Steuerberateradresse1",
    "Steuerberateradresse2", "Referat", "Mobil", "Internet", "UID",
};

// The name becomes the farm's file names. Digits, the blank and the letters of the Latin script, which every
// language of the program writes with its accents ("Próbagazdaság", "Müller", "Hélène"): a file name on Linux takes
// them as UTF-8. Everything else stays out: path separators, dots, control and format characters (bidi overrides),
// line separators, combining marks, other scripts.
bool namenszeichen(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || u == ' ' || (c.isLetter() && c.script() == QChar::Script_Latin);
}

QString text(const char* element, const char* eigenschaft, const char* teil = "")
{
    return TextHolen(QStringLiteral("Betriebeneu"), QString::fromUtf8(element), QString::fromUtf8(teil),
                     QString::fromUtf8(eigenschaft));
}

QString fehlertext(const char* teil, const RuntimeError& e)
{
    return TextHolen(QStringLiteral("Betriebeneu"), QStringLiteral("Allgemein"), QString::fromUtf8(teil),
                     QStringLiteral("fehler"), std::int16_t(e.number()), e.description());
}

} // namespace

Betriebeneu::Betriebeneu(Application& app)
    : Form(app, QStringLiteral("Betriebeneu"))
    , franame(this, QStringLiteral("franame"))
    , panName(this, QStringLiteral("panName"))
    , txtName(this, QStringLiteral("txtName"))
    , lblRechtsland(this, QStringLiteral("lblRechtsland"))
    , cboRechtsland(this, QStringLiteral("cboRechtsland"))
    , chkDuengekontrolle(this, QStringLiteral("chkDuengekontrolle"))
    , panbetrieb(this, QStringLiteral("panbetrieb"))
    , lstbetriebe(this, QStringLiteral("lstbetriebe"))
    , cmdOK(this, QStringLiteral("cmdOK"))
    , cmdAbbrechen(this, QStringLiteral("cmdAbbrechen"))
    , datbetrieb1(this, QStringLiteral("datbetrieb1"))
{
    setCaption(QStringLiteral("Betrieb neu anlegen"));
    // The dialog's size in twips, wide enough for its longest caption.
    setWidth(7800);
    setHeight(6000);
    setFixedDialog(true);
    setKeyPreview(true);
    franame.setCaption(QStringLiteral("Betriebsdaten"));
    panName.setCaption(QStringLiteral(" Name des Betriebes:"));
    txtName.setMaxLength(NamensLaenge);
    lblRechtsland.setCaption(QStringLiteral("Land / Bundesland:"));
    cboRechtsland.setStyle(2);
    cboRechtsland.setTag(QStringLiteral("0"));   // filled from the texts: the translation looks for no columns
    cboRechtsland.onClick = [this] { kontrolleAnbieten(); };
    chkDuengekontrolle.setVisible(false);
    panbetrieb.setCaption(QStringLiteral(" Von welchem Betrieb möchten Sie die Betriebsdaten übernehmen:"));
    cmdOK.setCaption(QStringLiteral("&Ok"));
    cmdAbbrechen.setCaption(QStringLiteral("&Abbrechen"));
    cmdAbbrechen.setCausesValidation(false);

    txtName.onKeyPress = [this](int& taste) { EnterWeiter(taste, cmdOK); };
    cmdOK.onClick = [this] { anlegen(); };
    cmdAbbrechen.onClick = [this] { Unload(); };

    setLayout(layout::column({
        layout::group(franame,
                      {
                          layout::field(panName, txtName, 30),
                          layout::field(lblRechtsland, cboRechtsland, 48),
                          layout::item(chkDuengekontrolle),
                          layout::group(panbetrieb, {layout::item(lstbetriebe, 1, 0, 8)}, 1),
                      },
                      1),
        layout::buttons({&cmdOK, &cmdAbbrechen}),
    }));
}

void Betriebeneu::onLoad()
{
    FormularUebersetzen(*this);
    setCaption(text("Betriebeneu", "titel"));
    RechtslandwahlFuellen(cboRechtsland);
    kontrolleAnbieten();
    FormularZentrieren(*this, QString());
    betriebeladen();
    app().screen().setMousePointer(pointer::Default);
}

void Betriebeneu::onActivate()
{
    DialogAktivieren(*this, cmdOK);
    txtName.SetFocus();
    app().DoEvents();
}

void Betriebeneu::onKeyPress(int& keyAscii)
{
    // On the first start the dialog is left only by creating a farm or by its Cancel button.
    if (BetriebVorhanden == 1)
        EscDrueckt(keyAscii, cmdAbbrechen);
}

void Betriebeneu::kontrolleAnbieten()
{
    const QString land = RechtslandDerWahl(cboRechtsland);
    const bool mitKontrolle = !land.isEmpty() && DuengekontrolleImRecht(land);
    chkDuengekontrolle.setVisible(mitKontrolle);
    if (!mitKontrolle)
        return;
    chkDuengekontrolle.setCaption(
        TextHolen(QStringLiteral("Betriebe"), QStringLiteral("chkDuengekontrolle"), QString(), QStringLiteral("caption"))
            .arg(DuengekontrollName(land)));
    chkDuengekontrolle.setValue(1);
}

void Betriebeneu::betriebeladen()
{
    try {
        lstbetriebe.Clear();
        m_dateien.clear();
        for (const QString& datei : os::listFiles(ProgrammPfad, QStringLiteral("*"))) {
            const QString d = Trim(datei);
            if (d.size() <= 5 || d.at(d.size() - 5) != QLatin1Char('.') || Right(d, 4) != QLatin1String("0800")
                || !UCase(d).contains(QLatin1String("STAMMDATEN")))
                continue;
            const QString name = datei.left(datei.size() - 5);
            m_dateien.push_back(name);
            lstbetriebe.AddItem(Einzug + (Trim(name) == QLatin1String("Stammdaten allgemein") ? text("lstbetriebe", "allgemein") : name));
            lstbetriebe.setItemData(lstbetriebe.newIndex(), 800);
        }
        if (lstbetriebe.listCount() > 0)
            lstbetriebe.setListIndex(0);
    } catch (const RuntimeError& e) {
        app().MsgBox(DatenPfad + Zeilen2 + fehlertext("betriebeladen", e), msg::Critical, FehlerTitel);
        Unload();
    }
}

bool Betriebeneu::namePruefen(const QString& name)
{
    if (Trim(name).isEmpty()) {
        app().MsgBox(text("txtname", "fehler1") + Zeilen2 + text("txtname", "fehler2"), msg::Information, HinweisTitel);
        txtName.SetFocus();
        return false;
    }
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!namenszeichen(name.at(i))) {
            // The whole character, also one that takes two places (an emoji).
            const bool paar = name.at(i).isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate();
            app().MsgBox(text("txtname", "sonderzeichen").arg(name.mid(i, paar ? 2 : 1)), msg::Critical, FehlerTitel);
            return false;
        }
    }
    const QString gross = UCase(name);
    if (gross.contains(QLatin1String("LEERDATEN")) || gross.contains(QLatin1String("STAMMDATEN"))) {
        app().MsgBox(text("txtname", "wortlaut"), msg::Critical, FehlerTitel);
        return false;
    }
    return true;
}

void Betriebeneu::anlegen()
{
    const QString name = txtName.text();
    if (!namePruefen(name))
        return;
    try {
        const int eintrag = lstbetriebe.listIndex();
        if (eintrag < 0 || std::size_t(eintrag) >= m_dateien.size())
            raise(err::FileNotFound, text("lstbetriebe", "keiner").arg(ProgrammPfad));
        const QString quelle = Trim(m_dateien[std::size_t(eintrag)]) + QLatin1Char('.')
                               + Right(QStringLiteral("0800") + QString::number(lstbetriebe.itemData(eintrag)), 4);
        const QString ziel = Trim(name) + QStringLiteral(".0801");
        if (DateiVorhanden(DatenPfad, ziel)) {
            app().MsgBox(text("txtname", "vorhanden1") + Zeilen2 + text("txtname", "vorhanden2"),
                         msg::Information, HinweisTitel);
            return;
        }
        const QString neu = os::joinPath(DatenPfad, ziel);
        // A file the engine could not open under that name would be a farm that is none.
        Database::checkName(neu);
        // A set that no farm may be made of (one given a trigger, say) is refused before anything is copied.
        BetriebsdateiPruefen(DateiImOrdner(ProgrammPfad, quelle));
        app().screen().setMousePointer(pointer::Hourglass);
        DatenbankFreigeben(app());
        app().DoEvents();
        // No farm file of that name, but perhaps the journal a deleted one left.
        BetriebsjournalErledigen(neu);
        os::copyFile(DateiImOrdner(ProgrammPfad, quelle), neu);
        // The set is shipped in German: the new farm speaks the program's language from its first row on.
        StammnamenGeben(app(), neu);
        BetriebDatei = ziel;
        datenleeren();
        BetriebslisteFuellen(app());
        BetriebVorhanden = 1;
        Unload();
        app().screen().setMousePointer(pointer::Default);
    } catch (const RuntimeError& e) {
        app().screen().setMousePointer(pointer::Default);
        if (e.number() == err::PermissionDenied)
            app().MsgBox(text("lstbetriebe", "geladen") + Zeilen2 + QString::number(e.number()) + QStringLiteral(": ") + e.description(),
                         msg::Critical, FehlerTitel);
        else
            app().MsgBox(fehlertext("speichern", e), msg::Critical, FehlerTitel);
    }
}

void Betriebeneu::datenleeren()
{
    try {
        if (DatenOeffnen(QStringLiteral("Allgemein"), datbetrieb1, QStringLiteral("Select * From Allgemein"),
                         QStringLiteral("edit"))) {
            Recordset& rs = datbetrieb1.recordset();
            const QString name = Left(BetriebDatei, BetriebDatei.size() - 5);
            rs.Fields(QStringLiteral("Betriebname"))
                .setValue(Variant(name.leftJustified(NamensLaenge, QLatin1Char(' '), true)));
            for (const char* feld : Leerfelder)
                rs.Fields(QString::fromUtf8(feld)).setValue(Variant(QString()));
            // A set of an older version gets the choice from its Bundesland at the farm's first opening.
            const QString land = RechtslandDerWahl(cboRechtsland);
            if (rs.fieldIndex(QStringLiteral("Rechtsland")) >= 0)
                rs.Fields(QStringLiteral("Rechtsland")).setValue(Variant(land.isEmpty() ? RechtslandOffenMarke : land));
            rs.Fields(QStringLiteral("Bundesland")).setValue(Variant(LandesnameDeutsch(land)));
            if (chkDuengekontrolle.visible())
                rs.Fields(QStringLiteral("Kontrolle3")).setValue(Variant::integer(chkDuengekontrolle.value() != 0 ? -1 : 0));
            DatenSpeichern(app(), QStringLiteral("Allgemein"), datbetrieb1);
        }
        DatenbankFreigeben(app(), -1, &datbetrieb1);
    } catch (const RuntimeError& e) {
        app().MsgBox(fehlertext("datenleeren", e), msg::Critical, FehlerTitel);
    }
}

} // namespace fq
