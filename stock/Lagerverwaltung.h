#pragma once

// The stock book `Lagerverwaltung`: the farm's stock bookings of one store or of all stores within a date range,
// ins, outs or both, narrowed by the grid's filter cells and sorted by a click on a column header. New, edit and
// copy hand the current row to the booking editor `LagerverwaltungDetails`; delete removes the current booking.
// Manual bookings are edited; automatic ones (written by a measure's save) are only copied or deleted.
//
// The list follows every notice on "Lagerbuchungen" (data/Tabellenmeldung.h) and keeps its current booking; a
// notice on "Lagerstellen" refills its store list.

#include "data/Tabellenmeldung.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"
#include "platform/forms/Grid.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

namespace fq {

class Lagerverwaltung : public Form {
public:
    explicit Lagerverwaltung(Application& app);
    ~Lagerverwaltung() override;

    // --- operations the booking editor calls ---------------------------------------------------------------
    // Refills the store list (keeping the chosen store), resets the date range for it and queries; runs when the
    // stores change.
    void ExterneKorrektur();
    // A booking was saved with this date (stored form): a later date than the "to" date becomes the "to" date.
    void KontrolleFilter(const QString& datum);
    // Queries the list with the current filters and switches the buttons; the current booking stays current.
    void Anzeige();
    // Puts the list on the booking with this key; false when the list does not show it.
    bool BuchungZeigen(std::int32_t lnummer);
    // The key of the store the list shows; 0 for all stores.
    std::int32_t Lagerstellenwahl() const;
    // -1: the list has rows; otherwise `anbauten` is the farm's number of cropping records.
    void Funktion(std::int16_t zeilen, std::int32_t anbauten);
    // Deletes the current booking, after asking.
    void LoeschenKlick();

    // The list query as the last Anzeige ran it, with its values.
    QString Abfrage;
    QList<Variant> AbfrageWerte;
    QString Sortierung = QStringLiteral("Nummer,Datum");

    // --- controls (data sources first: the bound grid lets go of them first) --------------------------------
    FormDataSource datLagerverwaltung;
    FormDataSource datTemp;
    FormDataSource datTemp1;

    Panel pannLagerstelle;
    ComboBox cboLagerstelle;
    Panel panDatumVon;
    DateBox txtDatumVon;
    Panel panDatumBis;
    DateBox txtDatumBis;
    Frame fraFruchtart;
    CheckBox chkZugang;
    CheckBox chkAbgang;
    Panel panMain;
    Grid grdLagerverwaltung;
    CommandButton cmdEdit;
    CommandButton cmdNew;
    CommandButton cmdKopieren;
    CommandButton cmdDelete;
    CommandButton cmdschliessen;

    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    void beschriften();
    void lagerstellenFuellen();
    void zeitraumZuruecksetzen();
    void listeAbfragen();
    void anzeigetexte();
    void richtungKlick(CheckBox& geklickt);
    void bearbeiten(std::int16_t modus);
    // The current booking was written by a measure.
    bool automatisch();

    bool m_laedt = false;
    QString m_lagerstelle = QStringLiteral("0");
    std::unique_ptr<Tabellenbeobachtung> m_buchungen;
    std::unique_ptr<Tabellenbeobachtung> m_lagerstellen;
};

// Announces the stock book and the booking editor to the main window.
void LagerverwaltungEinrichten();

} // namespace fq
