#pragma once

// The cropping plan's door for the rest of the program: announces its windows to the main menu (the plan list
// "Anbauplan", its wizard "AnbauplanAssistent", the plot split "AnbauplanTeilen" and the plot merge
// "AnbauplanZ"). Called once at start.

namespace fq {

void AnbauplanungEinrichten();

} // namespace fq
