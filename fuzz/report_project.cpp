// The report project reader: a "*.lst" or "*.lbl" file from a colleague, as the report tree and the designer
// load it. A project that loads writes back to JSON that loads into the same project.

#include "fuzz/FuzzSupport.h"
#include "platform/report/ReportProject.h"

#include <QJsonDocument>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fq::fuzz::coreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fq;
    const QString path = fuzz::writeScratchFile(QStringLiteral("Bericht.lst"), data, size);
    report::ReportProject project;
    QString error;
    if (!project.load(path, &error)) {
        if (error.isEmpty())
            fuzz::fail(QStringLiteral("a refused project without a reason"));
        return 0;
    }
    const QJsonObject written = project.toJson();
    report::ReportProject again;
    if (!again.fromJson(written, &error))
        fuzz::fail(QStringLiteral("a project written back does not load: ") + error);
    if (again.toJson() != written)
        fuzz::fail(QStringLiteral("a project written back loads as another: ")
                   + QString::fromUtf8(QJsonDocument(written).toJson(QJsonDocument::Compact)));
    return 0;
}
