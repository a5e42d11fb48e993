#include "data/Anbaukaskade.h"

#include "data/Auswahllisten.h"
#include "data/Datenzugriff.h"
#include "platform/db/Recordset.h"
#include "platform/forms/FormDataSource.h"
#include "platform/runtime/Conversions.h"
#include "ui/Feldpruefung.h"

#include <array>

namespace fq {

namespace {

const char* const Nutzungsarten[] = {"Acker", "Grünland", "Almen", "Spezialkulturen", "Weingärten im Ertrag",
                                     "Weingärten außer Ertrag", "sonstige Nutzfläche"};

// A number right-aligned in five places, a blank and the trimmed name, as every list of the cascade shows an entry.
QString Eintrag(const Variant& nummer, const Variant& name)
{
    return Right(Space(5) + CStr(Nz(nummer, QString())), 5) + QLatin1Char(' ') + Trim(CStr(Nz(name, QString())));
}

std::int32_t Zahl(const Variant& wert) { return CLng(Nz(wert, 0)); }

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

Anbaukaskade::Anbaukaskade(Form& fenster, FormDataSource& datTemp, FormDataSource& datTemp1, Kaskadenart art)
    : fraFruchtart(&fenster, QStringLiteral("fraFruchtart"))
    , chkHauptfrucht(&fenster, QStringLiteral("chkHauptfrucht"))
    , chkNebenfrucht(&fenster, QStringLiteral("chkNebenfrucht"))
    , chkZwischenfrucht(&fenster, QStringLiteral("chkZwischenfrucht"))
    , fraJahr(&fenster, QStringLiteral("fraJahr"))
    , lstJahr(&fenster, QStringLiteral("lstJahr"))
    , cmdJahr(&fenster, QStringLiteral("cmdJahr"))
    , fraNutzungsart(&fenster, QStringLiteral("fraNutzungsart"))
    , lstNutzungsart(&fenster, QStringLiteral("lstNutzungsart"))
    , cmdNutzungsart(&fenster, QStringLiteral("cmdNutzungsart"))
    , fraKultur(&fenster, QStringLiteral("fraKultur"))
    , lstKultur(&fenster, QStringLiteral("lstKultur"))
    , cmdKultur(&fenster, QStringLiteral("cmdKultur"))
    , fraSorte(&fenster, QStringLiteral("fraSorte"))
    , lstSorte(&fenster, QStringLiteral("lstSorte"))
    , cmdSorte(&fenster, QStringLiteral("cmdSorte"))
    , fraCode(&fenster, QStringLiteral("fraCode"))
    , lstCode(&fenster, QStringLiteral("lstCode"))
    , cmdCode(&fenster, QStringLiteral("cmdCode"))
    , fraSchlag(&fenster, QStringLiteral("fraSchlag"))
    , lstSchlag(&fenster, QStringLiteral("lstSchlag"))
    , cmdSchlag(&fenster, QStringLiteral("cmdSchlag"))
    , m_datTemp(datTemp)
    , m_datTemp1(datTemp1)
    , m_kaskadenart(std::move(art))
{
    fraFruchtart.setCaption(QString());
    chkHauptfrucht.setCaption(QStringLiteral("Hauptfrüchte"));
    chkNebenfrucht.setCaption(QStringLiteral("Nebenfrüchte"));
    chkZwischenfrucht.setCaption(QStringLiteral("Zwischenfrüchte"));
    fraJahr.setCaption(QStringLiteral(" Erntejahre"));
    fraNutzungsart.setCaption(QStringLiteral(" Nutzungsart"));
    fraKultur.setCaption(QStringLiteral(" Kultur"));
    fraSorte.setCaption(QStringLiteral(" Sorte"));
    fraCode.setCaption(QStringLiteral(" Code"));
    fraSchlag.setCaption(QStringLiteral(" Schläge"));

    const std::array<std::pair<ListBox*, CommandButton*>, 6> stufen{{{&lstJahr, &cmdJahr},
                                                                     {&lstNutzungsart, &cmdNutzungsart},
                                                                     {&lstKultur, &cmdKultur},
                                                                     {&lstSorte, &cmdSorte},
                                                                     {&lstCode, &cmdCode},
                                                                     {&lstSchlag, &cmdSchlag}}};
    for (int i = 0; i < 6; ++i) {
        ListBox& liste = *stufen[size_t(i)].first;
        CommandButton& alle = *stufen[size_t(i)].second;
        // The list's level is i + 1; a click refills from the next level on, the fields refill nothing.
        const int naechste = i < 5 ? i + 2 : 0;
        liste.setMultiSelect(&liste == &lstJahr && !m_kaskadenart.mehrereJahre ? 0 : 2);
        alle.setCaption(QStringLiteral("Alle"));
        liste.onKeyPress = [&alle](int& k) { EnterNaechstesFeld(alle, std::int16_t(k)); };
        if (naechste > 0)
            liste.onClick = [this, naechste] { ListenLaden(naechste); };
        alle.onClick = [this, &liste, naechste] { alleKlick(liste, naechste); };
    }
    for (CheckBox* c : {&chkHauptfrucht, &chkNebenfrucht, &chkZwischenfrucht}) {
        c->onClick = [this, c] { fruchtartKlick(*c); };
        c->onKeyPress = [this](int& k) { EnterNaechstesFeld(lstJahr, std::int16_t(k)); };
    }
}

void Anbaukaskade::ErstesFuellen()
{
    if (m_gefuellt)
        return;
    m_gefuellt = true;
    {
        Sperre sperre(m_sperre);
        chkHauptfrucht.setValue(1);
    }
    ListenLaden(1);
}

QString Anbaukaskade::AuswahlFrucht() const
{
    return Fruchtartfilter(chkHauptfrucht.value() == 1, chkNebenfrucht.value() == 1,
                           chkZwischenfrucht.value() == 1);
}

void Anbaukaskade::listeSchalten(ListBox& liste, CommandButton& alle, bool an)
{
    liste.setEnabled(an);
    alle.setEnabled(an);
    if (!an) {
        liste.Clear();
        if (&liste == &lstSchlag)
            m_schlagteile.clear();
    }
}

void Anbaukaskade::ListenLaden(int ebene)
{
    if (m_sperre)
        return;
    const QString frucht = AuswahlFrucht();
    Sperre sperre(m_sperre);
    const std::array<std::pair<ListBox*, CommandButton*>, 6> stufen{{{nullptr, nullptr},
                                                                     {&lstJahr, &cmdJahr},
                                                                     {&lstNutzungsart, &cmdNutzungsart},
                                                                     {&lstKultur, &cmdKultur},
                                                                     {&lstSorte, &cmdSorte},
                                                                     {&lstCode, &cmdCode}}};
    // A level without entries switches itself and the levels after it off, up to the codings.
    for (int e = ebene; e <= 5; ++e) {
        if (!stufeLaden(e, frucht)) {
            for (int k = e; k <= 5; ++k)
                listeSchalten(*stufen[size_t(k)].first, *stufen[size_t(k)].second, false);
            break;
        }
        listeSchalten(*stufen[size_t(e)].first, *stufen[size_t(e)].second, true);
    }
    // The fields follow whenever crops or varieties are still listed.
    const bool felder = (lstKultur.enabled() || lstSorte.enabled()) && schlaegeLaden(frucht);
    listeSchalten(lstSchlag, cmdSchlag, felder);
}

bool Anbaukaskade::stufeLaden(int ebene, const QString& frucht)
{
    switch (ebene) {
    case 1: return jahreLaden(frucht);
    case 2: return nutzungsartenLaden(frucht);
    case 3: return kulturenLaden(frucht);
    case 4: return sortenLaden(frucht);
    default: return codierungenLaden(frucht);
    }
}

QString Anbaukaskade::aktuellesJahr() const
{
    const ListBox& jahre = lstJahr;
    const int i = jahre.listIndex();
    if (i < 0 || i >= jahre.listCount() || (!m_kaskadenart.mehrereJahre && !jahre.selected(i)))
        return QString();
    return QString::number(jahre.itemData(i));
}

bool Anbaukaskade::jahreLaden(const QString& frucht)
{
    ListBox& jahre = lstJahr;
    jahre.Clear();
    if (!DatenOeffnen(QStringLiteral("Anbau"), m_datTemp,
                      QStringLiteral("Select Jahr from Anbau where Variante = 0 ") + frucht
                          + QStringLiteral(" group by Jahr order by Jahr"),
                      QStringLiteral("load"), -1, 0))
        return false;
    int gefunden = -1;
    Recordset& rs = m_datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const Variant jahr = rs.Fields(QStringLiteral("Jahr")).Value();
        jahre.AddItem(Trim(CStr(Nz(jahr, QString()))));
        jahre.setItemData(jahre.newIndex(), Zahl(jahr));
        if (m_kaskadenart.vorauswahl && m_kaskadenart.vorauswahl(jahr))
            gefunden = jahre.newIndex();
    }
    if (jahre.listCount() == 0)
        return false;
    const int gewaehlt = gefunden >= 0 ? gefunden : jahre.listCount() - 1;
    if (m_kaskadenart.mehrereJahre)
        jahre.setSelected(gewaehlt, true);
    else
        jahre.setListIndex(gewaehlt);
    return true;
}

// A list whose entries were all deselected gives the levels after it nothing to look for.
bool Anbaukaskade::nutzungsartenLaden(const QString& frucht)
{
    ListBox& arten = lstNutzungsart;
    arten.Clear();
    const QString jahr = aktuellesJahr();
    if (jahr.isEmpty() || lstJahr.selCount() == 0)
        return false;
    if (!DatenOeffnen(QStringLiteral("Anbau"), m_datTemp1,
                      QStringLiteral("Select Kultur from Anbau where Variante = 0 and Jahr = ") + jahr + frucht
                          + QStringLiteral(" group by Kultur order by Kultur"),
                      QStringLiteral("load"), -1, 0))
        return false;
    std::int16_t art = 2;
    const QString kulturen = SchluesselListe(m_datTemp1, art);
    if (!DatenOeffnen(QStringLiteral("Kulturen"), m_datTemp,
                      QStringLiteral("Select Nutzungsart from Kulturen where Lnummer in (") + kulturen
                          + QStringLiteral(") group by Nutzungsart order by Nutzungsart"),
                      QStringLiteral("load"), -1, 0))
        return false;
    Recordset& rs = m_datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const Variant n = rs.Fields(QStringLiteral("Nutzungsart")).Value();
        if (n.isNull() || n.isEmpty() || Zahl(n) < 0 || Zahl(n) > 6)
            continue;
        arten.AddItem(QString::fromUtf8(Nutzungsarten[Zahl(n)]));
        arten.setItemData(arten.newIndex(), Zahl(n));
    }
    AlleAuswaehlen(arten);
    return arten.listCount() > 0;
}

bool Anbaukaskade::kulturenLaden(const QString& frucht)
{
    ListBox& liste = lstKultur;
    liste.Clear();
    const QString arten = AuswahlListe(lstNutzungsart);
    if (arten.isEmpty()
        || !DatenOeffnen(QStringLiteral("Kulturen"), m_datTemp1,
                         QStringLiteral("Select Lnummer from Kulturen where Nutzungsart in (") + arten
                             + QStringLiteral(") order by Nummer"),
                         QStringLiteral("load"), -1, 0))
        return false;
    std::int16_t art = 3;
    return anbaulisteLaden(liste, QStringLiteral("Kultur"), frucht, SchluesselListe(m_datTemp1, art));
}

bool Anbaukaskade::sortenLaden(const QString& frucht)
{
    lstSorte.Clear();
    const QString kulturen = AuswahlListe(lstKultur);
    return !kulturen.isEmpty() && anbaulisteLaden(lstSorte, QStringLiteral("Sorte"), frucht, kulturen);
}

// The crops or varieties (the column `spalte` with its number and name) of the current year's records of the crops.
bool Anbaukaskade::anbaulisteLaden(ListBox& liste, const QString& spalte, const QString& frucht,
                                   const QString& kulturen)
{
    const QString nummer = spalte + QStringLiteral("nummer");
    const QString name = spalte + QStringLiteral("bezeichnung");
    const QString spalten = spalte + QStringLiteral(", ") + nummer + QStringLiteral(", ") + name;
    if (!DatenOeffnen(QStringLiteral("Anbau"), m_datTemp,
                      QStringLiteral("SELECT ") + spalten + QStringLiteral(" FROM Anbau where Variante = 0") + frucht
                          + QStringLiteral(" and Jahr = ") + aktuellesJahr() + QStringLiteral(" and Kultur in (")
                          + kulturen + QStringLiteral(") GROUP BY ") + spalten + QStringLiteral(" order by ") + nummer,
                      QStringLiteral("load"), -1, 0))
        return false;
    Recordset& rs = m_datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        liste.AddItem(Eintrag(rs.Fields(nummer).Value(), rs.Fields(name).Value()));
        liste.setItemData(liste.newIndex(), Zahl(rs.Fields(spalte).Value()));
    }
    AlleAuswaehlen(liste);
    return m_kaskadenart.leereListenAn || liste.listCount() > 0;
}

bool Anbaukaskade::codierungenLaden(const QString& frucht)
{
    ListBox& liste = lstCode;
    liste.Clear();
    const QString kulturen = AuswahlListe(lstKultur);
    const QString sorten = AuswahlListe(lstSorte);
    if (kulturen.isEmpty() || sorten.isEmpty()
        || !DatenOeffnen(QStringLiteral("Anbau"), m_datTemp,
                         QStringLiteral("SELECT Codierung1 FROM Anbau where Variante = 0") + frucht
                             + QStringLiteral(" and Jahr = ") + aktuellesJahr() + QStringLiteral(" and Kultur in (")
                             + kulturen + QStringLiteral(") and Sorte in (") + sorten
                             + QStringLiteral(") GROUP BY Codierung1 order by Codierung1"),
                         QStringLiteral("load"), -1, 0))
        return false;
    std::int16_t spalten = 1;
    std::int16_t leer = 0;
    Recordset& rs = m_datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        leer = CodierungenSammeln(m_datTemp, spalten, liste, leer);
    AlleAuswaehlen(liste);
    return liste.listCount() > 0;
}

bool Anbaukaskade::schlaegeLaden(const QString& frucht)
{
    ListBox& liste = lstSchlag;
    liste.Clear();
    m_schlagteile.clear();
    const QString kulturen = AuswahlListe(lstKultur);
    const QString sorten = AuswahlListe(lstSorte);
    const QString jahre = AuswahlListe(lstJahr);
    if (kulturen.isEmpty() || sorten.isEmpty() || (m_kaskadenart.mehrereJahre ? jahre : aktuellesJahr()).isEmpty())
        return false;
    if (m_kaskadenart.felderNurMitCodierung && lstCode.listCount() > 0 && lstCode.selCount() == 0)
        return false;
    // The coding condition looks at every selected year, the field list at the current one.
    std::int16_t spalten = m_kaskadenart.codierungsspalten;
    const SqlTeil codierung = CodierungsFilter(
        lstCode, m_datTemp1,
        QStringLiteral("Anbau.Variante = 0")
            + Fruchtartfilter(chkHauptfrucht.value() == 1, chkNebenfrucht.value() == 1,
                              chkZwischenfrucht.value() == 1, QStringLiteral("Anbau.Frucht"))
            + QStringLiteral(" and Anbau.Jahr in (") + jahre + QStringLiteral(") and Anbau.Kultur in (") + kulturen
            + QStringLiteral(") and Anbau.Sorte in (") + sorten + QStringLiteral(")"),
        spalten);
    if (!DatenOeffnen(QStringLiteral("Anbau"), m_datTemp,
                      QStringLiteral("SELECT Feldstück, Feldstücknummer, Feldstückbezeichnung, Teil FROM Anbau where "
                                     "Variante = 0 ")
                          + codierung.text + frucht + QStringLiteral(" and Jahr = ") + aktuellesJahr()
                          + QStringLiteral(" and Kultur in (") + kulturen + QStringLiteral(") and Sorte in (") + sorten
                          + QStringLiteral(") GROUP BY Feldstück, Feldstücknummer, Feldstückbezeichnung, Teil order by "
                                           "Feldstücknummer, Teil"),
                      QStringLiteral("load"), -1, 0, QString(), QString(), codierung.werte))
        return false;
    Recordset& rs = m_datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const std::int32_t teil = Zahl(rs.Fields(QStringLiteral("Teil")).Value());
        const std::int32_t feldstueck = Zahl(rs.Fields(QStringLiteral("Feldstück")).Value());
        QString text = Eintrag(rs.Fields(QStringLiteral("Feldstücknummer")).Value(),
                               rs.Fields(QStringLiteral("Feldstückbezeichnung")).Value());
        if (teil != 0)
            text += QStringLiteral(" Teil ") + QString::number(teil);
        liste.AddItem(text);
        liste.setItemData(liste.newIndex(), feldstueck);
        m_schlagteile.emplace_back(feldstueck, teil);
    }
    AlleAuswaehlen(liste);
    return m_kaskadenart.leereListenAn || liste.listCount() > 0;
}

QString Anbaukaskade::AnbauAbfrage() const
{
    return QStringLiteral("SELECT * FROM Anbau where Variante = 0") + AuswahlFrucht() + QStringLiteral(" and Jahr in (")
           + AuswahlListe(lstJahr) + QStringLiteral(") and Feldstück in (") + AuswahlListe(lstSchlag)
           + QStringLiteral(") and Kultur in (") + AuswahlListe(lstKultur) + QStringLiteral(") and Sorte in (")
           + AuswahlListe(lstSorte) + QStringLiteral(") order by Feldstücknummer, Teil");
}

bool Anbaukaskade::TeilGewaehlt(std::int32_t feldstueck, std::int32_t teil) const
{
    if (teil <= 0)
        return true;
    const ListBox& liste = lstSchlag;
    for (int i = liste.listCount() - 1; i >= 0; --i)
        if (liste.selected(i) && std::size_t(i) < m_schlagteile.size()
            && m_schlagteile[std::size_t(i)] == std::make_pair(feldstueck, teil))
            return true;
    return false;
}

void Anbaukaskade::alleKlick(ListBox& liste, int naechsteEbene)
{
    {
        Sperre sperre(m_sperre);
        if (&liste == &lstJahr && !m_kaskadenart.mehrereJahre) {
            if (liste.listCount() > 0)
                liste.setListIndex(0);
        } else {
            AlleAuswaehlen(liste);
        }
    }
    if (naechsteEbene > 0)
        ListenLaden(naechsteEbene);
}

void Anbaukaskade::fruchtartKlick(CheckBox& geklickt)
{
    if (m_sperre)
        return;
    {
        Sperre sperre(m_sperre);
        FruchtartErgaenzen(geklickt, chkHauptfrucht, chkNebenfrucht, chkZwischenfrucht);
    }
    ListenLaden(2);
}

} // namespace fq
