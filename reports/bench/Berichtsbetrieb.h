#pragma once

// The ground of the report benchmarks: one program folder per benchmark program, filled from the resources, a
// farm of its own per benchmark made from the master-data set, filled once, and the rows those farms are filled with.

#include "platform/db/Database.h"
#include "platform/os/FileSystem.h"
#include "platform/os/ProgramFolder.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Programmzustand.h"
#include "ui/Globals.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace fq::bench {

inline QTemporaryDir& berichtsordner()
{
    static QTemporaryDir dir;
    return dir;
}

inline QString berichtsdatei(const QString& name) { return os::joinPath(berichtsordner().path(), name); }

// The farm `name` opened as the current one; `fuellen` writes its rows, in one transaction, when it is made.
inline void berichtsbetrieb(const QString& name, const std::function<void(Database&)>& fuellen = {})
{
    static bool ordnerDa = false;
    if (!ordnerDa) {
        qputenv("FQ_PROGRAM_DIR", berichtsordner().path().toLocal8Bit());
        qputenv("FQ_CONFIG_DIR", berichtsdatei(QStringLiteral("config")).toLocal8Bit());
        os::ensureProgramFolder();
        ordnerDa = true;
    }
    GlobaleZuruecksetzen();
    ProgrammPfad = berichtsordner().path();
    DatenPfad = berichtsordner().path();
    BetriebDatei = name;
    Sprache = 1;
    BetriebsEinstellungen.AuswertungPfad = QStringLiteral(" ");
    if (QFile::exists(berichtsdatei(name)))
        return;
    QFile::copy(berichtsdatei(QStringLiteral("Stammdaten allgemein.0800")), berichtsdatei(name));
    if (fuellen) {
        Database db = Database::open(berichtsdatei(name));
        Transaction einheit(db);
        fuellen(db);
        einheit.commit();
    }
}

// A row appended to `rs`; its key.
inline Variant zeile(Recordset& rs, const Werte& werte) { return Variant(anfuegen(rs, werte)); }

// The table `name` of `db`, every row.
inline std::shared_ptr<Recordset> tabelle(Database& db, const char* name)
{
    return db.openRecordset(QStringLiteral("Select * from [%1]").arg(QString::fromUtf8(name)));
}

// What the measures of a report farm are made of: one unit, fertiliser, plant-protection agent, variety, crop
// product and machine, and three crops numbered 901 to 903.
struct Stammzeilen {
    Variant kg, duenger, mittel, sorte, ernte, maschine;
    std::vector<std::int32_t> kulturen;
};

inline Variant kiloZeile(Database& db)
{
    return zeile(*tabelle(db, "Einheiten"), {{"bezeichnung", Variant(QStringLiteral("Kilo"))}, {"Kurzbezeichnung", Variant(QStringLiteral("kg"))},
                                             {"faktor", Variant(Currency::fromDouble(1))}});
}

inline Variant mittelZeile(Database& db)
{
    return zeile(*tabelle(db, "Pflanzenschutzmittel"), {{"bezeichnung", Variant(QStringLiteral("Fungi"))}, {"gruppe", Variant(std::int16_t(2))}});
}

inline Variant sortenZeile(Database& db) { return zeile(*tabelle(db, "Sorten"), {{"bezeichnung", Variant(QStringLiteral("Capo"))}}); }
inline Variant ernteZeile(Database& db) { return zeile(*tabelle(db, "Erntegüter"), {{"bezeichnung", Variant(QStringLiteral("Korn"))}}); }

inline Stammzeilen stammzeilenFuellen(Database& db)
{
    Stammzeilen s;
    s.kg = kiloZeile(db);
    s.duenger = zeile(*tabelle(db, "Dünger"), {{"bezeichnung", Variant(QStringLiteral("NAC"))}, {"Art", Variant(std::int16_t(0))}});
    s.mittel = mittelZeile(db);
    s.sorte = sortenZeile(db);
    s.ernte = ernteZeile(db);
    s.maschine = zeile(*tabelle(db, "Maschinen"), {{"bezeichnung", Variant(QStringLiteral("Traktor"))}, {"FKosten", Variant(Currency::fromDouble(8))}});
    auto kultur = tabelle(db, "Kulturen");
    for (int k = 1; k <= 3; ++k)
        s.kulturen.push_back(CLng(zeile(*kultur, {{"Nummer", Variant(std::int16_t(900 + k))}, {"bezeichnung", Variant(QStringLiteral("Kultur %1").arg(k))}})));
    return s;
}

// The cropping record of plot `feld` (number and name "Feld <feld>", one part of 2.5 ha) in `jahr`, main crop
// `kultur`; `mehr` adds fields.
inline Werte anbauWerte(std::int16_t jahr, int feld, const Variant& feldstueck, const Variant& kultur, const Werte& mehr = {})
{
    Werte w{{"Jahr", Variant(jahr)}, {"Variante", Variant(std::int16_t(0))},
            {"feldstück", feldstueck}, {"feldstücknummer", Variant(std::int16_t(feld))},
            {"feldstückbezeichnung", Variant(QStringLiteral("Feld %1").arg(feld))},
            {"Teil", Variant(std::int16_t(0))}, {"frucht", Variant(std::int16_t(1))},
            {"teilfläche", Variant(Currency::fromDouble(2.5))}, {"kultur", kultur}};
    w.insert(w.end(), mehr.begin(), mehr.end());
    return w;
}

// The input lines of measure `massnahme`: 100 kg at 1.00 a unit of what `feld` names, and a machine hour at 30.00.
struct Eingaben {
    Variant massnahme, kg;

    Werte menge(const char* feld, const Variant& wert) const
    {
        return {{"Maßnahme", massnahme}, {"einheit", kg}, {"menge", Variant(100.0)},
                {"preis", Variant(1.0)}, {"Preiseingabe", Variant(std::int16_t(1))}, {feld, wert}};
    }
    Werte stunde() const
    {
        return {{"Maßnahme", massnahme}, {"Stunden", Variant(1.0)}, {"Kosten", Variant(Currency::fromDouble(30))},
                {"Kosteneingabe", Variant(std::int16_t(1))}};
    }
    Werte maschine(const Variant& wert) const
    {
        auto w = stunde();
        w.push_back({"maschine", wert});
        return w;
    }
};

// The cropping records, the measures and their input tables, open to append to.
struct Massnahmentabellen {
    std::shared_ptr<Recordset> anbau, massnahmen, saat, dung, psm, ern, masch;

    explicit Massnahmentabellen(Database& db)
        : anbau(tabelle(db, "Anbau")), massnahmen(tabelle(db, "Maßnahmen")), saat(tabelle(db, "Maßnahmensaatgut")),
          dung(tabelle(db, "Maßnahmendünger")), psm(tabelle(db, "Maßnahmenpflschm")), ern(tabelle(db, "Maßnahmenerntegüter")),
          masch(tabelle(db, "Maßnahmenmaschinen"))
    {
    }

    // The first input line of a measure: the seed on the first of its cropping record, the harvest on the last,
    // fertiliser between.
    void ersteEingabe(const Eingaben& ein, bool erste, bool letzte, const Variant& sorte, const Variant& ernte,
                      const Variant& duenger) const
    {
        if (erste)
            zeile(*saat, ein.menge("Saatgut", sorte));
        else if (letzte)
            zeile(*ern, ein.menge("Erntegut", ernte));
        else
            zeile(*dung, ein.menge("dünger", duenger));
    }
};

} // namespace fq::bench
