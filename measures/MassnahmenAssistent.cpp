#include "measures/MassnahmenAssistent.h"

#include "data/Auswahllisten.h"
#include "data/Datenzugriff.h"
#include "measures/Massnahme.h"
#include "measures/Massnahmeneditor.h"
#include "measures/Massnahmen.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Feldpruefung.h"
#include "ui/Fensterposition.h"
#include "ui/Fensterwaechter.h"

namespace fq {

namespace {

const char* const Nutzungsarten[] = {"Acker", "Grünland", "Almen", "Spezialkulturen", "Weingärten im Ertrag",
                                     "Weingärten außer Ertrag", "sonstige Nutzfläche"};

// A number right-aligned in five places, a blank and the trimmed name, as every list of the wizard shows an entry.
QString Eintrag(const Variant& nummer, const Variant& name)
{
    return Right(Space(5) + CStr(Nz(nummer, QString())), 5) + QLatin1Char(' ') + Trim(CStr(Nz(name, QString())));
}

std::int32_t Zahl(const Variant& wert) { return CLng(Nz(wert, 0)); }
Currency Betrag(const Variant& wert) { return CCur(Nz(wert, 0)); }

// The group of each level of the cascade (1 years, 2 usage types, 3 crops, 4 varieties, 5 codings, 6 fields).
constexpr int GruppeDerEbene[] = {0, 1, 6, 3, 4, 5, 2};

} // namespace

MassnahmenAssistent::MassnahmenAssistent(Application& app)
    : Form(app, QStringLiteral("MaßnahmenAssistent"))
    , datTemp(this, QStringLiteral("datTemp"))
    , datTemp1(this, QStringLiteral("datTemp1"))
    , panAnbauplan(this, QStringLiteral("panAnbauplan"))
    , fraFruchtart(this, QStringLiteral("fraFruchtart"))
    , chkHauptfrucht(this, QStringLiteral("chkHauptfrucht"))
    , chkNebenfrucht(this, QStringLiteral("chkNebenfrucht"))
    , chkZwischenfrucht(this, QStringLiteral("chkZwischenfrucht"))
    , fraErweiterung(this, QStringLiteral("fraErweiterung"))
    , chkErweiterung(this, QStringLiteral("chkErweiterung"))
    , fraJahr(this, QStringLiteral("fraJahr"))
    , lstJahr(this, QStringLiteral("lstJahr"))
    , cmdJahr(this, QStringLiteral("cmdJahr"))
    , fraNutzungsart(this, QStringLiteral("fraNutzungsart"))
    , lstNutzungsart(this, QStringLiteral("lstNutzungsart"))
    , cmdNutzungsart(this, QStringLiteral("cmdNutzungsart"))
    , fraKultur(this, QStringLiteral("fraKultur"))
    , lstKultur(this, QStringLiteral("lstKultur"))
    , cmdKultur(this, QStringLiteral("cmdKultur"))
    , fraSorte(this, QStringLiteral("fraSorte"))
    , lstSorte(this, QStringLiteral("lstSorte"))
    , cmdSorte(this, QStringLiteral("cmdSorte"))
    , fraCode(this, QStringLiteral("fraCode"))
    , lstCode(this, QStringLiteral("lstCode"))
    , cmdCode(this, QStringLiteral("cmdCode"))
    , fraSchlag(this, QStringLiteral("fraSchlag"))
    , lstSchlag(this, QStringLiteral("lstSchlag"))
    , cmdSchlag(this, QStringLiteral("cmdSchlag"))
    , cmdOK(this, QStringLiteral("cmdOK"))
    , cmdAbbrechen(this, QStringLiteral("cmdAbbrechen"))
{
    setCaption(QStringLiteral("Maßnahmenerfassungs-Assistent"));
    setFixedDialog(true);
    setKeyPreview(true);
    Move(left(), top(), 14400, 6600);
    panAnbauplan.setCaption(QString());
    fraFruchtart.setCaption(QString());
    chkHauptfrucht.setCaption(QStringLiteral("Hauptfrüchte"));
    chkNebenfrucht.setCaption(QStringLiteral("Nebenfrüchte"));
    chkZwischenfrucht.setCaption(QStringLiteral("Zwischenfrüchte"));
    fraErweiterung.setCaption(QString());
    chkErweiterung.setCaption(QStringLiteral("bestehende Schlagauswahl erweitern"));
    fraJahr.setCaption(QStringLiteral(" Erntejahre"));
    fraNutzungsart.setCaption(QStringLiteral(" Nutzungsart"));
    fraKultur.setCaption(QStringLiteral(" Kultur"));
    fraSorte.setCaption(QStringLiteral(" Sorte"));
    fraCode.setCaption(QStringLiteral(" Code"));
    fraSchlag.setCaption(QStringLiteral(" Schläge"));
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdAbbrechen.setCaption(QStringLiteral("&Abbrechen"));

    int tab = 0;
    for (Control* c : std::initializer_list<Control*>{
             &chkHauptfrucht, &chkNebenfrucht, &chkZwischenfrucht, &lstJahr, &cmdJahr, &lstNutzungsart,
             &cmdNutzungsart, &lstSchlag, &cmdSchlag, &lstKultur, &cmdKultur, &lstSorte, &cmdSorte, &lstCode,
             &cmdCode, &chkErweiterung, &cmdOK, &cmdAbbrechen})
        c->setTabIndex(tab++);

    const std::array<std::pair<ListBox*, CommandButton*>, 6> gruppen{{{&lstJahr, &cmdJahr},
                                                                      {&lstNutzungsart, &cmdNutzungsart},
                                                                      {&lstKultur, &cmdKultur},
                                                                      {&lstSorte, &cmdSorte},
                                                                      {&lstCode, &cmdCode},
                                                                      {&lstSchlag, &cmdSchlag}}};
    for (int i = 0; i < 6; ++i) {
        ListBox& liste = *gruppen[size_t(i)].first;
        CommandButton& alle = *gruppen[size_t(i)].second;
        liste.setMultiSelect(2);
        alle.setCaption(QStringLiteral("Alle"));
        liste.onKeyPress = [&alle](int& k) { EnterNaechstesFeld(alle, std::int16_t(k)); };
        if (i < 5) {
            const int naechste = i + 2;
            liste.onClick = [this, naechste] { ListenLaden(naechste); };
            alle.onClick = [this, &liste, naechste] { alleKlick(liste, naechste); };
        } else {
            alle.onClick = [this, &liste] { alleKlick(liste, 0); };
        }
    }
    for (CheckBox* c : {&chkHauptfrucht, &chkNebenfrucht, &chkZwischenfrucht}) {
        c->onClick = [this, c] { fruchtartKlick(*c); };
        c->onKeyPress = [this](int& k) { EnterNaechstesFeld(lstJahr, std::int16_t(k)); };
    }
    chkErweiterung.onKeyPress = [this](int& k) { EnterNaechstesFeld(cmdOK, std::int16_t(k)); };
    cmdOK.onClick = [this] {
        WaitCursor warten(this->app());
        SchlaegeUebernehmen();
    };
    cmdAbbrechen.onClick = [this] { Unload(); };

    using namespace layout;
    const auto spalte = [](Frame& rahmen, ListBox& liste, CommandButton& alle, int breite) {
        return group(rahmen, {item(liste, 1, breite, 14), buttons({&alle})}, 1);
    };
    setLayout(group(panAnbauplan,
                    {row({group(fraFruchtart, {row({item(chkHauptfrucht), item(chkNebenfrucht),
                                                    item(chkZwischenfrucht)})}),
                          group(fraErweiterung, {item(chkErweiterung)}), stretch()}),
                     row({spalte(fraJahr, lstJahr, cmdJahr, 8), spalte(fraNutzungsart, lstNutzungsart, cmdNutzungsart, 18),
                          spalte(fraKultur, lstKultur, cmdKultur, 22), spalte(fraSorte, lstSorte, cmdSorte, 22),
                          spalte(fraCode, lstCode, cmdCode, 8), spalte(fraSchlag, lstSchlag, cmdSchlag, 26)},
                         1),
                     buttons({&cmdOK, &cmdAbbrechen})},
                    1));
}

void MassnahmenAssistent::Oeffnen(Application& app, Massnahmeneditor& editor)
{
    MassnahmenAssistent& f = app.form<MassnahmenAssistent>();
    f.m_editor = &editor;
    f.Show(ShowMode::Modal);
}

void MassnahmenAssistent::onLoad()
{
    FensterpositionLaden(*this, 1, 0);
}

// The lists are first filled once "Hauptfrüchte" is ticked, so that they and an OK straight away use one crop-kind
// condition.
void MassnahmenAssistent::onActivate()
{
    DialogAktivieren(*this, cmdOK);
    if (m_gefuellt)
        return;
    m_gefuellt = true;
    ListenSperre = true;
    chkHauptfrucht.setValue(1);
    ListenSperre = false;
    ListenLaden(1);
}

void MassnahmenAssistent::onKeyPress(int& keyAscii)
{
    EscDrueckt(keyAscii, cmdAbbrechen);
}

void MassnahmenAssistent::onUnload(bool&)
{
    FensterpositionSpeichern(*this, 0);
}

QString MassnahmenAssistent::AuswahlFrucht() const
{
    return Fruchtartfilter(chkHauptfrucht.value() == 1, chkNebenfrucht.value() == 1, chkZwischenfrucht.value() == 1);
}

MassnahmenAssistent::Gruppe MassnahmenAssistent::gruppe(int nummer)
{
    switch (nummer) {
    case 1: return {&lstJahr, &cmdJahr};
    case 2: return {&lstSchlag, &cmdSchlag};
    case 3: return {&lstKultur, &cmdKultur};
    case 4: return {&lstSorte, &cmdSorte};
    case 5: return {&lstCode, &cmdCode};
    default: return {&lstNutzungsart, &cmdNutzungsart};
    }
}

void MassnahmenAssistent::GruppeSchalten(int nummer, bool an)
{
    const Gruppe g = gruppe(nummer);
    g.liste->setEnabled(an);
    g.alle->setEnabled(an);
    if (!an) {
        g.liste->Clear();
        if (g.liste == &lstSchlag)
            SchlagTeile.clear();
    }
}

void MassnahmenAssistent::ListenLaden(int ebene)
{
    if (ListenSperre)
        return;
    const QString frucht = AuswahlFrucht();
    struct Sperre {
        bool& flag;
        explicit Sperre(bool& f) : flag(f) { flag = true; }
        ~Sperre() { flag = false; }
    } sperre(ListenSperre);

    // A stage without rows switches itself and the stages after it off, up to the codings.
    for (int e = ebene; e <= 5; ++e) {
        if (!stufeLaden(e, frucht)) {
            for (int k = e; k <= 5; ++k)
                GruppeSchalten(GruppeDerEbene[k], false);
            break;
        }
        GruppeSchalten(GruppeDerEbene[e], true);
    }
    // The fields follow whenever crops or varieties are still listed.
    if (!(lstKultur.enabled() || lstSorte.enabled()) || !schlaegeLaden(frucht))
        GruppeSchalten(2, false);
    else
        GruppeSchalten(2, true);
}

bool MassnahmenAssistent::stufeLaden(int ebene, const QString& frucht)
{
    switch (ebene) {
    case 1: return jahreLaden(frucht);
    case 2: return nutzungsartenLaden(frucht);
    case 3: return kulturenLaden(frucht);
    case 4: return sortenLaden(frucht);
    case 5: return codierungenLaden(frucht);
    default: return schlaegeLaden(frucht);
    }
}

QString MassnahmenAssistent::aktuellesJahr() const
{
    const int i = lstJahr.listIndex();
    return i >= 0 && i < lstJahr.listCount() ? QString::number(lstJahr.itemData(i)) : QString();
}

bool MassnahmenAssistent::jahreLaden(const QString& frucht)
{
    lstJahr.Clear();
    if (!DatenOeffnen(QStringLiteral("Anbau"), datTemp,
                      QStringLiteral("Select Jahr from Anbau where Variante = 0 ") + frucht
                          + QStringLiteral(" group by jahr order by jahr"),
                      QStringLiteral("load"), -1, 0))
        return false;
    const Massnahmen* liste = app().loadedForm<Massnahmen>();
    const QString filterjahr = liste ? Trim(liste->cbojahr.text()) : QString();
    int gefunden = -1;
    Recordset& rs = datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const Variant jahr = rs.Fields(QStringLiteral("Jahr")).Value();
        lstJahr.AddItem(Trim(CStr(Nz(jahr, QString()))));
        lstJahr.setItemData(lstJahr.newIndex(), Zahl(jahr));
        if (Trim(CStr(Nz(jahr, QString()))) == filterjahr)
            gefunden = lstJahr.newIndex();
    }
    if (lstJahr.listCount() == 0)
        return false;
    lstJahr.setSelected(gefunden >= 0 ? gefunden : lstJahr.listCount() - 1, true);
    return true;
}

// A list whose entries were all deselected gives the stages after it nothing to look for.
bool MassnahmenAssistent::nutzungsartenLaden(const QString& frucht)
{
    lstNutzungsart.Clear();
    const QString jahr = aktuellesJahr();
    if (jahr.isEmpty() || lstJahr.selCount() == 0)
        return false;
    if (!DatenOeffnen(QStringLiteral("Anbau"), datTemp1,
                      QStringLiteral("Select Kultur from Anbau where Variante = 0 and Jahr = ") + jahr + frucht
                          + QStringLiteral(" group by Kultur order by Kultur"),
                      QStringLiteral("load"), -1, 0))
        return false;
    std::int16_t art = 2;
    const QString kulturen = SchluesselListe(datTemp1, art);
    if (!DatenOeffnen(QStringLiteral("Kulturen"), datTemp,
                      QStringLiteral("Select Nutzungsart from Kulturen where lnummer in ( ") + kulturen
                          + QStringLiteral(") group by Nutzungsart order by Nutzungsart"),
                      QStringLiteral("load"), -1, 0))
        return false;
    Recordset& rs = datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const Variant n = rs.Fields(QStringLiteral("Nutzungsart")).Value();
        if (n.isNull() || n.isEmpty() || Zahl(n) < 0 || Zahl(n) > 6)
            continue;
        lstNutzungsart.AddItem(QString::fromUtf8(Nutzungsarten[Zahl(n)]));
        lstNutzungsart.setItemData(lstNutzungsart.newIndex(), Zahl(n));
    }
    if (lstNutzungsart.listCount() == 0)
        return false;
    AlleAuswaehlen(lstNutzungsart);
    return true;
}

bool MassnahmenAssistent::kulturenLaden(const QString& frucht)
{
    lstKultur.Clear();
    const QString arten = AuswahlListe(lstNutzungsart);
    if (arten.isEmpty()
        || !DatenOeffnen(QStringLiteral("Kulturen"), datTemp1,
                         QStringLiteral("Select lnummer from Kulturen where Nutzungsart in ( ") + arten
                             + QStringLiteral(") order by Nummer"),
                         QStringLiteral("load"), -1, 0))
        return false;
    std::int16_t art = 3;
    const QString kulturen = SchluesselListe(datTemp1, art);
    if (!DatenOeffnen(QStringLiteral("Anbau"), datTemp,
                      QStringLiteral("SELECT Kultur, kulturnummer, kulturbezeichnung FROM Anbau where Variante = 0")
                          + frucht + QStringLiteral(" and Jahr = ") + aktuellesJahr() + QStringLiteral(" and kultur in (")
                          + kulturen
                          + QStringLiteral(") GROUP BY kultur, kulturnummer, kulturbezeichnung order by kulturnummer"),
                      QStringLiteral("load"), -1, 0))
        return false;
    Recordset& rs = datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        lstKultur.AddItem(Eintrag(rs.Fields(QStringLiteral("kulturnummer")).Value(),
                                  rs.Fields(QStringLiteral("kulturbezeichnung")).Value()));
        lstKultur.setItemData(lstKultur.newIndex(), Zahl(rs.Fields(QStringLiteral("Kultur")).Value()));
    }
    AlleAuswaehlen(lstKultur);
    return true;
}

bool MassnahmenAssistent::sortenLaden(const QString& frucht)
{
    lstSorte.Clear();
    const QString kulturen = AuswahlListe(lstKultur);
    if (kulturen.isEmpty()
        || !DatenOeffnen(QStringLiteral("Anbau"), datTemp,
                         QStringLiteral("SELECT Sorte, Sortenummer, Sortebezeichnung FROM Anbau where Variante = 0")
                             + frucht + QStringLiteral(" and Jahr = ") + aktuellesJahr()
                             + QStringLiteral(" and Kultur in (") + kulturen
                             + QStringLiteral(") GROUP BY Sorte, Sortenummer, Sortebezeichnung order by Sortenummer"),
                         QStringLiteral("load"), -1, 0))
        return false;
    Recordset& rs = datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        lstSorte.AddItem(Eintrag(rs.Fields(QStringLiteral("Sortenummer")).Value(),
                                 rs.Fields(QStringLiteral("Sortebezeichnung")).Value()));
        lstSorte.setItemData(lstSorte.newIndex(), Zahl(rs.Fields(QStringLiteral("Sorte")).Value()));
    }
    AlleAuswaehlen(lstSorte);
    return true;
}

bool MassnahmenAssistent::codierungenLaden(const QString& frucht)
{
    lstCode.Clear();
    const QString kulturen = AuswahlListe(lstKultur);
    const QString sorten = AuswahlListe(lstSorte);
    if (kulturen.isEmpty() || sorten.isEmpty()
        || !DatenOeffnen(QStringLiteral("Anbau"), datTemp,
                         QStringLiteral("SELECT Codierung1 FROM Anbau where Variante = 0") + frucht
                             + QStringLiteral(" and Jahr = ") + aktuellesJahr() + QStringLiteral(" and Kultur in (")
                             + kulturen + QStringLiteral(") and sorte in (") + sorten
                             + QStringLiteral(") GROUP By codierung1 order by codierung1"),
                         QStringLiteral("load"), -1, 0))
        return false;
    std::int16_t spalten = 1;
    std::int16_t leer = 0;
    Recordset& rs = datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        leer = CodierungenSammeln(datTemp, spalten, lstCode, leer);
    AlleAuswaehlen(lstCode);
    return lstCode.listCount() > 0;
}

bool MassnahmenAssistent::schlaegeLaden(const QString& frucht)
{
    lstSchlag.Clear();
    SchlagTeile.clear();
    const QString kulturen = AuswahlListe(lstKultur);
    const QString sorten = AuswahlListe(lstSorte);
    const QString jahre = AuswahlListe(lstJahr);
    if (kulturen.isEmpty() || sorten.isEmpty() || jahre.isEmpty() || (lstCode.listCount() > 0 && lstCode.selCount() == 0))
        return false;
    // The coding condition looks at every selected year, the field list at the current one. The coding list holds
    // the values of the first coding column, so the condition looks at that column only, as the list does.
    std::int16_t spalten = 1;
    const SqlTeil codierung = CodierungsFilter(
        lstCode, datTemp1,
        QStringLiteral("Anbau.Variante = 0") + Fruchtartfilter(chkHauptfrucht.value() == 1, chkNebenfrucht.value() == 1,
                                                              chkZwischenfrucht.value() == 1, QStringLiteral("Anbau.Frucht"))
            + QStringLiteral(" and Anbau.Jahr in (") + jahre + QStringLiteral(") and Anbau.Kultur in (") + kulturen
            + QStringLiteral(") and Anbau.sorte in (") + sorten + QStringLiteral(")"),
        spalten);
    if (!DatenOeffnen(QStringLiteral("Anbau"), datTemp,
                      QStringLiteral("SELECT Feldstück, Feldstücknummer, Feldstückbezeichnung, Teil FROM Anbau where "
                                     "Variante = 0 ")
                          + codierung.text + frucht + QStringLiteral(" and Jahr = ") + aktuellesJahr()
                          + QStringLiteral(" and Kultur in (") + kulturen + QStringLiteral(") and sorte in (") + sorten
                          + QStringLiteral(") GROUP BY Feldstück, Feldstücknummer, Feldstückbezeichnung, Teil order by "
                                           "Feldstücknummer, Teil"),
                      QStringLiteral("load"), -1, 0, QString(), QString(), codierung.werte))
        return false;
    Recordset& rs = datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const std::int32_t teil = Zahl(rs.Fields(QStringLiteral("Teil")).Value());
        QString text = Eintrag(rs.Fields(QStringLiteral("Feldstücknummer")).Value(),
                               rs.Fields(QStringLiteral("Feldstückbezeichnung")).Value());
        if (teil != 0)
            text += QStringLiteral(" Teil ") + QString::number(teil);
        lstSchlag.AddItem(text);
        lstSchlag.setItemData(lstSchlag.newIndex(), Zahl(rs.Fields(QStringLiteral("Feldstück")).Value()));
        SchlagTeile.push_back(teil);
    }
    AlleAuswaehlen(lstSchlag);
    return true;
}

void MassnahmenAssistent::alleKlick(ListBox& liste, int naechsteEbene)
{
    ListenSperre = true;
    AlleAuswaehlen(liste);
    ListenSperre = false;
    if (naechsteEbene > 0)
        ListenLaden(naechsteEbene);
}

void MassnahmenAssistent::fruchtartKlick(CheckBox& geklickt)
{
    if (ListenSperre)
        return;
    ListenSperre = true;
    FruchtartErgaenzen(geklickt, chkHauptfrucht, chkNebenfrucht, chkZwischenfrucht);
    ListenSperre = false;
    ListenLaden(2);
}

void MassnahmenAssistent::SchlaegeUebernehmen()
{
    const QString schlaege = AuswahlListe(lstSchlag);
    const QString kulturen = AuswahlListe(lstKultur);
    const QString sorten = AuswahlListe(lstSorte);
    const QString jahre = AuswahlListe(lstJahr);
    if (schlaege.isEmpty() || kulturen.isEmpty() || sorten.isEmpty() || jahre.isEmpty()) {
        EingabeFehlerMelden(*this, chkHauptfrucht, QString(), QString());
        return;
    }
    if (!m_editor)
        return;

    // The rows are built apart; the measure takes them only when all are there.
    std::vector<Schlagzeile> neu;
    try {
        if (!DatenOeffnen(QStringLiteral("Anbau"), datTemp,
                          QStringLiteral("SELECT * FROM Anbau where Variante = 0") + AuswahlFrucht()
                              + QStringLiteral(" and Jahr in (") + jahre + QStringLiteral(") and Feldstück in (")
                              + schlaege + QStringLiteral(") and Kultur in (") + kulturen
                              + QStringLiteral(") and sorte in (") + sorten
                              + QStringLiteral(") order by feldstücknummer,teil"),
                          QStringLiteral("load"), -1, 0))
            return;
        Recordset& rs = datTemp.recordset();
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            const std::int32_t feldstueck = Zahl(rs.Fields(QStringLiteral("Feldstück")).Value());
            const std::int32_t teil = Zahl(rs.Fields(QStringLiteral("Teil")).Value());
            // A part is taken only when its own entry is selected; an undivided field piece always.
            bool nehmen = teil <= 0;
            for (int i = lstSchlag.listCount() - 1; i >= 0 && !nehmen; --i)
                nehmen = lstSchlag.selected(i) && lstSchlag.itemData(i) == feldstueck
                         && size_t(i) < SchlagTeile.size() && SchlagTeile[size_t(i)] == teil;
            if (!nehmen)
                continue;
            Schlagzeile s;
            s.Jahr = Zahl(rs.Fields(QStringLiteral("Jahr")).Value());
            s.Feldstueck = feldstueck;
            s.Feldstuecknummer = CInt(Nz(rs.Fields(QStringLiteral("feldstücknummer")).Value(), 0));
            s.Feldstueckbezeichnung = CStr(Nz(rs.Fields(QStringLiteral("feldstückbezeichnung")).Value(), QString()));
            s.Teil = teil;
            s.Kultur = Zahl(rs.Fields(QStringLiteral("kultur")).Value());
            s.Sorte = Zahl(rs.Fields(QStringLiteral("Sorte")).Value());
            s.EC = 0;
            s.BFlaeche = s.Flaeche = Betrag(rs.Fields(QStringLiteral("teilfläche")).Value());
            s.Quadratmeter = Betrag(rs.Fields(QStringLiteral("Quadratmeter")).Value());
            s.Anbau = Zahl(rs.Fields(QStringLiteral("lnummer")).Value());
            s.Faktor = Betrag(rs.Fields(QStringLiteral("faktor")).Value());
            neu.push_back(std::move(s));
        }
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), QStringLiteral("Maßnahmenerfassungs-Assistent"), fehler, QStringLiteral("teilung"));
        return;
    }
    if (neu.empty())
        return;

    Massnahme& m = m_editor->offeneMassnahme();
    const std::vector<Schlagzeile> alteZeilen = m.Schlagzeilen;
    const std::int16_t alteAnzahl = m.SchlagAnzahl;
    const std::int16_t alteErste = m.SchlagErsteZeile;
    try {
        if (chkErweiterung.value() != 1) {
            m.Schlagzeilen.resize(1);
            m.SchlagAnzahl = 0;
        }
        for (Schlagzeile& s : neu)
            m.schlagzeileAnfuegen() = std::move(s);
    } catch (const RuntimeError& fehler) {
        m.Schlagzeilen = alteZeilen;
        m.SchlagAnzahl = alteAnzahl;
        m.SchlagErsteZeile = alteErste;
        FehlerMelden(app(), QStringLiteral("Maßnahmenerfassungs-Assistent"), fehler, QStringLiteral("teilung"));
        return;
    }
    // The last five rows are shown.
    const std::int16_t maximum = m.SchlagAnzahl > 5 ? std::int16_t(m.SchlagAnzahl - 4) : std::int16_t(1);
    m.SchlagErsteZeile = maximum;
    m.Geaendert = 1;
    m_editor->schlagzeilenAnzeigen(maximum);
    cmdAbbrechen.press();
}

} // namespace fq
