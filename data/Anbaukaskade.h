#pragma once

// The cascade of selection lists over the actual cropping plan (Anbau, Variante 0) that the measure wizard and the
// plan wizard both show: harvest years → usage types → crops → varieties → codings → fields with their parts,
// narrowed by the three crop-kind boxes. A click in a list refills every list after it, fully selected; a level
// that finds nothing switches itself and the levels after it off. A wizard is a Form and an Anbaukaskade: the
// cascade's controls are members of the window under the names its layout, texts and tests address, and both
// wizards offer the same records the same way. What the two wizards do differently is said by `Kaskadenart`.

#include "platform/forms/Controls.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace fq {

class Form;
class FormDataSource;

struct Kaskadenart {
    // Several harvest years may be chosen (the measure wizard: its rows may come from several years, "Alle" takes
    // every year); else one (the plan wizard: "Alle" picks the first year, and the year counts only while chosen).
    // The lists after the years always show the current year's records.
    bool mehrereJahre = true;
    // Whether a year of the list is the one to preselect; without any such year the last year is.
    std::function<bool(const Variant& jahr)> vorauswahl;
    // Crops, varieties and fields stay switched on when they find nothing (the measure wizard); else such a list
    // is switched off like the others.
    bool leereListenAn = false;
    // The coding columns (Codierung1 to Codierung<N>) the field list's coding condition looks at.
    std::int16_t codierungsspalten = 1;
    // The field list stays empty while codings are listed but none of them is chosen.
    bool felderNurMitCodierung = false;
};

class Anbaukaskade {
public:
    Anbaukaskade(const Anbaukaskade&) = delete;
    Anbaukaskade& operator=(const Anbaukaskade&) = delete;

    Frame fraFruchtart;
    CheckBox chkHauptfrucht;
    CheckBox chkNebenfrucht;
    CheckBox chkZwischenfrucht;
    Frame fraJahr;
    ListBox lstJahr;
    CommandButton cmdJahr;
    Frame fraNutzungsart;
    ListBox lstNutzungsart;
    CommandButton cmdNutzungsart;
    Frame fraKultur;
    ListBox lstKultur;
    CommandButton cmdKultur;
    Frame fraSorte;
    ListBox lstSorte;
    CommandButton cmdSorte;
    Frame fraCode;
    ListBox lstCode;
    CommandButton cmdCode;
    Frame fraSchlag;
    ListBox lstSchlag;
    CommandButton cmdSchlag;

    // The first activation ticks "Hauptfrüchte" and fills every list, so that the lists and an OK straight away
    // use one crop-kind condition; later activations keep the choice.
    void ErstesFuellen();
    // Refills the list of the level (1 years ... 6 fields) and every list after it.
    void ListenLaden(int ebene);
    // The crop-kind condition of the three boxes: " and Frucht=1 " and the like, "" for all or none.
    QString AuswahlFrucht() const;
    // Every cropping record of the chosen years, fields, crops and varieties, by field number and part. A divided
    // field piece's records still need `TeilGewaehlt`.
    QString AnbauAbfrage() const;
    // Whether a record of the field piece's part is chosen: an undivided field piece's always, a part only with its
    // own entry selected.
    bool TeilGewaehlt(std::int32_t feldstueck, std::int32_t teil) const;

protected:
    // The controls go on the window; the look-ups use its two data sources, which may still be unbuilt here.
    Anbaukaskade(Form& fenster, FormDataSource& datTemp, FormDataSource& datTemp1, Kaskadenart art);
    ~Anbaukaskade() = default;

private:
    void listeSchalten(ListBox& liste, CommandButton& alle, bool an);
    bool stufeLaden(int ebene, const QString& frucht);
    bool jahreLaden(const QString& frucht);
    bool nutzungsartenLaden(const QString& frucht);
    bool kulturenLaden(const QString& frucht);
    bool sortenLaden(const QString& frucht);
    bool anbaulisteLaden(ListBox& liste, const QString& spalte, const QString& frucht, const QString& kulturen);
    bool codierungenLaden(const QString& frucht);
    bool schlaegeLaden(const QString& frucht);
    QString aktuellesJahr() const;
    void alleKlick(ListBox& liste, int naechsteEbene);
    void fruchtartKlick(CheckBox& geklickt);

    FormDataSource& m_datTemp;
    FormDataSource& m_datTemp1;
    Kaskadenart m_kaskadenart;
    // Each field entry's field piece and part, by list position.
    std::vector<std::pair<std::int32_t, std::int32_t>> m_schlagteile;
    // Holds the lists quiet while the cascade selects entries or ticks a box itself.
    bool m_sperre = false;
    bool m_gefuellt = false;
};

} // namespace fq
