#pragma once

// What a plan list, its editor and the planning wizard share. The list writes the call flag and the mode and shows
// the editor; the editor prepares itself on its next activation by the mode and clears the flag. The editor sets
// the wizard's kind before it shows the wizard and reads the result once it has closed. Nothing is notified when
// one of them changes.

#include <cstdint>

namespace fq {

// The editor's modes.
inline constexpr std::int16_t PlanBearbeiten = 3;
inline constexpr std::int16_t PlanNeu = 4;
inline constexpr std::int16_t PlanKopieren = 5;

// The fertiliser plans: 1 = the editor prepares itself on its next activation; the mode (3, 4, 5).
inline std::int16_t DuengerplanAufruf = 0;
inline std::int16_t DuengerplanModus = 0;
// The plant-protection plans, alike.
inline std::int16_t PSMPlanAufruf = 0;
inline std::int16_t PSMPlanModus = 0;
// The seed plans, alike.
inline std::int16_t SaatplanAufruf = 0;
inline std::int16_t SaatplanModus = 0;

// The kind the wizard runs for: 0 fertiliser plan, 1 plant-protection plan, 2 seed plan.
inline std::int16_t PlanAssistentArt = 0;
// 1 = the last wizard run wrote a plan header; cleared before the wizard shows.
inline std::int16_t PlanAssistentErgebnis = 0;
// The key of the number-0 item of the open editor's item table (the placeholder of a line without an item).
inline std::int32_t PlanLeerEintrag = 0;

} // namespace fq
