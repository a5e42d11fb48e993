#pragma once

namespace fq {

// Lets the platform's own texts (error descriptions, file and report messages, the preview and the report
// designer) speak the chosen language: the platform asks the text table through TextHolen. German stays the
// platform's own wording, so that it reads the same with or without the text database.
void PlattformtexteEinrichten();

} // namespace fq
