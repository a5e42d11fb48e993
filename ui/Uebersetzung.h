#pragma once

namespace fq {

class Form;

// Replaces the caption of the window and the captions, tool tips and fixed texts of its controls by the texts of
// the current language. What a control gets follows from the first three letters of its name (cmd, lbl, dat, chk,
// opt, fra, pan, txt, mnu, sym, grd, cbo, tab; a bar's bands and tools by their names, a tool's status-line text
// as its "description"); a missing row or a Null text keeps the design-time text. Called
// from a window's load, after its controls exist; may be repeated.
void FormularUebersetzen(Form& fenster);

} // namespace fq
