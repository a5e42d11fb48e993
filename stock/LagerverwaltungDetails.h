#pragma once

// The booking editor `LagerverwaltungDetails`: one manual stock booking, new, changed or copied from the stock
// book's current row (stock/Lagerverwaltung), on two pages ("Allgemeine Daten", "Anmerkung"). It reads the booking
// from the stock book's current row when it becomes active after the stock book asked it to (LagerbuchungAufruf,
// LagerbuchungModus in stock/Lagerstatus.h) and keeps to that booking's key from then on, whatever the stock book
// does meanwhile. A save writes the booking, and on request the article's new price into its master row, in one
// transaction; then the stock book shows the saved booking. ">>" and "<<" save and step to the next or previous
// manual booking of the stock book; automatic bookings belong to their measure and are stepped over.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"
#include "platform/forms/LookupCombo.h"
#include "ui/Feldpruefung.h"
#include "ui/Verweiscombo.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace fq {

class Lagerverwaltung;

class LagerverwaltungDetails : public Form {
public:
    explicit LagerverwaltungDetails(Application& app);
    ~LagerverwaltungDetails() override;

    // --- operations ---------------------------------------------------------------------------------------
    // The leave checks of store, article, quantity, price and value in that order, stopping at the first that
    // fails (pruefung().failed()). Nothing to check for a booking no field was entered in.
    void Kontrolle();
    // Writes the booking (and, after the question, the master price); false when the write failed, which leaves
    // the farm database and the fields as they were.
    bool speichern();
    // The fields for a new booking: the next number, today, the stock book's store, the default variety.
    void Neu();
    // The fields from the stock book's current booking; a copy gets a new number.
    void Laden();
    // Loads the article list of the current group, shows the article with this key, its unit and price.
    void ArtikelLaden(std::int32_t artikel);
    // A field got the focus: the booking counts as changed, checks are armed.
    void GotFocus();

    const Feldpruefung& pruefung() const { return m_pruefung; }
    // The booking number of the last load or save; the key of the booking being changed (0 for a new one).
    double Buchungsnummer = 0;
    std::int32_t Buchung = 0;
    // The price after the booking or the article was last loaded; a different price asks to go to the master.
    double Referenzpreis = 0;

    // --- controls -----------------------------------------------------------------------------------------
    FormDataSource datLagerstelle;
    FormDataSource datartikel;
    FormDataSource datTemp;

    TabControl tabAllgemein;
    Panel panNummer;
    NumberBox txtNummer;
    Panel panDatum;
    DateBox txtDatum;
    Panel panLagerstelle;
    LookupCombo cboLagerstelle;
    Panel panArtikelgruppe;
    ComboBox cboArtikelgruppe;
    Panel panArtikel;
    LookupCombo cboArtikel;
    Panel paneinheit;
    Panel panZugang;
    ComboBox cboZugang;
    Panel panText;
    ComboBox cboText;
    Panel panMenge;
    NumberBox txtMenge;
    Panel panpreis;
    NumberBox txtpreis;
    Panel panWert;
    NumberBox txtWert;
    TextBox txtAnmerkung;
    CommandButton cmdOK;
    CommandButton cmdAbbrechen;
    CommandButton cmdzurueck;
    CommandButton cmdweiter;

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;
    void onUnload(bool& cancel) override;

private:
    Lagerverwaltung* liste() const;
    void feldAnschliessen(Control& feld, std::function<bool()> pruefung);
    bool pruefe(Control& feld, const std::function<bool()>& gut);
    void artikelartSetzen(int gruppe);
    void lagerstellenAnbieten(const Variant& gespeichert);
    void EinheitLaden();
    void gruppeVerlassen();
    void textlisteFuellen();
    void OKKlick();
    void blaettern(bool vor);
    std::int32_t NeueNummer();

    Feldpruefung m_pruefung;
    // The leave checks of the fields the whole-booking check runs, in their order.
    std::vector<std::function<bool()>> m_pruefschritte;
    std::unique_ptr<Verweiscombo> m_lagerstelle;
    std::unique_ptr<Verweiscombo> m_artikel;
    int m_artikelgruppe = -1;
    bool m_kontrolleLaeuft = false;
};

} // namespace fq
