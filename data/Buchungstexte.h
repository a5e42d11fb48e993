#pragma once

// The texts of the stock bookings the program offers and writes itself ("Kauf", "Verbrauch", "Ernte" …), in the
// program's language. A booking's direction is its field ZuAb, never its text: a farm keeps the texts in the
// language they were written in, and every reader counts them alike.

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace fq {

enum class Buchungsart { Bestand, Ernte, Kauf, Verbrauch, Verkauf, Schwund };

// What the booking window offers for an addition and for a withdrawal, in this order.
inline constexpr std::array<Buchungsart, 3> Zugangsarten{Buchungsart::Bestand, Buchungsart::Ernte, Buchungsart::Kauf};
inline constexpr std::array<Buchungsart, 3> Abgangsarten{Buchungsart::Verbrauch, Buchungsart::Verkauf,
                                                         Buchungsart::Schwund};

// The booking text of `art` in the program's language.
QString Buchungstext(Buchungsart art);

// Where `text` is the booking text of a kind in any of the program's languages (blanks around it left aside): that
// kind's text in language `sprache` (1 German …). None for a text of the user's own.
std::optional<QString> BuchungstextInSprache(const QString& text, std::int16_t sprache);

} // namespace fq
