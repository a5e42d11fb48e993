/*
 * Builds old farms in memory, writes them as Jet files and drives the takeover window over them.
 * Altbetrieb supplies a complete farm, which the table helpers change before altSchreiben puts it
 * into the old folder. uebernehmen then clicks through the window with queued answers, and the
 * remaining methods read back the new farms, the data folder and the boxes shown.
 */
#include "takeover/tests/UebernahmeTest.h"

#include "data/Programmende.h"
#include "platform/os/FileSystem.h"
#include "resources/schema/SchemaCatalogue.h"
#include "takeover/UeberFQ.h"
#include "ui/Globals.h"

#include <QDir>

namespace fq::test {

QList<JetTabelle> Altbetrieb(const QString& betriebname, const QString& version)
{
    // Built once per process. Each caller gets a copy, and Qt's lists detach on writing, so
    // changes never reach this one.
    static const QList<JetTabelle> eingebaut =
        JetAltbetrieb({schema::SchemaCatalogue::builtInFolder() + QStringLiteral("/builtin-rows.tsv")});
    QList<JetTabelle> alt = eingebaut;
    Setzen(Tabelle(alt, QStringLiteral("Allgemein")), QStringLiteral("Betriebname"),
           betriebname.isNull() ? Variant::null() : Variant(betriebname));
    Setzen(Tabelle(alt, QStringLiteral("System")), QStringLiteral("Version"), Variant(version));
    return alt;
}

// The reference points into the caller's list and holds only until tables are added or removed.
JetTabelle& Tabelle(QList<JetTabelle>& alt, const QString& name)
{
    for (JetTabelle& t : alt)
        if (t.name == name)
            return t;
    throw std::invalid_argument("no old table " + name.toStdString());
}

void Anfuegen(JetTabelle& t, const Felder& werte)
{
    QList<Variant> z(t.spalten.size(), Variant::null());
    for (const auto& [feld, wert] : werte) {
        const int i = t.spalte(feld);
        if (i < 0)
            throw std::invalid_argument("no old field " + t.name.toStdString() + "." + feld.toStdString());
        z[i] = wert;
    }
    t.zeilen.append(z);
}

// A table without rows stays empty, without an error.
void Setzen(JetTabelle& t, const QString& feld, const Variant& wert)
{
    const int i = t.spalte(feld);
    if (i < 0)
        throw std::invalid_argument("no old field " + t.name.toStdString() + "." + feld.toStdString());
    for (auto& z : t.zeilen)
        z[i] = wert;
}

UebernahmeTest::UebernahmeTest()
{
    GlobaleZuruecksetzen();
    FehlerTitel = QStringLiteral("Flurantis - Fehler");
    FrageTitel = QStringLiteral("Flurantis - Frage");
    InfoTitel = QStringLiteral("Flurantis - Information");
    TestbetriebAnlegen(folders, QStringLiteral("Eigener Betrieb.0801"));
    altOrdner = QDir(folders.configDir()).filePath(QStringLiteral("fq2"));
    QDir().mkpath(altOrdner);
}

UebernahmeTest::~UebernahmeTest()
{
    // Runs before the members are destroyed, while the driver's application still exists.
    DatenbankFreigeben(driver.app());
    GlobaleZuruecksetzen();
}

void UebernahmeTest::altSchreiben(const QString& datei, const QList<JetTabelle>& tabellen)
{
    JetDateiSchreiben(QDir(altOrdner).filePath(datei), tabellen);
}

UeberFQ& UebernahmeTest::fenster()
{
    UeberFQ& f = driver.form<UeberFQ>();
    f.Show();
    return f;
}

// The program's end arrives as an exception out of the click; a click that returns means the
// window stayed open. Other exceptions pass through.
bool UebernahmeTest::uebernehmen(std::initializer_list<int> antworten, const QString& pfad)
{
    UeberFQ& f = fenster();
    // Only a null path selects the old folder; an empty one is typed as it is.
    f.txtpfad.setText(pfad.isNull() ? altOrdner : pfad);
    driver.answer(antworten);
    try {
        driver.click(f.cmdOK);
    } catch (const ProgrammBeendet&) {
        return true;
    }
    return false;
}

Database UebernahmeTest::neu(const QString& datei)
{
    return Database::open(QDir(DatenPfad).filePath(datei), {true, true});
}

QList<Variant> UebernahmeTest::spalte(const QString& datei, const QString& tabelle, const QString& feld,
                                      const QString& ordnung)
{
    Database db = neu(datei);
    // Names cannot be bound as parameters, so they are inserted in brackets.
    auto rs = db.openRecordset(QStringLiteral("SELECT [%1] FROM [%2] ORDER BY [%3]").arg(feld, tabelle, ordnung));
    QList<Variant> werte;
    for (; !rs->IsEOF(); rs->MoveNext())
        werte.append(rs->Fields(0).Value());
    return werte;
}

QStringList UebernahmeTest::datenordner() const
{
    // Hidden files are included so that the takeover's copies are seen.
    return QDir(DatenPfad).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QStringList UebernahmeTest::meldungen() const
{
    QStringList m;
    for (const auto& b : driver.boxes())
        if (b.buttons == MsgButtons::OK)
            m << b.prompt;
    return m;
}

} // namespace fq::test
