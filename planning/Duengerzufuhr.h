#pragma once

// Tabs 1 and 3 of the fertiliser-planning window: the farm-manure transfers ("Wirtschaftsdüngertransfer", `Dtrans`
// rows of `Art` 1) and the mineral-fertiliser purchases ("Handelsdüngerzukauf", `Art` 2) of a harvest year. Both
// are this one tab in two configurations (Zufuhrart): the kind, the fertilisers offered, the control names and
// texts, and the nutrient contents. A transfer gives its manure's contents in three shares (farm manure, biogas
// slurry that is no farm manure, organic secondary raw materials), each with N, P2O5, K2O and the field-effective
// N, in kg per t or m3; a purchase has one set of contents per kg, stored in every share's columns. A new record's
// first fertiliser and every fertiliser chosen (from the list at once, a typed one on leaving the box) propose its
// name and its contents (a transfer's per cent times 10 in the first share), asking before they replace what the
// user entered.

#include "planning/Satzseite.h"

#include <memory>
#include <vector>

namespace fq {

// A contents field: its control name, the column it shows, the columns it is saved into, and its place in the
// contents table (row and column of the captions).
struct Gehaltfeld {
    const char* name;
    const char* spalte;
    std::vector<const char*> speicherspalten;
    int zeile;
    int spalte_;
};

struct Zufuhrart {
    std::int16_t art;                 // `Dtrans.Art`: 1 transfer, 2 purchase
    char kennung;                     // the letter after the prefix of the control and operation names: 'w', 'd'
    Satzart satz;
    QString duengerbedingung;         // the fertilisers offered
    QString duengerTitel;             // the fertiliser's caption
    QString mengenTitel;
    QString mengenmaske;
    QString listenmaske;              // the amount in the list
    double mengenGrenze;              // the amount lies within -grenze .. grenze
    QString gehaltTitel;
    std::vector<QString> zeilenTitel; // one caption per share (none for one set of contents)
    std::vector<QString> spaltenTitel;
    std::vector<Gehaltfeld> gehalte;  // in Enter order; the first three take a proposal's N, P2O5 and K2O
    double vorschlagsfaktor;          // from the fertiliser's per cent to the contents' unit
};

const Zufuhrart& Wirtschaftsduengertransfer();
const Zufuhrart& Handelsduengerzukauf();

class Duengerzufuhr : public Satzseite {
public:
    // On tab `seite` of the window.
    Duengerzufuhr(Duengerplanung& fenster, int seite, const Zufuhrart& art);
    ~Duengerzufuhr() override;

    const Zufuhrart& zufuhr() const { return m_zufuhr; }
    LayoutNode inhalt() override;

    void fensterLaden() override;
    void laden() override;
    void neu() override;
    void neueNummer() override;
    Control& ersterFokus() override { return cboduenger; }

    // The chosen fertiliser's name (asks when one is entered) and contents (asks when one of the first three holds
    // anything); what the last proposal wrote is replaced without a question.
    void bezeichnungenladen();
    void werteladen();

    NumberBox& gehalt(int i) { return *m_gehalte[std::size_t(i)]; }
    int gehaltAnzahl() const { return int(m_gehalte.size()); }

    // --- controls (data sources first) -------------------------------------------------------------------------
    FormDataSource datduenger;        // "datddünger", "datwdünger"
    Panel panduenger;
    LookupCombo cboduenger;           // "cboddünger", "cbowdünger"
    Panel pannummer;
    NumberBox txtnummer;              // "txtdnummer", "txtwnummer"
    Panel panbezeichnung;
    TextBox txtbezeichnung;
    Panel pancodierung;
    TextBox txtcodierung;
    Panel panmenge;
    NumberBox txtmenge;
    Frame fragehalt;
    Verweiscombo duenger;

protected:
    SqlTeil listenbedingung() const override;
    SqlTeil gleicheNummer() const override;
    void schreiben(Recordset& rs) override;
    bool felderPruefen() override;
    double gezeigteNummer() const override;
    Control& nummernfeld() override { return txtnummer; }

private:
    QString element(const char* stamm) const;

    const Zufuhrart& m_zufuhr;
    // What the last proposal wrote into the name and the first three contents, until the record is shown anew.
    struct {
        QString name;
        std::vector<Variant> gehalte;
    } m_vorschlag;
    std::vector<std::unique_ptr<NumberBox>> m_gehalte;
    std::vector<std::unique_ptr<Label>> m_titel;
};

} // namespace fq
