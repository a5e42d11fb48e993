#pragma once

// Hostile values typed into the number and date fields of a window, as a user or a script would: each value is
// taken as a finite number within the field's range (a readable date), or refused with the old value kept;
// none may raise a run-time error out of a handler.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/runtime/RuntimeError.h"
#include "testsupport/TestDriver.h"

#include <QDate>
#include <QStringList>
#include <cmath>

namespace fq::test {

inline const QStringList FeindlicheZahlen = {"1e308", "-1e308", "100000000000000000", "NaN", "inf", "-inf",
                                             "-1", "abc", "1,5.3", "99999999", "0,001"};
inline const QStringList FeindlicheDaten = {"1.1.99999", "31.02.2026", "0.0.0", "abc", "1e308", "29.02.2024", ""};

struct FeindlicheEingabe {
    int felder = 0;         // the number and date fields that took the values
    QStringList fehler;     // "field value: what went wrong"
};

// Types every hostile value into each focusable number and date field of `form`, leaving it for `weg` each time.
// Message boxes are answered with their default button.
inline FeindlicheEingabe FeindlicheWerteEintippen(TestDriver& driver, Form& form, Control& weg)
{
    FeindlicheEingabe ergebnis;
    for (Control* c : form.controls()) {
        const bool zahl = c->kind() == ControlKind::NumberBox;
        if ((!zahl && c->kind() != ControlKind::DateBox) || !c->focusable())
            continue;
        ++ergebnis.felder;
        for (const QString& wert : zahl ? FeindlicheZahlen : FeindlicheDaten) {
            const QString wo = QStringLiteral("%1.%2(%3) \"%4\"").arg(form.name(), c->name()).arg(c->index()).arg(wert);
            try {
                driver.focus(*c);
                driver.editText(*c, wert);
                driver.focus(weg);
            } catch (const RuntimeError& e) {
                ergebnis.fehler << QStringLiteral("%1: run-time error %2 %3").arg(wo).arg(e.number()).arg(e.description());
                continue;
            }
            if (zahl) {
                const auto* n = static_cast<const NumberBox*>(c);
                const Variant v = n->value();
                if (!v.isNull() && !v.isEmpty()
                    && (!std::isfinite(v.toDouble()) || v.toDouble() < n->minValue() || v.toDouble() > n->maxValue()))
                    ergebnis.fehler << QStringLiteral("%1: holds %2").arg(wo).arg(v.toDouble());
            } else {
                const QString gespeichert = static_cast<const DateBox*>(c)->storedText();
                if (!gespeichert.isEmpty() && !QDate::fromString(gespeichert, QStringLiteral("yyyyMMdd")).isValid())
                    ergebnis.fehler << QStringLiteral("%1: holds %2").arg(wo, gespeichert);
            }
        }
    }
    return ergebnis;
}

} // namespace fq::test
