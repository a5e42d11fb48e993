#pragma once

// The plans' door for the rest of the program: announces the plan list windows and their editors to the main
// menu. Called once at start.

namespace fq {

void PlanungEinrichten();

} // namespace fq
