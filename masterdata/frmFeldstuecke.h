#pragma once

// The field-pieces window: the master-data frame with the field piece's site values, its soil and site classes,
// its crop rotation, its default cropping restrictions and codes, and its land-register parcels, which are edited
// in five rows over an in-memory list and saved with the field piece in one transaction. A field piece that a
// cropping record or a measure names is not deleted.

#include "data/Neuanlagen.h"
#include "masterdata/Stammdatenfenster.h"
#include "platform/forms/LookupCombo.h"
#include "ui/Verweiscombo.h"
#include "ui/Zeilenblock.h"

#include <cstdint>

#include <map>
#include <memory>
#include <vector>

namespace fq {

// The controls of one visible parcel row.
struct Parzellenzeile {
    Parzellenzeile(Form* form, int zeile);
    // The seven entry controls, in their tab order.
    std::vector<Control*> eingaben();
    std::vector<OptionButton*> verhaeltnis() { return {&opteigen, &optzugepachtet, &optnutzung, &optverpachtet}; }

    TextBox txtGrundstuecksnummer;
    NumberBox txtErtragsmesszahl;
    NumberBox txtGDB;
    NumberBox txtDKM;
    NumberBox txtAnteil;
    NumberBox txtBKZ;
    FormDataSource datEigentuemer;
    LookupCombo cboEigentuemer;
    TextBox txtKatastralgemeinde;
    OptionButton opteigen;
    OptionButton optzugepachtet;
    OptionButton optnutzung;
    OptionButton optverpachtet;
    Verweiscombo eigentuemer;
};

class frmFeldstuecke : public Stammdatenfenster {
public:
    static constexpr int SICHTBAR = 5;   // parcel rows on screen

    explicit frmFeldstuecke(Application& app);
    ~frmFeldstuecke() override;

    using Stammdatenfenster::schalter;
    using Stammdatenfenster::textfeld;
    using Stammdatenfenster::liste;
    using Stammdatenfenster::zahl;

    // Show the rotation with this key; false (combo unchanged) when it is not offered.
    bool TextAnzeigePacht(const Variant& lnummer) { return m_fruchtfolge.anzeigen(lnummer); }
    // An option button of the soil and site classes ("opt13a").
    OptionButton& option(const QString& name) const;
    Parzellenzeile& parzelle(int r) { return *m_zeilen[size_t(r)]; }
    const Zeilenblock& block() const { return m_block; }
    void Aktivieren(std::int16_t zwang) override;
    // The totals and each visible row's soil-climate number, over the whole list (the rows shown as typed).
    void berechnen();

    std::vector<Grundstueckszeile> Grundstueckszeilen;
    // A German farm's field piece: its area under § 13a DüV by crop year ("rot", "gelb"; "" chosen none), as read
    // and chosen since, saved with the field piece.
    std::map<int, QString> Gebiete;
    double SummeFlaeche = 0;
    double SummeGrundstuecksflaeche = 0;
    double SummeErtragsmesszahl = 0;

    FormDataSource datPacht;
    Panel panPacht;
    LookupCombo cboPacht;
    Panel panDuengerarten;
    Panel panPflanzenschutz;
    Panel panStickstoff;
    Panel panGrundstuecke;
    ScrollBar vsbGrundstuecke;
    CommandButton cmdNew;
    CommandButton cmdDelete;
    CommandButton cmdUp;
    CommandButton cmdDown;
    Panel panSumme;
    Panel panSumme1;
    Panel panSumme2;
    Panel panSumme3;
    Panel panSumme4;
    Panel panSumme5;
    // The farm's map, the import of the aid application's polygons and their check list, on the field pieces.
    CommandButton cmdKarte;
    CommandButton cmdGeometrieImportieren;
    CommandButton cmdGeometriePruefen;

private:
    void datenLaden(Recordset& rs) override;
    void datenSchreiben(Recordset& rs) override;
    void felderLeeren() override;
    void nachDemBinden() override;
    void abhaengigeSchreiben(const Variant& lnummer) override;
    void abhaengigeLoeschen(const Variant& lnummer) override;
    void zeilenAnschliessen(int r);
    void zeigen(int r, int eintrag);
    void uebernehmen(int r, int eintrag);
    void sperren(int r, bool gesperrt);
    void grundstueckNeu();
    void grundstueckLoeschen();
    void verschieben(int neueZeile);
    void gemeindeUebernehmen(int r);
    LayoutNode grundstueckLayout();
    void vorgabeZeigen(const QString& spalte, const Variant& wert);
    LayoutNode klassenLayout();
    int gebietsjahr() const;
    void gebietZeigen();
    void gebietMerken();
    void gebieteLaden(const Variant& lnummer);

    // One option group of the soil and site classes: its column and its buttons in code order (code 1 first).
    struct Klasse {
        QString spalte;
        Panel* beschriftung;
        std::vector<OptionButton*> knoepfe;
    };
    std::vector<std::unique_ptr<Control>> m_eigene;
    std::vector<Klasse> m_klassen;
    Verweiscombo m_fruchtfolge;
    std::vector<std::unique_ptr<Parzellenzeile>> m_zeilen;
    Zeilenblock m_block;
    bool m_mitGebiet = false;
    bool m_gebietZeigt = false;   // the combo shows a year's area, which is no choice
    std::map<int, QString> m_gebieteGelesen;
};

} // namespace fq
