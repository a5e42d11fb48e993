/*
 * Describes by Verweisart how a reference is offered, shown and matched, and runs a combo by that
 * description. angebotLaden or angebotAbfragen puts a query into the data source, and suchen
 * replaces it by a narrower one while a name is typed. The query set by the window stays in
 * m_angebot and the narrowed one in m_enge, so that ganzesAngebot can go back. anzeigen and
 * pruefen find a row in the loaded recordset and hand it to nehmen, which writes Tag and text
 * together. An offer must therefore be loaded before a key can be shown or a text checked.
 */
#include "ui/Verweiscombo.h"

#include "platform/db/DataSource.h"
#include "platform/forms/LookupCombo.h"
#include "platform/runtime/Conversions.h"
#include "ui/Texte.h"

#include <algorithm>

namespace fq {

namespace {

// Null and Empty become an empty text before they reach CStr or NummerUndName, which raises an
// error on Null.
QString textOderLeer(const Variant& wert) { return wert.isNull() || wert.isEmpty() ? QString() : CStr(wert); }

} // namespace

QString NummerUndName(const Variant& nummer, const Variant& name, int breite)
{
    // The blanks put in front make the text long enough for Right to cut: 12 in width 4 becomes "
    // 12", then "  12"; 12345 becomes "2345".
    return Right(Space(breite) + Trim(CStr(nummer)), breite) + QLatin1Char(' ') + Trim(CStr(name));
}

QString genauesMuster(const QString& text)
{
    QString muster;
    for (QChar c : text) {
        // These four characters are wildcards in a Like pattern; in brackets each stands for
        // itself, so "a*b" becomes "a[*]b". A closing bracket needs none, because every opening
        // one is already enclosed.
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            muster += u'[' + QString(c) + u']';
        else
            muster += c;
    }
    return muster;
}

QString beginntMitMuster(const QString& text) { return genauesMuster(text) + u'*'; }

Verweisart StammVerweis(const QString& tabelle, int nummernbreite)
{
    // The fields not named here keep their defaults: the key is Lnummer and the offer holds rows
    // whose aktiv is not 0.
    Verweisart art{tabelle, QStringLiteral("bezeichnung"), QStringLiteral("Bezeichnung")};
    art.nummernbreite = nummernbreite;
    // What the combo shows and keeps: a master table can be wide, and a window loads several offers per row.
    art.spalten = QStringLiteral("Lnummer, nummer, bezeichnung");
    return art;
}

Verweisart SortenDerKultur()
{
    Verweisart art{QStringLiteral("Sorten"), QStringLiteral("bezeichnung"), QStringLiteral("Bezeichnung")};
    art.nummernbreite = 4;
    // Rows with aktiv -1 are offered whatever the crop; other active rows need the crop in one of
    // five fields. auswahlbedingung binds the same value once for each of the five question marks.
    art.bedingung = QStringLiteral("aktiv = -1 or (aktiv > 0 and (Kultur1 = ? or Kultur2 = ? or Kultur3 = ? or "
                                   "Kultur4 = ? or Kultur5 = ?))");
    return art;
}

Verweisart StadienDerGruppe()
{
    // The key here is nummer, so Tag holds the stage's number and not its Lnummer.
    Verweisart art{QStringLiteral("Entwicklungsstadien"), QStringLiteral("bezeichnung"), QStringLiteral("Bezeichnung"),
                   QStringLiteral("nummer")};
    art.nummernbreite = 4;
    art.bedingung = QStringLiteral("aktiv = 1 and Gruppe = ?");
    return art;
}

namespace {

Verweisart verweis(const QString& tabelle, const QString& namensfeld, const QString& namensspalte, const QString& schluessel,
               bool nurAktive, Verweisanzeige anzeige)
{
    // The width is 4 for every kind built here; a kind that needs another sets it afterwards.
    // anzeige is set by name because bedingung stands before it in the struct.
    Verweisart a{tabelle, namensfeld, namensspalte, schluessel, nurAktive, 4};
    a.anzeige = anzeige;
    return a;
}

} // namespace

Verweisart EinheitVerweis()
{
    return {QStringLiteral("Einheiten"), QStringLiteral("bezeichnung"), QStringLiteral("Bezeichnung")};
}

Verweisart JahrVerweis()
{
    // One column serves as name, list field and key. With nurAktive false and no condition,
    // auswahlbedingung adds no restriction on aktiv.
    return verweis(QStringLiteral("Anbau"), QStringLiteral("Jahr"), QStringLiteral("Jahr"), QStringLiteral("Jahr"), false,
               Verweisanzeige::Schluessel);
}

Verweisart TeilVerweis()
{
    return verweis(QStringLiteral("Anbau"), QStringLiteral("Teil"), QStringLiteral("Teil"), QStringLiteral("Teil"), false,
               Verweisanzeige::Schluessel);
}

Verweisart KulturSorteVerweis()
{
    // Kultur alone does not identify a row, as a crop can occur with several varieties; zeileVon
    // compares the column Sorte as well.
    return verweis(QStringLiteral("Anbau"), QStringLiteral("Kulturbezeichnung"), QStringLiteral("Kulturbezeichnung"),
               QStringLiteral("Kultur"), false, Verweisanzeige::KulturUndSorte);
}

Verweisart ArbeitskraftVerweis()
{
    return verweis(QString::fromUtf8("Arbeitskräfte"), QStringLiteral("Name"), QStringLiteral("Name"),
               QStringLiteral("Lnummer"), true, Verweisanzeige::NummerUndName);
}

Verweisart KurznamenVerweis(const QString& tabelle)
{
    // Typed names are matched against Kurzbezeichnung, while the combo's list field is
    // Bezeichnung. A window's own query has to deliver both columns.
    return verweis(tabelle, QStringLiteral("Kurzbezeichnung"), QStringLiteral("Bezeichnung"), QStringLiteral("Lnummer"),
               true, Verweisanzeige::Name);
}

Verweisart SaatstufenVerweis()
{
    Verweisart a = verweis(QStringLiteral("Saatstufen"), QStringLiteral("Kurzbezeichnung"), QStringLiteral("Bezeichnung"),
                           QStringLiteral("Lnummer"), true, Verweisanzeige::NummerUndName);
    // Display and pruefen both use this width, so the number that is shown can be read back from
    // the same three characters.
    a.nummernbreite = 3;
    return a;
}

Verweiscombo::Verweiscombo(LookupCombo& c, DataSource& daten, Verweisart art)
    : combo(c), m_daten(daten), m_art(std::move(art))
{
    // From here on the kind is read from m_art, since the parameter art has been moved from.
    combo.setDataSource(&m_daten);
    // The heads of the list it opens in the current language; a head without a row of its own keeps its name.
    const auto kopf = [](const QString& name) {
        // text keys: Verweiscombo/Spalte/*/caption
        const QString text = TextHolen(QStringLiteral("Verweiscombo"), QStringLiteral("Spalte"), name, QStringLiteral("caption"));
        return text.isEmpty() ? name : text;
    };
    switch (m_art.anzeige) {
    case Verweisanzeige::Schluessel:
        combo.addColumn(kopf(m_art.namensspalte), m_art.schluesselfeld, 900);
        break;
    case Verweisanzeige::KulturUndSorte:
        combo.addColumn(kopf(QStringLiteral("Kulturnummer")), QStringLiteral("Kulturnummer"), 700).alignment = Alignment::Right;
        combo.addColumn(kopf(QStringLiteral("Kulturbezeichnung")), QStringLiteral("Kulturbezeichnung"), 2000);
        combo.addColumn(kopf(QStringLiteral("Sortenummer")), QStringLiteral("Sortenummer"), 700).alignment = Alignment::Right;
        combo.addColumn(kopf(QStringLiteral("Sortebezeichnung")), QStringLiteral("Sortebezeichnung"), 2000);
        break;
    // Covers NummerUndName and Name: even a kind that shows the name alone lists the number beside
    // it.
    default:
        combo.addColumn(kopf(QStringLiteral("Nummer")), QStringLiteral("Nummer"), 700).alignment = Alignment::Right;
        combo.addColumn(kopf(m_art.namensspalte), m_art.namensfeld, 2600);
    }
    combo.columnsChanged();
    // The list field set here is a starting value; nachNamenSuchen switches it between number and
    // name with the first character typed.
    combo.setBoundColumn(m_art.schluesselfeld);
    combo.setListField(m_art.namensspalte);
}

// Appends its values to werte in the order of the question marks. A caller that adds another
// condition must put its text and its value after these.
QString Verweiscombo::auswahlbedingung(QList<Variant>& werte) const
{
    if (!m_art.bedingung.isEmpty()) {
        for (qsizetype i = m_art.bedingung.count(u'?'); i > 0; --i)
            werte << m_bedingungswert;
        // The brackets keep an "or" inside the condition from mixing with the "or" or "and" that
        // the callers append.
        return u'(' + m_art.bedingung + u')';
    }
    return m_art.nurAktive ? QStringLiteral("aktiv <> 0") : QString();
}

QString Verweiscombo::spaltenliste() const
{
    return m_art.spalten.isEmpty() ? QStringLiteral("*") : m_art.spalten;
}

void Verweiscombo::angebotLaden(const QString& schluessel)
{
    QString sql = QStringLiteral("Select %1 from [%2]").arg(spaltenliste(), m_art.tabelle);
    QList<Variant> werte;
    const QString bedingung = auswahlbedingung(werte);
    // Without a condition every row is offered, the referenced one included, so the key needs no
    // clause of its own.
    if (!bedingung.isEmpty()) {
        sql += QStringLiteral(" where ") + bedingung;
        if (!schluessel.isEmpty()) {
            // Keeps a referenced row in the offer even if it has since become inactive or no
            // longer meets the condition; otherwise anzeigen could not find it.
            sql += QStringLiteral(" or [%1] = ?").arg(m_art.schluesselfeld);
            werte << Variant(CLng(Variant(schluessel)));
        }
    }
    angebotSetzen(sql + QStringLiteral(" order by nummer"), werte);
}

void Verweiscombo::angebotAbfragen(const QString& sql, const QList<Variant>& werte) { angebotSetzen(sql, werte); }

// Sets a new whole offer. The narrowed query is forgotten, so ganzesAngebot has nothing to undo
// until the next search.
void Verweiscombo::angebotSetzen(const QString& sql, const QList<Variant>& werte)
{
    m_angebot = sql;
    m_angebotWerte = werte;
    m_enge.clear();
    m_engeWerte.clear();
    m_daten.setRecordSource(sql, werte);
    m_daten.Refresh();
}

// Changes what the data source shows but leaves m_angebot alone, which is what makes the way back
// possible.
void Verweiscombo::einengen(const QString& sql, const QList<Variant>& werte)
{
    m_enge = sql;
    m_engeWerte = werte;
    m_daten.setRecordSource(sql, werte);
    m_daten.Refresh();
}

bool Verweiscombo::ganzesAngebot()
{
    // Only while the offer is still the names typing left: the window may have set its own offer since.
    const bool eingeengt = !m_enge.isEmpty() && !m_angebot.isEmpty() && m_daten.RecordSource() == m_enge &&
                           m_daten.recordSourceParameters() == m_engeWerte;
    if (!eingeengt)
        return false;
    // Runs the stored query again with its old values and thereby clears m_enge; a second call
    // gives false until typing narrows the offer again.
    angebotSetzen(m_angebot, m_angebotWerte);
    return true;
}

// Reads from the current recordset, so a row number is valid only until the next query. The
// methods here test hasRecordset before they look for a row.
Variant Verweiscombo::zelle(int zeile, const QString& feld) const
{
    const Recordset& rs = m_daten.recordset();
    return rs.valueAt(zeile, rs.fieldIndex(feld));
}

int Verweiscombo::gewaehlteZeile() const
{
    if (combo.tag().isEmpty() || !m_daten.hasRecordset())
        return -1;
    const std::int32_t gesucht = CLng(Val(combo.tag()));
    // A Null key is read as -1, so that it can be compared without an error.
    for (int i = 0; i < m_daten.recordset().rowCount(); ++i)
        if (CLng(Nz(zelle(i, m_art.schluesselfeld), -1)) == gesucht)
            return i;
    return -1;
}

QString Verweiscombo::anzeigetext(const Variant& nummer, const Variant& name) const
{
    return NummerUndName(Variant(textOderLeer(nummer)), Variant(textOderLeer(name)), m_art.nummernbreite);
}

// Makes the row the combo's reference. The result is always true, so that callers can return it
// directly as their success.
bool Verweiscombo::nehmen(int zeile)
{
    const Variant schluessel = zelle(zeile, m_art.schluesselfeld);
    combo.setTag(CStr(schluessel));
    switch (m_art.anzeige) {
    case Verweisanzeige::NummerUndName:
        combo.setText(anzeigetext(zelle(zeile, QStringLiteral("nummer")), zelle(zeile, m_art.namensfeld)));
        break;
    case Verweisanzeige::Name:
        combo.setText(Trim(textOderLeer(zelle(zeile, m_art.namensfeld))));
        break;
    case Verweisanzeige::Schluessel:
        combo.setText(textOderLeer(schluessel));
        break;
    case Verweisanzeige::KulturUndSorte:
        combo.setText(NummerUndName(Variant(textOderLeer(zelle(zeile, QStringLiteral("Kulturnummer")))),
                                    Variant(textOderLeer(zelle(zeile, QStringLiteral("Kulturbezeichnung"))))) +
                      QStringLiteral(" / ") +
                      NummerUndName(Variant(textOderLeer(zelle(zeile, QStringLiteral("Sortenummer")))),
                                    Variant(textOderLeer(zelle(zeile, QStringLiteral("Sortebezeichnung"))))));
        break;
    }
    return true;
}

int Verweiscombo::zeileVon(const Variant& schluessel, const Variant& zweitschluessel) const
{
    if (schluessel.isNull() || schluessel.isEmpty() || !IsNumeric(schluessel) || !m_daten.hasRecordset())
        return -1;
    const bool paar = m_art.anzeige == Verweisanzeige::KulturUndSorte;
    const std::int32_t gesucht = CLng(schluessel);
    // A second key that is not numeric counts as -1, and so does a Null Sorte in the row; a pair
    // without a variety thus finds the row without one.
    const std::int32_t sorte = paar && IsNumeric(zweitschluessel) ? CLng(zweitschluessel) : -1;
    for (int i = 0; i < m_daten.recordset().rowCount(); ++i)
        if (CLng(Nz(zelle(i, m_art.schluesselfeld), -1)) == gesucht &&
            (!paar || CLng(Nz(zelle(i, QStringLiteral("Sorte")), -1)) == sorte))
            return i;
    return -1;
}

bool Verweiscombo::anzeigen(const Variant& schluessel, const Variant& zweitschluessel)
{
    const int zeile = zeileVon(schluessel, zweitschluessel);
    return zeile >= 0 && nehmen(zeile);
}

void Verweiscombo::leeren()
{
    combo.setTag(QString());
    combo.setText(QString());
}

QString Verweiscombo::ersterSchluessel() const
{
    if (!m_daten.hasRecordset() || m_daten.recordset().rowCount() == 0)
        return QString();
    return CStr(zelle(0, m_art.schluesselfeld));
}

QString Verweiscombo::getippt() const
{
    // The combo completes a typed beginning from its list and selects the part it added behind the caret.
    const QString& t = combo.text();
    // A selection that reaches the end of the text is taken as the completed part: "Pflug" with
    // the caret at 2 and 3 characters selected gives "Pf". Any other selection leaves the whole
    // text.
    if (combo.selLength() > 0 && combo.selStart() + combo.selLength() == t.size())
        return t.left(combo.selStart());
    return t;
}

bool Verweiscombo::nachNamenSuchen()
{
    // A key is looked up in the offer as it stands.
    if (m_art.anzeige == Verweisanzeige::Schluessel)
        return false;
    const QString getippt = this->getippt();
    // The mode is chosen at one character and kept for the rest: "K" selects names and "Kl" stays
    // there, "1" selects numbers and "12" stays there. The test reads the untrimmed text, so " 1"
    // counts as a name.
    if (Trim(getippt).size() == 1) {
        const bool nummer = getippt.at(0).isDigit();
        combo.setListField(nummer ? QStringLiteral("Nummer") : m_art.namensspalte);
        // A number is one of the whole offer, not of the names typed before.
        if (nummer)
            ganzesAngebot();
    }
    return combo.listField() == m_art.namensspalte;
}

void Verweiscombo::suchen(const QString& sql, QList<Variant> werte)
{
    if (!nachNamenSuchen())
        return;
    // The pattern is bound last, which is why the window's query must have its question mark for
    // the name at the end.
    werte << Variant(beginntMitMuster(Trim(getippt())));
    einengen(sql, werte);
}

void Verweiscombo::suchen()
{
    if (!nachNamenSuchen())
        return;
    const QString t = Trim(getippt());
    QString sql = QStringLiteral("Select %1 from [%2] where ").arg(spaltenliste(), m_art.tabelle);
    QList<Variant> werte;
    const QString bedingung = auswahlbedingung(werte);
    if (!bedingung.isEmpty())
        sql += bedingung + QStringLiteral(" and ");
    // The condition's values are already in the list, in front of the pattern, as their question
    // marks are in the text. An empty typed text gives "*", which restricts nothing but Null
    // names.
    werte << Variant(beginntMitMuster(t));
    einengen(sql + QStringLiteral("[%1] Like ? order by nummer").arg(m_art.namensfeld), werte);
}

bool Verweiscombo::pruefen(const Variant& zweitschluessel)
{
    const QString t = Trim(combo.text());
    if (t.isEmpty() || !m_daten.hasRecordset())
        return false;
    // A pair is the one its crop and variety name; a key kind names its key.
    if (m_art.anzeige == Verweisanzeige::KulturUndSorte)
        return anzeigen(Variant(combo.tag()), zweitschluessel);
    if (m_art.anzeige == Verweisanzeige::Schluessel) {
        // Val gives 0 for a text without digits, which would otherwise be looked up as key 0.
        if (!std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
            return false;
        return anzeigen(Variant(CLng(Val(t))));
    }
    const int zeilen = m_daten.recordset().rowCount();
    // The exact pass runs over all rows first, so a later exact match wins over an earlier one in
    // another letter case.
    for (int i = 0; i < zeilen; ++i)
        if (Trim(textOderLeer(zelle(i, m_art.namensfeld))) == t)
            return nehmen(i);
    // The same name in another letter case, as the search while typing finds it ("KG" finds "kg").
    for (int i = 0; i < zeilen; ++i)
        if (Trim(textOderLeer(zelle(i, m_art.namensfeld))).compare(t, Qt::CaseInsensitive) == 0)
            return nehmen(i);
    // Cut from the untrimmed text, where the number stands right-aligned: "  12 Pflug" in width 4
    // gives "  12", so 12.
    const QString kopf = Left(combo.text(), m_art.nummernbreite);
    if (!std::any_of(kopf.begin(), kopf.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    const std::int32_t n = CLng(Val(kopf));
    const auto nummerNehmen = [&] {
        // The row count is read anew on each run, because ganzesAngebot replaces the recordset
        // between the two calls.
        for (int i = 0; i < m_daten.recordset().rowCount(); ++i)
            if (CLng(Nz(zelle(i, QStringLiteral("nummer")), -1)) == n) {
                // Number 0 is the placeholder, which stands for no row: a text names it by the number alone or as
                // the placeholder shows, not with something typed on after it.
                if (n == 0 && !IsNumeric(Variant(t)) &&
                    t != Trim(anzeigetext(zelle(i, QStringLiteral("nummer")), zelle(i, m_art.namensfeld))))
                    return false;
                return nehmen(i);
            }
        return false;
    };
    // A number typed after a leading blank (" 12") or over a name searched before is one of the whole offer.
    return nummerNehmen() || (ganzesAngebot() && nummerNehmen());
}

} // namespace fq
