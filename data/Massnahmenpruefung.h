#pragma once

namespace fq {

class Application;

// Lists, in one information box, every measure row whose field piece or part disagrees with its cropping record
// (by measure number, with its harvest year), asking the user to edit and save those measures again. Shows
// nothing when all agree; changes nothing. Uses the main window's datTemp; errors pass to the caller.
void MassnahmenZuordnungPruefen(Application& app);

} // namespace fq
