#pragma once

// The cascade of selection lists over the actual cropping plan (Anbau, Variante 0): harvest years → usage types →
// crops → varieties → codings → fields with their parts, narrowed by the three crop-kind boxes. The measure wizard,
// the plan wizard, the report filter frame and the correction's measure filter all show it.
//
// A click in a list (or its "Alle") refills every list after it, fully selected. A level that finds nothing
// switches itself and the levels after it off, up to the codings; the fields follow whenever crops or varieties
// are still listed. A statement that fails is reported and switches the lists off from its own level down. Where
// the cascade has a date range, the first filling puts the earliest and the latest measure date into it; a farm
// without a dated measure then shows every list switched off.
//
// `Kaskade` works on the window's controls, whatever their names (the correction holds two cascades on one
// window). `Anbaukaskade` is a cascade that brings its controls under the names the wizards' and the report
// frame's layouts, texts and tests use: such a window is a Form and an Anbaukaskade. What the four do differently
// is a field of `Kaskadenart`, so a fix to the cascade reaches all of them.

#include "platform/forms/Controls.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace fq {

class DataSource;
class Form;
class FormDataSource;

// A numbered entry as every list of the cascade shows it: the number right-aligned in five places (a longer one
// keeps its last five), a blank and the trimmed name; a Null number or name shows empty.
QString Kaskadeneintrag(const Variant& nummer, const Variant& name);

// How the harvest years are chosen and what the lists after them show.
enum class Jahrwahl {
    Eines,       // one year; "Alle" picks the first (the plan wizard, the correction)
    Aktuelles,   // several, "Alle" takes every one; the lists after them show the current year's records (the
                 // measure wizard, whose rows may come from several years)
    Zusammen,    // several; the lists after them show the records of every chosen year (the reports)
};

struct Kaskadenart {
    Jahrwahl jahre = Jahrwahl::Aktuelles;
    // Whether a year of the list is the one to preselect; without any such year the last year is.
    std::function<bool(const Variant& jahr)> vorauswahl{};
    // Whether the year list offers a year of the plan; without: every year.
    std::function<bool(int jahr)> jahrAngeboten{};
    // The crop-kind boxes narrow the year list too; else it lists every year of the plan.
    bool jahreNachFruchtart = true;
    // Crops, varieties and fields stay switched on when they find nothing (the measure wizard); else such a list
    // is switched off like the others.
    bool leereListenAn = false;
    // The coding columns (Codierung1 to Codierung<N>) the coding list lists.
    std::int16_t listenCodierungen = 1;
    // The coding columns the field list's coding condition looks at.
    std::int16_t codierungsspalten = 1;
    // The field list stays empty while codings are listed but none of them is chosen.
    bool felderNurMitCodierung = false;
    // One field entry per cropping record, with the record's key (the correction, which counts records); else one
    // per field piece and part, with the field piece's key.
    bool schlagJeAnbau = false;
};

// The window's controls the cascade works on, in cascade order, and its lock flag (true: the lists' clicks refill
// nothing). Without date fields the cascade has no date range.
struct Kaskadenelemente {
    std::array<ListBox*, 6> listen;
    std::array<CommandButton*, 6> alle;
    CheckBox* hauptfrucht;
    CheckBox* nebenfrucht;
    CheckBox* zwischenfrucht;
    DateBox* datumVon = nullptr;
    DateBox* datumBis = nullptr;
    bool* sperre;
};

class Kaskade {
public:
    // The levels, as ListenLaden counts them; the lists are `listen[ebene - 1]`.
    enum Ebene { Jahre = 1, Nutzungsarten, Kulturen, Sorten, Codierungen, Schlaege };

    // Wires the lists, their "Alle" buttons and the crop-kind boxes; the look-ups use the window's two data
    // sources, which may still be unbuilt here.
    Kaskade(Form& fenster, const Kaskadenelemente& elemente, FormDataSource& datTemp, FormDataSource& datTemp1,
            Kaskadenart art);
    virtual ~Kaskade() = default;
    Kaskade(const Kaskade&) = delete;
    Kaskade& operator=(const Kaskade&) = delete;

    // Refills from the level on: 0 the date range (where there is one) and every list, 1 the years ... 6 the
    // fields; a larger level refills nothing. Does nothing while the lists are held quiet.
    void ListenLaden(int ebene);
    // The first activation ticks "Hauptfrüchte" and fills every list, so that the lists and an OK straight away
    // use one crop-kind condition; later activations keep the choice.
    void ErstesFuellen();
    // What the level's "Alle" button does: every entry chosen (the one year: the first), then the refill after it.
    void AlleWaehlen(int ebene);

    // The crop-kind condition of the three boxes: " and Frucht=1 " and the like, "" for all or none.
    QString AuswahlFrucht() const;
    // The condition on Anbau (without "where") of the cropping records chosen: the actual plan's records of the
    // chosen years, fields, crops and varieties. The crop-kind clause and anything else a window narrows by come
    // after it.
    QString AnbauBedingung() const;
    // Every cropping record of `AnbauBedingung` and the crop kinds, by field number and part. A divided field
    // piece's records still need `TeilGewaehlt`.
    QString AnbauAbfrage() const;
    // Whether a record of the field piece's part is chosen: an undivided field piece's always, a part only with its
    // own entry selected.
    bool TeilGewaehlt(std::int32_t feldstueck, std::int32_t teil) const;
    // The part of the field entry `index` (0 for a whole field or an index outside the list).
    std::int32_t Schlagteil(int index) const;

    bool gesperrt() const { return *m_elemente.sperre; }
    // Holds the lists quiet while the window selects entries or ticks a box itself.
    class Ruhe {
    public:
        explicit Ruhe(const Kaskade& kaskade) : m_flag(*kaskade.m_elemente.sperre), m_vorher(m_flag) { m_flag = true; }
        ~Ruhe() { m_flag = m_vorher; }
        Ruhe(const Ruhe&) = delete;
        Ruhe& operator=(const Ruhe&) = delete;

    private:
        bool& m_flag;
        bool m_vorher;
    };

protected:
    // What a click in a list or its "Alle" starts: the refill from the level; a window adds its own to it.
    virtual void Nachladen(int ebene) { ListenLaden(ebene); }
    // The user changed the field choice (a click in the field list or its "Alle"); nothing follows in the cascade.
    virtual void FelderGewaehlt() {}

private:
    ListBox& liste(int ebene) const { return *m_elemente.listen[size_t(ebene - 1)]; }
    void schalten(int ebene, bool an);
    bool oeffnen(const QString& tabelle, DataSource& quelle, const QString& sql, const QList<Variant>& werte = {});
    bool stufeLaden(int ebene, const QString& frucht);
    bool datumLaden();
    bool jahreLaden(const QString& frucht);
    bool nutzungsartenLaden(const QString& frucht);
    bool kulturenLaden(const QString& frucht);
    bool sortenLaden(const QString& frucht);
    bool anbaulisteLaden(ListBox& liste, const QString& spalte, const QString& frucht, const QString& kulturen);
    bool codierungenLaden(const QString& frucht);
    bool schlaegeLaden(const QString& frucht);
    QString aktuellesJahr() const;
    // The years the lists after the year list look at, joined by ",": the current one or every chosen one.
    QString listenjahre() const;
    void listeKlick(int ebene);
    void fruchtartKlick(CheckBox& geklickt);

    Form& m_fenster;
    Kaskadenelemente m_elemente;
    FormDataSource& m_datTemp;
    FormDataSource& m_datTemp1;
    Kaskadenart m_art;
    QString m_tabelle;        // the table of the statement that runs, for its failure message
    // Each field entry's field piece and part, by list position.
    std::vector<std::pair<std::int32_t, std::int32_t>> m_schlagteile;
    bool m_gefuellt = false;
};

// The cascade's controls under their usual names, for a window that shows one cascade.
struct Kaskadensteuerelemente {
    explicit Kaskadensteuerelemente(Form& fenster);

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

protected:
    // The lists, their "Alle" buttons and the crop-kind boxes, as the cascade takes them.
    Kaskadenelemente elemente(DateBox* von, DateBox* bis);
    bool m_kaskadensperre = false;
};

class Anbaukaskade : public Kaskadensteuerelemente, public Kaskade {
protected:
    // The controls go on the window, with the date range where it has one; `datTemp` and `datTemp1` may still be
    // unbuilt here.
    Anbaukaskade(Form& fenster, FormDataSource& datTemp, FormDataSource& datTemp1, Kaskadenart art,
                 DateBox* datumVon = nullptr, DateBox* datumBis = nullptr);
    ~Anbaukaskade() override = default;
};

} // namespace fq
