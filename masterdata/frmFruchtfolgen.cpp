#include "masterdata/frmFruchtfolgen.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "ui/Verweiscombo.h"

#include <algorithm>
#include <cstring>
#include <string>

// The window's name stands in its settings, not in its constructor.
// text form: frmFruchtfolgen

namespace fq {

namespace {

// The three options of a slot, in the order of the kinds they store (1, 2, 3).
constexpr const char* ARTOPTIONEN[frmFruchtfolgen::ARTEN] = {"optHauptfrucht", "optNebenfrucht", "optZwischenfrucht"};
constexpr const char* ARTKOEPFE[frmFruchtfolgen::ARTEN] = {"Hauptfrucht", "Nebenfrucht", "Zwischenfrucht"};

std::string nr(int i) { return std::to_string(i); }

// The slot table: per slot its crop combo, checked against the slot's offer, then its three kind options; Enter
// runs from an option into the next slot's combo, from the last slot's to OK or the list. The combo's own Enter
// target (its chosen kind) the window sets.
const std::vector<Felddefinition>& felder()
{
    static const std::vector<Felddefinition> alle = [] {
        std::vector<Felddefinition> f;
        for (int i = 1; i <= frmFruchtfolgen::SLOTS; ++i) {
            f.push_back({Tabellenname("cboKulturen" + nr(i)), "", Feldart::Eigene, 0, Pruefart::Eigene});
            const char* weiter = i < frmFruchtfolgen::SLOTS ? Tabellenname("cboKulturen" + nr(i + 1)) : "";
            for (const char* option : ARTOPTIONEN)
                f.push_back({Tabellenname(option + nr(i)), "", Feldart::Eigene, 0, Pruefart::Keine, 0, 0, "", weiter});
        }
        return f;
    }();
    return alle;
}

StammdatenEinstellungen fensterEinstellungen()
{
    StammdatenEinstellungen e;
    e.formular = QStringLiteral("frmFruchtfolgen");
    e.wort = QStringLiteral("Fruchtfolgen");
    e.tabelle = QStringLiteral("Fruchtfolgen");
    e.entwurfstitel = QStringLiteral("Fruchtfolgen");
    e.aktivitaet = {QStringLiteral("aktive Fruchtfolgen"), QStringLiteral("inaktive Fruchtfolgen"),
                    QStringLiteral("alle Fruchtfolgen")};
    e.spalten = Standardspalten();
    // A narrow list leaves the ten slots and their kinds their room beside the hub, in French too; a long name is
    // reached with the list's scroll bar.
    e.listenbreite = 27;
    e.namen.laden = QStringLiteral("ladenFruchtfolgen");
    e.namen.bezeichnungEnterNach = QStringLiteral("cboKulturen1");
    e.seiten = {QStringLiteral("Allgemeine Daten"), QStringLiteral("Anmerkungen")};
    // A field piece follows one rotation.
    e.verweise = {{QString::fromUtf8("Feldstücke"), QStringLiteral("Fruchtfolge")}};
    e.felder = felder();
    return e;
}

} // namespace

frmFruchtfolgen::frmFruchtfolgen(Application& app)
    : Stammdatenfenster(app, fensterEinstellungen()),
      panKulturen(this, QStringLiteral("panKulturen"))
{
    setHeight(7400);
    panKulturen.setCaption(QStringLiteral("Kulturen"));
    for (int a = 0; a < ARTEN; ++a) {
        m_artkoepfe[size_t(a)] = std::make_unique<Panel>(this, QStringLiteral("pan") + QString::fromUtf8(ARTKOEPFE[a]));
        m_artkoepfe[size_t(a)]->setCaption(QString::fromUtf8(ARTKOEPFE[a]));
        // A longer translation breaks into lines ("Culture intermédiaire"), so that the window stands beside the
        // hub on a small screen.
        m_artkoepfe[size_t(a)]->setWordWrap(true);
    }
    const Verweisart kulturen = StammVerweis(QStringLiteral("Kulturen"), 4);
    m_slots.reserve(SLOTS);   // the handlers hold on to their slots
    for (int i = 1; i <= SLOTS; ++i) {
        Slot s;
        s.daten = std::make_unique<FormDataSource>(this, QStringLiteral("datKulturen%1").arg(i));
        s.combo = std::make_unique<LookupCombo>(this, QStringLiteral("cboKulturen%1").arg(i));
        s.beschriftung = std::make_unique<Panel>(this, QStringLiteral("panKultur%1").arg(i));
        s.beschriftung->setCaption(QStringLiteral(" Kultur %1:").arg(i));
        // The three options of a slot are one group of their own.
        for (int a = 0; a < ARTEN; ++a)
            s.arten[size_t(a)] = std::make_unique<OptionButton>(
                this, QString::fromUtf8(ARTOPTIONEN[a]) + QString::number(i), -1, QStringLiteral("Art%1").arg(i));
        m_slots.push_back(std::move(s));
        Slot& slot = m_slots.back();
        verweisAnschliessen(*slot.combo, *slot.daten, kulturen, QStringLiteral("Kultur%1").arg(i));
        // Enter in the combo goes to the slot's chosen kind; without one the focus stays.
        detailfeld(*slot.combo)->enterNach = [&slot]() -> Control* {
            for (const auto& o : slot.arten)
                if (o->value())
                    return o.get();
            return nullptr;
        };
        for (const auto& o : slot.arten)
            anschliessen(*o);
    }

    using namespace layout;
    // An option column is as wide as its German header's word needs ("Zwischenfrucht" whole, "Másodnövény" too);
    // the options hold that width, so that a translation breaks into lines within it ("Culture intermédiaire")
    // rather than widen the window. The slots' captions take the width their text needs in the window's language.
    constexpr int KULTUR = 22;
    int art[ARTEN];
    for (int a = 0; a < ARTEN; ++a)
        art[a] = std::max(15, int(std::strlen(ARTKOEPFE[a])) + 2);
    std::vector<LayoutNode> zeilen{row({gap(), cell(panKulturen, 1, KULTUR), cell(*m_artkoepfe[0]),
                                        cell(*m_artkoepfe[1]), cell(*m_artkoepfe[2])})};
    for (Slot& s : m_slots)
        zeilen.push_back(row({cell(*s.beschriftung), cell(*s.combo, 1, KULTUR), cell(*s.arten[0], 1, art[0]),
                              cell(*s.arten[1], 1, art[1]), cell(*s.arten[2], 1, art[2])}));
    setLayout(rahmenLayout({
        column({group(panAllgemein, {field(panNummer, txtNummer, 6), field(panBezeichnung, txtBezeichnung, 22),
                                     table(std::move(zeilen)), group(panAktiv, {item(chkAktiv)})}),
                stretch()}),
        seitenLayout(1),
    }));
}

frmFruchtfolgen::~frmFruchtfolgen() = default;

int frmFruchtfolgen::art(int slot) const
{
    const Slot& s = m_slots[size_t(slot - 1)];
    for (int a = 0; a < ARTEN; ++a)
        if (s.arten[size_t(a)]->value())
            return a + 1;
    return 0;
}

void frmFruchtfolgen::datenLaden(Recordset& rs)
{
    // A stored "1", "2" or "3" sets its option; anything else, Null too, leaves the slot without a kind.
    for (int i = 1; i <= SLOTS; ++i) {
        const QString gespeichert = Trim(textOderLeer(rs.Fields(QStringLiteral("Art%1").arg(i)).Value()));
        for (int a = 1; a <= ARTEN; ++a)
            optArt(i, a).setValue(gespeichert == QString::number(a));
    }
}

void frmFruchtfolgen::felderLeeren()
{
    for (int i = 1; i <= SLOTS; ++i)
        for (int a = 1; a <= ARTEN; ++a)
            optArt(i, a).setValue(false);
}

void frmFruchtfolgen::datenSchreiben(Recordset& rs)
{
    for (int i = 1; i <= SLOTS; ++i)
        rs.Fields(QStringLiteral("Art%1").arg(i)).setValue(art(i));
}

} // namespace fq
