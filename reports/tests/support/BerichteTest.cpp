/*
 * Gives report tests their ground and their tools: a farm in temporary folders, a driver that
 * opens and operates report windows, and helpers that read back what the last action produced. The
 * constructor fills the folders, opens the farm's data file and registers the recording interface
 * `ui`; the destructor takes this apart again. A test usually places project files and changes
 * farm rows first, opens a window through the tree, then runs an action. The engine hands the
 * finished pages to `ui`, and the text helpers read them there, while exports are read back from
 * the written file. The last helpers look for texts too wide for their boxes and collect error
 * texts, as lists that are empty when nothing was found.
 */
#include "reports/tests/support/BerichteTest.h"

#include "platform/os/FileSystem.h"
#include "platform/pages/PageRender.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportProject.h"
#include "platform/report/tests/support/ExportReaders.h"
#include "platform/runtime/Conversions.h"
#include "reports/AusBaum.h"
#include "reports/Berichtskatalog.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QRegularExpression>
#include <QDate>
#include <QDir>
#include <QFile>

#include <algorithm>

namespace fq::test {

// The globals are reset first and the titles and paths set afterwards, since a later reset could
// undo them.
void Berichtsumgebung(TempFolders& folders, Vorlage vorlage)
{
    GlobaleZuruecksetzen();
    FehlerTitel = QStringLiteral("Fehler");
    WarnTitel = QStringLiteral("Warnung");
    InfoTitel = QStringLiteral("Info");
    LLPfadFehlerGemeldet = 0;
    BetriebsEinstellungen.AuswertungPfad = QStringLiteral(" ");
    TestbetriebAnlegen(folders, QStringLiteral("Testbetrieb.0801"), vorlage);
    // QFile neither opens nor copies into a folder that does not exist, so "Reporte" has to be
    // there before a test places its first project.
    QDir(folders.programDir()).mkpath(QStringLiteral("Reporte"));
}

// The order matters: the data file exists only once the environment has been set up, and only then
// can the database be opened on it. The interface is registered as a plain pointer to the member
// `ui`, so it stays valid only as long as this fixture.
BerichteTest::BerichteTest(Vorlage vorlage)
{
    Berichtsumgebung(folders, vorlage);
    db = Database::open(folders.dataFile(BetriebDatei));
    BerichtsoberflaecheSetzen(&ui);
    app().setMainForm(app().form<Testhauptfenster>());
}

// Members are destroyed after this body in reverse order of declaration: `db`, `ui`, `driver`,
// `folders`. The application inside the driver therefore outlives `ui`, which is why the windows
// are unloaded and the pointer to `ui` is withdrawn here.
BerichteTest::~BerichteTest()
{
    // The main window is passed over and goes last, because the report windows dock in it.
    for (Form* f : app().forms())
        if (f != app().mainForm())
            f->Unload();
    if (app().mainForm())
        app().mainForm()->Unload();
    BerichtsoberflaecheSetzen(nullptr);
    db.close();
    TextquelleFreigeben();
    GlobaleZuruecksetzen();
}

void BerichteTest::projektAnlegen(const QString& name, const QString& inhalt, const QString& ordner)
{
    // An empty `ordner` selects the program folder's "Reporte". Opening with WriteOnly truncates,
    // so a second call with the same name replaces the project's content.
    const QString pfad = QDir(ordner.isEmpty() ? folders.programFile(QStringLiteral("Reporte")) : ordner).filePath(name);
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt.toUtf8());
}

void MitgeliefertesProjektAblegen(const TempFolders& folders, const QString& name)
{
    // QFile::copy does not overwrite, so placing the same project twice in one test fails the
    // assertion.
    const QString quelle = sourceDir() + QStringLiteral("/resources/reports/") + name;
    ASSERT_TRUE(QFile::copy(quelle, QDir(folders.programFile(QStringLiteral("Reporte"))).filePath(name))) << name.toStdString();
}

void BerichteTest::mitgeliefertesProjekt(const QString& name)
{
    MitgeliefertesProjektAblegen(folders, name);
}

void BerichteTest::koernermaisInStueck()
{
    // Gives the first field of the first row. Without a row it records a test failure and returns
    // an empty Variant, so the test runs on but can no longer pass.
    const auto erste = [&](const QString& sql) {
        auto rs = db.openRecordset(sql);
        EXPECT_FALSE(rs->IsEOF()) << sql.toStdString();
        return rs->IsEOF() ? Variant() : rs->Fields(0).Value();
    };
    const Variant st = erste(QStringLiteral("Select lnummer from Einheiten where Kurzbezeichnung = 'St'"));
    const Variant mais = erste(QStringLiteral("Select lnummer from Erntegüter where bezeichnung = 'Körnermais'"));
    // The harvest good and its harvest lines each store a unit of their own, so both tables are
    // changed to keep them in agreement.
    for (const QString& sql : {QStringLiteral("Select * from Erntegüter where lnummer = ?"),
                               QStringLiteral("Select * from Maßnahmenerntegüter where Erntegut = ?")}) {
        auto rs = db.openRecordset(sql, {mais});
        // Without this check a farm lacking such rows would leave the loop idle and the test would
        // go on with the old unit.
        EXPECT_FALSE(rs->IsEOF()) << sql.toStdString();
        for (; !rs->IsEOF(); rs->MoveNext()) {
            rs->Edit();
            rs->Fields(QStringLiteral("einheit")).setValue(st);
            rs->Update();
        }
    }
}

Variant BerichteTest::anfuegen(const QString& tabelle, const std::vector<std::pair<QString, Variant>>& werte)
{
    auto rs = db.openRecordset(QStringLiteral("Select * from [%1]").arg(tabelle));
    rs->AddNew();
    for (const auto& [feld, wert] : werte)
        rs->Fields(feld).setValue(wert);
    rs->Update();
    // After Update the recordset does not stand on the added row, as in DAO; the bookmark moves it
    // there, so that the Lnummer read next is the new row's.
    rs->setBookmark(rs->LastModified());
    return rs->Fields(QStringLiteral("Lnummer")).Value();
}

// With `grund` {a=1, b=2} and `werte` {b=3, c=4} the result is {a=1, b=3, c=4}. `grund` is a copy,
// so the caller's base row can be reused. Names are compared with regard to case: "Jahr" does not
// replace "jahr" but is added beside it. A new name given twice in `werte` ends with its later
// value.
std::vector<std::pair<QString, Variant>> BerichteTest::ergaenzt(std::vector<std::pair<QString, Variant>> grund,
                                                                const std::vector<std::pair<QString, Variant>>& werte)
{
    for (const auto& x : werte) {
        bool ersetzt = false;
        for (auto& y : grund)
            if (y.first == x.first) {
                y.second = x.second;
                ersetzt = true;
            }
        if (!ersetzt)
            grund.push_back(x);
    }
    return grund;
}

// Returns the Lnummer of the new row, the kind of key `anbauAnlegen` stores as `kultur`. Both
// numbers are stored in 16 bits and must fit.
Variant BerichteTest::kulturAnlegen(int nummer, const QString& bezeichnung, const QString& kurz, int nutzungsart)
{
    return anfuegen(QStringLiteral("Kulturen"), {{"nummer", Variant(std::int16_t(nummer))},
                                                  {"bezeichnung", Variant(bezeichnung)},
                                                  {"Kurzbezeichnung", Variant(kurz)},
                                                  {"Nutzungsart", Variant(std::int16_t(nutzungsart))}});
}

// `feldstueck` serves as the plot's key and as its printed number, so it must fit the 16 bits of
// the latter. A null `codierung`, the default, is stored as a database null, whereas an empty but
// non-null string is stored as text.
void BerichteTest::anbauAnlegen(int jahr, int feldstueck, const QString& bezeichnung, int teil, int frucht, double ha,
                                const Variant& kultur, int kulturnummer, const QString& kulturname,
                                const QString& codierung, int variante)
{
    anfuegen(QStringLiteral("Anbau"),
             {{"Jahr", Variant(std::int16_t(jahr))},
              {"Variante", Variant(std::int16_t(variante))},
              {"feldstück", Variant(std::int32_t(feldstueck))},
              {"feldstücknummer", Variant(std::int16_t(feldstueck))},
              {"feldstückbezeichnung", Variant(bezeichnung)},
              {"Teil", Variant(std::int16_t(teil))},
              {"frucht", Variant(std::int16_t(frucht))},
              {"teilfläche", Variant(Currency::fromDouble(ha))},
              {"Teilflächeqm", Variant(Currency::fromDouble(ha))},
              {"kultur", kultur},
              {"kulturnummer", Variant(std::int16_t(kulturnummer))},
              {"kulturbezeichnung", Variant(kulturname)},
              {"Sortenummer", Variant(std::int16_t(0))},
              {"SorteBezeichnung", Variant(QString())},
              {"Codierung1", codierung.isNull() ? Variant::null() : Variant(codierung)}});
}

QStringList BerichteTest::ohneLeerzeichenVorDoppelpunkt(const QStringList& texte)
{
    // In "Datum: 5" the colon follows a letter and precedes a blank, so "Datum:" is reported; in
    // "10:30" a digit follows, so it is not. The excerpt holds the colon and up to 30 characters
    // before it: for a colon at index 40 it runs from 10 to 40. A colon that opens a text is
    // passed over.
    QStringList fehlt;
    for (const QString& text : texte)
        for (qsizetype i = 1; i < text.size(); ++i)
            if (text[i] == u':' && !text[i - 1].isSpace() && (i + 1 == text.size() || text[i + 1].isSpace()))
                fehlt << text.mid(std::max<qsizetype>(0, i - 30), std::min<qsizetype>(i + 1, 31));
    return fehlt;
}

void BerichteTest::franzoesischeDoppelpunktePruefen(Druckleiste& fenster, QStringList texte)
{
    aktionWaehlen(fenster, 0);
    const QStringList gedruckt = vorschautexte();
    Sprache = 1;
    // An empty preview would satisfy the colon check below, so this line first proves that a
    // French page was printed.
    EXPECT_TRUE(gedruckt.join(u' ').contains(QStringLiteral("Numéro d'exploitation : 9999999")))
        << gedruckt.join(u'|').toStdString();
    texte << gedruckt;
    EXPECT_EQ(ohneLeerzeichenVorDoppelpunkt(texte).join(QStringLiteral(" | ")).toStdString(), "");
}

// Gives each text run by itself, not joined into lines as `pageTextLines` does, and skips page
// items that are not text.
QStringList BerichteTest::vorschautexte() const
{
    QStringList texte;
    for (const Page& seite : ui.letzteVorschau.pages)
        for (const PageItem& item : seite.items)
            if (const auto* t = std::get_if<TextRun>(&item))
                texte << t->text;
    return texte;
}

// Compares against what the engine has defined at the time of the call, so the window must have
// made its definitions before. The result is sorted, so a test can compare it with a fixed list.
QStringList BerichteTest::undefinierteNamen(const QString& projekt)
{
    report::ReportProject p;
    QString fehler;
    EXPECT_TRUE(p.load(projekt, &fehler)) << fehler.toStdString();
    QStringList fehlend;
    for (const QString& name : report::usedNames(p))
        if (!name.startsWith(QLatin1Char('@')) && !engine().fields().contains(name)
            && !engine().variables().contains(name))
            fehlend << name;
    fehlend.sort();
    return fehlend;
}

void BerichteTest::baumknotenWaehlen(const QString& knoten)
{
    // Emptied before the tree is fetched and shown, so that no target from an earlier step is
    // still set when it opens.
    BetriebsEinstellungen.Berichtsziel = QString();
    AusBaum& baum = app().form<AusBaum>();
    baum.Show();
    driver.chooseNode(baum.tvStammdaten, knoten);
}

// Returns the first match when several entries show the same text.
int BerichteTest::eintragIndex(const ListControl& liste, const QString& eintrag)
{
    for (int i = 0; i < liste.listCount(); ++i)
        if (liste.list(i).trimmed() == eintrag.trimmed())
            return i;
    return -1;
}

// With the list on 0, another preview goes through `cmdLL`, while a PDF (5) opens the list with
// `cmdLLDown` and picks the entry there.
void BerichteTest::aktionWaehlen(Druckleiste& fenster, int aktion)
{
    // The button carries the action chosen last; another one is chosen from the list, which runs it.
    if (fenster.cboLL.listIndex() == aktion) {
        driver.click(fenster.cmdLL);
        return;
    }
    driver.click(fenster.cmdLLDown);
    driver.chooseListEntry(fenster.cboLL, aktion);
}

QStringList BerichteTest::ausgabetexte(int aktion)
{
    QStringList texte;
    const auto seiten = [&texte](const PageDocument& dokument) {
        for (const Page& seite : dokument.pages)
            texte += pageTextLines(seite);
    };
    switch (aktion) {
    case 0:
        seiten(ui.letzteVorschau);
        break;
    // Printing with and without options both end in `printDocument`, so both are read from the
    // same recorded document.
    case 1:
    case 3:
        seiten(ui.letzterDruck);
        break;
    case 4:
        for (const QVector<QVariant>& zeile : report::test::readXlsx(engine().exportedFile()))
            for (const QVariant& zelle : zeile)
                if (zelle.isValid())
                    texte << (zelle.typeId() == QMetaType::Double ? CStr(Variant(zelle.toDouble())) : zelle.toString());
        break;
    // The KC normalisation changes more than ligatures: "m³" becomes "m3", so expected PDF texts
    // have to be written that way.
    case 5:
        // pdftotext writes ligatures ("fl") as one sign.
        texte = report::test::pdfText(engine().exportedFile())
                    .normalized(QString::NormalizationForm_KC)
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        break;
    // The designer (2) leaves no document to read, so the list stays empty.
    default:
        break;
    }
    return texte;
}

// `heute` is the ten characters of the date plus three blanks. Only the ten are replaced, so the
// spacing of the footer stays; a line with today's date and a single blank after it is not
// touched.
QString BerichteTest::seitentext() const
{
    QString text;
    // Only the print date that begins the footer line is today's: a date the report reads from the farm may fall
    // on today too (a stock taken at the end of the year, printed on that day) and stays as it is.
    const QString heute = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("   ");
    for (int p = 0; p < ui.letzteVorschau.pageCount(); ++p) {
        text += QStringLiteral("--- %1 ---\n").arg(p + 1);
        for (QString zeile : pageTextLines(ui.letzteVorschau.pages[size_t(p)])) {
            if (zeile.startsWith(heute))
                zeile.replace(0, heute.size() - 3, QStringLiteral("TT.MM.JJJJ"));
            text += zeile + QLatin1Char('\n');
        }
    }
    return text;
}

void BerichteTest::referenzVergleichen(const QString& text, const QString& referenz)
{
    QFile datei(sourceDir() + referenz);
    // In this mode nothing is compared, so the run passes with whatever text was produced.
    if (qEnvironmentVariableIntValue("FQ_REFERENZ_NEU") == 1) {
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write(text.toUtf8());
        return;
    }
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << "FQ_REFERENZ_NEU=1 writes " << referenz.toStdString();
    const QStringList erwartet = QString::fromUtf8(datei.readAll()).split(QLatin1Char('\n'));
    const QStringList ist = text.split(QLatin1Char('\n'));
    SCOPED_TRACE("after a change of the sample farm on purpose FQ_REFERENZ_NEU=1 rewrites " + referenz.toStdString()
                 + "; review its diff");
    // Runs to the end of the longer text. `value(i)` gives an empty string past the end of the
    // shorter one, so a missing line shows up as a difference from "", while extra blank lines at
    // the end count as equal.
    for (int i = 0; i < std::max(erwartet.size(), ist.size()); ++i)
        EXPECT_EQ(ist.value(i).toStdString(), erwartet.value(i).toStdString()) << "line " << i + 1;
}

namespace {

// Every year from `von` to `bis` standing alone in `text` (not inside a figure, nor the programme's name "GW 2010")
// moved by `um`.
QString jahreUm(const QString& text, int um, int von, int bis)
{
    // Matches the year in "15.04.2026" and "Erntejahr 2026", but not in "2026,00", where a comma
    // follows, nor within "12026".
    static const QRegularExpression jahr(QStringLiteral("(?<![0-9])(?<!GW )(20[0-9][0-9])(?![0-9,])"));
    QString neu;
    qsizetype ab = 0;
    for (auto it = jahr.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int j = m.captured(1).toInt();
        // The result is built in one pass from the original text, so a moved year is not matched
        // again: moved by 1, 2025 becomes 2026 and stays so. Years outside the range are copied
        // unchanged.
        neu += text.mid(ab, m.capturedStart(1) - ab) + QString::number(j >= von && j <= bis ? j + um : j);
        ab = m.capturedEnd(1);
    }
    return neu + text.mid(ab);
}

} // namespace

void BerichteTest::bundeslandSetzen(const QString& bundesland)
{
    auto rs = db.openRecordset(QStringLiteral("Select * from Allgemein"));
    ASSERT_FALSE(rs->IsEOF());
    rs->Edit();
    rs->Fields(QStringLiteral("Bundesland")).setValue(Variant(bundesland));
    rs->Update();
}

void BerichteTest::duengekontrolleSetzen(int schalter)
{
    auto rs = db.openRecordset(QStringLiteral("Select * from Allgemein"));
    ASSERT_FALSE(rs->IsEOF());
    rs->Edit();
    rs->Fields(QStringLiteral("Kontrolle3")).setValue(Variant::integer(std::int16_t(schalter)));
    rs->Update();
}

void BerichteTest::planjahreVerschieben(int jahre)
{
    // Adds up over several calls, so `jahre` and `ungeschoben` work with the whole distance from
    // the farm as delivered.
    verschoben += jahre;
    // A table with nullptr has only its "Jahr" moved; for the others the named date field moves
    // along.
    const std::pair<const char*, const char*> felder[] = {
        {"Anbau", nullptr}, {"Maßnahmen", "datum"},  {"Vieh", nullptr},
        {"Dtrans", nullptr}, {"Düngerplan", "datum"}, {"Düngerplandetails", "datum"}};
    for (const auto& [tabelle, datum] : felder)
        for (auto rs = db.openRecordset(QStringLiteral("Select * from [%1]").arg(QString::fromUtf8(tabelle))); !rs->IsEOF();
             rs->MoveNext()) {
            rs->Edit();
            rs->Fields("Jahr").setValue(Variant(std::int16_t(rs->Fields("Jahr").Value().toLong() + jahre)));
            if (datum) {
                const QString tag = rs->Fields(datum).Value().toString();
                // Dates are text of the form YYYYMMDD, so adding 10000 per year changes the year
                // alone: 20260415 moved by -12 gives 20140415. Empty values and those of another
                // length stay as they are.
                if (tag.size() == 8)
                    rs->Fields(datum).setValue(QString::number(tag.toLongLong() + jahre * 10000LL));
            }
            rs->Update();
        }
}

// On a farm moved by -12, "15.04.2026" becomes "15.04.2014"; on an unmoved farm the text comes
// back as it was.
QString BerichteTest::jahre(const char* heute) const { return jahreUm(QString::fromUtf8(heute), verschoben, 2017, 2026); }

QString BerichteTest::ungeschoben(const QString& text) const
{
    // The range moves along with the farm: after -12 the years 2005 to 2014 are the ones taken
    // back, so 2014 becomes 2026 again.
    return jahreUm(text, -verschoben, 2017 + verschoben, 2026 + verschoben);
}

namespace {

// The texts of the document's runs that `zeigen` picks.
QStringList texteDerLaeufe(const PageDocument& dokument, const std::function<bool(const TextRun&)>& zeigen)
{
    QStringList texte;
    for (const Page& seite : dokument.pages)
        for (const PageItem& item : seite.items)
            if (const auto* t = std::get_if<TextRun>(&item); t && zeigen(*t))
                texte << t->text;
    return texte;
}

// Half a tenth of a millimetre of rounding in the measure is no cut.
constexpr double Spiel = 0.05;

// Measures the text as a single line, in millimetres. In a box of 30 mm a text of 30.04 mm still
// fits, one of 30.06 mm does not.
bool breiterAlsDerKasten(const TextRun& t) { return textWidthMm(t.font, t.text) > t.box.width() + Spiel; }

} // namespace

QStringList BerichteTest::abgeschnitteneTexte(const PageDocument& dokument)
{
    // A wrapped run continues on the next line instead of being cut at the side, so it is left to
    // `umbrocheneTexte`.
    return texteDerLaeufe(dokument, [](const TextRun& t) { return t.clip && !t.wordWrap && breiterAlsDerKasten(t); });
}

QStringList BerichteTest::umbrocheneTexte(const PageDocument& dokument)
{
    // A text with a line break of its own takes several lines in any column, so its overall width
    // says nothing about the column and it is left out.
    return texteDerLaeufe(dokument, [](const TextRun& t) {
        return t.wordWrap && !t.text.contains(QLatin1Char('\n')) && breiterAlsDerKasten(t);
    });
}

QStringList BerichteTest::imWortGebrocheneTexte(const PageDocument& dokument)
{
    // The lookbehind splits after the hyphen and keeps it with the part before: "Zulassungs-Nr."
    // is measured as "Zulassungs-" and "Nr.". One part wider than the column is enough to report
    // the whole text.
    return texteDerLaeufe(dokument, [](const TextRun& t) {
        if (!t.wordWrap)
            return false;
        // A line may break at a blank and after a hyphen ("Zulassungs-Nr.").
        for (const QString& wort : t.text.split(QRegularExpression(QStringLiteral("\\s+|(?<=-)")), Qt::SkipEmptyParts))
            if (textWidthMm(t.font, wort) > t.box.width() + Spiel)
                return true;
        return false;
    });
}

QStringList BerichteTest::ausgabefehler(const QStringList& texte)
{
    // Starts from a copy of the engine's problems, so a test that expects an empty result also
    // fails on problems that left no mark in the text.
    QStringList fehler = engine().problems();
    for (const QString& t : texte)
        if (t.contains(QStringLiteral("#FEHLER")))
            fehler << t;
    // A report that printed nothing contains no "#FEHLER" either; this entry keeps it from passing
    // as faultless.
    if (texte.isEmpty())
        fehler << QStringLiteral("kein Text");
    return fehler;
}

} // namespace fq::test
