#pragma once

// What a window speaks: the texts it shows that nobody typed (its title, the captions and tool tips of its
// controls in view, a grid's and a lookup combo's column heads, tab titles, the entries of lists, combos and trees,
// a bar's bands and tools), and a judge of whether a text is of the language chosen at the start. A text is of the
// language when it is a text of that language in the text table (a placeholder standing for any value), when it
// is the farm's data (a text stored in the farm file), when it has no word (three letters or more) at all, or when each of its words,
// once the farm's data is taken out of it, is a word of that language's texts in the table. A German text of the
// table whose translation differs is never of another language, whatever its words.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <set>
#include <vector>

namespace fq {
class Form;
class QtView;
} // namespace fq

namespace fq::test {

struct Bildschirmtext {
    QString element;   // the control, with its index, and the part of it ("Spalte Name", "Reiter 2")
    QString text;
};

// The texts the window shows as it stands now; a control hidden in the view shows none.
std::vector<Bildschirmtext> Bildschirmtexte(const QtView& view, const Form& fenster);

class Sprachpruefer {
public:
    // `sprache` 1 German … 5 Hungarian; the texts of the generated text table, and the texts stored in the farm
    // file `betrieb` and given in `daten` (what else the windows show of the user's: file names, project names).
    Sprachpruefer(int sprache, const QString& betrieb, const QStringList& daten = {});

    // Empty when `text` is of the language; otherwise the words of it that are not.
    QString fremdeWorte(const QString& text) const;

    // Empty when the text table and the farm file were read; otherwise what went wrong.
    const QString& fehler() const { return m_fehler; }

private:
    static QString glatt(const QString& text);
    bool wortweise(const QString& text) const;

    int m_sprache;
    QString m_fehler;
    std::set<QString> m_texte;                 // the language's texts of the table, smoothed
    std::vector<QRegularExpression> m_muster;  // those with placeholders
    std::set<QString> m_deutschAnders;         // German texts whose translation differs
    std::set<QString> m_worte;                 // the words of the language's texts, in lower case
    std::set<QString> m_daten;                 // the farm's texts, smoothed
    std::vector<QString> m_datenNachLaenge;    // the same, the longest first
};

} // namespace fq::test
