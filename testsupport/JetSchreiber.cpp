/*
 * Lays out a Jet 4 database in memory as a run of 4096-byte pages and hands it over as bytes or as
 * a file. JetDatenbank sets the order: header page, map page, definition pages reserved, rows,
 * usage maps, and last the definitions, which need the map pointers found on the way. A
 * Tabellenlage carries what one step learns about a table to the next, while Datei owns the pages
 * and Langwerte takes the memo texts too long for their row. The tables come from the caller or
 * are read out of a farm database.
 */
#include "testsupport/JetSchreiber.h"

#include "platform/db/Recordset.h"
#include "resources/schema/BuiltinRows.h"
#include "resources/schema/TemplateBuilder.h"

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace fq::test {

namespace {

constexpr int Seite = 4096;
constexpr int DatenKopf = 14;        // data page header: type, flag, free space, owner, unused, row count
constexpr int DefinitionKopf = 8;    // table definition page header: type, flag, free space, next page
constexpr int SpaltenEintrag = 25;
constexpr int MemoKopf = 12;
constexpr int MemoImZeilenInhalt = 64;   // memos up to this many bytes stand in their row

using Bytes = std::vector<std::uint8_t>;
using Seitenbild = std::array<std::uint8_t, Seite>;

// Numbers are stored low byte first whatever the machine: 0x0409 becomes 09 04. Higher bits of v
// are dropped.
void put16(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}

void put32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}

void append16(Bytes& b, std::uint32_t v)
{
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}

void append32(Bytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}

// Doubles, dates and currency amounts pass through here as their 64-bit pattern.
void append64(Bytes& b, std::uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}

// Jet 4 text: the compressed form (a marker, then one byte per character) when every character fits into one
// byte, else UCS-2.
Bytes JetText(const QString& text)
{
    // One character beyond 0xFF puts the whole text into the two-byte form. A zero character does
    // so too, since a zero byte has a meaning of its own in compressed text.
    bool einByte = true;
    for (QChar c : text)
        if (c.unicode() == 0 || c.unicode() > 0xFF)
            einByte = false;
    Bytes b;
    // "Zaun" becomes FF FE 5A 61 75 6E, six bytes instead of eight. An empty text gives no bytes
    // at all, not even the marker.
    if (einByte && !text.isEmpty()) {
        b.push_back(0xFF);
        b.push_back(0xFE);
        for (QChar c : text)
            b.push_back(std::uint8_t(c.unicode()));
    } else {
        for (QChar c : text)
            append16(b, c.unicode());
    }
    return b;
}

// The classic type code of a column and the bytes a fixed column takes in the row.
int Typcode(FieldType t)
{
    // The enum's number goes into the file as it is, so renumbering FieldType would change the
    // files.
    return int(t);
}

// A Boolean takes a byte of the fixed area although Zeile() leaves that byte zero and puts the
// value into the mask. 0 stands for a column of variable length.
int FesteBreite(FieldType t)
{
    switch (t) {
    case FieldType::Boolean:
    case FieldType::Byte: return 1;
    case FieldType::Integer: return 2;
    case FieldType::Long:
    case FieldType::Single: return 4;
    case FieldType::Currency:
    case FieldType::Double:
    case FieldType::Date: return 8;
    case FieldType::Text:
    case FieldType::Memo: return 0;
    }
    return 0;
}

bool fest(FieldType t)
{
    return t != FieldType::Text && t != FieldType::Memo;
}

// Works in place, and a second call with the same key restores the data, because the key stream is
// only XORed in. The key must not be empty: its length is a divisor below.
void RC4(const std::uint8_t* schluessel, int schluesselLaenge, std::uint8_t* daten, int laenge)
{
    std::array<std::uint8_t, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[i] = std::uint8_t(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + schluessel[i % schluesselLaenge]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    for (int n = 0, i = 0, j = 0; n < laenge; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        daten[n] ^= s[(s[i] + s[j]) & 0xFF];
    }
}

// The whole file while it is laid out: pages are appended as they are needed.
class Datei {
public:
    // Returns the page's number, which is also its place in the file: page n starts at byte n *
    // 4096. Appending may move the pages in memory, so a pointer from seite() must not be used
    // after this call.
    int neueSeite()
    {
        m_seiten.emplace_back();
        m_seiten.back().fill(0);
        return int(m_seiten.size()) - 1;
    }
    std::uint8_t* seite(int n) { return m_seiten[std::size_t(n)].data(); }
    int anzahl() const { return int(m_seiten.size()); }

    // Rows of a page holding rows (data, long values, maps): placed from the end of the page downwards.
    struct Zeilenseite {
        // -1 means that no page has been taken yet; callers test for it before they ask frei().
        int nummer = -1;
        int zeilen = 0;
        // Offset of the lowest row byte so far. Rows grow down from the page's end while the table
        // of their offsets grows up from the header.
        int ende = Seite;
    };
    // Room for the next row, with the two bytes of its offset entry already taken off. A fresh
    // page gives 4096 - 14 - 2 = 4080; after one row of 100 bytes it is 3996 - 14 - 4 = 3978.
    static int frei(const Zeilenseite& z) { return z.ende - DatenKopf - 2 * (z.zeilen + 1); }

    Zeilenseite zeilenseite(std::uint32_t eigner, bool langwert)
    {
        Zeilenseite z;
        z.nummer = neueSeite();
        std::uint8_t* p = seite(z.nummer);
        p[0] = 0x01;
        p[1] = 0x01;
        // A long-value page carries this mark where other pages name their owner's definition
        // page, so `eigner` is ignored for it.
        if (langwert)
            std::memcpy(p + 4, "LVAL", 4);
        else
            put32(p + 4, eigner);
        aktualisieren(z);
        return z;
    }

    // Adds the row; returns its row number on the page.
    int zeileSetzen(Zeilenseite& z, const Bytes& zeile)
    {
        // Nothing here checks the room; the caller has to compare the row with frei() first. A
        // first row of 100 bytes lands at 3996, and that offset is stored at byte 14 of the page.
        z.ende -= int(zeile.size());
        std::uint8_t* p = seite(z.nummer);
        std::memcpy(p + z.ende, zeile.data(), zeile.size());
        put16(p + DatenKopf + 2 * z.zeilen, std::uint32_t(z.ende));
        ++z.zeilen;
        aktualisieren(z);
        // The row number is the index in the page's offset table, and the low byte of a row
        // pointer.
        return z.zeilen - 1;
    }

    QByteArray bytes() const
    {
        QByteArray out;
        out.reserve(int(m_seiten.size()) * Seite);
        for (const auto& s : m_seiten)
            out.append(reinterpret_cast<const char*>(s.data()), Seite);
        return out;
    }

private:
    void aktualisieren(const Zeilenseite& z)
    {
        std::uint8_t* p = seite(z.nummer);
        put16(p + 12, std::uint32_t(z.zeilen));
        // Unlike frei(), this keeps nothing back for another offset entry: a fresh page records
        // 4082 bytes.
        put16(p + 2, std::uint32_t(std::max(0, z.ende - DatenKopf - 2 * z.zeilen)));
    }

    std::vector<Seitenbild> m_seiten;
};

// Long values (memo texts too long for their row), on pages of their own shared by all tables.
class Langwerte {
public:
    explicit Langwerte(Datei& datei) : m_datei(datei) {}

    // A row pointer (page << 8 | row) to one long-value row.
    std::uint32_t zeile(const Bytes& inhalt)
    {
        // Only the latest page is filled further; room left on an earlier one is not used again.
        if (m_seite.nummer < 0 || Datei::frei(m_seite) < int(inhalt.size()))
            m_seite = m_datei.zeilenseite(0, true);
        const int n = m_datei.zeileSetzen(m_seite, inhalt);
        // Row 2 on page 5 gives 0x502.
        return std::uint32_t(m_seite.nummer) << 8 | std::uint32_t(n);
    }

private:
    Datei& m_datei;
    Datei::Zeilenseite m_seite;
};

// The 12 bytes that stand for a memo in its row, followed by the text itself when it is short.
Bytes Memofeld(const QString& text, Langwerte& langwerte)
{
    const Bytes inhalt = JetText(text);
    const std::uint32_t laenge = std::uint32_t(inhalt.size());
    Bytes b;
    // The length counts encoded bytes, not characters, and the top bits of its word tell how the
    // text is kept: 0x80000000 in the row, 0x40000000 in one long-value row, neither for a chain.
    // "Hecke" is 7 bytes long, so the word is 0x80000007 and the field takes 12 + 7 = 19 bytes.
    if (inhalt.size() <= std::size_t(MemoImZeilenInhalt)) {
        append32(b, laenge | 0x80000000u);
        append32(b, 0);
        append32(b, 0);
        b.insert(b.end(), inhalt.begin(), inhalt.end());
        return b;
    }
    // 4060 bytes. With the 4-byte pointer of a chain a piece makes 4064, which stays below the
    // 4080 of a fresh page, so a piece always fits into one.
    constexpr std::size_t Stueck = Seite - DatenKopf - 2 - 4 - 16;
    if (inhalt.size() <= Stueck) {
        append32(b, laenge | 0x40000000u);
        append32(b, langwerte.zeile(inhalt));
        append32(b, 0);
        return b;
    }
    // A chain of long-value rows, each led by the pointer to the next; written from the last piece on.
    std::vector<Bytes> stuecke;
    // 9000 bytes are cut into pieces of 4060, 4060 and 880.
    for (std::size_t a = 0; a < inhalt.size(); a += Stueck)
        stuecke.emplace_back(inhalt.begin() + long(a), inhalt.begin() + long(std::min(inhalt.size(), a + Stueck)));
    // 0 ends the chain. Going backwards, each piece finds the pointer to its successor ready, and
    // after the loop this holds the pointer to the first piece, which the row stores.
    std::uint32_t naechste = 0;
    for (auto it = stuecke.rbegin(); it != stuecke.rend(); ++it) {
        Bytes zeile;
        append32(zeile, naechste);
        zeile.insert(zeile.end(), it->begin(), it->end());
        naechste = langwerte.zeile(zeile);
    }
    append32(b, laenge);
    append32(b, naechste);
    append32(b, 0);
    return b;
}

struct Spaltenlage {
    int festOffset = 0;   // fixed columns: place after the column count
    int varIndex = 0;     // variable columns: entry of the offset table
};

// Lage() fills in the column places; JetDatenbank adds the page numbers and the map pointer as it
// goes. `tabelle` is only borrowed, so the JetTabelle has to outlive this.
struct Tabellenlage {
    const JetTabelle* tabelle = nullptr;
    bool system = false;
    QList<Spaltenlage> lage;
    int festeLaenge = 0;
    int varAnzahl = 0;
    std::vector<int> definitionsseiten;
    std::vector<int> datenseiten;
    std::uint32_t karte = 0;     // row pointer of the page-usage map
    std::uint32_t naechsterZaehler = 1;
};

// Builds column count, fixed area, variable data, offset table and mask, in that order. A Long and
// the text "Ab" give 2 + 4 + 4 bytes, then end offset 10, offset 6 and count 1, then one mask byte
// 0x03: 17 bytes. A long memo is written to its own pages on the way.
Bytes Zeile(const Tabellenlage& t, const QList<Variant>& werte, Langwerte& langwerte)
{
    const JetTabelle& tab = *t.tabelle;
    const int n = int(tab.spalten.size());
    if (werte.size() != n)
        throw std::invalid_argument("JetSchreiber: row of " + tab.name.toStdString() + " has the wrong number of values");
    Bytes b;
    append16(b, std::uint32_t(n));
    // The fixed area starts zeroed, so a null field keeps its place and later columns do not
    // shift.
    b.resize(std::size_t(2 + t.festeLaenge), 0);
    std::vector<std::uint8_t> maske(std::size_t((n + 7) / 8), 0);
    std::vector<std::uint32_t> varOffsets;
    for (int i = 0; i < n; ++i) {
        const JetSpalte& s = tab.spalten[i];
        const Variant& v = werte[i];
        // The mask bit is itself the value of a Boolean, so null and false come out alike. For the
        // other types the bit says that there is a value.
        if (s.typ == FieldType::Boolean) {
            if (!v.isNull() && v.toBool())
                maske[std::size_t(i / 8)] |= std::uint8_t(1 << (i % 8));
            continue;
        }
        if (!v.isNull())
            maske[std::size_t(i / 8)] |= std::uint8_t(1 << (i % 8));
        if (fest(s.typ)) {
            if (v.isNull())
                continue;
            Bytes f;
            switch (s.typ) {
            case FieldType::Byte: f.push_back(std::uint8_t(v.toLong())); break;
            case FieldType::Integer: append16(f, std::uint32_t(v.toInteger())); break;
            case FieldType::Long: append32(f, std::uint32_t(v.toLong())); break;
            case FieldType::Single: {
                const float x = float(v.toDouble());
                std::uint32_t bits;
                std::memcpy(&bits, &x, 4);
                append32(f, bits);
                break;
            }
            case FieldType::Double:
            case FieldType::Date: {
                // A date is stored as its serial number, in the same eight bytes as a double.
                const double x = v.isDate() ? v.toDate().serial : v.toDouble();
                std::uint64_t bits;
                std::memcpy(&bits, &x, 8);
                append64(f, bits);
                break;
            }
            case FieldType::Currency: append64(f, std::uint64_t(v.toCurrency().scaled)); break;
            default: break;
            }
            // The 2 steps over the column count, which festOffset leaves out.
            std::memcpy(b.data() + 2 + t.lage[i].festOffset, f.data(), f.size());
        }
    }
    if (t.varAnzahl > 0) {
        for (int i = 0; i < n; ++i) {
            const JetSpalte& s = tab.spalten[i];
            if (fest(s.typ))
                continue;
            // Taken before the null check, so that a null column still has an entry: it equals the
            // next offset, giving length 0. Only the mask tells null from an empty text.
            varOffsets.push_back(std::uint32_t(b.size()));
            const Variant& v = werte[i];
            if (v.isNull())
                continue;
            const Bytes f = s.typ == FieldType::Memo ? Memofeld(v.toString(), langwerte) : JetText(v.toString());
            b.insert(b.end(), f.begin(), f.end());
        }
        // The offsets count from the start of the row and stand last column first, after the end
        // offset.
        append16(b, std::uint32_t(b.size()));   // end of the variable data
        for (auto it = varOffsets.rbegin(); it != varOffsets.rend(); ++it)
            append16(b, *it);
        append16(b, std::uint32_t(varOffsets.size()));
    }
    b.insert(b.end(), maske.begin(), maske.end());
    // The limit of 4080 is what frei() gives on a fresh page, so a row that passes here can always
    // be placed.
    if (b.size() > std::size_t(Seite - DatenKopf - 2))
        throw std::invalid_argument("JetSchreiber: a row of " + tab.name.toStdString() + " does not fit into a page");
    return b;
}

// The table definition as one byte stream; it is cut into pages of 4088 bytes after their 8-byte headers.
Bytes Definition(const Tabellenlage& t, std::uint32_t zeilen)
{
    const JetTabelle& tab = *t.tabelle;
    Bytes b;
    append32(b, 0);                              // length, filled in below
    append32(b, 0);
    append32(b, zeilen);
    append32(b, t.naechsterZaehler);
    b.push_back(0x01);
    b.insert(b.end(), 3, 0);
    append32(b, 0);
    b.insert(b.end(), 8, 0);
    // Only the catalogue is laid out with `system` set.
    b.push_back(t.system ? 0x53 : 0x4E);
    append16(b, std::uint32_t(tab.spalten.size()));   // columns a row may have
    append16(b, std::uint32_t(t.varAnzahl));
    append16(b, std::uint32_t(tab.spalten.size()));
    append32(b, 0);                              // logical indexes
    append32(b, 0);                              // index entries
    // One map serves both purposes, so a table's data pages are listed as having free space too.
    // The pointer is still 0 when this runs just to measure the length.
    append32(b, t.karte);                        // pages owned
    append32(b, t.karte);                        // pages with free space
    for (int i = 0; i < tab.spalten.size(); ++i) {
        const JetSpalte& s = tab.spalten[i];
        Bytes e(SpaltenEintrag, 0);
        e[0] = std::uint8_t(Typcode(s.typ));
        put16(e.data() + 5, std::uint32_t(i));
        put16(e.data() + 7, std::uint32_t(t.lage[i].varIndex));
        put16(e.data() + 9, std::uint32_t(i));
        if (!fest(s.typ)) {
            put16(e.data() + 11, 0x409);        // general sort order
            e[16] = 0x01;                        // compressed text allowed
        }
        // 0x01 marks a fixed column and 0x04 a counter: a counter of type Long gets 0x07, a text
        // 0x02.
        e[15] = std::uint8_t((fest(s.typ) ? 0x01 : 0) | 0x02 | (s.zaehler ? 0x04 : 0));
        put16(e.data() + 21, std::uint32_t(t.lage[i].festOffset));
        // A text's size is given in characters and stored in bytes, two for each: 20 becomes 40. A
        // memo gets 0.
        const int laenge = s.typ == FieldType::Text ? 2 * s.groesse : FesteBreite(s.typ);
        put16(e.data() + 23, std::uint32_t(laenge));
        b.insert(b.end(), e.begin(), e.end());
    }
    // The names follow in a block of their own after the column entries, in the same order, each
    // led by its length in bytes: 4 for "Id".
    for (const JetSpalte& s : tab.spalten) {
        append16(b, std::uint32_t(2 * s.name.size()));
        for (QChar c : s.name)
            append16(b, c.unicode());
    }
    append16(b, 0xFFFF);
    // The length covers the whole stream, these four bytes and the end mark included.
    put32(b.data(), std::uint32_t(b.size()));
    return b;
}

int Definitionsseiten(const Tabellenlage& t)
{
    // The row count 0 does no harm: counts and pointers have a fixed width, so only the columns
    // decide the length. Rounded up, 4088 bytes need one page and 4089 need two.
    const int laenge = int(Definition(t, 0).size());
    constexpr int proSeite = Seite - DefinitionKopf;
    return (laenge + proSeite - 1) / proSeite;
}

// Fills the pages reserved earlier, so rows and map pointer must be final by now. A stream of 5000
// bytes puts 4088 on the first page and 912 on the second, which records 3176 free.
void DefinitionSchreiben(Datei& datei, const Tabellenlage& t)
{
    const Bytes b = Definition(t, std::uint32_t(t.tabelle->zeilen.size()));
    constexpr std::size_t proSeite = Seite - DefinitionKopf;
    for (std::size_t k = 0; k < t.definitionsseiten.size(); ++k) {
        std::uint8_t* p = datei.seite(t.definitionsseiten[k]);
        p[0] = 0x02;
        p[1] = 0x01;
        const std::size_t von = k * proSeite;
        const std::size_t bis = std::min(b.size(), von + proSeite);
        put16(p + 2, std::uint32_t(proSeite - (bis - von)));
        // Links each page to the next of its table; 0 marks the last.
        put32(p + 4, k + 1 < t.definitionsseiten.size() ? std::uint32_t(t.definitionsseiten[k + 1]) : 0);
        if (bis > von)
            std::memcpy(p + DefinitionKopf, b.data() + von, bis - von);
    }
}

// Long, Text, Double and Memo get the fixed offsets 0 and 4 and the variable indexes 0 and 1, with
// a fixed area of 12 bytes.
Tabellenlage Lage(const JetTabelle& tab, bool system)
{
    Tabellenlage t;
    t.tabelle = &tab;
    t.system = system;
    for (const JetSpalte& s : tab.spalten) {
        Spaltenlage l;
        if (fest(s.typ)) {
            l.festOffset = t.festeLaenge;
            t.festeLaenge += FesteBreite(s.typ);
        } else {
            l.varIndex = t.varAnzahl++;
        }
        t.lage.append(l);
    }
    // One above the highest counter value: rows with 3 and 7 give 8. Nulls are passed over, and a
    // table without rows keeps 1.
    for (int i = 0; i < tab.spalten.size(); ++i)
        if (tab.spalten[i].zaehler)
            for (const auto& z : tab.zeilen)
                if (!z[i].isNull())
                    t.naechsterZaehler = std::max(t.naechsterZaehler, std::uint32_t(z[i].toLong()) + 1);
    return t;
}

// Called once without layouts, just to learn how many pages the catalogue's definition takes, and
// again when the tables' pages are known. The columns are the same both times, so the number of
// pages holds.
JetTabelle Katalog(const QList<JetTabelle>& tabellen, const std::vector<Tabellenlage>& lagen)
{
    JetTabelle k;
    k.name = QStringLiteral("MSysObjects");
    k.spalten = {{QStringLiteral("Id"), FieldType::Long, 0, false},
                 {QStringLiteral("ParentId"), FieldType::Long, 0, false},
                 {QStringLiteral("Name"), FieldType::Text, 128, false},
                 {QStringLiteral("Type"), FieldType::Integer, 0, false},
                 {QStringLiteral("Flags"), FieldType::Long, 0, false},
                 {QStringLiteral("LvProp"), FieldType::Memo, 0, false}};
    constexpr int Tabellenordner = 0x0F000001;
    // The catalogue lists itself first, with its definition page 2 as Id.
    k.zeilen.append({Variant(2), Variant(Tabellenordner), Variant(QStringLiteral("MSysObjects")),
                     Variant::integer(1), Variant(int(0x80000002u)), Variant::null()});
    // A table's Id is its first definition page, by which a reader finds it. `lagen` must stand in
    // the order of `tabellen`, since the names are matched by position.
    for (std::size_t i = 0; i < lagen.size(); ++i)
        k.zeilen.append({Variant(lagen[i].definitionsseiten.front()), Variant(Tabellenordner),
                         Variant(tabellen[int(i)].name), Variant::integer(1), Variant(0), Variant::null()});
    return k;
}

void Kopfseite(Datei& datei)
{
    std::uint8_t* p = datei.seite(datei.neueSeite());
    p[1] = 0x01;
    std::memcpy(p + 4, "Standard Jet DB", 15);
    put32(p + 0x14, 1);                       // Jet 4
    put16(p + 0x3C, 1252);                    // code page
    put32(p + 0x3E, 0);                       // no page encryption
    put16(p + 0x6E, 0x0409);                  // sort order
    const std::uint8_t schluessel[4] = {0xC7, 0xDA, 0x39, 0x6B};
    // Covers bytes 0x18 to 0x97, so the code page, encryption and sort order fields have to be
    // written before it. The signature and the version at 0x14 stay in the clear.
    RC4(schluessel, 4, p + 0x18, 128);
}

// Holds nothing but its type bytes, yet has to be there: it takes page 1, so that the catalogue's
// definition begins on page 2.
void Seitenkarte(Datei& datei)
{
    std::uint8_t* p = datei.seite(datei.neueSeite());
    p[0] = 0x05;
    p[1] = 0x01;
}

} // namespace

// The first column whose name matches by sameName, or -1.
int JetTabelle::spalte(const QString& gesucht) const
{
    for (int i = 0; i < spalten.size(); ++i)
        if (sameName(spalten[i].name, gesucht))
            return i;
    return -1;
}

QByteArray JetDatenbank(const QList<JetTabelle>& tabellen)
{
    Datei datei;
    Kopfseite(datei);
    Seitenkarte(datei);

    // The catalogue's definition must stand on page 2; its rows name the other tables' definition pages, so
    // every definition gets its pages before any row is written.
    std::vector<Tabellenlage> lagen;
    for (const JetTabelle& t : tabellen)
        lagen.push_back(Lage(t, false));
    JetTabelle katalogPlatzhalter = Katalog(tabellen, {});
    Tabellenlage katalogLage = Lage(katalogPlatzhalter, true);
    for (int k = 0; k < Definitionsseiten(katalogLage); ++k)
        katalogLage.definitionsseiten.push_back(datei.neueSeite());
    for (Tabellenlage& l : lagen)
        for (int k = 0; k < Definitionsseiten(l); ++k)
            l.definitionsseiten.push_back(datei.neueSeite());
    const JetTabelle katalog = Katalog(tabellen, lagen);
    // The layout still points at the placeholder, which lacks the tables' rows; from here on it
    // has to use the full catalogue.
    katalogLage.tabelle = &katalog;

    Langwerte langwerte(datei);
    auto zeilenSchreiben = [&](Tabellenlage& l) {
        Datei::Zeilenseite s;
        for (const auto& werte : l.tabelle->zeilen) {
            // Encoding comes before the page is chosen, as it may itself append long-value pages.
            // A table's data pages therefore need not be adjacent, but their numbers always rise.
            const Bytes z = Zeile(l, werte, langwerte);
            if (s.nummer < 0 || Datei::frei(s) < int(z.size())) {
                // Starts anew for each table, so a data page holds rows of one owner only.
                s = datei.zeilenseite(std::uint32_t(l.definitionsseiten.front()), false);
                l.datenseiten.push_back(s.nummer);
            }
            datei.zeileSetzen(s, z);
        }
    };
    zeilenSchreiben(katalogLage);
    for (Tabellenlage& l : lagen)
        zeilenSchreiben(l);

    // Page-usage maps (kind 0: first page, then one bit per page), one row each on map pages of their own.
    Datei::Zeilenseite karten;
    auto karteSchreiben = [&](Tabellenlage& l) {
        Bytes k;
        // As the page numbers rise, the first and last entries bound the map. Pages 10, 11 and 14
        // give first page 10 and the bits 0, 1 and 4, one byte 0x13. A table without rows gets a
        // map of zeros.
        const std::uint32_t erste = l.datenseiten.empty() ? 0 : std::uint32_t(l.datenseiten.front());
        k.push_back(0);
        append32(k, erste);
        const std::uint32_t letzte = l.datenseiten.empty() ? erste : std::uint32_t(l.datenseiten.back());
        k.resize(5 + (letzte - erste) / 8 + 1, 0);
        for (int s : l.datenseiten)
            k[5 + (std::uint32_t(s) - erste) / 8] |= std::uint8_t(1 << ((std::uint32_t(s) - erste) % 8));
        // A map must fit into one row, which leaves 4075 bytes of bits: a table's data pages may
        // span at most 32600 pages.
        if (k.size() > std::size_t(Seite - DatenKopf - 2))
            throw std::invalid_argument("JetSchreiber: the page map of " + l.tabelle->name.toStdString() + " is too long");
        if (karten.nummer < 0 || Datei::frei(karten) < int(k.size()))
            karten = datei.zeilenseite(0, false);
        l.karte = std::uint32_t(karten.nummer) << 8 | std::uint32_t(datei.zeileSetzen(karten, k));
    };
    karteSchreiben(katalogLage);
    for (Tabellenlage& l : lagen)
        karteSchreiben(l);

    // Last, because the definitions contain the map pointers that were set just above.
    DefinitionSchreiben(datei, katalogLage);
    for (const Tabellenlage& l : lagen)
        DefinitionSchreiben(datei, l);
    return datei.bytes();
}

void JetDateiSchreiben(const QString& pfad, const QList<JetTabelle>& tabellen)
{
    // The image is complete before the file is opened, so an exception from the layout leaves an
    // existing file as it was.
    const QByteArray bytes = JetDatenbank(tabellen);
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("JetSchreiber: cannot write " + pfad.toStdString());
}

QList<JetTabelle> JetTabellenAusBetrieb(const Database& db, const QString& version)
{
    QList<JetTabelle> tabellen;
    for (const QString& name : db.tableNames()) {
        const TableDef def = db.table(name);
        JetTabelle t;
        t.name = def.name;
        QString schluessel;
        for (const FieldDef& f : def.fields) {
            // Only a text keeps its size; the width of other types follows from the type.
            JetSpalte s{f.name, f.type, f.type == FieldType::Text ? f.size : 0, f.autoIncrement};
            if (f.autoIncrement)
                schluessel = f.name;
            // The version field of the System table is turned into a text of 10 characters,
            // whatever type the farm gives it, and its value is replaced below by `version`.
            if (sameName(t.name, QStringLiteral("System")) && sameName(f.name, QStringLiteral("Version"))) {
                s.typ = FieldType::Text;
                s.groesse = 10;
            }
            t.spalten.append(s);
        }
        // Sorting by the counter field, where there is one, gives the rows a fixed order.
        const QString sql = QStringLiteral("SELECT * FROM [%1]").arg(name)
                            + (schluessel.isEmpty() ? QString() : QStringLiteral(" ORDER BY [%1]").arg(schluessel));
        auto rs = db.openRecordset(sql);
        // -1 matches no field index, so the other tables are copied unchanged.
        const int versionsfeld = sameName(t.name, QStringLiteral("System")) ? t.spalte(QStringLiteral("Version")) : -1;
        while (!rs->IsEOF()) {
            QList<Variant> werte;
            // Values and columns are matched by position: the query has to return the fields in
            // the order of def.fields.
            for (int i = 0; i < rs->FieldCount(); ++i)
                werte.append(i == versionsfeld ? Variant(version) : rs->Fields(i).Value());
            t.zeilen.append(werte);
            rs->MoveNext();
        }
        tabellen.append(t);
    }
    return tabellen;
}

// The list must name at least one file; the rows of further files are appended to those of the
// first.
QList<JetTabelle> JetAltbetrieb(const QStringList& zeilendateien)
{
    const auto katalog = schema::SchemaCatalogue::load(schema::SchemaCatalogue::builtInFolder());
    auto zeilen = schema::BuiltinRows::load(zeilendateien.front(), katalog);
    for (int i = 1; i < zeilendateien.size(); ++i)
        zeilen.append(schema::BuiltinRows::load(zeilendateien[i], katalog));
    // Declared before the database, so it is destroyed after it: the connection is closed by the
    // time the folder is removed.
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("alt.0801"));
    schema::writeDatabase(katalog, &zeilen, 0, pfad);
    Database db = Database::open(pfad, {true, true});
    return JetTabellenAusBetrieb(db);
}

} // namespace fq::test
