/*
 * Decides whether a field may lose the focus and, when its test fails, shows the message and
 * brings the user back to it. betreten arms the check, pruefen runs the test it is given, and
 * melden reports the error and disarms, so that the focus change it causes passes pruefen once
 * without a test. The free functions find out a Control's concrete type by casting; they read,
 * lock or select fields, move on with Enter and parse comma numbers. Messages go through
 * fehlerZeigen unless textquelle supplies the texts.
 */
#include "ui/Feldpruefung.h"

#include "platform/forms/Application.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/LookupCombo.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

namespace fq {

namespace {

constexpr std::int16_t KeyReturn = 13;
constexpr std::int16_t KeyBack = 8;
// Colours are 0x00BBGGRR with red in the low byte; read as RGB this one would be a light cyan.
constexpr std::uint32_t LightYellow = 0x00C0FFFFu;
constexpr std::uint32_t White = 0x00FFFFFFu;

} // namespace

// A control of none of these three kinds raises 438 instead of giving an empty text, so Gefuellt
// does not take it for an empty field.
QString Feldtext(const Control& feld)
{
    if (auto* t = dynamic_cast<const TextBox*>(&feld))
        return t->text();
    if (auto* l = dynamic_cast<const ListControl*>(&feld))
        return l->text();
    if (auto* c = dynamic_cast<const LookupCombo*>(&feld))
        return c->text();
    raise(438);
}

void EnterNaechstesFeld(Control& naechstes, std::int16_t taste)
{
    if (taste == KeyReturn && EnterAlsTab == 1)
        naechstes.SetFocus();
}

void EnterWeiter(int& taste, Control& naechstes)
{
    if (taste != KeyReturn || EnterAlsTab != 1)
        return;
    // Zeroed through the reference, so the caller sees the key as used up; EnterNaechstesFeld gets
    // a copy and cannot do this.
    taste = 0;
    naechstes.SetFocus();
}

void TasteBehandeln(Control& feld, Control& naechstes, std::int16_t taste, std::int16_t markierungBehalten)
{
    EnterNaechstesFeld(naechstes, taste);
    // Enter ends here too, since only Backspace goes on to the selection. Any nonzero
    // markierungBehalten keeps it.
    if (taste != KeyBack || markierungBehalten != 0)
        return;
    if (auto* t = dynamic_cast<TextBox*>(&feld))
        t->setSelText(QString());
    else if (auto* c = dynamic_cast<LookupCombo*>(&feld))
        c->setSelText(QString());
}

QString MitZahlformat(const Control& feld, const QString& meldung)
{
    const auto* zahl = dynamic_cast<const NumberBox*>(&feld);
    if (!zahl || !zahl->refusedAsNoNumber())
        return meldung;
    return meldung + QStringLiteral("\n\n") + TextHolen(QStringLiteral("Allgemein"), QStringLiteral("Zahlformat"), QString(), QStringLiteral("hinweis"));
}

namespace {

// An empty schluessel1 wins: schluessel2 is then ignored. A null feld leaves out the number format
// hint, because only the control can tell whether its typed text was refused.
void fehlerZeigen(Form& formular, const QString& element, const QString& schluessel1, const QString& schluessel2,
                  const Control* feld)
{
    const QString form = formular.name();
    const auto text = [&](const QString& key) { return TextHolen(form, element, QString(), key); };
    const auto zeigen = [&](const QString& meldung) { return feld ? MitZahlformat(*feld, meldung) : meldung; };
    // An entry to put right is a notice, as the title says, not an error: the information icon.
    // text keys: */*//fehler1, */*//fehler2, and the callers' keys (a field of the calling window)
    if (schluessel1.isEmpty()) {
        formular.app().MsgBox(
            zeigen(text(QStringLiteral("fehler1")) + QStringLiteral("\n\n") + text(QStringLiteral("fehler2"))),
            msg::Information, HinweisTitel);
    } else if (!schluessel2.isEmpty()) {
        formular.app().MsgBox(zeigen(text(schluessel1) + QStringLiteral("\n\n") + text(schluessel2)), msg::Information,
                              HinweisTitel);
    } else {
        // text keys: the callers' keys
        formular.app().MsgBox(zeigen(text(schluessel1)), msg::OKOnly);
    }
}

} // namespace

void EingabeFehlerMelden(Form& formular, Control& feld, const QString& schluessel1, const QString& schluessel2)
{
    fehlerZeigen(formular, feld.name(), schluessel1, schluessel2, &feld);
}

void EingabeFehlerMelden(Form& formular, const QString& element, const QString& schluessel1,
                         const QString& schluessel2)
{
    fehlerZeigen(formular, element, schluessel1, schluessel2, nullptr);
}

// --- the check protocol --------------------------------------------------------------------------------------

void Feldpruefung::betreten()
{
    m_touched = true;
    m_closing = false;
    m_armed = true;
}

bool Feldpruefung::pruefen(Form& form, Control& feld, const std::function<bool()>& gut, TabControl* seiten,
                           int seite, const QString& element)
{
    if (form.app().focusLeavesUnchecked())
        return true;
    // This is the one pass that melden's disarming grants: the control that held the focus when
    // the error was shown loses it again and must not report an error of its own. The next loss of
    // focus is checked again.
    if (!m_armed) {
        m_armed = true;
        return true;
    }
    m_failed = false;
    // An empty gut counts as passed; calling an empty std::function would throw.
    if (gut && !gut()) {
        melden(form, feld, seiten, seite, element);
        return false;
    }
    return true;
}

void Feldpruefung::melden(Form& form, Control& feld, TabControl* seiten, int seite, const QString& element)
{
    m_failed = true;
    // The page turns before the focus moves to the field on it. A null seiten or a negative seite
    // leaves the tabs alone.
    if (seiten && seite >= 0)
        seiten->setCurrentTab(seite);
    const QString e = element.isEmpty() ? feld.name() : element;
    if (textquelle)
        form.app().MsgBox(MitZahlformat(feld, textquelle(e, QStringLiteral("fehler1")) + QStringLiteral("\n\n") +
                                                  textquelle(e, QStringLiteral("fehler2"))),
                          msg::Information, HinweisTitel);
    else
        fehlerZeigen(form, e, QString(), QString(), &feld);
    // Must come before SetFocus, since the control being left would otherwise be checked in turn.
    m_armed = false;
    // A field that cannot take the focus is only reported; the check then stays disarmed until the
    // next betreten, arm or pruefen.
    if (!feld.focusable())
        return;
    feld.SetFocus();
    // The rejected text stands selected, so that what the user types next replaces it.
    if (auto* t = dynamic_cast<TextBox*>(&feld)) {
        t->setSelStart(0);
        t->setSelLength(int(t->displayText().size()));
    }
}

bool Gefuellt(const Control& feld) { return !Trim(Feldtext(feld)).isEmpty(); }

bool ImBereich(const NumberBox& feld)
{
    const Variant v = feld.value();
    // No value counts as in range, so a required field needs Gefuellt as well. Both limits belong
    // to the range.
    if (v.isNull() || v.isEmpty())
        return true;
    const double wert = v.toDouble();
    return wert >= feld.minValue() && wert <= feld.maxValue();
}

bool GueltigerName(const QString& text)
{
    const QString name = Trim(text);
    // "12 Nord" reads as 12 and is refused; "Nord 12" gives 0 and passes, and so does "0Nord".
    return !name.isEmpty() && Val(Left(name + QStringLiteral("    "), 4)) == 0;
}

void FeldStatusSetzen(Control& feld, std::int16_t aktiv, std::uint8_t farbmodus, std::int16_t leeren)
{
    // Only -1 enables; any other value, 1 included, locks the field. A farbmodus above 2 leaves
    // the background as it is.
    if (aktiv == -1) {
        feld.setEnabled(true);
        if (farbmodus == 0)
            feld.setBackColor(LightYellow);
        else if (farbmodus == 1)
            feld.setBackColor(White);
        else if (farbmodus == 2)
            feld.setBackColor(std::uint32_t(FarbeGesperrt));
        feld.setForeColor(color::WindowText);
        return;
    }
    // leeren makes a difference only for text boxes and lists; a lookup combo is emptied either
    // way.
    if (auto* t = dynamic_cast<TextBox*>(&feld))
        leeren == -1 ? t->setText(QString()) : t->Clear();
    else if (auto* l = dynamic_cast<ListControl*>(&feld))
        leeren == -1 ? l->setText(QString()) : l->Clear();
    else if (auto* c = dynamic_cast<LookupCombo*>(&feld))
        c->setText(QString());
    feld.setEnabled(false);
    feld.setBackColor(std::uint32_t(FarbeGesperrt));
    // Text and background share one colour, so a text still in the field cannot be read.
    feld.setForeColor(std::uint32_t(FarbeGesperrt));
}

void TextMarkieren(Control& feld)
{
    if (auto* t = dynamic_cast<TextBox*>(&feld)) {
        t->setSelStart(0);
        t->setSelLength(Len(t->text()));
    } else if (auto* c = dynamic_cast<LookupCombo*>(&feld)) {
        c->setSelStart(0);
        c->setSelLength(Len(c->text()));
    }
}

double KommaWert(QString& text)
{
    text = Trim(text);
    if (!text.contains(QLatin1Char(',')))
        text += QStringLiteral(",00");
    // Pads a single fraction digit: "5,5" becomes "5,50". The next step turns "5," into "5,00".
    if (text.size() > 1 && text.at(text.size() - 2) == QLatin1Char(','))
        text += QLatin1Char('0');
    if (text.endsWith(QLatin1Char(',')))
        text += QStringLiteral("00");
    // Two fraction digits: the rest is cut, not rounded.
    while (InStr(text, QStringLiteral(",")) < text.size() - 2)
        text.chop(1);

    // The text now ends in a comma and two characters, so cutting three leaves the whole part.
    // Empty input has become ",00", which leaves no whole part and gives 0.
    const QString whole = text.left(text.size() - 3);
    if (whole.size() > 32767)
        raise(err::Overflow);
    // Thousands dots drop out here: "1.234,56" has the whole part "1.234", kept as "1234", and Val
    // reads "1234.56". Val needs the point as its decimal sign.
    QString number;
    for (QChar c : whole)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-'))
            number += c;
    return Val(number + QLatin1Char('.') + text.right(2));
}

} // namespace fq
