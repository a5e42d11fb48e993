#include "takeover/Tabellenkopie.h"

#include "data/DatenbankAnpassen.h"
#include "data/Kennwort.h"
#include "platform/db/Database.h"
#include "platform/db/JetFile.h"
#include "platform/db/Recordset.h"

#include <algorithm>
#include <vector>

namespace fq {

using namespace Qt::StringLiterals;

Datensatzfehler::Datensatzfehler(const RuntimeError& ursache, const QString& tabelle, int position)
    : RuntimeError(ursache.number(), ursache.description()), m_tabelle(tabelle), m_position(position)
{
}

namespace {

struct Schritt {
    int feld;
    int block;
    QString wo;
};

// One table's copy: where each old column goes, the rule set resolved onto the new table's fields.
class Kopie {
public:
    Kopie(const Kopiertabelle& k, JetTable& alt, Database& neu, Schluesselzuordnung& karte, Uebernahmebericht& bericht)
        : m_k(k), m_alt(alt), m_neu(neu), m_def(neu.table(k.name)), m_karte(karte), m_bericht(bericht)
    {
        for (int j = 0; j < m_def.fields.size(); ++j)
            if (m_def.fields[j].autoIncrement)
                m_schluesselfeld = j;
        // Fields pair by name; the key is the new table's own, except where the old keys must stay.
        for (const JetColumn& c : alt.columns()) {
            const int j = feld(c.name);
            if (j < 0) {
                const QString wo = k.name + u'.' + c.name;
                if (!m_bericht.fehlendeFelder.contains(wo))
                    m_bericht.fehlendeFelder.append(wo);
            }
            if (j == m_schluesselfeld && BehaeltLnummer(k.name))
                m_behalten = int(m_ziel.size());
            m_ziel.append(j == m_schluesselfeld ? -1 : j);
        }
        m_alterSchluessel = k.schluessel ? alt.column(AlterSchluesselFeld(k.name)) : -1;
        for (const Regelverweis& v : Verweise(k.name))
            if (const int j = feld(v.feld); j >= 0)
                m_schritte.append({j, Block(v.tabelle), k.name + u'.' + m_def.fields[j].name});
        m_rs = neu.openRecordset(u"SELECT * FROM [%1]"_s.arg(k.name));
    }

    int feld(const QString& name) const
    {
        return m_def.fields.indexOf(name);
    }

    // Writes one old row; its position counts from 1.
    void zeile(const QList<Variant>& alt, int position)
    {
        const int n = int(m_def.fields.size());
        m_werte.clear();
        m_werte.resize(n);
        m_gesetzt.assign(std::size_t(n), false);
        for (int i = 0; i < alt.size() && i < m_ziel.size(); ++i)
            if (const int j = m_ziel[i]; j >= 0) {
                m_werte[j] = alt[i];
                m_gesetzt[std::size_t(j)] = true;
            }
        for (const Schritt& s : m_schritte)
            if (m_gesetzt[std::size_t(s.feld)])
                m_werte[s.feld] = Umschluesseln(m_werte[s.feld], s.block, m_karte, m_bericht, s.wo);
        besondereRegeln();
        try {
            if (m_behalten >= 0 && m_behalten < alt.size() && !alt[m_behalten].isNull())
                platzhalterBis(alt[m_behalten].toLong());
            m_rs->AddNew();
            for (int j = 0; j < n; ++j)
                if (m_gesetzt[std::size_t(j)])
                    m_rs->Fields(j).setValue(m_werte[j]);
            m_rs->Update();
            if (m_behalten >= 0)
                m_letzterSchluessel = neuerSchluessel();
        } catch (const RuntimeError& e) {
            throw Datensatzfehler(e, m_k.name, position);
        }
        if (m_alterSchluessel < 0 || m_alterSchluessel >= alt.size() || alt[m_alterSchluessel].isNull())
            return;
        const std::int32_t neu = neuerSchluessel();
        m_karte.eintragen(Block(m_k.name), alt[m_alterSchluessel].toLong(), neu);
        if (m_zugmaschine >= 0)
            m_zugmaschinen.emplace_back(neu, m_zugmaschineAlt);
    }

    // The rows that only held a place are removed once the table's rows have their keys.
    void platzhalterEntfernen()
    {
        for (std::int32_t p : m_platzhalter) {
            auto rs = m_neu.openRecordset(u"SELECT * FROM [%1] WHERE Lnummer = ?"_s.arg(m_k.name), {Variant(int(p))});
            rs->Delete();
        }
    }

    // A machine's tractor is a machine of the same table: renumbered once every machine has its new key.
    void zugmaschinenUmschluesseln()
    {
        if (m_zugmaschinen.empty())
            return;
        const int block = Block(m_k.name);
        const QString wo = m_k.name + u'.' + m_def.fields[m_zugmaschine].name;
        for (const auto& [neu, alt] : m_zugmaschinen) {
            auto rs = m_neu.openRecordset(u"SELECT * FROM Maschinen WHERE Lnummer = ?"_s, {Variant(int(neu))});
            rs->Edit();
            rs->Fields(m_zugmaschine).setValue(Umschluesseln(alt, block, m_karte, m_bericht, wo));
            rs->Update();
        }
    }

private:
    std::int32_t neuerSchluessel()
    {
        m_rs->setBookmark(m_rs->LastModified());
        return m_rs->Fields(m_schluesselfeld).Value().toLong();
    }

    // The new table numbers its rows itself: a row that keeps its old key gets it once empty rows have taken the
    // keys below it (the table is read in the order of its keys).
    void platzhalterBis(std::int32_t schluessel)
    {
        while (m_letzterSchluessel + 1 < schluessel) {
            m_rs->AddNew();
            m_rs->Update();
            m_letzterSchluessel = neuerSchluessel();
            m_platzhalter.push_back(m_letzterSchluessel);
        }
    }

    void setzen(const QString& name, const Variant& wert)
    {
        if (const int j = feld(name); j >= 0) {
            m_werte[j] = wert;
            m_gesetzt[std::size_t(j)] = true;
        }
    }

    void besondereRegeln()
    {
        const QString& t = m_k.name;
        if (t == u"Bonituren"_s) {
            // The check-box flags of an assessment: an empty one is not set.
            for (const QString& f : {u"IP"_s, u"UBAG"_s})
                if (const int j = feld(f); j >= 0 && (!m_gesetzt[std::size_t(j)] || m_werte[j].isNull()))
                    setzen(f, Variant::integer(0));
        } else if (t == u"System"_s) {
            // Version 0 at upgrade step 0: the first opening runs the whole upgrade.
            setzen(u"Version"_s, Variant::integer(0));
            setzen(u"datenbankversion1"_s, Variant::integer(ProgrammVersion.haupt));
            setzen(u"datenbankversion2"_s, Variant::integer(ProgrammVersion.neben));
            setzen(u"datenbankversion3"_s, Variant::integer(0));
            setzen(u"programmversion1"_s, Variant::integer(ProgrammVersion.haupt));
            setzen(u"programmversion2"_s, Variant::integer(ProgrammVersion.neben));
            setzen(u"programmversion3"_s, Variant::integer(ProgrammVersion.revision));
        } else if (t == u"Einstellungenspeziell"_s) {
            // The old scrambled password store is not carried over: the farm starts without a password.
            setzen(u"Emailadresse"_s, Variant(KennwortSpeicher(QString())));
        } else if (t == u"Maßnahmen"_s) {
            if (const int j = feld(u"EC"_s); j >= 0 && m_gesetzt[std::size_t(j)] && !m_werte[j].isNull()) {
                try {
                    if (m_werte[j].toDouble() == -1)
                        m_werte[j] = Variant::integer(0);
                } catch (const RuntimeError&) {
                }
            }
        } else if (t == u"Lagerbuchungen"_s) {
            const int art = feld(u"Art"_s);
            const int artikel = feld(u"Artikel"_s);
            if (artikel >= 0 && m_gesetzt[std::size_t(artikel)]) {
                QString tabelle;
                try {
                    if (art >= 0 && m_gesetzt[std::size_t(art)] && !m_werte[art].isNull())
                        tabelle = TabellenNameLagerbuchung(m_werte[art].toInteger());
                } catch (const RuntimeError&) {
                }
                m_werte[artikel] = Umschluesseln(m_werte[artikel], Block(tabelle), m_karte, m_bericht,
                                                 t + u'.' + m_def.fields[artikel].name);
            }
        } else if (t == u"Maschinen"_s) {
            m_zugmaschine = feld(u"Zugmaschine"_s);
            if (m_zugmaschine >= 0) {
                m_zugmaschineAlt = m_gesetzt[std::size_t(m_zugmaschine)] ? m_werte[m_zugmaschine] : Variant::null();
                m_gesetzt[std::size_t(m_zugmaschine)] = false;
            }
        }
    }

    const Kopiertabelle& m_k;
    JetTable& m_alt;
    Database& m_neu;
    TableDef m_def;
    Schluesselzuordnung& m_karte;
    Uebernahmebericht& m_bericht;
    QList<int> m_ziel;
    QList<Schritt> m_schritte;
    int m_schluesselfeld = -1;
    int m_alterSchluessel = -1;
    int m_behalten = -1;                  // the old key column of a table whose rows keep their keys
    std::int32_t m_letzterSchluessel = 0;
    std::vector<std::int32_t> m_platzhalter;
    std::shared_ptr<Recordset> m_rs;
    QList<Variant> m_werte;
    std::vector<bool> m_gesetzt;
    int m_zugmaschine = -1;
    Variant m_zugmaschineAlt;
    std::vector<std::pair<std::int32_t, Variant>> m_zugmaschinen;
};

// The old key as a number for the order of a key table's rows; a row without one comes first.
double Ordnung(const QList<Variant>& zeile, int spalte)
{
    if (spalte < 0 || spalte >= zeile.size() || zeile[spalte].isNull())
        return -1e300;
    try {
        return zeile[spalte].toDouble();
    } catch (const RuntimeError&) {
        return -1e300;
    }
}

} // namespace

Uebernahmebericht UebernahmeTabellen(const Kopierauftrag& auftrag, Schluesselzuordnung& karte)
{
    karte.leeren();
    Uebernahmebericht bericht;
    for (const Kopiertabelle& k : Kopierliste()) {
        if (auftrag.auslassen.contains(k.name))
            continue;
        JetTable alt = auftrag.alt->table(k.name);
        QList<Variant> zeile;
        if (!alt.next(zeile))
            continue;   // an empty table is passed over without its progress text
        if (auftrag.fortschritt)
            auftrag.fortschritt(Fortschrittstext(k));
        Kopie kopie(k, alt, *auftrag.neu, karte, bericht);
        int position = 0;
        if (k.schluessel || BehaeltLnummer(k.name)) {
            std::vector<QList<Variant>> zeilen;
            do
                zeilen.push_back(zeile);
            while (alt.next(zeile));
            const int spalte = alt.column(AlterSchluesselFeld(k.name));   // read in the order of the old keys
            std::stable_sort(zeilen.begin(), zeilen.end(), [spalte](const QList<Variant>& a, const QList<Variant>& b) {
                return Ordnung(a, spalte) < Ordnung(b, spalte);
            });
            for (const auto& z : zeilen)
                kopie.zeile(z, ++position);
        } else {
            do
                kopie.zeile(zeile, ++position);
            while (alt.next(zeile));
        }
        kopie.platzhalterEntfernen();
        kopie.zugmaschinenUmschluesseln();
    }
    return bericht;
}

} // namespace fq
