#pragma once

// The printed export protocol: the title line "Velmo-Flurantis - Exportprotokoll vom <date>" and one line per
// entry, in Arial 10 within the farm's portrait margins, on the system's default printer without a dialog. An
// empty protocol prints nothing; without a printer a message says so.

#include "platform/pages/PageModel.h"

#include <QDate>
#include <QStringList>
#include <memory>

namespace fq {

class Application;

// The pages of the protocol as of `datum`.
std::shared_ptr<const PageDocument> ExportprotokollSeiten(const QStringList& eintraege, const QDate& datum);

void ExportprotokollDrucken(Application& app, const QStringList& eintraege);

} // namespace fq
