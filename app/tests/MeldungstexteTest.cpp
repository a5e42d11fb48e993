// Every message box and input box the program shows takes its words from the text table, in the language chosen at
// the start: no call of MsgBox or InputBox in the program's sources hands it a text written into the code. The keys
// of a lookup (TextHolen; below ui/ platformText with its German text, and the designer's wrappers of it) are no
// texts, nor is a literal without two words in it (a blank, a line break, a key handed to a window's own lookup).

#include "testsupport/TempFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

// The folders that are no part of the program that runs.
bool gehoertZumProgramm(const QString& pfad)
{
    static const QRegularExpression fremd(u"(^|/)(tests|bench|fuzz|testsupport|tool|build[^/]*|\\.git)/"_s);
    return !pfad.contains(fremd);
}

// The source with its comments blanked out (strings and character literals kept), so that line numbers stay.
QString ohneKommentare(const QString& q)
{
    QString aus = q;
    enum { Code, Zeile, Block, Zeichenkette, Zeichen } zustand = Code;
    for (qsizetype i = 0; i < aus.size(); ++i) {
        const QChar c = aus[i];
        const QChar n = i + 1 < aus.size() ? aus[i + 1] : QChar();
        switch (zustand) {
        case Code:
            if (c == u'/' && n == u'/')
                zustand = Zeile;
            else if (c == u'/' && n == u'*')
                zustand = Block;
            else if (c == u'"')
                zustand = Zeichenkette;
            else if (c == u'\'')
                zustand = Zeichen;
            if (zustand == Zeile || zustand == Block)
                aus[i] = u' ';
            break;
        case Zeile:
            if (c == u'\n')
                zustand = Code;
            else
                aus[i] = u' ';
            break;
        case Block:
            if (c == u'*' && n == u'/') {
                aus[i] = aus[i + 1] = u' ';
                ++i;
                zustand = Code;
            } else if (c != u'\n')
                aus[i] = u' ';
            break;
        case Zeichenkette:
        case Zeichen:
            if (c == u'\\')
                ++i;
            else if (c == (zustand == Zeichenkette ? u'"' : u'\''))
                zustand = Code;
            break;
        }
    }
    return aus;
}

// The arguments of the call whose opening parenthesis stands at `auf`: up to its closing one.
QString argumente(const QString& q, qsizetype auf)
{
    int tiefe = 0;
    bool inZeichenkette = false;
    for (qsizetype i = auf; i < q.size(); ++i) {
        const QChar c = q[i];
        if (inZeichenkette) {
            if (c == u'\\')
                ++i;
            else if (c == u'"')
                inZeichenkette = false;
            continue;
        }
        if (c == u'"')
            inZeichenkette = true;
        else if (c == u'(')
            ++tiefe;
        else if (c == u')' && --tiefe == 0)
            return q.mid(auf + 1, i - auf - 1);
    }
    return q.mid(auf + 1);
}

TEST(Meldungstexte, NoMessageOrInputBoxTakesATextWrittenIntoTheCode)
{
    static const QRegularExpression aufruf(u"\\b(MsgBox|InputBox)\\s*\\("_s);
    static const QRegularExpression literal(uR"re("((?:[^"\\]|\\.)*)")re"_s);
    // Two words with a blank or a punctuation mark between them.
    static const QRegularExpression worte(u"\\p{L}{2,}[\\s,.;:!?'()-]+\\p{L}{2,}"_s);
    static const QRegularExpression nachschlagen(u"\\b(TextHolen|platformText|windowText|designerWord)\\s*\\("_s);
    const QDir wurzel(sourceDir());
    QStringList funde;
    int aufrufe = 0;
    QDirIterator it(sourceDir(), {u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = wurzel.relativeFilePath(it.next());
        if (!gehoertZumProgramm(pfad))
            continue;
        QFile datei(it.filePath());
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << pfad.toStdString();
        const QString quelle = ohneKommentare(QString::fromUtf8(datei.readAll()));
        for (const QRegularExpressionMatch& m : aufruf.globalMatch(quelle)) {
            ++aufrufe;
            QString args = argumente(quelle, m.capturedEnd() - 1);
            // The lookups inside the call taken out with their keys.
            for (auto n = args.indexOf(nachschlagen); n >= 0; n = args.indexOf(nachschlagen, n + 1)) {
                const qsizetype auf = args.indexOf(u'(', n);
                args.remove(n, auf - n + argumente(args, auf).size() + 2);
            }
            for (const QRegularExpressionMatch& l : literal.globalMatch(args))
                if (l.captured(1).contains(worte))
                    funde << u"%1:%2: \"%3\""_s.arg(pfad)
                                 .arg(quelle.left(m.capturedStart()).count(u'\n') + 1)
                                 .arg(l.captured(1));
        }
    }
    EXPECT_GT(aufrufe, 100) << "calls found: the sources were not read";
    EXPECT_TRUE(funde.isEmpty()) << funde.size() << " texts written into the code:\n"
                                 << funde.join(u'\n').toStdString();
}

} // namespace
} // namespace fq::test
