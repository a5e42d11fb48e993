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
constexpr std::uint32_t LightYellow = 0x00C0FFFFu;
constexpr std::uint32_t White = 0x00FFFFFFu;

void selectPage(TabControl* tabs, std::int16_t page)
{
    if (!tabs)
        raise(err::ObjectVariableNotSet);
    tabs->setCurrentTab(page);
}

} // namespace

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
    taste = 0;
    naechstes.SetFocus();
}

void TasteBehandeln(Control& feld, Control& naechstes, std::int16_t taste, std::int16_t markierungBehalten)
{
    EnterNaechstesFeld(naechstes, taste);
    if (taste != KeyBack || markierungBehalten != 0)
        return;
    if (auto* t = dynamic_cast<TextBox*>(&feld))
        t->setSelText(QString());
    else if (auto* c = dynamic_cast<LookupCombo*>(&feld))
        c->setSelText(QString());
}

void EingabeFehlerMelden(Form& formular, Control& feld, const QString& schluessel1, const QString& schluessel2)
{
    const QString form = formular.name();
    const QString element = feld.name();
    const auto text = [&](const QString& key) { return TextHolen(form, element, QString(), key); };
    if (schluessel1.isEmpty()) {
        formular.app().MsgBox(text(QStringLiteral("fehler1")) + QStringLiteral("\n\n") + text(QStringLiteral("fehler2")),
                              msg::Critical, HinweisTitel);
    } else if (!schluessel2.isEmpty()) {
        formular.app().MsgBox(text(schluessel1) + QStringLiteral("\n\n") + text(schluessel2), msg::Critical,
                              HinweisTitel);
    } else {
        formular.app().MsgBox(text(schluessel1), msg::OKOnly);
    }
}

std::int16_t EingabeFehlerZeigen(Form& formular, Control& feld, TabControl* register_, std::int16_t seite)
{
    if (seite >= 0)
        selectPage(register_, seite);
    EingabeFehlerMelden(formular, feld, QString(), QString());
    feld.SetFocus();
    return 0;
}

std::int16_t PflichtfeldPruefen(Form& formular, Control& feld, std::int16_t modus, TabControl* register_,
                                std::int16_t seite, std::uint8_t& status)
{
    if (modus != 1 || status >= 2)
        return 1;
    status = Trim(Feldtext(feld)).isEmpty() ? 1 : 0;
    if (status != 1)
        return 1;
    selectPage(register_, seite);
    EingabeFehlerMelden(formular, feld, QString(), QString());
    feld.SetFocus();
    return 0;
}

std::int16_t WertebereichPruefen(Form& formular, NumberBox& feld, std::int16_t modus, TabControl* register_,
                                 std::int16_t seite, std::uint8_t& status)
{
    if (status != 3 && (modus != 1 || status >= 2))
        return 1;
    const bool mustNotBeEmpty = status == 3;
    status = 0;
    if (mustNotBeEmpty) {
        if (feld.number().isNull())
            status = 1;
    } else if (!feld.value().isNull()) {
        const double value = feld.value().toDouble();
        if (value > feld.maxValue() || value < feld.minValue())
            status = 1;
    }
    if (status != 1)
        return 1;
    return EingabeFehlerZeigen(formular, feld, register_, seite);
}

void FeldStatusSetzen(Control& feld, std::int16_t aktiv, std::uint8_t farbmodus, std::int16_t leeren)
{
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
    if (auto* t = dynamic_cast<TextBox*>(&feld))
        leeren == -1 ? t->setText(QString()) : t->Clear();
    else if (auto* l = dynamic_cast<ListControl*>(&feld))
        leeren == -1 ? l->setText(QString()) : l->Clear();
    else if (auto* c = dynamic_cast<LookupCombo*>(&feld))
        c->setText(QString());
    feld.setEnabled(false);
    feld.setBackColor(std::uint32_t(FarbeGesperrt));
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
    if (text.size() > 1 && text.at(text.size() - 2) == QLatin1Char(','))
        text += QLatin1Char('0');
    if (text.endsWith(QLatin1Char(',')))
        text += QStringLiteral("00");
    // Two fraction digits: the rest is cut, not rounded.
    while (InStr(text, QStringLiteral(",")) < text.size() - 2)
        text.chop(1);

    const QString whole = text.left(text.size() - 3);
    if (whole.size() > 32767)
        raise(err::Overflow);
    QString number;
    for (QChar c : whole)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-'))
            number += c;
    return Val(number + QLatin1Char('.') + text.right(2));
}

} // namespace fq
