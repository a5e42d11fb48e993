#include "platform/report/ProjectTexts.h"

#include <QStringList>

namespace fq::report {

namespace {

// Whether a text holds something a language words or sets its own way: a letter, or one of the marks that some
// languages set apart from the word before them (French " :", " ;", " !", " ?") standing alone, as the colon between
// a head and its value does. Other marks (" / ", " - ") and figures are the same in every language.
bool holdsLetter(const QString& text)
{
    for (const QChar c : text)
        if (c.isLetter())
            return true;
    const QString core = text.trimmed();
    return core.size() == 1 && QStringLiteral(":;!?").contains(core[0]);
}

// The text with its outer blanks set aside, translated, and the blanks put back.
QString keepingBlanks(const QString& text, const ProjectTextTranslation& translate)
{
    if (!holdsLetter(text))
        return text;
    qsizetype first = 0;
    while (first < text.size() && text[first].isSpace())
        ++first;
    qsizetype last = text.size();
    while (last > first && text[last - 1].isSpace())
        --last;
    const QString core = text.mid(first, last - first);
    return text.left(first) + translate(core) + text.mid(last);
}

// A piece of an expression as the scanner meets it: a literal with its place, or anything else by its first
// character, which is all the comparison rule needs.
struct Piece {
    bool literal = false;
    qsizetype begin = 0, end = 0;   // the literal's quotes included
    QString value;                  // the literal's text, its doubled quotes single
    QString symbol;                 // a comparison operator, else empty
};

std::vector<Piece> pieces(const QString& e)
{
    std::vector<Piece> out;
    qsizetype i = 0;
    while (i < e.size()) {
        const QChar c = e[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'"') {
            Piece p;
            p.literal = true;
            p.begin = i++;
            for (;;) {
                if (i >= e.size())
                    return {};   // an open literal: the expression's own fault, told when it is parsed
                if (e[i] == u'"') {
                    if (i + 1 < e.size() && e[i + 1] == u'"') {
                        p.value += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                p.value += e[i++];
            }
            p.end = i;
            out.push_back(std::move(p));
        } else if (c == u'[') {
            const qsizetype close = e.indexOf(u']', i + 1);
            i = close < 0 ? e.size() : close + 1;
            out.push_back({});
        } else if (c == u'<' || c == u'>' || c == u'=') {
            Piece p;
            p.symbol = c;
            ++i;
            if (i < e.size() && (e[i] == u'=' || (c == u'<' && e[i] == u'>')))
                p.symbol += e[i++];
            out.push_back(std::move(p));
        } else {
            ++i;
            out.push_back({});
        }
    }
    return out;
}

QString quoted(QString text)
{
    text.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + text + u'"';
}

template <typename Visit>
void eachLine(QVector<ReportLine>& lines, const Visit& visit)
{
    for (ReportLine& line : lines)
        for (ReportColumn& column : line.columns)
            visit(column);
}

template <typename Visit>
void eachColumn(ReportTable& table, const Visit& visit)
{
    eachLine(table.lines, visit);
    for (ReportGroup& group : table.groups) {
        eachLine(group.header, visit);
        eachLine(group.footer, visit);
    }
    eachLine(table.footer, visit);
    for (ReportTable& child : table.children)
        eachColumn(child, visit);
}

// Every plain text and every printing expression of the project, for one kind of work on each.
template <typename Plain, typename Expression>
void eachText(ReportProject& project, const Plain& plain, const Expression& expression)
{
    plain(project.title);
    for (QVector<ReportText>* texts : {&project.pageHeader, &project.pageFooter, &project.reportHeader})
        for (ReportText& text : *texts)
            expression(text.expression);
    for (ReportObject& object : project.objects)
        expression(object.text.expression);
    for (ReportElement& element : project.body) {
        if (auto* table = std::get_if<ReportTable>(&element)) {
            eachColumn(*table, [&](ReportColumn& column) {
                plain(column.caption);
                expression(column.expression);
            });
        } else if (auto* chart = std::get_if<ReportChart>(&element)) {
            expression(chart->title);
        }
    }
}

} // namespace

QString translateExpressionTexts(const QString& expression, const ProjectTextTranslation& translate)
{
    if (!expression.contains(u'"'))
        return expression;
    const std::vector<Piece> all = pieces(expression);
    QString out;
    qsizetype copied = 0;
    for (std::size_t k = 0; k < all.size(); ++k) {
        const Piece& p = all[k];
        if (!p.literal)
            continue;
        const bool compared = (k > 0 && !all[k - 1].symbol.isEmpty())
                              || (k + 1 < all.size() && !all[k + 1].symbol.isEmpty());
        if (compared)
            continue;
        const QString translated = keepingBlanks(p.value, translate);
        if (translated == p.value)
            continue;
        out += expression.mid(copied, p.begin - copied) + quoted(translated);
        copied = p.end;
    }
    if (copied == 0)
        return expression;
    return out + expression.mid(copied);
}

void translateProjectTexts(ReportProject& project, const ProjectTextTranslation& translate)
{
    eachText(
        project, [&](QString& text) { text = keepingBlanks(text, translate); },
        [&](QString& text) { text = translateExpressionTexts(text, translate); });
}

QStringList translatableProjectTexts(const ReportProject& project)
{
    QStringList texts;
    const ProjectTextTranslation collect = [&](const QString& text) {
        texts << text;
        return text;
    };
    ReportProject copy = project;
    translateProjectTexts(copy, collect);
    return texts;
}

} // namespace fq::report
