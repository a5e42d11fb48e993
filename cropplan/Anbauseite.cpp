/*
 * Carries the field protocol that the editor's pages share. Pages register their fields here,
 * which fills three stores: the number-field table walked by emptying, loading and saving, the
 * list of check steps, and the map of Enter targets. Leave checks run through `pruefe`, which
 * reads and rewrites the global `AnbauPruefen`, so each result affects the next check. Registered
 * fields are held by pointer or reference and must outlive their use here.
 */
#include "cropplan/Anbauseite.h"

#include "cropplan/Anbaustatus.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

namespace fq {

namespace anbau {

std::optional<double> zahl(const Variant& v)
{
    if (leer(v) || !IsNumeric(v))
        return std::nullopt;
    return v.toDouble();
}
std::optional<double> zahl(const NumberBox& feld) { return zahl(feld.value()); }

QString textOderLeer(const Variant& v) { return leer(v) ? QString() : CStr(v); }

bool angekreuzt(const Variant& v) { return !leer(v) && IsNumeric(v) && v.toDouble() != 0; }

OeffnenOptionen lesen(QList<Variant> werte, bool alle)
{
    OeffnenOptionen o;
    o.letzteZeile = alle;
    o.werte = std::move(werte);
    return o;
}

// The order matches the nutrient index 0 to 10 that `Berechtigt` takes, so the two must change
// together.
const char* const NAEHRSTOFFE[11] = {"N", "P2O5", "K2O", "Ca", "Mg", "S", "Bor", "Cu", "Zn", "Mn", "Fe"};

} // namespace anbau

Anbaurahmen::Anbaurahmen(Form& form)
    : datTemp(&form, QStringLiteral("datTemp"))
    , tabArbeitskraefte(&form, QStringLiteral("tabArbeitskraefte"))
    , cmdOK(&form, QStringLiteral("cmdOK"))
    , cmdAbbrechen(&form, QStringLiteral("cmdAbbrechen"))
    , cmdzurueck(&form, QStringLiteral("cmdzurück"))
    , cmdweiter(&form, QStringLiteral("cmdweiter"))
    , m_form(form)
{
}

Anbaurahmen::~Anbaurahmen() = default;

// Adds a table entry on each call, so calling it twice for one field would load and write that
// field twice.
NumberBox& Anbaurahmen::zahlfeld(NumberBox& feld, const QString& spalte, double min, double max,
                                 const QString& anzeige, const QString& eingabe, int seite, bool imGanzen)
{
    feld.setMinValue(min);
    feld.setMaxValue(max);
    feld.setDisplayFormat(anzeige);
    feld.setEditFormat(eingabe);
    feld.setAlignment(Alignment::Right);
    m_zahlfelder.push_back({&feld, spalte, seite, imGanzen});
    feld.onRangeError = [this, &feld, seite] { ablehnen(feld, seite); };
    return feld;
}

void Anbaurahmen::ablehnen(Control& feld, int seite)
{
    // Reports without running a check, since the field has already refused the entry; the 0 below
    // records the failure as `pruefe` would.
    m_pruefung.melden(m_form, feld, &tabArbeitskraefte, seite);
    AnbauPruefen = 0;
}

void Anbaurahmen::feldAnschliessen(Control& feld, std::function<bool()> pruefung)
{
    feld.onGotFocus = [this] { GotFocus(); };
    if (pruefung) {
        // The leave handler and the record check share one function object, so state held in the
        // check is common to both. Steps run in the order of registration; a field without a check
        // adds none.
        auto p = std::make_shared<std::function<bool()>>(std::move(pruefung));
        feld.onLostFocus = [p] { (*p)(); };
        m_pruefschritte.push_back([p] { return (*p)(); });
    }
}

void Anbaurahmen::pruefschrittAnfuegen(std::function<bool()> schritt) { m_pruefschritte.push_back(std::move(schritt)); }

void Anbaurahmen::weiter(Control& von, std::function<Control*()> nach)
{
    m_enter[&von] = std::move(nach);
    // Map elements keep their address when others are inserted, so the handler may hold this
    // pointer. Calling `weiter` again for the same field also redirects handlers already
    // installed.
    auto* ziel = &m_enter[&von];
    auto vorher = von.onKeyPress;
    von.onKeyPress = [ziel, vorher](int& taste) {
        // An earlier key handler runs first and may change the key. The target is worked out at
        // the key press, so it can depend on the current entries; a null or unfocusable target
        // leaves the key alone.
        if (vorher)
            vorher(taste);
        // The Enter that moves on is used up, so that it does not press the button it lands on as well.
        if (Control* c = (*ziel)(); c && c->focusable())
            EnterWeiter(taste, *c);
    };
}

void Anbaurahmen::weiter(Control& von, Control& nach)
{
    weiter(von, [&nach] { return &nach; });
}

bool Anbaurahmen::pruefe(Control& feld, int seite, const std::function<bool()>& gut)
{
    // After a failed check the global is 0, so the next check runs disarmed unless it has been set
    // back to 1 in between.
    if (AnbauPruefen == 1)
        m_pruefung.arm();
    else
        m_pruefung.disarm();
    const bool ok = m_pruefung.pruefen(m_form, feld, gut, &tabArbeitskraefte, seite);
    AnbauPruefen = ok ? 1 : 0;
    return ok;
}

std::function<bool()> Anbaurahmen::bereich(NumberBox& feld, int seite)
{
    return [this, &feld, seite] { return pruefe(feld, seite, [&feld] { return ImBereich(feld); }); };
}

std::function<bool()> Anbaurahmen::ohnePruefung(Control& feld)
{
    // The empty function stands for no condition, and -1 stands in place of a page number.
    return [this, &feld] { return pruefe(feld, -1, {}); };
}

void Anbaurahmen::zahlfelderLeeren(int seite)
{
    // Fields without a column are emptied too, although load and save skip them.
    for (const Zahlfeld& z : m_zahlfelder)
        if (z.seite == seite)
            z.feld->setValue(Variant::null());
}

bool Anbaurahmen::zahlfelderLaden(Recordset& zeile, int seite, const Anbauschritt& schritt)
{
    for (const Zahlfeld& z : m_zahlfelder)
        if (z.seite == seite && !z.spalte.isEmpty())
            if (!schritt([&] { z.feld->setValue(zeile.Fields(z.spalte).Value()); }))
                return false;
    return true;
}

void Anbaurahmen::zahlfelderSchreiben(Recordset& zeile, int seite, const Anbauschritt& schritt)
{
    for (const Zahlfeld& z : m_zahlfelder)
        if (z.seite == seite && !z.spalte.isEmpty())
            schritt([&] { zeile.Fields(z.spalte).setValue(z.feld->value()); });
}

Label& Anbaurahmen::titel(const QString& name, const QString& text)
{
    // The label lives on the heap, so the returned reference stays valid when the vector grows.
    auto l = std::make_unique<Label>(&m_form, name);
    l->setCaption(text);
    Label& ref = *l;
    m_beschriftungen.push_back(std::move(l));
    return ref;
}

QString Anbaurahmen::text(const QString& element, const QString& teil) const
{
    return TextHolen(m_form.name(), element, teil, QStringLiteral("text"));
}

QString Anbaurahmen::meldung(const QString& element, const QString& teil, const QString& eigenschaft) const
{
    return TextHolen(m_form.name(), element, teil, eigenschaft);
}

LayoutNode Anbaurahmen::zellen(std::vector<std::unique_ptr<NumberBox>>& felder, std::vector<LayoutNode> vorn)
{
    // `vorn` is the function's own copy, so appending the number cells does not touch the caller's
    // list.
    for (auto& f : felder)
        vorn.push_back(layout::cell(*f, 1, 7));
    return layout::row(std::move(vorn));
}

void Anbaurahmen::anzeigefeld(NumberBox& f, const QString& format)
{
    f.setDisplayFormat(format);
    f.setEditFormat(format);
    f.setLocked(true);
    f.setTabStop(false);
    f.setAlignment(Alignment::Right);
    f.setBackColor(color::ButtonFace);
    // Replaces bounds set earlier, for instance by `zahlfeld`, with a range wide enough for
    // negative figures as well.
    f.setMinValue(-1e15);
    f.setMaxValue(1e15);
}

void Anbaurahmen::textanzeige(TextBox& t)
{
    t.setLocked(true);
    t.setTabStop(false);
    t.setBackColor(color::ButtonFace);
}

} // namespace fq
