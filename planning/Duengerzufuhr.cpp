/*
 * Provides the page for fertiliser brought in, either as transfers of farm manure or as purchases
 * of mineral fertiliser. Two static descriptions hold what differs between them, and one class
 * builds its controls, list filter, loading and saving from the description it is given. Both
 * kinds are stored in Dtrans and told apart by Art 1 or 2. Choosing a fertiliser copies its name
 * and contents into the fields, and m_vorschlag remembers what was copied, so that a later choice
 * replaces untouched suggestions silently but asks before overwriting the user's own entries.
 */
#include "planning/Duengerzufuhr.h"

#include "data/Auswahllisten.h"
#include "data/Datenpfad.h"
#include "data/Textlaengen.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Globals.h"

namespace fq {

namespace {

QString u8(const char* t) { return QString::fromUtf8(t); }

// The constructor formats the quantity by its index, column 2, so a column inserted before it
// would need that index changed.
constexpr Listenspalte Spalten[] = {
    {"Nr.", "Nummer", 600, "Nummer"},
    // "Gärrest Biogasanlage Musterdorf" stands whole.
    {"Bezeichnung", "Bezeichnung", 3100, "Bezeichnung"},
    {"Menge", "Menge", 1100, "Menge"},
};

// Puts the kind's letter between prefix and stem: "txt" and "nummer" give "txtwnummer" for
// transfers and "txtdnummer" for purchases. Both pages create their controls on the same window,
// so the letter keeps the names apart.
QString steuer(const Zufuhrart& a, const char* vor, const char* nach)
{
    return QString::fromUtf8(vor) + QLatin1Char(a.kennung) + QString::fromUtf8(nach);
}

// Derives the names of the data source, the grid and the text keys from the letter; 'w' gives
// "datw", "grdw" and "ladenw". The table is the same for both kinds.
Satzart satzart(char k, const char* titel)
{
    const QString x(QLatin1Char{k});
    return Satzart{
        QStringLiteral("Dtrans"),
        QStringLiteral("dat") + x,
        QStringLiteral("grd") + x,
        u8(titel),
        Spalten,
        QStringLiteral("Anzeige") + x,
        QStringLiteral("laden") + x,
        QStringLiteral("speichern") + x,
        u8("löschen") + x,
    };
}

} // namespace

// Twelve contents form a table of three shares by four columns; the two numbers closing each entry
// are its row and column there. The first three entries must stay N, P2O5 and K2O of the first
// share, because werteladen fills positions 0 to 2. The final 10 multiplies the fertiliser's
// master contents when they are suggested: 0.5 becomes 5.
const Zufuhrart& Wirtschaftsduengertransfer()
{
    static const Zufuhrart art{
        1,
        'w',
        satzart('w', "Wirtschaftsdüngertransfer"),
        QStringLiteral("art <> 0 and aktiv <> 0"),
        u8(" Wirtschaftsdünger:"),
        QStringLiteral(" Menge in t bzw. m3 pro Jahr:"),
        QStringLiteral("####,##0.00"),
        QStringLiteral("###,##0.00"),
        999999.99,
        u8("Nährstoffgehalt des Düngers in kg/t bzw. kg/m3"),
        {u8(" Wirtschaftsdüngeranteil:"), u8(" Nicht Wirtschaftsdüngeranteil (aus Biogasgülle):"),
         u8(" Anteil aus organischen Sekundärrohstoffen:")},
        {QStringLiteral("N"), QStringLiteral("P2O5"), QStringLiteral("K2O"), QStringLiteral("N feldf.")},
        {
            {"txtwn1", "Anfall1N", {"Anfall1N"}, 0, 0},
            {"txtwp1", "Anfall1P", {"Anfall1P"}, 0, 1},
            {"txtwk1", "Anfall1K", {"Anfall1K"}, 0, 2},
            {"txtwn1a", "Anfallfeld1N", {"Anfallfeld1N"}, 0, 3},
            {"txtwn2", "Anfall2N", {"Anfall2N"}, 1, 0},
            {"txtwp2", "Anfall2P", {"Anfall2P"}, 1, 1},
            {"txtwk2", "Anfall2K", {"Anfall2K"}, 1, 2},
            {"txtwn2a", "Anfallfeld2N", {"Anfallfeld2N"}, 1, 3},
            {"txtwn3", "Anfall3N", {"Anfall3N"}, 2, 0},
            {"txtwp3", "Anfall3P", {"Anfall3P"}, 2, 1},
            {"txtwk3", "Anfall3K", {"Anfall3K"}, 2, 2},
            {"txtwn3a", "Anfallfeld3N", {"Anfallfeld3N"}, 2, 3},
        },
        10,
    };
    return art;
}

// Without row titles the contents take a single row of three boxes. The suggestion factor is 1, so
// master contents are taken over unchanged. As for transfers, the first three entries have to be
// N, P2O5 and K2O in this order.
const Zufuhrart& Handelsduengerzukauf()
{
    static const Zufuhrart art{
        2,
        'd',
        satzart('d', "Handelsdüngerzukauf"),
        QStringLiteral("art = 0 and aktiv <> 0"),
        u8(" Handelsdünger:"),
        QStringLiteral(" Menge in kg:"),
        QStringLiteral("#####,##0"),
        QStringLiteral("###,##0"),
        9999999,
        u8("Nährstoffgehalt des Düngers pro kg"),
        {},
        {QStringLiteral("N"), QStringLiteral("P2O5"), QStringLiteral("K2O")},
        {
            // One set of contents: every share's columns hold it.
            {"txtdn", "Anfall1N", {"Anfall1N", "Anfallfeld1N", "Anfall2N", "Anfallfeld2N", "Anfall3N", "Anfallfeld3N"}, 0, 0},
            {"txtdp", "Anfall1P", {"Anfall1P", "Anfall2P", "Anfall3P"}, 0, 1},
            {"txtdk", "Anfall1K", {"Anfall1K", "Anfall2K", "Anfall3K"}, 0, 2},
        },
        1,
    };
    return art;
}

namespace {

// The column list has to contain whatever this class later reads by name through zelle(): Lnummer,
// bezeichnung, art, aktiv, N, P and K. The condition limits the choice to the kind's own active
// fertilisers.
Verweisart Duengerverweis(const Zufuhrart& a)
{
    Verweisart art = StammVerweis(u8("Dünger"));
    art.bedingung = a.duengerbedingung;
    art.spalten = QStringLiteral("Lnummer, nummer, bezeichnung, art, aktiv, N, P, K");
    return art;
}

} // namespace

Duengerzufuhr::Duengerzufuhr(Duengerplanung& fenster, int seite, const Zufuhrart& a)
    : Satzseite(fenster, seite, a.satz),
      datduenger(&fenster, steuer(a, "dat", "dünger")),
      panduenger(&fenster, steuer(a, "pan", "dünger")),
      cboduenger(&fenster, steuer(a, "cbo", "dünger")),
      pannummer(&fenster, steuer(a, "pan", "nummer")),
      txtnummer(&fenster, steuer(a, "txt", "nummer")),
      panbezeichnung(&fenster, steuer(a, "pan", "bezeichnung")),
      txtbezeichnung(&fenster, steuer(a, "txt", "bezeichnung")),
      pancodierung(&fenster, steuer(a, "pan", "codierung")),
      txtcodierung(&fenster, steuer(a, "txt", "codierung")),
      panmenge(&fenster, steuer(a, "pan", "menge")),
      txtmenge(&fenster, steuer(a, "txt", "menge")),
      fragehalt(&fenster, steuer(a, "fra", "gehalt")),
      duenger(cboduenger, datduenger, Duengerverweis(a)),
      m_zufuhr(a)
{
    panduenger.setCaption(a.duengerTitel);
    pannummer.setCaption(QStringLiteral(" Nummer:"));
    panbezeichnung.setCaption(QStringLiteral(" Bezeichnung:"));
    pancodierung.setCaption(QStringLiteral(" Codierung:"));
    panmenge.setCaption(a.mengenTitel);
    fragehalt.setCaption(a.gehaltTitel);
    grid.column(2).numberFormat = a.listenmaske;
    grid.columnsChanged();
    // Box i belongs to description entry i; laden, schreiben and inhalt all rely on the two lists
    // running in parallel.
    for (const Gehaltfeld& g : a.gehalte)
        m_gehalte.push_back(std::make_unique<NumberBox>(&fenster, u8(g.name)));
    // Row titles go into m_titel first and column titles after them, and inhalt counts on that.
    // For transfers K2O is column 2 and sits at 3 + 2 = 5; for purchases, with no row titles, it
    // sits at 2.
    for (std::size_t i = 0; i < a.zeilenTitel.size(); ++i) {
        m_titel.push_back(std::make_unique<Label>(&fenster, steuer(a, "lbl", "zeile") + QString::number(i + 1)));
        m_titel.back()->setCaption(a.zeilenTitel[i]);
    }
    for (std::size_t i = 0; i < a.spaltenTitel.size(); ++i) {
        m_titel.push_back(std::make_unique<Label>(&fenster, steuer(a, "lbl", "spalte") + QString::number(i + 1)));
        m_titel.back()->setCaption(a.spaltenTitel[i]);
        m_titel.back()->setAlignment(Alignment::Right);
    }

    // A fertiliser brings its name and contents as soon as it is chosen from the list.
    verweisAnschliessen(
        duenger, txtnummer,
        [this] {
            // Name and contents are handled separately, each with its own question, so the user
            // can keep an edited name and still take the new contents.
            bezeichnungenladen();
            werteladen();
        },
        true);
    zahlfeldAnschliessen({&txtnummer, QStringLiteral("nummer"), 1, 999, QStringLiteral("##0"), &txtbezeichnung});
    codefeldAnschliessen(txtcodierung, txtbezeichnung);
    namensfeldAnschliessen(txtbezeichnung, &txtmenge, element("Bezeichnung"));
    // The lower bound is the negated limit, so quantities of either sign are accepted. The
    // contents below start at 0.
    zahlfeldAnschliessen({&txtmenge, QStringLiteral("menge"), -a.mengenGrenze, a.mengenGrenze, a.mengenmaske,
                          m_gehalte.empty() ? nullptr : m_gehalte.front().get()});
    // Links each content box to the one after it; the last has no successor and passes nullptr.
    for (std::size_t i = 0; i < m_gehalte.size(); ++i)
        zahlfeldAnschliessen({m_gehalte[i].get(), u8(a.gehalte[i].spalte), 0, 999.9999, QStringLiteral("##0.0000"),
                              i + 1 < m_gehalte.size() ? m_gehalte[i + 1].get() : nullptr});
}

Duengerzufuhr::~Duengerzufuhr() = default;

QString Duengerzufuhr::element(const char* stamm) const { return steuer(m_zufuhr, "txt", stamm); }

void Duengerzufuhr::fensterLaden()
{
    datduenger.setDatabaseName(Betriebspfad());
    // The name's length matters beyond typing: bezeichnungenladen cuts a copied name to the box's
    // maxLength.
    TextlaengenAusDemKatalog(QStringLiteral("Dtrans"), {{txtbezeichnung, QStringLiteral("bezeichnung")},
                                                        {txtcodierung, QStringLiteral("Codierung")}});
}

SqlTeil Duengerzufuhr::listenbedingung() const { return {QStringLiteral("Art = ?"), {m_zufuhr.art}}; }

void Duengerzufuhr::laden()
{
    if (!zeilen())
        return;
    Recordset& rs = daten.recordset();
    // Marks the fields as being filled by the program. It has to be reset on both ways out, after
    // an error as well as at the end.
    laedt = true;
    // A stored record's values are not suggestions. With nothing remembered, choosing another
    // fertiliser asks before it replaces a loaded name.
    m_vorschlag = {};
    try {
        const Variant schluessel = rs.Fields(u8("dünger")).Value();
        // The choice list is loaded before the reference is shown in it; a null key is passed as
        // 0.
        duenger.angebotLaden(CStr(Nz(schluessel, 0)));
        verweisZeigen(duenger, schluessel);
        txtnummer.setValue(rs.Fields(QStringLiteral("nummer")).Value());
        txtbezeichnung.setText(Trim(CStr(Nz(rs.Fields(QStringLiteral("bezeichnung")).Value(), QString()))));
        txtcodierung.setText(Trim(CStr(Nz(rs.Fields(QStringLiteral("Codierung")).Value(), QString()))));
        txtmenge.setValue(rs.Fields(QStringLiteral("menge")).Value());
        // Reads one column per box. For purchases the N box is filled from Anfall1N alone,
        // although schreiben stores it in six columns.
        for (std::size_t i = 0; i < m_gehalte.size(); ++i)
            m_gehalte[i]->setValue(rs.Fields(u8(m_zufuhr.gehalte[i].spalte)).Value());
    } catch (const RuntimeError& fehler) {
        // Fields set before the error keep their new values; the rest still show what they held
        // before.
        laedt = false;
        fenster().app().MsgBox(text(art().ladenTeil, QStringLiteral("fehler"), std::int16_t(fehler.number()),
                                    fehler.description()),
                               msg::Critical, FehlerTitel);
        return;
    }
    laedt = false;
}

void Duengerzufuhr::neu()
{
    laedt = true;
    duenger.angebotNeu();
    txtnummer.setValue(Variant::null());
    txtcodierung.setText(QString());
    // With the name empty, bezeichnungenladen below takes the fertiliser's name without asking.
    txtbezeichnung.setText(QString());
    txtmenge.setValue(Variant(0.0));
    for (auto& g : m_gehalte)
        g->setValue(Variant(0.0));
    m_vorschlag = {};
    // A transfer starts with the first farm manure proper, a purchase with the first mineral fertiliser, with its
    // name and contents.
    const Recordset* angebot = datduenger.hasRecordset() ? &datduenger.recordset() : nullptr;
    for (int i = 0; angebot && i < angebot->rowCount(); ++i) {
        const int art = CInt(Nz(duenger.zelle(i, QStringLiteral("art")), 0));
        // Purchases look for art 0 and transfers for art 1, although the transfer list offers
        // every art other than 0. If its rows have art 2, 1 and 1 and all are active, the second
        // row is taken.
        if (CInt(Nz(duenger.zelle(i, QStringLiteral("aktiv")), 0)) > 0 && (m_zufuhr.art == 2 ? art == 0 : art == 1)) {
            if (duenger.anzeigen(duenger.zelle(i, QStringLiteral("Lnummer")))) {
                bezeichnungenladen();
                werteladen();
            }
            // The search ends at the first match even if it could not be shown; the record then
            // starts with no name and zero contents.
            break;
        }
    }
    laedt = false;
}

// Numbers run separately for each kind and year. A highest number of 14 gives 15, gaps are not
// filled, and a year without records yields a null maximum and starts at 1. The result is not held
// to the field's upper limit of 999 here.
void Duengerzufuhr::neueNummer()
{
    auto rs = Database::open(Betriebspfad())
                  .openRecordset(QStringLiteral("Select Max(nummer) from Dtrans where Art = ? and Jahr = ?"),
                                 {m_zufuhr.art, jahr()});
    const Variant hoechste = rs->RecordCount() > 0 ? rs->Fields(0).Value() : Variant::null();
    txtnummer.setValue(Variant(hoechste.isNull() ? 1 : CLng(hoechste) + 1));
}

// Uses the same scope as neueNummer, kind and year. The coding is not part of it, so records with
// different codings still share one sequence of numbers. An empty field is compared as 0.
SqlTeil Duengerzufuhr::gleicheNummer() const
{
    return {QStringLiteral("Art = ? and Jahr = ? and nummer = ?"),
            {m_zufuhr.art, jahr(), CLng(Nz(txtnummer.value(), 0))}};
}

double Duengerzufuhr::gezeigteNummer() const { return CDbl(Nz(txtnummer.value(), 0)); }

bool Duengerzufuhr::felderPruefen()
{
    // An empty number is rejected before its range is tested. The name is checked only once the
    // number has passed, so one faulty field is reported at a time.
    const bool nummer = feldPruefen(
        txtnummer, [this] { return !txtnummer.value().isNull() && ImBereich(txtnummer); }, element("Nummer"));
    return nummer && namePruefen(txtbezeichnung, element("Bezeichnung"));
}

// Fills the columns of the record it is handed; it neither puts the record into edit mode nor
// updates it. Kind and year come from the page and the window, not from a field on the page.
void Duengerzufuhr::schreiben(Recordset& rs)
{
    auto setze = [&rs](const QString& feld, const Variant& wert) { rs.Fields(feld).setValue(wert); };
    setze(QStringLiteral("Status"), 0);
    setze(QStringLiteral("Aktiv"), 1);
    setze(QStringLiteral("Art"), m_zufuhr.art);
    setze(QStringLiteral("Jahr"), jahr());
    // The key is taken from the combo's tag rather than its visible text; a tag without a number
    // gives 0.
    setze(u8("dünger"), CLng(Val(cboduenger.tag())));
    setze(QStringLiteral("nummer"), Feldwert(txtnummer));
    setze(QStringLiteral("bezeichnung"), Trim(txtbezeichnung.text()));
    setze(QStringLiteral("Codierung"), Trim(txtcodierung.text()));
    setze(QStringLiteral("menge"), Feldwert(txtmenge));
    // Writes a box to all of its storage columns. A purchase with 27 for N puts 27 into Anfall1N,
    // Anfall2N, Anfall3N and the three Anfallfeld columns, while a transfer's box has a single
    // column.
    for (std::size_t i = 0; i < m_gehalte.size(); ++i)
        for (const char* spalte : m_zufuhr.gehalte[i].speicherspalten)
            setze(u8(spalte), Feldwert(*m_gehalte[i]));
}

void Duengerzufuhr::bezeichnungenladen()
{
    const int zeile = duenger.gewaehlteZeile();
    if (zeile < 0)
        return;
    const QString jetzt = Trim(txtbezeichnung.text());
    // Asks only when the box holds text that differs from the last suggestion. An untouched
    // "Rindergülle" is replaced silently; after a change to "Rindergülle Nord" the question comes,
    // and a refusal leaves both the name and the remembered suggestion as they are.
    if (!jetzt.isEmpty() && jetzt != m_vorschlag.name &&
        !fragen(QStringLiteral("bezeichnungenladen") + QLatin1Char(m_zufuhr.kennung)))
        return;
    txtbezeichnung.setText(Left(Trim(CStr(Nz(duenger.zelle(zeile, QStringLiteral("bezeichnung")), QString()))),
                                txtbezeichnung.maxLength() > 0 ? txtbezeichnung.maxLength() : 255));
    // Remembers the text as the box holds it after cutting and trimming. Keeping the full master
    // name would make a shortened one look like an edit by the user.
    m_vorschlag.name = Trim(txtbezeichnung.text());
}

void Duengerzufuhr::werteladen()
{
    const int zeile = duenger.gewaehlteZeile();
    // Works on the first three boxes, N, P2O5 and K2O. For transfers these belong to the first
    // share; its fourth column and the other two shares are left alone.
    if (zeile < 0 || m_gehalte.size() < 3)
        return;
    bool belegt = false;
    // Starts true only if an earlier suggestion is remembered, and a single difference or a null
    // on either side turns it false. After a suggestion of 5, 2 and 7, unchanged boxes are
    // replaced silently, while 6, 2 and 7 lead to the question.
    bool vorgeschlagen = m_vorschlag.gehalte.size() == 3;
    for (std::size_t i = 0; i < 3; ++i) {
        belegt = belegt || NichtNull(*m_gehalte[i]);
        const Variant jetzt = m_gehalte[i]->value();
        vorgeschlagen = vorgeschlagen && !jetzt.isNull() && !m_vorschlag.gehalte[i].isNull() &&
                        CDbl(jetzt) == CDbl(m_vorschlag.gehalte[i]);
    }
    if (belegt && !vorgeschlagen && !fragen(QStringLiteral("werteladen") + QLatin1Char(m_zufuhr.kennung)))
        return;
    const char* naehrstoffe[] = {"N", "P", "K"};
    m_vorschlag.gehalte.clear();
    for (std::size_t i = 0; i < 3; ++i) {
        const Variant gehalt = duenger.zelle(zeile, QString::fromLatin1(naehrstoffe[i]));
        // A content missing from the master data stays null instead of turning into 0.
        m_gehalte[i]->setValue(gehalt.isNull() ? gehalt : Variant(CDbl(gehalt) * m_zufuhr.vorschlagsfaktor));
        // Reads the value back from the box, so the exact comparison on the next choice is made
        // against what the box really returns.
        m_vorschlag.gehalte.push_back(m_gehalte[i]->value());
    }
}

LayoutNode Duengerzufuhr::inhalt()
{
    using namespace layout;
    // Without row titles there is still one row for the boxes, with a gap where the title would
    // stand.
    const std::size_t zeilen = m_zufuhr.zeilenTitel.empty() ? 1 : m_zufuhr.zeilenTitel.size();
    const std::size_t spalten = m_zufuhr.spaltenTitel.size();
    std::vector<LayoutNode> tabelle;
    std::vector<LayoutNode> kopf{gap()};
    for (std::size_t s = 0; s < spalten; ++s)
        kopf.push_back(cell(*m_titel[m_zufuhr.zeilenTitel.size() + s]));
    tabelle.push_back(row(std::move(kopf)));
    for (std::size_t z = 0; z < zeilen; ++z) {
        std::vector<LayoutNode> r{m_zufuhr.zeilenTitel.empty() ? gap() : cell(*m_titel[z])};
        for (std::size_t s = 0; s < spalten; ++s)
            for (std::size_t i = 0; i < m_gehalte.size(); ++i)
                if (m_zufuhr.gehalte[i].zeile == int(z) && m_zufuhr.gehalte[i].spalte_ == int(s))
                    r.push_back(cell(*m_gehalte[i], 1, 9));
        tabelle.push_back(row(std::move(r)));
    }
    return beside(item(grid, 1, ListenbreiteZeichen(Spalten), 16),
                  column({
                      field(panduenger, cboduenger, 38),
                      row({field(pannummer, txtnummer, 6), field(pancodierung, txtcodierung, 7), stretch()}),
                      field(panbezeichnung, txtbezeichnung, 38),
                      row({field(panmenge, txtmenge, 12), stretch()}),
                      group(fragehalt, {table(std::move(tabelle))}),
                      stretch(),
                  }, 2),
                  1, 2);
}

} // namespace fq
