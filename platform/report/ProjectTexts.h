#pragma once

// The words a project prints, put into another language for one run: its title, the column captions and the text
// literals of the expressions that print (page header and footer, report header, objects, columns, chart titles).
// A literal that an expression compares (`x = "Ende"`), a condition's and a group key's literals stay as they are:
// they are values the records hold, not words for the reader. A literal without a letter is the same in every
// language (" / ", "  "), but for a colon, semicolon, exclamation or question mark standing alone, which a language
// may set apart (French " : "). The project's file is never changed by it.

#include "platform/report/ReportProject.h"

#include <QString>
#include <functional>

namespace fq::report {

// The translation of a text without its outer blanks; the text itself where there is none.
using ProjectTextTranslation = std::function<QString(const QString& text)>;

// Each text as `translate` gives it, the blanks around it kept as the project has them (they align the printed
// line), and quotes inside a literal doubled again.
void translateProjectTexts(ReportProject& project, const ProjectTextTranslation& translate);

// The same for one expression: its literals translated where no comparison takes them.
QString translateExpressionTexts(const QString& expression, const ProjectTextTranslation& translate);

// Every text `translateProjectTexts` would hand to a translation, without its outer blanks, in the order met.
QStringList translatableProjectTexts(const ReportProject& project);

} // namespace fq::report
