#include "planning/Planassistent.h"

#include "data/Auswahllisten.h"
#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "planning/Planstatus.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Feldpruefung.h"
#include "ui/Fensterposition.h"
#include "ui/Fensterwaechter.h"
#include "ui/Texte.h"

namespace fq {

namespace {

QString u8(const char* t) { return QString::fromUtf8(t); }

const char* const Nutzungsarten[] = {"Acker", "Grünland", "Almen", "Spezialkulturen", "Weingärten im Ertrag",
                                     "Weingärten außer Ertrag", "sonstige Nutzfläche"};

// A number right-aligned in five places, a blank and the trimmed name.
QString eintrag(const Variant& nummer, const Variant& name)
{
    return Right(Space(5) + CStr(Nz(nummer, QString())), 5) + QLatin1Char(' ') + Trim(CStr(Nz(name, QString())));
}

std::int32_t zahl(const Variant& w) { return CLng(Nz(w, 0)); }

// Holds the lists quiet while the wizard selects entries or ticks a box itself.
class Sperre {
public:
    explicit Sperre(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Sperre() { m_flag = false; }
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;

private:
    bool& m_flag;
};

} // namespace

Planassistent::Planassistent(Application& app)
    : Form(app, QStringLiteral("dplassistent")),
      datTemp(this, QStringLiteral("datTemp")),
      datTemp1(this, QStringLiteral("datTemp1")),
      fraFruchtart(this, QStringLiteral("fraFruchtart")),
      chkHauptfrucht(this, QStringLiteral("chkHauptfrucht")),
      chkNebenfrucht(this, QStringLiteral("chkNebenfrucht")),
      chkZwischenfrucht(this, QStringLiteral("chkZwischenfrucht")),
      fraJahr(this, QStringLiteral("fraJahr")),
      lstJahr(this, QStringLiteral("lstJahr")),
      cmdJahr(this, QStringLiteral("cmdJahr")),
      fraNutzungsart(this, QStringLiteral("fraNutzungsart")),
      lstNutzungsart(this, QStringLiteral("lstNutzungsart")),
      cmdNutzungsart(this, QStringLiteral("cmdNutzungsart")),
      fraKultur(this, QStringLiteral("fraKultur")),
      lstKultur(this, QStringLiteral("lstKultur")),
      cmdKultur(this, QStringLiteral("cmdKultur")),
      fraSorte(this, QStringLiteral("fraSorte")),
      lstSorte(this, QStringLiteral("lstSorte")),
      cmdSorte(this, QStringLiteral("cmdSorte")),
      fraCode(this, QStringLiteral("fraCode")),
      lstCode(this, QStringLiteral("lstCode")),
      cmdCode(this, QStringLiteral("cmdCode")),
      fraSchlag(this, QStringLiteral("fraSchlag")),
      lstSchlag(this, QStringLiteral("lstSchlag")),
      cmdSchlag(this, QStringLiteral("cmdSchlag")),
      cmdOK(this, QStringLiteral("cmdOK")),
      cmdAbbrechen(this, QStringLiteral("cmdAbbrechen"))
{
    setFixedDialog(true);
    setKeyPreview(true);
    Move(left(), top(), 14400, 6600);
    fraFruchtart.setCaption(QString());
    chkHauptfrucht.setCaption(u8("Hauptfrüchte"));
    chkNebenfrucht.setCaption(u8("Nebenfrüchte"));
    chkZwischenfrucht.setCaption(u8("Zwischenfrüchte"));
    fraJahr.setCaption(u8(" Erntejahre"));
    fraNutzungsart.setCaption(u8(" Nutzungsart"));
    fraKultur.setCaption(u8(" Kultur"));
    fraSorte.setCaption(u8(" Sorte"));
    fraCode.setCaption(u8(" Code"));
    fraSchlag.setCaption(u8(" Schläge"));
    cmdOK.setCaption(u8("&OK"));
    cmdAbbrechen.setCaption(u8("&Abbrechen"));

    struct Stufe {
        ListBox* liste;
        CommandButton* alle;
        int naechste;          // the level a click refills; 0: none
    };
    const Stufe stufen[] = {{&lstJahr, &cmdJahr, 2},   {&lstNutzungsart, &cmdNutzungsart, 3},
                            {&lstKultur, &cmdKultur, 4}, {&lstSorte, &cmdSorte, 5},
                            {&lstCode, &cmdCode, 6},    {&lstSchlag, &cmdSchlag, 0}};
    for (const Stufe& s : stufen) {
        ListBox& liste = *s.liste;
        CommandButton& alleKnopf = *s.alle;
        const int naechste = s.naechste;
        liste.setMultiSelect(&liste == &lstJahr ? 0 : 2);
        alleKnopf.setCaption(u8("Alle"));
        liste.onKeyPress = [&alleKnopf](int& k) { EnterNaechstesFeld(alleKnopf, std::int16_t(k)); };
        if (naechste > 0)
            liste.onClick = [this, naechste] { ListenLaden(naechste); };
        alleKnopf.onClick = [this, &liste, naechste] { alle(liste, naechste); };
    }
    for (CheckBox* c : {&chkHauptfrucht, &chkNebenfrucht, &chkZwischenfrucht}) {
        c->onClick = [this, c] { fruchtartKlick(*c); };
        c->onKeyPress = [this](int& k) { EnterNaechstesFeld(lstJahr, std::int16_t(k)); };
    }
    cmdOK.onClick = [this] {
        WaitCursor warten(this->app());
        PlanAnlegen();
    };
    cmdAbbrechen.onClick = [this] { Unload(); };

    int tab = 0;
    for (Control* c : std::initializer_list<Control*>{
             &chkHauptfrucht, &chkNebenfrucht, &chkZwischenfrucht, &lstJahr, &cmdJahr, &lstNutzungsart,
             &cmdNutzungsart, &lstKultur, &cmdKultur, &lstSorte, &cmdSorte, &lstCode, &cmdCode, &lstSchlag,
             &cmdSchlag, &cmdOK, &cmdAbbrechen})
        c->setTabIndex(tab++);

    using namespace layout;
    const auto spalte = [](Frame& rahmen, ListBox& liste, CommandButton& alleKnopf, int breite) {
        return group(rahmen, {item(liste, 1, breite, 14), buttons({&alleKnopf})}, 1);
    };
    setLayout(column({
        row({group(fraFruchtart, {row({item(chkHauptfrucht), item(chkNebenfrucht), item(chkZwischenfrucht)})}),
             stretch()}),
        row({spalte(fraJahr, lstJahr, cmdJahr, 8), spalte(fraNutzungsart, lstNutzungsart, cmdNutzungsart, 18),
             spalte(fraKultur, lstKultur, cmdKultur, 22), spalte(fraSorte, lstSorte, cmdSorte, 22),
             spalte(fraCode, lstCode, cmdCode, 8), spalte(fraSchlag, lstSchlag, cmdSchlag, 26)},
            1),
        row({item(cmdOK), stretch(), item(cmdAbbrechen)}),
    }));
}

std::int32_t Planassistent::Oeffnen(Application& app, const Planart& art, const Planauftrag& auftrag)
{
    PlanAssistentErgebnis = 0;
    Planassistent& f = app.form<Planassistent>();
    f.m_art = &art;
    f.m_auftrag = auftrag;
    f.neuerPlan = 0;
    const QString titel =
        TextHolen(QStringLiteral("dplassistent"), QStringLiteral("Allgemein"), QString(),
                  QStringLiteral("caption%1").arg(art.art));
    f.setCaption(titel.isEmpty() ? art.assistenttitel : titel);
    f.Show(ShowMode::Modal);
    return PlanAssistentErgebnis == 1 ? f.neuerPlan : 0;
}

void Planassistent::onLoad()
{
    FensterpositionLaden(*this, 1, 0);
}

// The lists are filled once "Hauptfrüchte" is ticked, so that the lists and an OK straight away use one crop-kind
// condition.
void Planassistent::onActivate()
{
    DialogAktivieren(*this, cmdOK);
    if (!m_erstesMal)
        return;
    m_erstesMal = false;
    {
        Sperre s(AuswahlSperre);
        chkHauptfrucht.setValue(1);
    }
    ListenLaden(1);
}

void Planassistent::onKeyPress(int& keyAscii)
{
    EscDrueckt(keyAscii, cmdAbbrechen);
}

void Planassistent::onUnload(bool&)
{
    FensterpositionSpeichern(*this, 0);
}

QString Planassistent::AuswahlFrucht() const
{
    return Fruchtartfilter(chkHauptfrucht.value() == 1, chkNebenfrucht.value() == 1, chkZwischenfrucht.value() == 1);
}

void Planassistent::ListeFreigeben(ListBox& liste, bool an)
{
    liste.setEnabled(an);
    CommandButton* knopf = &liste == &lstJahr        ? &cmdJahr
                           : &liste == &lstNutzungsart ? &cmdNutzungsart
                           : &liste == &lstKultur      ? &cmdKultur
                           : &liste == &lstSorte       ? &cmdSorte
                           : &liste == &lstCode        ? &cmdCode
                                                       : &cmdSchlag;
    knopf->setEnabled(an);
    if (!an) {
        liste.Clear();
        if (&liste == &lstSchlag)
            Schlagteile.clear();
    }
}

QString Planassistent::jahr() const
{
    const int i = lstJahr.listIndex();
    return i >= 0 && i < lstJahr.listCount() && lstJahr.selected(i) ? QString::number(lstJahr.itemData(i)) : QString();
}

void Planassistent::ListenLaden(int ebene)
{
    if (AuswahlSperre)
        return;
    Sperre sperre(AuswahlSperre);
    ListBox* const listen[] = {nullptr, &lstJahr, &lstNutzungsart, &lstKultur, &lstSorte, &lstCode};
    if (ebene <= 1 && !jahreLaden()) {
        for (ListBox* l : {&lstJahr, &lstNutzungsart, &lstKultur, &lstSorte, &lstCode, &lstSchlag})
            ListeFreigeben(*l, false);
        return;
    }
    if (ebene <= 1)
        ListeFreigeben(lstJahr, true);
    // A level without entries switches itself and the levels after it off, up to the codings.
    for (int e = std::max(ebene, 2); e <= 5; ++e) {
        const bool gefuellt = e == 2 ? nutzungsartenLaden() : e == 3 ? kulturenLaden() : e == 4 ? sortenLaden()
                                                                                          : codierungenLaden();
        if (!gefuellt) {
            for (int k = e; k <= 5; ++k)
                ListeFreigeben(*listen[k], false);
            break;
        }
        ListeFreigeben(*listen[e], true);
    }
    // The fields follow while crops or varieties are listed.
    const bool felder = (lstKultur.enabled() || lstSorte.enabled()) && schlaegeLaden();
    ListeFreigeben(lstSchlag, felder);
}

bool Planassistent::jahreLaden()
{
    lstJahr.Clear();
    if (!DatenOeffnen(QStringLiteral("Anbau"), datTemp,
                      u8("Select Jahr from Anbau where Variante = 0") + AuswahlFrucht()
                          + u8(" group by Jahr order by Jahr"),
                      QStringLiteral("load"), -1, 0))
        return false;
    int gemerkt = -1;
    Recordset& rs = datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const std::int32_t j = zahl(rs.Fields(QStringLiteral("Jahr")).Value());
        lstJahr.AddItem(QString::number(j));
        lstJahr.setItemData(lstJahr.newIndex(), j);
        if (j == m_auftrag.editorjahr)
            gemerkt = lstJahr.newIndex();
    }
    if (lstJahr.listCount() == 0)
        return false;
    lstJahr.setListIndex(gemerkt >= 0 ? gemerkt : lstJahr.listCount() - 1);
    return true;
}

bool Planassistent::nutzungsartenLaden()
{
    lstNutzungsart.Clear();
    const QString j = jahr();
    if (j.isEmpty()
        || !DatenOeffnen(QStringLiteral("Anbau"), datTemp1,
                         u8("Select Kultur from Anbau where Variante = 0 and Jahr = ") + j + AuswahlFrucht()
                             + u8(" group by Kultur order by Kultur"),
                         QStringLiteral("load"), -1, 0))
        return false;
    std::int16_t art = 2;
    const QString kulturen = SchluesselListe(datTemp1, art);
    if (!DatenOeffnen(QStringLiteral("Kulturen"), datTemp,
                      u8("Select Nutzungsart from Kulturen where Lnummer in (") + kulturen
                          + u8(") group by Nutzungsart order by Nutzungsart"),
                      QStringLiteral("load"), -1, 0))
        return false;
    Recordset& rs = datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const Variant n = rs.Fields(QStringLiteral("Nutzungsart")).Value();
        if (n.isNull() || n.isEmpty() || zahl(n) < 0 || zahl(n) > 6)
            continue;
        lstNutzungsart.AddItem(u8(Nutzungsarten[zahl(n)]));
        lstNutzungsart.setItemData(lstNutzungsart.newIndex(), zahl(n));
    }
    AlleAuswaehlen(lstNutzungsart);
    return lstNutzungsart.listCount() > 0;
}

bool Planassistent::kulturenLaden()
{
    lstKultur.Clear();
    const QString arten = AuswahlListe(lstNutzungsart);
    if (arten.isEmpty()
        || !DatenOeffnen(QStringLiteral("Kulturen"), datTemp1,
                         u8("Select Lnummer from Kulturen where Nutzungsart in (") + arten + u8(") order by Nummer"),
                         QStringLiteral("load"), -1, 0))
        return false;
    std::int16_t art = 3;
    const QString kulturen = SchluesselListe(datTemp1, art);
    if (!DatenOeffnen(QStringLiteral("Anbau"), datTemp,
                      u8("SELECT Kultur, Kulturnummer, Kulturbezeichnung FROM Anbau where Variante = 0") + AuswahlFrucht()
                          + u8(" and Jahr = ") + jahr() + u8(" and Kultur in (") + kulturen
                          + u8(") GROUP BY Kultur, Kulturnummer, Kulturbezeichnung order by Kulturnummer"),
                      QStringLiteral("load"), -1, 0))
        return false;
    Recordset& rs = datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        lstKultur.AddItem(eintrag(rs.Fields(QStringLiteral("Kulturnummer")).Value(),
                                  rs.Fields(QStringLiteral("Kulturbezeichnung")).Value()));
        lstKultur.setItemData(lstKultur.newIndex(), zahl(rs.Fields(QStringLiteral("Kultur")).Value()));
    }
    AlleAuswaehlen(lstKultur);
    return lstKultur.listCount() > 0;
}

bool Planassistent::sortenLaden()
{
    lstSorte.Clear();
    const QString kulturen = AuswahlListe(lstKultur);
    if (kulturen.isEmpty()
        || !DatenOeffnen(QStringLiteral("Anbau"), datTemp,
                         u8("SELECT Sorte, Sortenummer, Sortebezeichnung FROM Anbau where Variante = 0") + AuswahlFrucht()
                             + u8(" and Jahr = ") + jahr() + u8(" and Kultur in (") + kulturen
                             + u8(") GROUP BY Sorte, Sortenummer, Sortebezeichnung order by Sortenummer"),
                         QStringLiteral("load"), -1, 0))
        return false;
    Recordset& rs = datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        lstSorte.AddItem(eintrag(rs.Fields(QStringLiteral("Sortenummer")).Value(),
                                 rs.Fields(QStringLiteral("Sortebezeichnung")).Value()));
        lstSorte.setItemData(lstSorte.newIndex(), zahl(rs.Fields(QStringLiteral("Sorte")).Value()));
    }
    AlleAuswaehlen(lstSorte);
    return lstSorte.listCount() > 0;
}

bool Planassistent::codierungenLaden()
{
    lstCode.Clear();
    const QString kulturen = AuswahlListe(lstKultur);
    const QString sorten = AuswahlListe(lstSorte);
    if (kulturen.isEmpty() || sorten.isEmpty()
        || !DatenOeffnen(QStringLiteral("Anbau"), datTemp,
                         u8("SELECT Codierung1 FROM Anbau where Variante = 0") + AuswahlFrucht() + u8(" and Jahr = ")
                             + jahr() + u8(" and Kultur in (") + kulturen + u8(") and Sorte in (") + sorten
                             + u8(") GROUP BY Codierung1 order by Codierung1"),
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

// The records of the chosen years, crops and varieties, for the coding condition.
QString Planassistent::bedingung() const
{
    return u8("Anbau.Variante = 0")
           + Fruchtartfilter(chkHauptfrucht.value() == 1, chkNebenfrucht.value() == 1, chkZwischenfrucht.value() == 1,
                             QStringLiteral("Anbau.Frucht"))
           + u8(" and Anbau.Jahr in (") + AuswahlListe(lstJahr) + u8(") and Anbau.Kultur in (") + AuswahlListe(lstKultur)
           + u8(") and Anbau.Sorte in (") + AuswahlListe(lstSorte) + u8(")");
}

bool Planassistent::schlaegeLaden()
{
    lstSchlag.Clear();
    Schlagteile.clear();
    const QString kulturen = AuswahlListe(lstKultur);
    const QString sorten = AuswahlListe(lstSorte);
    if (kulturen.isEmpty() || sorten.isEmpty() || jahr().isEmpty())
        return false;
    std::int16_t spalten = 6;
    const SqlTeil codierung = CodierungsFilter(lstCode, datTemp1, bedingung(), spalten);
    if (!DatenOeffnen(QStringLiteral("Anbau"), datTemp,
                      u8("SELECT Feldstück, Feldstücknummer, Feldstückbezeichnung, Teil FROM Anbau where Variante = 0 ")
                          + codierung.text + AuswahlFrucht() + u8(" and Jahr = ") + jahr() + u8(" and Kultur in (")
                          + kulturen + u8(") and Sorte in (") + sorten
                          + u8(") GROUP BY Feldstück, Feldstücknummer, Feldstückbezeichnung, Teil order by "
                               "Feldstücknummer, Teil"),
                      QStringLiteral("load"), -1, 0, QString(), QString(), codierung.werte))
        return false;
    Recordset& rs = datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const std::int32_t teil = zahl(rs.Fields(QStringLiteral("Teil")).Value());
        const std::int32_t feldstueck = zahl(rs.Fields(u8("Feldstück")).Value());
        QString text = eintrag(rs.Fields(u8("Feldstücknummer")).Value(), rs.Fields(u8("Feldstückbezeichnung")).Value());
        if (teil != 0)
            text += QStringLiteral(" Teil ") + QString::number(teil);
        lstSchlag.AddItem(text);
        lstSchlag.setItemData(lstSchlag.newIndex(), feldstueck);
        Schlagteile.emplace_back(feldstueck, teil);
    }
    AlleAuswaehlen(lstSchlag);
    return lstSchlag.listCount() > 0;
}

void Planassistent::alle(ListBox& liste, int naechste)
{
    {
        Sperre s(AuswahlSperre);
        if (&liste == &lstJahr) {
            if (lstJahr.listCount() > 0)
                lstJahr.setListIndex(0);
        } else {
            AlleAuswaehlen(liste);
        }
    }
    if (naechste > 0)
        ListenLaden(naechste);
}

void Planassistent::fruchtartKlick(CheckBox& geklickt)
{
    if (AuswahlSperre)
        return;
    {
        Sperre s(AuswahlSperre);
        FruchtartErgaenzen(geklickt, chkHauptfrucht, chkNebenfrucht, chkZwischenfrucht);
    }
    ListenLaden(2);
}

void Planassistent::PlanAnlegen()
{
    // Every list must have entries, and a list with entries a chosen one.
    bool gewaehlt = lstSchlag.listCount() > 0 && lstKultur.listCount() > 0 && lstSorte.listCount() > 0;
    for (ListBox* l : {&lstJahr, &lstSchlag, &lstKultur, &lstSorte})
        gewaehlt = gewaehlt && (l->listCount() == 0 || l->selCount() > 0);
    if (!gewaehlt || AuswahlListe(lstJahr).isEmpty()) {
        EingabeFehlerMelden(*this, chkHauptfrucht, QString(), QString());
        return;
    }
    if (!m_art)
        return;
    try {
        if (!DatenOeffnen(QStringLiteral("Anbau"), datTemp,
                          u8("SELECT * FROM Anbau where Variante = 0") + AuswahlFrucht() + u8(" and Jahr in (")
                              + AuswahlListe(lstJahr) + u8(") and Feldstück in (") + AuswahlListe(lstSchlag)
                              + u8(") and Kultur in (") + AuswahlListe(lstKultur) + u8(") and Sorte in (")
                              + AuswahlListe(lstSorte) + u8(") order by Feldstücknummer, Teil"),
                          QStringLiteral("load"), -1, 0))
            return;
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), caption(), fehler, QStringLiteral("teilung"));
        return;
    }
    schreiben(datTemp.recordset());
    cmdAbbrechen.press();
}

// The header and one row per chosen record, all of them or none.
bool Planassistent::schreiben(Recordset& anbau)
{
    const Planart& art = *m_art;
    std::int32_t plan = 0;
    try {
        Database db = Database::open(Betriebspfad());
        Transaction ganz(db);
        std::shared_ptr<Recordset> zeilen;
        for (anbau.MoveFirst(); !anbau.IsEOF(); anbau.MoveNext()) {
            const std::int32_t feldstueck = zahl(anbau.Fields(u8("Feldstück")).Value());
            const std::int32_t teil = zahl(anbau.Fields(QStringLiteral("Teil")).Value());
            // An undivided field piece is chosen by the query; a part only with its own entry.
            bool nehmen = teil <= 0;
            for (int i = lstSchlag.listCount() - 1; i >= 0 && !nehmen; --i)
                nehmen = lstSchlag.selected(i) && std::size_t(i) < Schlagteile.size()
                         && Schlagteile[std::size_t(i)] == std::make_pair(feldstueck, teil);
            if (!nehmen)
                continue;
            if (plan == 0) {
                auto kopf = db.openRecordset(QStringLiteral("Select * from [%1] where Lnummer = 0").arg(art.kopftabelle));
                kopf->AddNew();
                kopf->Fields(QStringLiteral("Status")).setValue(Variant::integer(0));
                kopf->Fields(QStringLiteral("Nummer")).setValue(Variant::integer(std::int16_t(m_auftrag.nummer)));
                kopf->Fields(QStringLiteral("Bezeichnung")).setValue(m_auftrag.bezeichnung);
                kopf->Fields(QStringLiteral("Datum")).setValue(m_auftrag.datum);
                kopf->Fields(QStringLiteral("Anmerkung")).setValue(QStringLiteral(" "));
                kopf->Fields(QStringLiteral("Jahr")).setValue(Variant::integer(std::int16_t(m_auftrag.planjahr)));
                if (m_auftrag.kopfZusatz)
                    m_auftrag.kopfZusatz(*kopf);
                kopf->Update();
                kopf->setBookmark(kopf->LastModified());
                plan = CLng(kopf->Fields(QStringLiteral("Lnummer")).Value());
                zeilen = db.openRecordset(QStringLiteral("Select * from [%1] where Lnummer = 0").arg(art.zeilentabelle));
            }
            zeilen->AddNew();
            zeilen->Fields(QStringLiteral("Status")).setValue(Variant::integer(0));
            zeilen->Fields(QStringLiteral("Anbau")).setValue(zahl(anbau.Fields(QStringLiteral("Lnummer")).Value()));
            zeilen->Fields(art.postenfeld).setValue(art.standardposten ? art.standardposten() : PlanLeerEintrag);
            zeilen->Fields(QStringLiteral("Jahr")).setValue(Variant::integer(std::int16_t(m_auftrag.planjahr)));
            zeilen->Fields(QStringLiteral("Datum")).setValue(m_auftrag.datum);
            zeilen->Fields(art.planfeld).setValue(plan);
            zeilen->Fields(QStringLiteral("Menge")).setValue(Currency::fromDouble(0));
            zeilen->Fields(QStringLiteral("Preis")).setValue(Currency::fromDouble(0));
            zeilen->Fields(QStringLiteral("Nummer")).setValue(Variant::integer(1));
            zeilen->Fields(QStringLiteral("kz")).setValue(Variant::integer(0));
            if (m_auftrag.zeilenZusatz)
                m_auftrag.zeilenZusatz(*zeilen);
            zeilen->Update();
        }
        ganz.commit();
    } catch (const RuntimeError& fehler) {
        PlanAssistentErgebnis = 0;
        neuerPlan = 0;
        FehlerMelden(app(), caption(), fehler, QStringLiteral("teilung"));
        return false;
    }
    if (plan == 0)
        return false;
    neuerPlan = plan;
    PlanAssistentErgebnis = 1;
    return true;
}

} // namespace fq
