// Every message box and input box the program shows takes its words from the text table, in the language chosen at
// the start: no call of MsgBox or InputBox in the program's sources hands it a text written into the code, nor a
// variable that its function fills with one, and no error is raised with one (its description reaches a box). The keys
// of a lookup (TextHolen; below ui/ platformText with its German text, and the designer's wrappers of it) are no
// texts, nor is a literal without two words in it (a blank, a line break, a key handed to a window's own lookup).

#include "testsupport/TempFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QSet>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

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

// What starts at `von`, strings passed over: with `aufruf` the arguments of the call whose opening parenthesis
// stands there, else the statement up to its semicolon outside brackets.
QString bisZumEnde(const QString& q, qsizetype von, bool aufruf)
{
    int tiefe = 0;
    bool inZeichenkette = false;
    for (qsizetype i = von; i < q.size(); ++i) {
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
        else if (c == u'(' || (!aufruf && c == u'{'))
            ++tiefe;
        else if (c == u')' || (!aufruf && c == u'}')) {
            --tiefe;
            if (aufruf && tiefe == 0)
                return q.mid(von + 1, i - von - 1);
            if (!aufruf && tiefe < 0)
                return q.mid(von, i - von);
        } else if (!aufruf && c == u';' && tiefe == 0)
            return q.mid(von, i - von);
    }
    return q.mid(aufruf ? von + 1 : von);
}

QString argumente(const QString& q, qsizetype auf) { return bisZumEnde(q, auf, true); }
QString anweisung(const QString& q, qsizetype von) { return bisZumEnde(q, von, false); }

// The literals of a call's arguments or a statement that hold two words, the lookups with their keys taken out.
QStringList texteImCode(QString args)
{
    static const QRegularExpression literal(uR"re("((?:[^"\\]|\\.)*)")re"_s);
    // Two words with a blank or a punctuation mark between them.
    static const QRegularExpression worte(u"\\p{L}{2,}[\\s,.;:!?'()-]+\\p{L}{2,}"_s);
    static const QRegularExpression nachschlagen(u"\\b(TextHolen|platformText|windowText|designerWord)\\s*\\("_s);
    for (auto n = args.indexOf(nachschlagen); n >= 0; n = args.indexOf(nachschlagen, n + 1)) {
        const qsizetype auf = args.indexOf(u'(', n);
        args.remove(n, auf - n + argumente(args, auf).size() + 2);
    }
    QStringList texte;
    for (const QRegularExpressionMatch& l : literal.globalMatch(args))
        if (l.captured(1).contains(worte))
            texte << l.captured(1);
    return texte;
}

// Each program source, its path relative to the sources and its text without comments.
void jedeQuelle(const std::function<void(const QString&, const QString&)>& tun)
{
    const QDir wurzel(sourceDir());
    QDirIterator it(sourceDir(), {u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = wurzel.relativeFilePath(it.next());
        if (!gehoertZumProgramm(pfad))
            continue;
        QFile datei(it.filePath());
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << pfad.toStdString();
        tun(pfad, ohneKommentare(QString::fromUtf8(datei.readAll())));
    }
}

QString fund(const QString& pfad, const QString& quelle, qsizetype stelle, const QString& text)
{
    return u"%1:%2: \"%3\""_s.arg(pfad).arg(quelle.left(stelle).count(u'\n') + 1).arg(text);
}

// A message box or input box takes no text written into the code, neither in its call nor in a variable that the
// function fills before it (`text = ...`, `text += ...`, `saetze << ...`).
TEST(Meldungstexte, NoMessageOrInputBoxTakesATextWrittenIntoTheCode)
{
    static const QRegularExpression aufruf(u"\\b(MsgBox|InputBox)\\s*\\("_s);
    static const QRegularExpression bezeichner(u"(?<![\\w.>:])([A-Za-z_]\\w*)\\b(?!\\s*\\()"_s);
    QStringList funde;
    int aufrufe = 0;
    int variablen = 0;
    jedeQuelle([&](const QString& pfad, const QString& quelle) {
        for (const QRegularExpressionMatch& m : aufruf.globalMatch(quelle)) {
            ++aufrufe;
            const QString args = argumente(quelle, m.capturedEnd() - 1);
            for (const QString& text : texteImCode(args))
                funde << fund(pfad, quelle, m.capturedStart(), text);
            // The function the call stands in: from the end of the one before it.
            const qsizetype anfang = std::max<qsizetype>(0, quelle.lastIndexOf(u"\n}"_s, m.capturedStart()));
            const QString davor = quelle.mid(anfang, m.capturedStart() - anfang);
            QSet<QString> gesehen;
            for (const QRegularExpressionMatch& b : bezeichner.globalMatch(args)) {
                const QString name = b.captured(1);
                if (gesehen.contains(name))
                    continue;
                gesehen.insert(name);
                const QRegularExpression belegt(u"\\b"_s + name + u"\\s*(\\+=|<<|=(?!=))"_s);
                for (const QRegularExpressionMatch& z : belegt.globalMatch(davor)) {
                    ++variablen;
                    for (const QString& text : texteImCode(anweisung(davor, z.capturedEnd())))
                        funde << fund(pfad, quelle, anfang + z.capturedStart(), text);
                }
            }
        }
    });
    EXPECT_GT(aufrufe, 100) << "calls found: the sources were not read";
    EXPECT_GT(variablen, 20) << "no message built in a variable found: the look-back finds none";
    EXPECT_TRUE(funde.isEmpty()) << funde.size() << " texts written into the code:\n" << funde.join(u'\n').toStdString();
}

// An error of the program's own folders carries no text written into the code either: its description reaches a
// message box (the error's own message, or a caller's that repeats it). The platform's errors give theirs through
// platformText, with the German beside the key.
TEST(Meldungstexte, NoErrorIsRaisedWithATextWrittenIntoTheCode)
{
    static const QRegularExpression aufruf(
        u"\\b(raise|raiseDb|raiseWithStandardText|withStandardText|followedBy|RuntimeError(\\s+\\w+)?)\\s*\\("_s);
    QStringList funde;
    int aufrufe = 0;
    jedeQuelle([&](const QString& pfad, const QString& quelle) {
        if (pfad.startsWith(u"platform/"_s))
            return;
        for (const QRegularExpressionMatch& m : aufruf.globalMatch(quelle)) {
            ++aufrufe;
            for (const QString& text : texteImCode(argumente(quelle, m.capturedEnd() - 1)))
                funde << fund(pfad, quelle, m.capturedStart(), text);
        }
    });
    EXPECT_GT(aufrufe, 50) << "errors found: the sources were not read";
    EXPECT_TRUE(funde.isEmpty()) << funde.size() << " texts written into the code:\n" << funde.join(u'\n').toStdString();
}

} // namespace
} // namespace fq::test
