#include "correction/Massnahmenfilter.h"

#include "data/Auswahllisten.h"
#include "data/Datenzugriff.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Feldpruefung.h"

namespace fq {

namespace {

const char* const Nutzungsartnamen[] = {"Acker", "Grünland", "Almen", "Spezialkulturen", "Weingärten im Ertrag",
                                        "Weingärten außer Ertrag", "sonstige Nutzfläche"};

struct Listenname {
    const char* seite1;
    const char* seite2;
    const char* rahmen;
};
// The names of each list with its frame and "Alle" button: "lst", "fra" and "cmd" before the name.
const Listenname Listennamen[6] = {{"Jahr", "jahr2", " Erntejahre"},         {"Nutzungsart", "nutzungsart2", " Nutzungsart"},
                                   {"Kultur", "kultur2", " Kultur"},         {"Sorte", "sorte2", " Sorte"},
                                   {"Code", "code2", " Code"},               {"Schlag", "schlag2", " Schläge"}};

// A click in a list (and its "Alle") refills from the level after it.
constexpr int EbeneNachListe[6] = {2, 3, 4, 5, 6, 7};

QString Eintrag(const Variant& nummer, const Variant& name)
{
    return Right(Space(5) + CStr(Nz(nummer, QString())), 5) + QLatin1Char(' ') + Trim(CStr(Nz(name, QString())));
}

std::int32_t Zahl(const Variant& wert) { return CLng(Nz(wert, 0)); }

QString name(int seite, const char* vorne, const char* eins, const char* zwei)
{
    return QString::fromUtf8(vorne) + QString::fromUtf8(seite == 1 ? eins : zwei);
}

} // namespace

Massnahmenfilter::Massnahmenfilter(Form* f, int seite, FormDataSource& datTemp, FormDataSource& datTemp1)
    : panTitel(f, seite == 1 ? QStringLiteral("SSPanel2") : QStringLiteral("SSPanel6")),
      lblDatum(f, name(seite, "lblDatum", "", "2")),
      txtDatumVon(f, name(seite, "txt", "DatumVon", "datumvon2")),
      lblBis(f, name(seite, "lblBis", "", "2")),
      txtDatumBis(f, name(seite, "txt", "DatumBis", "datumbis2")),
      chkHauptfrucht(f, name(seite, "chk", "Hauptfrucht", "hauptfrucht2")),
      chkNebenfrucht(f, name(seite, "chk", "Nebenfrucht", "nebenfrucht2")),
      chkZwischenfrucht(f, name(seite, "chk", "Zwischenfrucht", "zwischenfrucht2")),
      m_fenster(f),
      m_seite(seite),
      m_datTemp(datTemp),
      m_datTemp1(datTemp1)
{
    panTitel.setCaption(seite == 1 ? QStringLiteral("Aus welchen Maßnahmen sollen die Ausgangswerte berechnet werden")
                                   : QStringLiteral("In welche Maßnahmen sollen die korrigierten Werte gespeichert werden"));
    panTitel.setAlignment(7);
    lblDatum.setCaption(QStringLiteral(" Datum:"));
    lblBis.setCaption(QStringLiteral("bis"));
    chkHauptfrucht.setCaption(QStringLiteral("Hauptfrüchte"));
    chkNebenfrucht.setCaption(QStringLiteral("Nebenfrüchte"));
    chkZwischenfrucht.setCaption(QStringLiteral("Zwischenfrüchte"));
    for (int i = 0; i < 6; ++i) {
        const Listenname& n = Listennamen[i];
        rahmen[size_t(i)] = std::make_unique<Frame>(f, name(seite, "fra", n.seite1, n.seite2));
        listen[size_t(i)] = std::make_unique<ListBox>(f, name(seite, "lst", n.seite1, n.seite2));
        alle[size_t(i)] = std::make_unique<CommandButton>(f, name(seite, "cmd", n.seite1, n.seite2));
        rahmen[size_t(i)]->setCaption(QString::fromUtf8(n.rahmen));
        alle[size_t(i)]->setCaption(QStringLiteral("Alle"));
        ListBox& l = *listen[size_t(i)];
        l.setMultiSelect(i == Jahre ? 0 : 2);
        const int ebene = EbeneNachListe[i];
        l.onClick = [this, ebene] { listenladen(ebene); };
        alle[size_t(i)]->onClick = [this, i, ebene] { alleKlick(Liste(i), ebene); };
        // Enter moves on to the list's "Alle" button on the first side, except from the usage types.
        if (seite == 1 && i != Nutzungsarten) {
            CommandButton& weiter = *alle[size_t(i)];
            l.onKeyPress = [&weiter](int& k) { EnterNaechstesFeld(weiter, std::int16_t(k)); };
        }
    }
    for (CheckBox* c : {&chkHauptfrucht, &chkNebenfrucht, &chkZwischenfrucht}) {
        c->onClick = [this, c] { fruchtartKlick(*c); };
        if (seite == 1)
            c->onKeyPress = [this](int& k) { EnterNaechstesFeld(liste(Jahre), std::int16_t(k)); };
    }
}

QString Massnahmenfilter::AuswahlFrucht() const
{
    return Fruchtartfilter(chkHauptfrucht.value() == 1, chkNebenfrucht.value() == 1, chkZwischenfrucht.value() == 1);
}

void Massnahmenfilter::alleFruchtarten()
{
    Listensperre = true;
    for (CheckBox* c : {&chkHauptfrucht, &chkNebenfrucht, &chkZwischenfrucht})
        c->setValue(1);
    Listensperre = false;
}

void Massnahmenfilter::listefreigeben(int nummer, bool an)
{
    static constexpr int liste[7] = {-1, Jahre, Schlaege, Kulturen, Sorten, Codes, Nutzungsarten};
    if (nummer < 1 || nummer > 6)
        return;
    ListBox& l = *listen[size_t(liste[nummer])];
    l.setEnabled(an);
    alle[size_t(liste[nummer])]->setEnabled(an);
    if (!an)
        l.Clear();
}

void Massnahmenfilter::auswaehlen(Liste l)
{
    ListBox& liste = *listen[size_t(l)];
    for (int i = liste.listCount() - 1; i >= 0; --i)
        liste.setSelected(i, true);
}

void Massnahmenfilter::alleKlick(Liste l, int ebene)
{
    Listensperre = true;
    auswaehlen(l);
    Listensperre = false;
    listenladen(ebene);
}

void Massnahmenfilter::fruchtartKlick(CheckBox& geklickt)
{
    if (Listensperre)
        return;
    Listensperre = true;
    FruchtartErgaenzen(geklickt, chkHauptfrucht, chkNebenfrucht, chkZwischenfrucht);
    Listensperre = false;
    listenladen(2);
}

bool Massnahmenfilter::abfrage(FormDataSource& quelle, const QString& tabelle, const QString& sql,
                               const QList<Variant>& werte)
{
    try {
        OeffnenOptionen o;
        o.werte = werte;
        return DatenOeffnen(tabelle, quelle, sql, o);
    } catch (const RuntimeError& e) {
        FehlerMelden(fenster().app(), tabelle, e, Fehlermodus::Laden);
        return false;
    }
}

QString Massnahmenfilter::jahr() const
{
    const ListBox& l = liste(Jahre);
    const int i = l.listIndex();
    return i >= 0 && i < l.listCount() && l.selected(i) ? QString::number(l.itemData(i)) : QString();
}

void Massnahmenfilter::listenladen(int ebene)
{
    if (Listensperre)
        return;
    const QString frucht = AuswahlFrucht();
    struct Sperre {
        bool& flag;
        explicit Sperre(bool& f) : flag(f) { flag = true; }
        ~Sperre() { flag = false; }
    } sperre(Listensperre);

    // The first stage that stayed empty decides which lists below it are switched off: 1 from the usage types
    // on, 2 from the crops, 3 from the varieties, 4 the codings alone.
    int leer = 0;
    do {
        if (ebene <= 0) {
            if (!abfrage(m_datTemp, QStringLiteral("Maßnahmen"), QStringLiteral("Select Datum from Maßnahmen order by Datum"))) {
                listefreigeben(1, false);
                leer = 1;
                break;
            }
            Recordset& rs = m_datTemp.recordset();
            rs.MoveFirst();
            txtDatumVon.setStoredText(CStr(Nz(rs.Fields(0).Value(), QString())));
            rs.MoveLast();
            txtDatumBis.setStoredText(CStr(Nz(rs.Fields(0).Value(), QString())));
        }
        if (ebene <= 1) {
            if (!jahreLaden(frucht)) {
                listefreigeben(1, false);
                leer = 1;
                break;
            }
            listefreigeben(1, true);
            liste(Jahre).setSelected(liste(Jahre).listCount() - 1, true);
        }
        const auto stufe = [&](int ab, bool gefuellt, int nummer, Liste l, int fehlt) {
            if (ebene > ab)
                return true;
            if (!gefuellt) {
                leer = fehlt;
                return false;
            }
            listefreigeben(nummer, true);
            auswaehlen(l);
            return true;
        };
        if (!stufe(2, ebene <= 2 && nutzungsartenLaden(frucht), 6, Nutzungsarten, 1))
            break;
        if (!stufe(3, ebene <= 3 && kulturenLaden(frucht), 3, Kulturen, 2))
            break;
        if (!stufe(4, ebene <= 4 && sortenLaden(frucht), 4, Sorten, 3))
            break;
        stufe(5, ebene <= 5 && codesLaden(frucht), 5, Codes, 4);
    } while (false);

    if (leer > 0) {
        if (leer <= 1)
            listefreigeben(6, false);
        if (leer <= 2)
            listefreigeben(3, false);
        if (leer <= 3)
            listefreigeben(4, false);
        listefreigeben(5, false);
        if (!liste(Kulturen).enabled() && !liste(Sorten).enabled()) {
            listefreigeben(2, false);
            return;
        }
    }
    if (leer > 0 || ebene <= 6) {
        if (schlaegeLaden(frucht)) {
            listefreigeben(2, true);
            auswaehlen(Schlaege);
        } else {
            listefreigeben(2, false);
        }
    }
}

bool Massnahmenfilter::jahreLaden(const QString& frucht)
{
    ListBox& l = liste(Jahre);
    l.Clear();
    if (!abfrage(m_datTemp, QStringLiteral("Anbau"),
                 QStringLiteral("Select Jahr from Anbau where Variante = 0 ") + frucht
                     + QStringLiteral(" group by Jahr order by Jahr")))
        return false;
    Recordset& rs = m_datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const Variant j = rs.Fields(0).Value();
        l.AddItem(Trim(CStr(Nz(j, QString()))));
        l.setItemData(l.newIndex(), Zahl(j));
    }
    return l.listCount() > 0;
}

bool Massnahmenfilter::nutzungsartenLaden(const QString& frucht)
{
    ListBox& l = liste(Nutzungsarten);
    l.Clear();
    const QString y = jahr();
    if (y.isEmpty()
        || !abfrage(m_datTemp1, QStringLiteral("Anbau"),
                    QStringLiteral("Select Kultur from Anbau where Variante = 0 and Jahr = ") + y + frucht
                        + QStringLiteral(" group by Kultur order by Kultur")))
        return false;
    std::int16_t art = 2;
    const QString kulturen = SchluesselListe(m_datTemp1, art);
    if (!abfrage(m_datTemp, QStringLiteral("Kulturen"),
                 QStringLiteral("Select Nutzungsart from Kulturen where lnummer in (") + kulturen
                     + QStringLiteral(") group by Nutzungsart order by Nutzungsart")))
        return false;
    Recordset& rs = m_datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const Variant n = rs.Fields(0).Value();
        if (n.isNull() || n.isEmpty() || Zahl(n) < 0 || Zahl(n) > 6)
            continue;
        l.AddItem(QString::fromUtf8(Nutzungsartnamen[Zahl(n)]));
        l.setItemData(l.newIndex(), Zahl(n));
    }
    return l.listCount() > 0;
}

bool Massnahmenfilter::kulturenLaden(const QString& frucht)
{
    ListBox& l = liste(Kulturen);
    l.Clear();
    const QString arten = AuswahlListe(liste(Nutzungsarten));
    if (arten.isEmpty()
        || !abfrage(m_datTemp1, QStringLiteral("Kulturen"),
                    QStringLiteral("Select lnummer from Kulturen where Nutzungsart in (") + arten
                        + QStringLiteral(") order by Nummer")))
        return false;
    std::int16_t art = 3;
    const QString kulturen = SchluesselListe(m_datTemp1, art);
    return nummernLaden(l, QStringLiteral("Kultur"), frucht, QStringLiteral(" and Kultur in (") + kulturen + u')');
}

// The crops or varieties of the year: key, number and name as the cropping records keep them, one entry per
// distinct combination, by number.
bool Massnahmenfilter::nummernLaden(ListBox& l, const QString& spalte, const QString& frucht, const QString& bedingung)
{
    const QString spalten = spalte + QStringLiteral(", ") + spalte + QStringLiteral("nummer, ") + spalte
                            + QStringLiteral("bezeichnung");
    if (!abfrage(m_datTemp, QStringLiteral("Anbau"),
                 QStringLiteral("Select ") + spalten + QStringLiteral(" from Anbau where Variante = 0") + frucht
                     + QStringLiteral(" and Jahr = ") + jahr() + bedingung + QStringLiteral(" group by ") + spalten
                     + QStringLiteral(" order by ") + spalte + QStringLiteral("nummer")))
        return false;
    Recordset& rs = m_datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        l.AddItem(Eintrag(rs.Fields(1).Value(), rs.Fields(2).Value()));
        l.setItemData(l.newIndex(), Zahl(rs.Fields(0).Value()));
    }
    return l.listCount() > 0;
}

bool Massnahmenfilter::sortenLaden(const QString& frucht)
{
    ListBox& l = liste(Sorten);
    l.Clear();
    const QString kulturen = AuswahlListe(liste(Kulturen));
    return !kulturen.isEmpty()
           && nummernLaden(l, QStringLiteral("Sorte"), frucht, QStringLiteral(" and Kultur in (") + kulturen + u')');
}

bool Massnahmenfilter::codesLaden(const QString& frucht)
{
    ListBox& l = liste(Codes);
    l.Clear();
    const QString kulturen = AuswahlListe(liste(Kulturen));
    const QString sorten = AuswahlListe(liste(Sorten));
    if (kulturen.isEmpty() || sorten.isEmpty()
        || !abfrage(m_datTemp, QStringLiteral("Anbau"),
                    QStringLiteral("Select Codierung1 from Anbau where Variante = 0") + frucht + QStringLiteral(" and Jahr = ")
                        + jahr() + QStringLiteral(" and Kultur in (") + kulturen + QStringLiteral(") and Sorte in (")
                        + sorten + QStringLiteral(") group by Codierung1 order by Codierung1")))
        return false;
    std::int16_t spalten = 1;
    std::int16_t leerEintrag = 0;
    Recordset& rs = m_datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        leerEintrag = CodierungenSammeln(m_datTemp, spalten, l, leerEintrag);
    return l.listCount() > 0;
}

bool Massnahmenfilter::schlaegeLaden(const QString& frucht)
{
    ListBox& l = liste(Schlaege);
    l.Clear();
    const QString kulturen = AuswahlListe(liste(Kulturen));
    const QString sorten = AuswahlListe(liste(Sorten));
    const QString y = jahr();
    if (kulturen.isEmpty() || sorten.isEmpty() || y.isEmpty())
        return false;
    // The coding list offers the first coding column; a chosen coding may stand in any of the six.
    std::int16_t spalten = 6;
    SqlTeil codierung;
    if (liste(Codes).listCount() > 0)
        codierung = CodierungsFilter(liste(Codes), m_datTemp,
                                     QStringLiteral("Anbau.Variante = 0")
                                         + Fruchtartfilter(chkHauptfrucht.value() == 1, chkNebenfrucht.value() == 1,
                                                           chkZwischenfrucht.value() == 1, QStringLiteral("Anbau.Frucht"))
                                         + QStringLiteral(" and Anbau.Jahr in (") + y + QStringLiteral(") and Anbau.Kultur in (")
                                         + kulturen + QStringLiteral(") and Anbau.Sorte in (") + sorten + QStringLiteral(")"),
                                     spalten);
    if (!abfrage(m_datTemp, QStringLiteral("Anbau"),
                 QStringLiteral("Select Lnummer, Feldstück, Feldstücknummer, Feldstückbezeichnung, Teil from Anbau where "
                                "Variante = 0 ")
                     + codierung.text + frucht + QStringLiteral(" and Jahr = ") + y + QStringLiteral(" and Kultur in (")
                     + kulturen + QStringLiteral(") and Sorte in (") + sorten
                     + QStringLiteral(") group by Lnummer, Feldstück, Feldstücknummer, Feldstückbezeichnung, Teil "
                                      "order by Feldstücknummer, Teil, Lnummer"),
                 codierung.werte))
        return false;
    Recordset& rs = m_datTemp.recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        QString text = Eintrag(rs.Fields(2).Value(), rs.Fields(3).Value());
        const Variant teil = rs.Fields(4).Value();
        if (!teil.isNull() && !teil.isEmpty() && Zahl(teil) != 0)
            text += QStringLiteral(" Teil ") + QString::number(Zahl(teil));
        l.AddItem(text);
        l.setItemData(l.newIndex(), Zahl(rs.Fields(0).Value()));
    }
    return l.listCount() > 0;
}

Massnahmenwahl Massnahmenfilter::wahl() const
{
    Massnahmenwahl w;
    const ListBox& l = liste(Schlaege);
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
    return group(panTitel,
                 {row({item(lblDatum), item(txtDatumVon, 0, 11), item(lblBis), item(txtDatumBis, 0, 11),
                       item(chkHauptfrucht), item(chkNebenfrucht), item(chkZwischenfrucht), stretch()}),
                  row({column({row({spalte(Jahre, 6), spalte(Nutzungsarten, 18)}, 1),
                               row({spalte(Codes, 6), spalte(Schlaege, 28)}, 1)},
                              2),
                       spalte(Kulturen, 24), spalte(Sorten, 24)},
                      1)},
                 1);
}

} // namespace fq
