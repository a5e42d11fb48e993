#include "shell/Referenzimporte.h"

#include "platform/db/Recordset.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TextFiles.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Feldpruefung.h"
#include "ui/Texte.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <functional>

namespace fq {

namespace {

// A text of the imports' messages.
QString importtext(const char* eigenschaft)
{
    return TextHolen(QStringLiteral("Referenzimporte"), QStringLiteral("Import"), QString(),
                     QString::fromLatin1(eigenschaft));
}

[[noreturn]] void zeilenfehler(int zeile, const QString& was)
{
    raise(err::InvalidProcedureCall, importtext("zeile").arg(QString::number(zeile), was));
}

bool istZiffer(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

QStringList TextdateiZeilen(const QString& pfad)
{
    if (!QFileInfo(pfad).isFile())
        raise(err::FileNotFound, os::notAFile(pfad).chopped(1));
    return os::readTextLines(pfad);
}

// --- BALIS ---------------------------------------------------------------------------------------------------------

std::vector<BalisEintrag> BalisListeLesen(const QStringList& zeilen)
{
    std::vector<BalisEintrag> liste;
    const int anzahl = std::min<int>(int(zeilen.size()), BalisHoechstzeilen);
    liste.reserve(size_t(anzahl));
    for (int i = 0; i < anzahl; ++i) {
        const QString& zeile = zeilen.at(i);
        // A line is an entry only when it ends with its three-digit category and positions 2 to 8 hold its number;
        // every other line (a title, a blank after the category, letters in the number) is passed over.
        const QString kategorie = zeile.right(3);
        if (kategorie.size() != 3 || !std::all_of(kategorie.begin(), kategorie.end(), istZiffer))
            continue;
        const QString code = zeile.mid(1, 7);
        const bool zahl = std::any_of(code.begin(), code.end(), istZiffer)
            && std::all_of(code.begin(), code.end(), [](QChar c) {
                   return istZiffer(c) || c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('.');
               });
        if (!zahl)
            continue;
        liste.push_back({Val(code), UCase(Trim(zeile.mid(10, 50))), kategorie});
    }
    return liste;
}

namespace {

using Kategorien = std::function<bool(const QString&)>;

// The code of the first entry of the accepted categories for each entry text.
class Genau {
public:
    Genau(const std::vector<BalisEintrag>& liste, const Kategorien& passt)
    {
        for (const BalisEintrag& e : liste)
            if (passt(e.kategorie) && !m_erste.contains(e.text))
                m_erste.insert(e.text, &e);
    }
    const BalisEintrag* finden(const QString& name) const { return m_erste.value(name, nullptr); }

private:
    QHash<QString, const BalisEintrag*> m_erste;
};

// The first entry (in list order) whose text begins with the name, which includes the equal one: an earlier
// entry that only begins with the name wins over a later equal one.
class Anfang {
public:
    Anfang(const std::vector<BalisEintrag>& liste, const Kategorien& passt)
    {
        for (const BalisEintrag& e : liste)
            if (passt(e.kategorie))
                m_sortiert.push_back(&e);
        std::stable_sort(m_sortiert.begin(), m_sortiert.end(),
                         [](const BalisEintrag* a, const BalisEintrag* b) { return a->text < b->text; });
    }
    const BalisEintrag* finden(const QString& name) const
    {
        auto it = std::lower_bound(m_sortiert.begin(), m_sortiert.end(), name,
                                   [](const BalisEintrag* e, const QString& n) { return e->text < n; });
        const BalisEintrag* erste = nullptr;
        for (; it != m_sortiert.end() && (*it)->text.startsWith(name); ++it)
            if (!erste || *it < erste)
                erste = *it;
        return erste;
    }

private:
    std::vector<const BalisEintrag*> m_sortiert;
};

bool eine(const QString& k, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (k == QLatin1String(c))
            return true;
    return false;
}

// Every row of the table whose name the finder knows gets that entry's number.
void nummerieren(Database& db, const QString& tabelle,
                 const std::function<const BalisEintrag*(const QString& name)>& finden)
{
    auto rs = db.openRecordset(QStringLiteral("Select * from ") + tabelle);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const Variant name = rs->Fields(QStringLiteral("bezeichnung")).Value();
        if (name.isNull())
            continue;
        const BalisEintrag* e = finden(UCase(Trim(CStr(name))));
        if (!e)
            continue;
        rs->Edit();
        rs->Fields(QStringLiteral("Balisnummer")).setValue(Variant(e->nummer));
        rs->Update();
    }
}

} // namespace

void BalisNummernSetzen(Database db, const std::vector<BalisEintrag>& liste)
{
    Transaction einheit(db);

    const Genau kulturen(liste, [](const QString& k) { return k == QLatin1String("006"); });
    nummerieren(db, QStringLiteral("Kulturen"), [&](const QString& n) { return kulturen.finden(n); });

    const Genau duenger(liste, [](const QString& k) { return eine(k, {"551", "005"}); });
    nummerieren(db, QStringLiteral("Dünger"), [&](const QString& n) { return duenger.finden(n); });

    const Anfang mittel(liste, [](const QString& k) { return k == QLatin1String("083"); });
    nummerieren(db, QStringLiteral("Pflanzenschutzmittel"), [&](const QString& n) { return mittel.finden(n); });

    // Varieties: the main-crop codes, and over them the "003" entries.
    const Genau sorten(liste, [](const QString& k) {
        return (k >= QLatin1String("100") && k <= QLatin1String("551")) || k >= QLatin1String("700");
    });
    const Genau sorten003(liste, [](const QString& k) { return k == QLatin1String("003"); });
    nummerieren(db, QStringLiteral("Sorten"), [&](const QString& n) {
        const BalisEintrag* e = sorten003.finden(n);
        return e ? e : sorten.finden(n);
    });

    einheit.commit();
}

// --- ÖKL -----------------------------------------------------------------------------------------------------------

namespace {

bool istGruppenzeile(const QString& z)
{
    return z.size() >= 11 && z.startsWith(QLatin1String("Gruppe")) && z.at(9) == QLatin1Char(':')
           && z.contains(QLatin1Char(';'));
}

// A field of a value line as a number; with a unit sign (field 5 and 8: "12,5%") only a trailing non-digit goes.
Currency zahl(QString feld, bool einheit, int zeile)
{
    if (einheit && !feld.isEmpty() && !istZiffer(feld.back()))
        feld.chop(1);
    feld = Trim(feld);
    try {
        return CCur(Variant(KommaWert(feld)));
    } catch (const RuntimeError&) {
        zeilenfehler(zeile, importtext("zahl").arg(feld));
    }
}

// Whether a number field holds a number as the file writes them (digits, decimal comma, thousands points, a
// sign); a name with a semicolon in it moves its text into the number fields.
bool istZahlfeld(QString feld, bool einheit)
{
    if (einheit && !feld.isEmpty() && !istZiffer(feld.back()))
        feld.chop(1);
    return std::all_of(feld.begin(), feld.end(), [](QChar c) {
        return istZiffer(c) || c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char('-')
               || c == QLatin1Char(' ') || c == QLatin1Char('\t');
    });
}

// The lines that were meant as value lines and gave none, for the message of a file without a value row.
QString zeilenliste(const QList<int>& nummern)
{
    constexpr int genannt = 10;
    QStringList teile;
    for (int i = 0; i < std::min<int>(genannt, int(nummern.size())); ++i)
        teile << QString::number(nummern.at(i));
    QString liste = teile.join(QStringLiteral(", "));
    if (nummern.size() > genannt)
        liste += importtext("weitere").arg(nummern.size() - genannt);
    return liste;
}

} // namespace

OeklDaten OeklDatenLesen(const QStringList& zeilen)
{
    OeklDaten daten;
    QList<int> unlesbar;
    bool gesehen[16] = {};
    for (int i = 0; i < zeilen.size(); ++i) {
        const QString& z = zeilen.at(i);
        if (!istGruppenzeile(z))
            continue;
        const int nr = i + 1;
        const qsizetype semikolon = z.indexOf(QLatin1Char(';'));   // 0-based; position 11 is index 10
        if (semikolon <= 10)
            zeilenfehler(nr, importtext("gruppenname"));
        const double gruppe = Val(z.mid(7, 2));
        if (gruppe >= 1 && gruppe <= 15 && !gesehen[int(gruppe)]) {
            gesehen[int(gruppe)] = true;
            daten.gruppen.push_back({std::int16_t(gruppe), z.mid(11, semikolon - 11)});
        }
        if (gruppe == 0)
            continue;
        // Eleven fields, each ended by its own ";"; fewer make no value row.
        const QStringList felder = z.mid(semikolon + 1).split(QLatin1Char(';'));
        bool lesbar = felder.size() >= 12;
        for (int f = 2; lesbar && f < 11; ++f)
            lesbar = istZahlfeld(felder.at(f), f == 4 || f == 7);
        if (!lesbar) {
            unlesbar << nr;
            continue;
        }
        const Currency wert3 = zahl(felder.at(2), false, nr);
        if (wert3 == Currency{})
            continue;
        OeklWert w;
        w.gruppe = gruppe;
        w.bezeichnung = (Trim(felder.at(0)) + QLatin1Char(' ') + Trim(felder.at(1))).left(100).leftJustified(100);
        w.spalten.push_back(wert3);
        for (int f = 3; f < 11; ++f)
            w.spalten.push_back(zahl(felder.at(f), f == 4 || f == 7, nr));
        daten.werte.push_back(std::move(w));
    }
    // An empty, binary or UTF-16 file, or any other that is no ÖKL file, would empty the catalogue.
    if (daten.gruppen.empty() && daten.werte.empty())
        raise(err::InvalidProcedureCall, importtext("keinegruppe"));
    // Groups alone would leave the catalogue without a single value.
    if (daten.werte.empty())
        raise(err::InvalidProcedureCall,
              importtext("keinewerte")
                  .arg(unlesbar.isEmpty() ? QString() : importtext("unlesbar").arg(zeilenliste(unlesbar))));
    return daten;
}

void OeklDatenSchreiben(Database db, const OeklDaten& daten)
{
    Transaction einheit(db);
    const Variant blank(QStringLiteral(" "));

    // One statement each: row by row, a large catalogue took minutes to go.
    db.deleteAllRows(QStringLiteral("OEKLGruppen"));
    auto gruppen = db.openRecordset(QStringLiteral("Select * from OEKLGruppen"));
    for (const OeklGruppe& g : daten.gruppen) {
        gruppen->AddNew();
        gruppen->Fields(QStringLiteral("nummer")).setValue(Variant(g.nummer));
        gruppen->Fields(QStringLiteral("bezeichnung")).setValue(Variant(g.bezeichnung));
        gruppen->Fields(QStringLiteral("Untergruppe")).setValue(blank);
        gruppen->Update();
    }

    db.deleteAllRows(QStringLiteral("OEKLWerte"));
    auto werte = db.openRecordset(QStringLiteral("Select * from OEKLWerte"));
    for (const OeklWert& w : daten.werte) {
        werte->AddNew();
        werte->Fields(QStringLiteral("gruppe")).setValue(Variant(CCur(Variant(w.gruppe))));
        werte->Fields(QStringLiteral("bezeichnung")).setValue(Variant(w.bezeichnung));
        for (size_t s = 0; s < w.spalten.size(); ++s)
            werte->Fields(QStringLiteral("spalte") + QString::number(int(s) + 2)).setValue(Variant(w.spalten[s]));
        werte->Fields(QStringLiteral("Spalte11")).setValue(blank);
        werte->Fields(QStringLiteral("spalte12")).setValue(blank);
        werte->Fields(QStringLiteral("Untergruppe")).setValue(blank);
        werte->Update();
    }

    einheit.commit();
}

} // namespace fq
