#pragma once

// "Düngebedarfsermittlung (DüV)": the nitrogen need of a German farm's plots by § 4 DüV and Anlage 4 Tabelle 1
// (data/Duengebedarf.h), one plot (a cropping record of the actual plan) and crop year at a time. The window takes
// the plot's Nmin of a day by its three layers (0–30, 30–60, 60–90 cm; table Nminproben) with how it was found (a
// sample's analysis, the state's published value, a calculation, data/Nminmethode.h) and its source, the farmer's
// entries (humus, pre-crop and catch crop of Tabelle 7, film or fleece, an excess after later circumstances with its
// day and reason; for grassland and multi-cut forage the use of Tabelle 9, the dry-matter yield and crude protein,
// the soil of Tabelle 11 and the legumes of Tabelle 12), shows the lines of the scheme with each line's source (the
// autumn N summed from the plot's dressings), and stores the determination ("&Ermitteln und speichern"). Under it
// the farm's total need of the crop year and that of its plots in red areas with the cut of § 13a Abs. 2 Nr. 1, or
// the exemption of its second half-sentence where the red plots' dressings so far stay within it. The print panel prints the chosen plot's lines (project
// "Duengebedarf_Ermittlung.lst") or the farm's total in the form of Anlage 5, one line per plot
// ("Duengebedarf_Anlage5.lst"), to the preview, printer, PDF and XLSX. The report tree offers it to German farms
// only (node "Duengebedarf").

#include "data/Duengebedarf.h"
#include "reports/Berichtsfenster.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace fq {

class Database;

class AusDuengebedarf : public Berichtsfenster {
public:
    explicit AusDuengebedarf(Application& app);

    Panel panJahr;
    ComboBox cboJahr;
    Panel panSchlag;
    ComboBox cboSchlag;
    Panel panTag;
    DateBox txtTag;
    Frame fraNmin;
    Panel panNminTag;
    DateBox txtNminTag;
    Panel panNmin1;
    NumberBox txtNmin1;
    Panel panNmin2;
    NumberBox txtNmin2;
    Panel panNmin3;
    NumberBox txtNmin3;
    CommandButton cmdNmin;
    // How the figure was found (data/Nminmethode.h) and, for a published value or a calculation, its source.
    Panel panNminMethode;
    ComboBox cboNminMethode;
    Panel panNminQuelle;
    TextBox txtNminQuelle;
    Frame fraAngaben;
    Panel panHumus;
    NumberBox txtHumus;
    Panel panVorfrucht;
    ComboBox cboVorfrucht;
    Panel panZwischenfrucht;
    ComboBox cboZwischenfrucht;
    Panel panFolie;
    NumberBox txtFolie;
    Panel panNachtrag;
    NumberBox txtNachtrag;
    Panel panNachtragTag;
    DateBox txtNachtragTag;
    Panel panGrund;
    TextBox txtGrund;
    Panel panNutzung;
    ComboBox cboNutzung;
    Panel panTrockenmasse;
    NumberBox txtTrockenmasse;
    Panel panRohprotein;
    NumberBox txtRohprotein;
    Panel panBodenvorrat;
    ComboBox cboBodenvorrat;
    Panel panLeguminosen;
    ComboBox cboLeguminosen;
    Panel panLeguminosenanteil;
    NumberBox txtLeguminosenanteil;
    // A year of the yield average more than the ordinance's share off the year before: ticked, it counts with that
    // year's yield (Anlage 4 Tabelle 3 Vorbemerkung 1), as the farmer chooses; one box per year the rows may name.
    Panel panErsatz;
    CheckBox& chkErsatz(int index) const;
    int ErsatzAnzahl() const { return int(m_chkErsatz.size()); }
    // The year box `index` stands for while it is shown, 0 else.
    int ErsatzJahr(int index) const;
    Frame fraLinien;
    ListBox lstLinien;
    Label lblHinweis;
    Label lblSumme;
    CommandButton cmdErmitteln;
    // While the farm has the check of the ordinance off, that it is and how it is turned on (data/Duengekontrolle.h).
    Label lblKontrolle;

    void DatenAufbereiten(const QString& modus) override;

    int Jahr() const;
    // The chosen plot's cropping record, 0 none.
    long Anbau() const;
    // Reads the chosen plot's inputs and determination anew and shows them.
    void SchlagZeigen();
    // Stores the Nmin sample of the day (its three layers replace that day's rows of the field piece).
    void NminSpeichern();
    // Determines the chosen plot's need with the window's entries and stores it; says why not where it cannot.
    void Ermitteln();
    // The chosen plot is gone from the farm: says so and lists the year's plots anew.
    void AnbauVerschwunden();
    // The determination shown, with the entries it was made from.
    const Bedarfsermittlung& Ermittlung() const { return m_ermittlung; }
    // The lines as the window lists them.
    QStringList Linientexte() const;

protected:
    void FormularLaden() override;
    void onActivate() override;

private:
    void schlaegeLaden();
    // The lines by the window's entries, with the notes of the stored determination `gespeichert`.
    void linienZeigen(const std::optional<GespeicherterBedarf>& gespeichert);
    // The year boxes for the years that may count with the year before, ticked where the entries choose so.
    void ersatzZeigen();
    // The day whose rules the determination follows (Bedarfsregeltag of the day typed).
    QDate regeltag() const;
    void summeZeigen();
    // Each number field with its caption and its highest value.
    struct Zahlfeld {
        NumberBox* feld;
        Panel* beschriftung;
        double bis;
    };
    std::vector<Zahlfeld> zahlfelder();
    // Which field holds a value out of its range, and the range, in the current language.
    QString zahlfehler(const NumberBox& feld, const Panel& beschriftung) const;
    // False after telling which field holds a value it cannot mean.
    bool zahlenGueltig();
    // The chosen plot's field piece's Nmin sample into its fields.
    void nminZeigen(const Database& db, const QDate& tag);
    void nminMethodeZeigen(const Variant& methode, const Variant& quelle);
    Bedarfsangaben angabenAusFenster() const;
    Betriebslage lageDesSchlags() const;
    void zeileDrucken(std::int16_t prozent, const Bedarfslinie& l);
    void flaecheDrucken(std::int16_t prozent, long anbau, const QString& schlag, const QString& kultur,
                        double flaeche, double bedarf,
                        std::optional<double> phosphat, const QString& gebiet);
    QString text(const QString& element, const QString& teil = QString(), const QString& eigenschaft = QString()) const;

    std::vector<std::unique_ptr<CheckBox>> m_chkErsatz;
    std::vector<int> m_ersatzJahre;   // the year each shown box stands for
    std::optional<Bedarfsangaben> m_angaben;
    Bedarfsermittlung m_ermittlung;
    long m_feldstueck = 0;
    bool m_laedt = false;
};

// Announces the window to the report tree.
void DuengebedarfEinrichten();

} // namespace fq
