#include "cropplan/AnbauAllgemein.h"

#include "cropplan/Anbaustatus.h"
#include "data/Auswahllisten.h"
#include "data/Begruenungsvarianten.h"
#include "data/Rechenhilfen.h"
#include "data/Stadiengruppe.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "ui/Globals.h"
#include "cropplan/Planschluessel.h"

#include <cmath>

// The page's controls belong to the crop editor's window, whose translation finds them.
// text form: AnbauplanDetails

namespace fq {

using namespace anbau;

namespace {

Currency plus(Currency a, Currency b) { return Currency::fromScaled(a.scaled + b.scaled); }
Currency minus(Currency a, Currency b) { return Currency::fromScaled(a.scaled - b.scaled); }

// "Fläche des Schlages in m2" shows and takes square metres; the row keeps the area in hectares to four
// decimals, which is the square metre exactly.
Variant quadratmeter(const Variant& hektar)
{
    if (leer(hektar) || !IsNumeric(hektar))
        return Variant::null();
    return Variant(double(hektar.toCurrency().scaled));
}
Currency hektarAus(double quadratmeter) { return Currency::fromScaled(std::llround(quadratmeter)); }

constexpr const char* PRAEMIENSTATUS[] = {"A", "F", "N", "T", "GI", "D", "FW", "FG", "B", "E", "S"};

} // namespace

AnbauAllgemein::AnbauAllgemein(Anbaurahmen& r)
    : Anbauseite(r)
    , datkultur(&r.formular(), QStringLiteral("datkultur"))
    , datSorte(&r.formular(), QStringLiteral("datSorte"))
    , datEntwicklungsstadium(&r.formular(), QStringLiteral("datEntwicklungsstadium"))
    , chkAktiv(&r.formular(), QStringLiteral("chkAktiv"))
    , panErntejahr(&r.formular(), QStringLiteral("panErntejahr"))
    , txtErntejahr(&r.formular(), QStringLiteral("txtErntejahr"))
    , panVariante(&r.formular(), QStringLiteral("panVariante"))
    , txtVariante(&r.formular(), QStringLiteral("txtVariante"))
    , panFeldstueck(&r.formular(), QStringLiteral("panFeldstueck"))
    , txtFeldstueck(&r.formular(), QStringLiteral("txtFeldstueck"))
    , panTeil(&r.formular(), QStringLiteral("panTeil"))
    , txtTeil(&r.formular(), QStringLiteral("txtTeil"))
    , txtTeilBezeichnung(&r.formular(), QStringLiteral("txtTeilBezeichnung"))
    , panArbeitszeitfaktor(&r.formular(), QStringLiteral("panArbeitszeitfaktor"))
    , txtArbeitszeitfaktor(&r.formular(), QStringLiteral("txtArbeitszeitfaktor"))
    , panMFASchlagnummer(&r.formular(), QStringLiteral("panMFASchlagnummer"))
    , txtMFASchlagnummer(&r.formular(), QStringLiteral("txtMFASchlagnummer"))
    , panKultur(&r.formular(), QStringLiteral("panKultur"))
    , cboKultur(&r.formular(), QStringLiteral("cboKultur"))
    , panSorte(&r.formular(), QStringLiteral("panSorte"))
    , cboSorte(&r.formular(), QStringLiteral("cboSorte"))
    , panPraemienstatus(&r.formular(), QStringLiteral("panPrämienstatus"))
    , cboPraemienstatus(&r.formular(), QStringLiteral("cboPrämienstatus"))
    , chkStillegung(&r.formular(), QStringLiteral("chkStillegung"))
    , panEntwicklungsstadium(&r.formular(), QStringLiteral("panEntwicklungsstadium"))
    , cboEntwicklungsstadium(&r.formular(), QStringLiteral("cboEntwicklungsstadium"))
    , panGesamtfaeche(&r.formular(), QStringLiteral("panGesamtfaeche"))
    , txtGesamtfaeche(&r.formular(), QStringLiteral("txtGesamtfaeche"))
    , panSchlag(&r.formular(), QStringLiteral("panSchlag"))
    , txtSchlag(&r.formular(), QStringLiteral("txtSchlag"))
    , panqm(&r.formular(), QStringLiteral("panqm"))
    , txtqm(&r.formular(), QStringLiteral("txtqm"))
    , fraFrucht(&r.formular(), QStringLiteral("fraFrucht"))
    , optHF(&r.formular(), QStringLiteral("optHF"), -1, QStringLiteral("frucht"))
    , optNF(&r.formular(), QStringLiteral("optNF"), -1, QStringLiteral("frucht"))
    , optZF(&r.formular(), QStringLiteral("optZF"), -1, QStringLiteral("frucht"))
    , panLaufendeNummer(&r.formular(), QStringLiteral("panLaufendeNummer"))
    , txtLaufendeNummer(&r.formular(), QStringLiteral("txtLaufendeNummer"))
    , panBegruenungsvariante(&r.formular(), QStringLiteral("panBegruenungsvariante"))
    , txtBegruenungsvariante(&r.formular(), QStringLiteral("txtBegruenungsvariante"))
    , panHFSchlaege(&r.formular(), QStringLiteral("panHFSchlaege"))
    , txtHF(&r.formular(), QStringLiteral("txtHF"))
{
}

AnbauAllgemein::~AnbauAllgemein() = default;

void AnbauAllgemein::aufbauen()
{
    chkAktiv.setCaption(QStringLiteral("Aktuelle Kultur"));
    panErntejahr.setCaption(QStringLiteral(" Erntejahr:"));
    panVariante.setCaption(QStringLiteral(" Variante:"));
    panFeldstueck.setCaption(QStringLiteral(" Feldstück:"));
    panTeil.setCaption(QStringLiteral(" Teil:"));
    panArbeitszeitfaktor.setCaption(QStringLiteral(" Arbeitszeitfaktor in %:"));
    panMFASchlagnummer.setCaption(QStringLiteral(" Schlagnr. im Mehrfachantrag:"));
    panKultur.setCaption(QStringLiteral(" Kultur:"));
    panSorte.setCaption(QStringLiteral(" Sorte:"));
    panEntwicklungsstadium.setCaption(QStringLiteral(" akt. Entw. Stadium:"));
    panPraemienstatus.setCaption(QStringLiteral(" Standard Prämienstatus:"));
    chkStillegung.setCaption(QStringLiteral("Stillegung"));
    panGesamtfaeche.setCaption(QStringLiteral(" Gesamtfläche des Feldstückes:"));
    panSchlag.setCaption(QStringLiteral(" Fläche des Schlages:"));
    panqm.setCaption(QStringLiteral(" Fläche des Schlages in m2:"));
    optHF.setCaption(QStringLiteral("Hauptfrucht"));
    optNF.setCaption(QStringLiteral("Nebenfrucht"));
    optZF.setCaption(QStringLiteral("Zwischenfrucht"));
    panLaufendeNummer.setCaption(QStringLiteral(" laufende Nummer der Kultur innerhalb des Erntejahres:"));
    panHFSchlaege.setCaption(QStringLiteral(" Flächensumme der HF-Schläge:"));
    panBegruenungsvariante.setCaption(QStringLiteral(" ÖPUL-Begrünungsvariante im Mehrfachantrag:"));

    txtErntejahr.setDisplayFormat(QStringLiteral("####"));
    txtErntejahr.setEditFormat(QStringLiteral("####"));
    txtErntejahr.setMinValue(0);
    txtErntejahr.setMaxValue(9999);
    for (TextBox* t : {static_cast<TextBox*>(&txtErntejahr), &txtVariante, &txtFeldstueck, &txtTeil})
        Anbaurahmen::textanzeige(*t);
    txtTeilBezeichnung.setMaxLength(20);
    Anbaurahmen::anzeigefeld(txtHF, QStringLiteral("###,##0.00"));
    for (const char* p : PRAEMIENSTATUS)
        cboPraemienstatus.AddItem(s(p));
    cboPraemienstatus.setStyle(2);
    cboPraemienstatus.setTag(QStringLiteral("0"));   // a plain combo: the translation looks for no columns

    m_kultur = std::make_unique<Verweiscombo>(
        cboKultur, datkultur,
        Verweisart{QStringLiteral("Kulturen"), QStringLiteral("bezeichnung"), QStringLiteral("Bezeichnung"),
                   QStringLiteral("Lnummer"), true, 4});
    m_sorte = std::make_unique<Verweiscombo>(cboSorte, datSorte, SortenDerKultur());
    m_stadium = std::make_unique<Verweiscombo>(cboEntwicklungsstadium, datEntwicklungsstadium, StadienDerGruppe());

    // Ticking the box that holds the focus since the activation is an entry too.
    chkAktiv.onClick = [this] {
        if (!rahmen.laedt)
            rahmen.pruefung().touch();
    };
    rahmen.feldAnschliessen(chkAktiv, [this] {
        AnbauPruefen = 1;
        rahmen.pruefung().arm();
        return true;
    });
    rahmen.feldAnschliessen(txtTeilBezeichnung, rahmen.ohnePruefung(txtTeilBezeichnung));
    rahmen.zahlfeld(txtArbeitszeitfaktor, QStringLiteral("faktor"), 1, 999, QStringLiteral("##0"), QStringLiteral("##0"), 0);
    rahmen.feldAnschliessen(txtArbeitszeitfaktor, rahmen.bereich(txtArbeitszeitfaktor, 0));
    rahmen.zahlfeld(txtMFASchlagnummer, QStringLiteral("MFASchlagnummer"), 0, 999999, QStringLiteral("#####0"),
                    QStringLiteral("#####0"), 0);
    rahmen.feldAnschliessen(txtMFASchlagnummer, rahmen.bereich(txtMFASchlagnummer, 0));
    rahmen.feldAnschliessen(cboKultur, [this] { return kulturVerlassen(); });
    rahmen.feldAnschliessen(cboSorte, [this] { return rahmen.pruefe(cboSorte, 0, [this] { return m_sorte->pruefen(); }); });
    rahmen.feldAnschliessen(cboPraemienstatus, rahmen.ohnePruefung(cboPraemienstatus));
    rahmen.feldAnschliessen(chkStillegung, rahmen.ohnePruefung(chkStillegung));
    // A box that takes no input (planning variants), or a crop that offers no stage, has nothing to choose: no
    // stage is no error then, or the record could never be saved. The general scale, offered where the crop's own
    // group has no stage, may be chosen but is not asked for: such a record was complete without a stage before.
    // A box emptied by the user holds no stage then: what it shows is what is saved.
    rahmen.feldAnschliessen(cboEntwicklungsstadium, [this] {
        return rahmen.pruefe(cboEntwicklungsstadium, 0, [this] {
            if (!cboEntwicklungsstadium.enabled())
                return true;
            if (Trim(cboEntwicklungsstadium.text()).isEmpty()
                && (m_allgemeineSkala || m_stadium->ersterSchluessel().isEmpty())) {
                cboEntwicklungsstadium.setTag(QString());
                return true;
            }
            return m_stadium->pruefen();
        });
    });
    rahmen.zahlfeld(txtGesamtfaeche, QStringLiteral("Gesamtfläche"), 0.001, 999.9999, QStringLiteral("##0.00"),
                    QStringLiteral("##0.0000"), 0);
    rahmen.feldAnschliessen(txtGesamtfaeche, rahmen.bereich(txtGesamtfaeche, 0));
    rahmen.zahlfeld(txtSchlag, QStringLiteral("teilfläche"), 0, 999.99, QStringLiteral("##0.00"), QStringLiteral("##0.00"), 0);
    rahmen.feldAnschliessen(txtSchlag, [this] { return schlagPruefen(); });
    // The square metres are read and written by the page itself, converted from and into the row's hectares.
    rahmen.zahlfeld(txtqm, QString(), 0, 9999999, QStringLiteral("#,##0"), QStringLiteral("0"), 0);
    rahmen.feldAnschliessen(txtqm, [this] {
        const bool ok = rahmen.pruefe(txtqm, 0, [this] { return ImBereich(txtqm); });
        // The two fields hold one area: the hectares to two decimals follow the square metres.
        if (const auto qm = zahl(txtqm)) {
            Currency c = hektarAus(*qm);
            txtSchlag.setValue(Variant(Runden2(c).toDouble()));
        }
        return ok;
    });
    rahmen.zahlfeld(txtLaufendeNummer, QStringLiteral("kulturlaufnummer"), 1, 99, QStringLiteral("#0"), QStringLiteral("#0"), 0);
    rahmen.feldAnschliessen(txtLaufendeNummer, rahmen.bereich(txtLaufendeNummer, 0));
    // The highest variant follows the record's year when it loads.
    rahmen.zahlfeld(txtBegruenungsvariante, QStringLiteral("Begruenungsvariante"), 0, 0, QStringLiteral("#0"),
                    QStringLiteral("#0"), 0);
    rahmen.feldAnschliessen(txtBegruenungsvariante, rahmen.bereich(txtBegruenungsvariante, 0));
    for (OptionButton* o : {&optHF, &optNF, &optZF}) {
        rahmen.feldAnschliessen(*o);
        o->onClick = [this] { fruchtartGewaehlt(); };
        rahmen.weiter(*o, txtLaufendeNummer);
    }
    for (LookupCombo* c : {&cboKultur, &cboSorte, &cboEntwicklungsstadium})
        c->onChange = [this, c] {
            Verweiscombo& v = c == &cboKultur ? *m_kultur : c == &cboSorte ? *m_sorte : *m_stadium;
            v.suchen();
        };
    // Entering a lookup offers its rows afresh: the crop's varieties, the stages the crop offers.
    cboKultur.onGotFocus = [this] {
        rahmen.GotFocus();
        m_kultur->angebotLaden(Trim(cboKultur.tag()));
    };
    cboSorte.onGotFocus = [this] {
        rahmen.GotFocus();
        m_sorte->bedingungSetzen(Variant(CLng(Val(cboKultur.tag()))));
        m_sorte->angebotLaden(Trim(cboSorte.tag()));
    };
    cboEntwicklungsstadium.onGotFocus = [this] {
        rahmen.GotFocus();
        stadienLaden(Variant(cboKultur.tag()), Trim(cboEntwicklungsstadium.tag()));
    };
    for (LookupCombo* c : {&cboKultur, &cboSorte, &cboEntwicklungsstadium})
        c->onRowChosen = [this, c] {
            Verweiscombo& v = c == &cboKultur ? *m_kultur : c == &cboSorte ? *m_sorte : *m_stadium;
            v.anzeigen(Variant(c->boundText()));
            if (c == &cboKultur)
                rahmen.formular().app().DoEvents();
        };

    rahmen.weiter(chkAktiv, txtGesamtfaeche);
    rahmen.weiter(txtTeilBezeichnung, txtArbeitszeitfaktor);
    rahmen.weiter(txtArbeitszeitfaktor, txtMFASchlagnummer);
    rahmen.weiter(txtMFASchlagnummer, cboKultur);
    rahmen.weiter(chkStillegung, [this]() -> Control* {
        return cboEntwicklungsstadium.enabled() ? static_cast<Control*>(&cboEntwicklungsstadium) : &txtGesamtfaeche;
    });
    rahmen.weiter(txtGesamtfaeche, txtSchlag);
    rahmen.weiter(txtSchlag, txtqm);
    rahmen.weiter(txtqm, [this]() -> Control* {
        return optHF.value() ? &optHF : optZF.value() ? &optZF : optNF.value() ? &optNF : nullptr;
    });
    rahmen.weiter(txtLaufendeNummer, [this]() -> Control* {
        return txtBegruenungsvariante.enabled() ? static_cast<Control*>(&txtBegruenungsvariante) : &rahmen.cmdOK;
    });
    rahmen.weiter(txtBegruenungsvariante, rahmen.cmdOK);
    cboKultur.onKeyPress = [this](int& k) { TasteBehandeln(cboKultur, cboSorte, std::int16_t(k), 0); };
    cboSorte.onKeyPress = [this](int& k) { TasteBehandeln(cboSorte, cboPraemienstatus, std::int16_t(k), 0); };
    cboEntwicklungsstadium.onKeyPress = [this](int& k) {
        TasteBehandeln(cboEntwicklungsstadium, txtGesamtfaeche, std::int16_t(k), 0);
    };
    rahmen.weiter(cboPraemienstatus, chkStillegung);
}

LayoutNode AnbauAllgemein::anordnen()
{
    using namespace layout;
    return column({
        row({item(chkAktiv)}),
        table({
            row({cell(panErntejahr), cell(txtErntejahr, 1, 6), cell(panVariante), cell(txtVariante, 1, 22)}),
            row({cell(panFeldstueck), cell(txtFeldstueck, 1, 30), cell(panTeil), cell(txtTeil, 1, 6),
                 cell(txtTeilBezeichnung, 1, 22)}),
            row({cell(panArbeitszeitfaktor), cell(txtArbeitszeitfaktor, 1, 6), cell(panMFASchlagnummer),
                 cell(txtMFASchlagnummer, 1, 6)}),
            row({cell(panKultur), cell(cboKultur, 2, 30), cell(panSorte), cell(cboSorte, 2, 30)}),
            row({cell(panPraemienstatus), cell(cboPraemienstatus, 1, 6), cell(chkStillegung)}),
            // The longest stages show whole: the general scale's names run to 49 characters in French and
            // Hungarian ("  39 Haupttrieb in Endlänge, 9 und mehr Internodien" in German).
            row({cell(panEntwicklungsstadium), cell(cboEntwicklungsstadium, 2, 60)}),
            row({cell(panGesamtfaeche), cell(txtGesamtfaeche, 1, 10)}),
            row({cell(panSchlag), cell(txtSchlag, 1, 10), cell(panqm), cell(txtqm, 1, 12)}),
            row({cell(panHFSchlaege), cell(txtHF, 1, 10)}),
        }),
        group(fraFrucht, {row({item(optHF), item(optNF), item(optZF)})}),
        table({row({cell(panLaufendeNummer), cell(txtLaufendeNummer, 1, 5)}),
               row({cell(panBegruenungsvariante), cell(txtBegruenungsvariante, 1, 5)})}),
        stretch(),
    });
}

void AnbauAllgemein::leeren()
{
    rahmen.zahlfelderLeeren(0);
    for (NumberBox* f : {&txtErntejahr, &txtHF})
        f->setValue(Variant::null());
    for (TextBox* t : {&txtVariante, &txtFeldstueck, &txtTeil, &txtTeilBezeichnung})
        t->setText(QString());
    for (CheckBox* c : {&chkAktiv, &chkStillegung})
        c->setValue(0);
    for (OptionButton* o : {&optHF, &optNF, &optZF})
        o->setValue(false);
    cboPraemienstatus.setListIndex(-1);
    m_kultur->leeren();
    m_sorte->leeren();
    m_stadium->leeren();
}

bool AnbauAllgemein::laden(Recordset& rs, const Anbauschritt& schritt)
{
    if (!schritt([&] { kopfLaden(rs); }))
        return false;
    return schritt([&] {
        const bool biodiv = BetriebsEinstellungen.OEPUL2015M1 != 0 && zahl(txtErntejahr).value_or(0) > 2014;
        chkStillegung.setCaption(biodiv ? QStringLiteral(" ") + rahmen.text(QStringLiteral("chkStillegung"), QStringLiteral("biodiv"))
                                        : rahmen.meldung(QStringLiteral("chkStillegung"), QString(), QStringLiteral("caption")));
    });
}

void AnbauAllgemein::kopfLaden(Recordset& rs)
{
    auto w = [&rs](const char* feld) { return rs.Fields(s(feld)).Value(); };
    const Variant kultur = w("kultur");
    const QString k = leer(kultur) ? QString() : QString::number(CLng(kultur));
    m_kultur->angebotLaden(k);
    m_sorte->bedingungSetzen(Variant(CLng(Nz(kultur, 0))));
    m_sorte->angebotLaden(leer(w("Sorte")) ? QString() : QString::number(CLng(w("Sorte"))));
    stadienLaden(kultur, leer(w("EC")) ? QString() : QString::number(CLng(w("EC"))));

    chkAktiv.setValue(angekreuzt(w("aktuell")) ? 1 : 0);
    txtErntejahr.setValue(w("Jahr"));
    const Variant variante = w("Variante");
    const bool ist = CLng(Nz(variante, 0)) == 0;
    txtVariante.setText(QStringLiteral(" ") + Variantentext(CLng(Nz(variante, 0))));
    cboEntwicklungsstadium.setEnabled(ist);
    rahmen.tabArbeitskraefte.setTabEnabled(2, ist);
    rahmen.tabArbeitskraefte.setTabEnabled(4, ist);
    txtFeldstueck.setText(QStringLiteral(" ") + Right(QStringLiteral("   ") + Trim(textOderLeer(w("feldstücknummer"))), 3)
                          + QStringLiteral(" ") + Trim(textOderLeer(w("feldstückbezeichnung"))));
    const QString kopf = rahmen.text(QStringLiteral("Titel"))
                             .arg(Trim(txtErntejahr.text()), Trim(txtVariante.text()), Trim(txtFeldstueck.text()));
    const std::int32_t teil = CLng(Nz(w("Teil"), 0));
    const bool geteilt = teil != 0;
    txtTeil.setText(geteilt ? QStringLiteral(" ") + QString::number(teil) : QStringLiteral(" "));
    if (AnbauModus == 3)
        rahmen.formular().setCaption(geteilt ? kopf + QStringLiteral(" / ") + txtTeil.text() : kopf);
    for (Control* c : std::initializer_list<Control*>{&panTeil, &txtTeil, &txtTeilBezeichnung})
        c->setVisible(geteilt);
    txtTeilBezeichnung.setText(Trim(textOderLeer(w("Teilbezeichnung"))));
    txtArbeitszeitfaktor.setValue(w("faktor"));
    txtMFASchlagnummer.setValue(w("MFASchlagnummer"));

    m_kultur->anzeigen(kultur);
    BisherigeKultur = Val(cboKultur.tag());
    m_sorte->anzeigen(w("Sorte"));
    const Variant praemie = w("Prämienstatus");
    const int p = leer(praemie) || !IsNumeric(praemie) ? -1 : CInt(praemie);
    cboPraemienstatus.setListIndex(p >= 0 && p < cboPraemienstatus.listCount() ? p : -1);
    chkStillegung.setValue(angekreuzt(w("Stillegung")) ? 1 : 0);
    m_stadium->anzeigen(w("EC"));

    txtGesamtfaeche.setValue(w("Gesamtfläche"));
    txtSchlag.setValue(w("teilfläche"));
    txtqm.setValue(quadratmeter(w("Teilflächeqm")));
    FlaecheAlt = Currency::fromDouble(zahl(txtSchlag).value_or(0));

    // The crop kind's click would show an area sum that is not there yet.
    FlaecheAndereHF = Currency::fromDouble(-1);
    const Variant frucht = w("frucht");
    const int f = leer(frucht) || !IsNumeric(frucht) ? 0 : CInt(frucht);
    if (f == 1)
        optHF.setValue(true);
    else if (f == 2)
        optNF.setValue(true);
    else if (f == 3)
        optZF.setValue(true);

    // The main-crop plots of the field piece in this plan, the record itself as stored.
    Currency summe;
    if (DatenOeffnen(QStringLiteral("Anbau"), rahmen.datTemp,
                     s("Select frucht, teilfläche from Anbau where Feldstück = ? and Jahr = ? and Variante = ?"),
                     lesen({w("feldstück"), w("Jahr"), variante}))) {
        Recordset& plots = rahmen.datTemp.recordset();
        for (int i = 0; i < plots.rowCount(); ++i) {
            const Variant art = plots.valueAt(i, 0);
            const Variant flaeche = plots.valueAt(i, 1);
            if (!leer(art) && CLng(art) == 1 && !leer(flaeche))
                summe = plus(summe, Currency::fromDouble(flaeche.toDouble()));
        }
    }
    rahmen.formular().app().DoEvents();
    txtHF.setValue(Variant(summe.toDouble()));
    FlaecheAndereHF = optHF.value() ? minus(summe, FlaecheAlt) : summe;
    fruchtartGewaehlt();
    txtLaufendeNummer.setValue(w("kulturlaufnummer"));
    varianteAnbieten(w("Jahr"));
    txtBegruenungsvariante.setValue(w("Begruenungsvariante"));
}

void AnbauAllgemein::varianteAnbieten(const Variant& jahr)
{
    int hoechste = 0;
    if (!leer(jahr) && IsNumeric(jahr))
        for (const QString& v : BegruenungsvariantenIm(CInt(jahr)))
            hoechste = std::max(hoechste, v.toInt());
    txtBegruenungsvariante.setMaxValue(hoechste);
    // A year without the programme's variants has none to choose; a variant kept from before stays shown.
    for (Control* c : std::initializer_list<Control*>{&panBegruenungsvariante, &txtBegruenungsvariante})
        c->setEnabled(hoechste > 0);
}

void AnbauAllgemein::schreiben(Recordset& rs, const Anbauschritt& schritt)
{
    auto setze = [&rs](const QString& feld, const Variant& v) { rs.Fields(feld).setValue(v); };
    auto schluessel = [](const LookupCombo& c) {
        const QString t = Trim(c.tag());
        return t.isEmpty() ? Variant::null() : Variant(CLng(Val(t)));
    };
    schritt([&] {
        setze(QStringLiteral("Status"), Variant(0));
        setze(QStringLiteral("Quadratmeter"), Variant(0));
        setze(QStringLiteral("aktuell"), Variant(chkAktiv.value() != 0 ? 1 : 0));
        setze(QStringLiteral("Jahr"), txtErntejahr.value());
        setze(QStringLiteral("Teilbezeichnung"), Variant(Trim(txtTeilBezeichnung.text())));
    });
    schritt([&] {
        setze(QStringLiteral("kultur"), schluessel(cboKultur));
        setze(QStringLiteral("kulturnummer"), kulturWert(QStringLiteral("nummer")));
        setze(QStringLiteral("kulturbezeichnung"), kulturWert(QStringLiteral("bezeichnung")));
        const int z = m_sorte->gewaehlteZeile();
        setze(QStringLiteral("Sorte"), schluessel(cboSorte));
        setze(QStringLiteral("Sortenummer"), z < 0 ? Variant::null() : m_sorte->zelle(z, QStringLiteral("nummer")));
        setze(QStringLiteral("SorteBezeichnung"), z < 0 ? Variant::null() : m_sorte->zelle(z, QStringLiteral("bezeichnung")));
    });
    schritt([&] {
        if (cboPraemienstatus.listIndex() >= 0)
            setze(s("Prämienstatus"), Variant(cboPraemienstatus.listIndex()));
        setze(QStringLiteral("Stillegung"), Variant(chkStillegung.value() != 0 ? 1 : 0));
        setze(QStringLiteral("EC"), schluessel(cboEntwicklungsstadium));
    });
    rahmen.zahlfelderSchreiben(rs, 0, schritt);
    schritt([&] {
        const auto qm = zahl(txtqm);
        setze(s("Teilflächeqm"), qm ? Variant(hektarAus(*qm)) : Variant::null());
    });
    schritt([&] {
        const int frucht = optHF.value() ? 1 : optNF.value() ? 2 : optZF.value() ? 3 : 0;
        if (frucht != 0)
            setze(QStringLiteral("frucht"), Variant(frucht));
    });
}

bool AnbauAllgemein::schlagPruefen()
{
    if (AnbauPruefen != 1) {
        AnbauPruefen = 1;
        rahmen.pruefung().arm();
        return true;
    }
    if (!rahmen.pruefe(txtSchlag, 0, [this] { return ImBereich(txtSchlag); }))
        return false;
    // The two fields hold one area: square metres that do not round to the hectares take them.
    if (const auto ha = zahl(txtSchlag)) {
        const auto qm = zahl(txtqm);
        Currency c = hektarAus(qm.value_or(0));
        if (!qm || Runden2(c).toDouble() != *ha)
            txtqm.setValue(quadratmeter(Variant(*ha)));
    }
    const auto schlag = zahl(txtSchlag);
    const auto gesamt = zahl(txtGesamtfaeche);
    if (!schlag || !gesamt)
        return true;
    QString meldung;
    if (optHF.value()) {
        if (plus(Currency::fromDouble(*schlag), FlaecheAndereHF) > Currency::fromDouble(*gesamt))
            meldung = rahmen.meldung(QStringLiteral("txtSchlag"), QStringLiteral("summe"), QStringLiteral("fehler"));
    } else if (Currency::fromDouble(*schlag) > Currency::fromDouble(*gesamt)) {
        meldung = rahmen.meldung(QStringLiteral("txtSchlag"), QStringLiteral("schlag"), QStringLiteral("fehler"));
    }
    if (meldung.isEmpty())
        return true;
    rahmen.tabArbeitskraefte.setCurrentTab(0);
    rahmen.formular().app().MsgBox(meldung, msg::Critical, HinweisTitel);
    AnbauKontrolleFehler = 1;
    AnbauPruefen = 0;
    rahmen.pruefung().disarm();
    if (txtSchlag.focusable())
        txtSchlag.SetFocus();
    rahmen.pruefung().disarm();
    AnbauPruefen = 0;
    return false;
}

void AnbauAllgemein::fruchtartGewaehlt()
{
    const bool hf = optHF.value();
    if (!hf && !optNF.value() && !optZF.value())
        return;
    if (FlaecheAndereHF >= Currency()) {
        const Currency schlag = Currency::fromDouble(zahl(txtSchlag).value_or(0));
        txtHF.setValue(Variant((hf ? plus(schlag, FlaecheAndereHF) : FlaecheAndereHF).toDouble()));
    }
    rahmen.fruchtartAnzeigen(hf);
}

bool AnbauAllgemein::kulturVerlassen()
{
    if (AnbauPruefen != 1) {
        AnbauPruefen = 1;
        rahmen.pruefung().arm();
        return true;
    }
    if (!rahmen.pruefe(cboKultur, 0, [this] { return m_kultur->pruefen(); }))
        return false;
    rahmen.formular().app().DoEvents();
    const QString schluessel = Trim(cboKultur.tag());
    if (schluessel.isEmpty() || AnbauPruefen != 1)
        return true;
    const std::int32_t neu = CLng(Val(schluessel));
    if (double(neu) != BisherigeKultur)
        kulturwechsel(neu);
    return true;
}

// The crop changed: a first growth stage of what it offers (its group's, or the general scale's where its group has
// none), and its calculation data (A), pre-crop values and need (B) and restrictions (C), silently for a record
// that had no crop, else each after its question; the variety goes back to the default variety.
void AnbauAllgemein::kulturwechsel(std::int32_t neu)
{
    const Variant kultur(neu);
    if (stadienAnbieten(kultur)) {
        // A planning variant's record shows its stage in a disabled field, which cannot be chosen: the crop change
        // leaves the stage it holds instead of writing one the user never saw.
        if (cboEntwicklungsstadium.enabled())
            m_stadium->anzeigen(Variant(m_stadium->ersterSchluessel()));
        else
            gehaltenesStadiumAnbieten(Trim(cboEntwicklungsstadium.tag()));
        const bool still = BisherigeKultur == double(StandardKultur);
        auto frage = [this, still](const QString& text) {
            return still || rahmen.formular().app().MsgBox(text, msg::YesNo + msg::Question, FrageTitel) == msg::Yes;
        };
        const auto text = [this](const char* teil) {
            return rahmen.meldung(QStringLiteral("cboKultur"), s(teil), QStringLiteral("frage"));
        };
        if (frage(text("achtung") + QStringLiteral("\n\n") + text("kalkulation")))
            rahmen.kalkulationUebernehmen(neu == StandardKultur);
        if (frage(text("empfehlung")))
            rahmen.empfehlungUebernehmen();
        if (frage(text("beschraenkungen")))
            rahmen.beschraenkungenKombinieren(neu);
        BisherigeKultur = double(neu);
    } else {
        // A crop that offers no stage (a farm without the general scale, a crop that is not found) has none to
        // propose: the record keeps the stage it holds, which its check must still find, or the record could not
        // be saved with its new crop.
        gehaltenesStadiumAnbieten(Trim(cboEntwicklungsstadium.tag()));
    }
    if (Trim(cboSorte.tag()) != QString::number(StandardSorte)) {
        m_sorte->bedingungSetzen(kultur);
        m_sorte->angebotLaden(QString::number(StandardSorte));
        m_sorte->anzeigen(Variant(StandardSorte));
    }
}

// The group whose stages the crop offers becomes the list's; false for a crop that is not found, which leaves the
// list as it was.
bool AnbauAllgemein::stadiengruppeSetzen(const Variant& kultur)
{
    const Stadienangebot angebot = StadienangebotLesen(rahmen.datTemp, kultur);
    if (angebot.gruppe.isNull())
        return false;
    m_stadiengruppe = angebot.gruppe;
    m_allgemeineSkala = angebot.allgemein;
    m_stadium->bedingungSetzen(m_stadiengruppe);
    return true;
}

// Offers the active stages the crop offers; false when there are none (or the crop is not found).
bool AnbauAllgemein::stadienAnbieten(const Variant& kultur)
{
    if (!stadiengruppeSetzen(kultur))
        return false;
    m_stadium->angebotLaden();
    return !m_stadium->ersterSchluessel().isEmpty();
}

// The group's active stages and the record's own one. A stage number names a stage in every group that has it: the
// record's own is the one of the group its crop offers, or, when that group has none of that number (the built-in
// "no stage", a stage of the crop before), the one of the first group that has it; never several.
void AnbauAllgemein::gehaltenesStadiumAnbieten(const QString& gehalten)
{
    if (gehalten.isEmpty()) {
        m_stadium->angebotLaden();
        return;
    }
    const Variant nummer(CLng(Val(gehalten)));
    m_stadium->angebotAbfragen(
        QStringLiteral("Select * from Entwicklungsstadien where (aktiv = 1 and Gruppe = ?) or (nummer = ? and "
                       "(Gruppe = ? or not exists (select * from Entwicklungsstadien where nummer = ? and Gruppe = ?))) "
                       "order by nummer, Gruppe"),
        {m_stadiengruppe, nummer, m_stadiengruppe, nummer, m_stadiengruppe});
}

// The growth stages the crop offers, and the one the record holds; a crop that is not found leaves the list as it
// was.
void AnbauAllgemein::stadienLaden(const Variant& kultur, const QString& gehalten)
{
    if (leer(kultur) || !IsNumeric(kultur) || !stadiengruppeSetzen(Variant(CLng(kultur))))
        return;
    gehaltenesStadiumAnbieten(gehalten);
}

Variant AnbauAllgemein::kulturWert(const QString& feld) const
{
    const int z = m_kultur->gewaehlteZeile();
    return z < 0 ? Variant::null() : m_kultur->zelle(z, feld);
}

} // namespace fq
