#pragma once

// The set-up of the report folder, called once by main(): announces the report windows built so far with the
// report tree. The tree itself and each announced window are then announced with the main menu by main().

namespace fq {

void BerichteEinrichten();

} // namespace fq
