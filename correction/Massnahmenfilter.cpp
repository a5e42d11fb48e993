/*
 * Builds one side of the measure filter and turns what is ticked there into a Massnahmenwahl. The
 * constructor binds the controls to the form by side-dependent names, hands raw pointers to them
 * to the cascade and then sets captions and Enter steps. From then on the cascade works on these
 * same controls and on the side's lock, while wahl() reads just the plot list and the two dates.
 * seite() arranges the controls for the window's layout.
 */
#include "correction/Massnahmenfilter.h"

#include "platform/forms/Form.h"
#include "ui/Feldpruefung.h"

namespace fq {

namespace {

// One row per list. Rows are picked by the value of the enum Liste, so their order has to match
// it; `rahmen` is the frame's caption, leading space included.
struct Listenname {
    const char* seite1;
    const char* seite2;
    const char* rahmen;
};
// The names of each list with its frame and "Alle" button: "lst", "fra" and "cmd" before the name.
const Listenname Listennamen[6] = {{"Jahr", "jahr2", " Erntejahre"},         {"Nutzungsart", "nutzungsart2", " Nutzungsart"},
                                   {"Kultur", "kultur2", " Kultur"},         {"Sorte", "sorte2", " Sorte"},
                                   {"Code", "code2", " Code"},               {"Schlag", "schlag2", " Schläge"}};

// Any side but 1 takes the second name. With "lst", "Jahr" and "jahr2", side 1 gives "lstJahr" and
// side 2 "lstjahr2"; an empty `eins` leaves the bare prefix, as for "lblDatum".
QString name(int seite, const char* vorne, const char* eins, const char* zwei)
{
    return QString::fromUtf8(vorne) + QString::fromUtf8(seite == 1 ? eins : zwei);
}

// The six controls of one kind of the side, in cascade order, named with `vorne` before the list's name.
template <class C> std::array<std::unique_ptr<C>, 6> steuerelemente(Form* f, int seite, const char* vorne)
{
    std::array<std::unique_ptr<C>, 6> c;
    for (size_t i = 0; i < 6; ++i)
        c[i] = std::make_unique<C>(f, name(seite, vorne, Listennamen[i].seite1, Listennamen[i].seite2));
    return c;
}

// Non-owning view for the cascade; the unique_ptr arrays must be filled before and keep the
// controls alive.
template <class C> std::array<C*, 6> zeiger(const std::array<std::unique_ptr<C>, 6>& c)
{
    return {c[0].get(), c[1].get(), c[2].get(), c[3].get(), c[4].get(), c[5].get()};
}

} // namespace

// Members are initialised in the header's order, not in the order written here. m_kaskade is
// declared last there, so the controls and Listensperre exist when their addresses are taken. The
// cascade and the key handlers keep such addresses, so the object must stay where it was built.
Massnahmenfilter::Massnahmenfilter(Form* f, int seite, FormDataSource& datTemp, FormDataSource& datTemp1)
    : panTitel(f, seite == 1 ? QStringLiteral("SSPanel2") : QStringLiteral("SSPanel6")),
      lblDatum(f, name(seite, "lblDatum", "", "2")),
      txtDatumVon(f, name(seite, "txt", "DatumVon", "datumvon2")),
      lblBis(f, name(seite, "lblBis", "", "2")),
      txtDatumBis(f, name(seite, "txt", "DatumBis", "datumbis2")),
      chkHauptfrucht(f, name(seite, "chk", "Hauptfrucht", "hauptfrucht2")),
      chkNebenfrucht(f, name(seite, "chk", "Nebenfrucht", "nebenfrucht2")),
      chkZwischenfrucht(f, name(seite, "chk", "Zwischenfrucht", "zwischenfrucht2")),
      rahmen(steuerelemente<Frame>(f, seite, "fra")),
      listen(steuerelemente<ListBox>(f, seite, "lst")),
      alle(steuerelemente<CommandButton>(f, seite, "cmd")),
      // One year; a plot entry per cropping record; the coding list shows the first coding column, a chosen coding
      // may stand in any of the six.
      m_kaskade(*f,
                {zeiger(listen), zeiger(alle), &chkHauptfrucht, &chkNebenfrucht, &chkZwischenfrucht, &txtDatumVon,
                 &txtDatumBis, &Listensperre},
                datTemp, datTemp1, {.jahre = Jahrwahl::Eines, .codierungsspalten = 6, .schlagJeAnbau = true})
{
    panTitel.setCaption(seite == 1 ? QStringLiteral("Aus welchen Maßnahmen sollen die Ausgangswerte berechnet werden")
                                   : QStringLiteral("In welche Maßnahmen sollen die korrigierten Werte gespeichert werden"));
    panTitel.setAlignment(7);
    lblDatum.setCaption(QStringLiteral(" Datum:"));
    lblBis.setCaption(QStringLiteral("bis"));
    chkHauptfrucht.setCaption(QStringLiteral("Hauptfrüchte"));
    chkNebenfrucht.setCaption(QStringLiteral("Nebenfrüchte"));
    chkZwischenfrucht.setCaption(QStringLiteral("Zwischenfrüchte"));
    for (size_t i = 0; i < 6; ++i) {
        rahmen[i]->setCaption(QString::fromUtf8(Listennamen[i].rahmen));
        alle[i]->setCaption(QStringLiteral("Alle"));
        // Enter moves on to the list's "Alle" button on the first side, except from the usage types.
        if (seite == 1 && i != Nutzungsarten) {
            // The handler refers to the button itself, which the side owns, so it stays valid
            // after the loop.
            CommandButton& weiter = *alle[i];
            listen[i]->onKeyPress = [&weiter](int& k) { EnterNaechstesFeld(weiter, std::int16_t(k)); };
        }
    }
    // Enter in a crop-kind box goes straight to the year list, skipping the other boxes.
    if (seite == 1)
        for (CheckBox* c : {&chkHauptfrucht, &chkNebenfrucht, &chkZwischenfrucht})
            c->onKeyPress = [this](int& k) { EnterNaechstesFeld(liste(Jahre), std::int16_t(k)); };
}

void Massnahmenfilter::alleFruchtarten()
{
    // Has to stand before the loop and last until the function returns, so that all three ticks
    // fall under it. The lists keep their old content until listenladen is called.
    Kaskade::Ruhe ruhe(m_kaskade);
    for (CheckBox* c : {&chkHauptfrucht, &chkNebenfrucht, &chkZwischenfrucht})
        c->setValue(1);
}

Massnahmenwahl Massnahmenfilter::wahl() const
{
    Massnahmenwahl w;
    const ListBox& l = liste(Schlaege);
    // The other lists and the boxes count only through the plots they leave on offer. With no plot
    // ticked, `anbau` stays empty.
    for (int i = 0; i < l.listCount(); ++i)
        if (l.selected(i))
            w.anbau << l.itemData(i);
    w.von = txtDatumVon.storedText();
    w.bis = txtDatumBis.storedText();
    return w;
}

LayoutNode Massnahmenfilter::seite()
{
    using namespace layout;
    const auto spalte = [this](Liste l, int breite) {
        return group(*rahmen[size_t(l)], {item(*listen[size_t(l)], 1, breite, 8), buttons({alle[size_t(l)].get()})}, 1);
    };
    // The screen order differs from the cascade order: years and usage types stand above codings
    // and plots, with crops and varieties to their right.
    return group(panTitel,
                 {row({item(lblDatum), item(txtDatumVon, 0, 11), item(lblBis), item(txtDatumBis, 0, 11),
                       item(chkHauptfrucht), item(chkNebenfrucht), item(chkZwischenfrucht), stretch()}),
                  row({column({row({spalte(Jahre, 6), spalte(Nutzungsarten, 18)}, 1),
                               row({spalte(Codes, 6), spalte(Schlaege, 28)}, 1)},
                              2),
                       spalte(Kulturen, 31), spalte(Sorten, 24)},
                      1)},
                 1);
}

} // namespace fq
