#include "app/tests/Fenstersprache.h"

#include "platform/forms/Bar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/LookupCombo.h"
#include "platform/qt/CaptionRoom.h"
#include "resources/texts/tests/TextKeys.h"

#include <sqlite3.h>

#include <algorithm>

namespace fq::test {

using namespace Qt::StringLiterals;

namespace {

// A word has three letters at least: shorter ones are the codes and symbols a language takes as they are ("Ca",
// the premium states "GI", "FW").
const QRegularExpression Wort(u"\\p{L}{3,}"_s);
const QRegularExpression Platzhalter(u"%\\d"_s);

QString element(const Control& c)
{
    return c.index() < 0 ? c.name() : u"%1(%2)"_s.arg(c.name()).arg(c.index());
}

void dazu(std::vector<Bildschirmtext>& aus, const QString& element, const QString& text)
{
    if (!text.trimmed().isEmpty())
        aus.push_back({element, text});
}

void balken(std::vector<Bildschirmtext>& aus, const QString& name, const Bar& b)
{
    for (int i = 0; i < b.bandCount(); ++i) {
        const Band& band = b.band(i);
        if (!band.visible)
            continue;
        dazu(aus, name + u" Band "_s + band.name, band.caption);
        for (const Tool& t : band.tools) {
            if (!t.visible)
                continue;
            dazu(aus, name + u" "_s + t.name, t.caption);
            dazu(aus, name + u" "_s + t.name + u" Tipp"_s, t.toolTipText);
            dazu(aus, name + u" "_s + t.name + u" Statuszeile"_s, t.description);
        }
    }
}

// The string values of every table of a farm file.
QString farmTexte(const QString& pfad, std::set<QString>& aus)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(pfad.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return u"cannot open "_s + pfad;
    }
    QStringList tabellen;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW)
            tabellen << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    for (const QString& t : tabellen) {
        QString name = t;
        const QByteArray sql = (u"SELECT * FROM \""_s + name.replace(u'"', u"\"\""_s) + u'"').toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK)
            continue;
        while (sqlite3_step(s) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(s); ++i)
                if (sqlite3_column_type(s, i) == SQLITE_TEXT)
                    aus.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                                 sqlite3_column_bytes(s, i)));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return {};
}

// Takes each whole occurrence of `daten` out of `text`: one that neither begins nor ends inside a word.
void ohneDaten(QString& text, const QString& daten)
{
    const auto buchstabe = [&](qsizetype i) { return i >= 0 && i < text.size() && text[i].isLetter(); };
    for (qsizetype at = text.indexOf(daten); at >= 0; at = text.indexOf(daten, at + 1)) {
        const qsizetype ende = at + daten.size();
        if ((buchstabe(at - 1) && buchstabe(at)) || (buchstabe(ende - 1) && buchstabe(ende)))
            continue;
        text.replace(at, daten.size(), u" "_s);
    }
}

} // namespace

std::vector<Bildschirmtext> Bildschirmtexte(const QtView& view, const Form& fenster)
{
    std::vector<Bildschirmtext> aus;
    dazu(aus, u"Titel"_s, fenster.caption());
    for (const Control* c : fenster.controls()) {
        if (!shownInView(view, *c))
            continue;
        const QString name = element(*c);
        dazu(aus, name + u" Tipp"_s, c->toolTipText());
        if (auto* k = dynamic_cast<const CaptionControl*>(c))
            dazu(aus, name, k->caption());
        if (auto* g = dynamic_cast<const Grid*>(c)) {
            dazu(aus, name, g->caption());
            for (int i = 0; i < g->columnCount(); ++i)
                if (g->column(i).visible && g->column(i).width > 0)
                    dazu(aus, name + u" Spalte "_s + g->column(i).dataField, g->column(i).caption);
        }
        if (auto* l = dynamic_cast<const LookupCombo*>(c))
            for (int i = 0; i < l->columnCount(); ++i)
                dazu(aus, name + u" Spalte "_s + QString::number(i), l->column(i).caption);
        if (auto* t = dynamic_cast<const TabControl*>(c))
            for (int i = 0; i < t->numTabs(); ++i)
                dazu(aus, name + u" Reiter "_s + QString::number(i), t->tabCaption(i));
        if (auto* l = dynamic_cast<const ListControl*>(c))
            for (int i = 0; i < l->listCount(); ++i)
                dazu(aus, name + u" Eintrag "_s + QString::number(i), l->list(i));
        if (auto* b = dynamic_cast<const TreeView*>(c))
            for (int i = 0; i < b->nodeCount(); ++i)
                dazu(aus, name + u" Knoten "_s + b->node(i).key, b->node(i).text);
        if (auto* b = dynamic_cast<const Bar*>(c))
            balken(aus, name, *b);
    }
    return aus;
}

// A text as the eye reads it: without accelerators, line breaks as blanks, blanks run together.
QString Sprachpruefer::glatt(const QString& text)
{
    QString t;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            t += text[++i];
            continue;
        }
        t += text[i];
    }
    return t.simplified();
}

Sprachpruefer::Sprachpruefer(int sprache, const QString& betrieb, const QStringList& daten)
    : m_sprache(sprache)
{
    const TextKeys tabelle;
    m_fehler = tabelle.error();
    const size_t spalte = size_t(sprache - 1);
    for (const TextKeys::Row& row : tabelle.rows()) {
        if (!row.texts[spalte] || !row.texts[0])
            continue;
        const QString text = glatt(*row.texts[spalte]);
        if (glatt(*row.texts[0]) != text)
            m_deutschAnders.insert(glatt(*row.texts[0]));
        for (const QRegularExpressionMatch& m : Wort.globalMatch(text))
            m_worte.insert(m.captured().toLower());
        if (!text.contains(Platzhalter)) {
            m_texte.insert(text);
            continue;
        }
        // A text of placeholders alone would take any text.
        if (!QString(text).remove(Platzhalter).contains(Wort))
            continue;
        QStringList stuecke;
        for (const QString& stueck : text.split(Platzhalter))
            stuecke << QRegularExpression::escape(stueck);
        m_muster.emplace_back(QRegularExpression::anchoredPattern(stuecke.join(u"(.*)"_s)),
                              QRegularExpression::DotMatchesEverythingOption);
    }
    std::set<QString> roh;
    if (m_fehler.isEmpty() && !betrieb.isEmpty())
        m_fehler = farmTexte(betrieb, roh);
    for (const QString& d : daten)
        roh.insert(d);
    for (const QString& d : roh)
        if (const QString g = glatt(d); g.size() >= 2)
            m_daten.insert(g);
    m_datenNachLaenge.assign(m_daten.begin(), m_daten.end());
    std::stable_sort(m_datenNachLaenge.begin(), m_datenNachLaenge.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

bool Sprachpruefer::wortweise(const QString& text) const
{
    for (const QRegularExpressionMatch& m : Wort.globalMatch(text))
        if (!m_worte.count(m.captured().toLower()))
            return false;
    return true;
}

QString Sprachpruefer::fremdeWorte(const QString& roh) const
{
    const QString text = glatt(roh);
    if (m_sprache == 1 || !text.contains(Wort) || m_texte.count(text) || m_daten.count(text))
        return {};
    if (m_deutschAnders.count(text))
        return text;
    for (const QRegularExpression& m : m_muster)
        if (m.match(text).hasMatch())
            return {};
    if (wortweise(text))
        return {};
    // The farm's data taken out, the longest first, so that a name inside a longer one goes with it.
    QString rest = text;
    for (const QString& d : m_datenNachLaenge)
        ohneDaten(rest, d);
    QStringList fremd;
    for (const QRegularExpressionMatch& m : Wort.globalMatch(rest))
        if (!m_worte.count(m.captured().toLower()))
            fremd << m.captured();
    return fremd.join(u' ');
}

} // namespace fq::test
