#include "settings/Einstellungsseite.h"

#include "data/Datenzugriff.h"
#include "platform/forms/Application.h"
#include "platform/runtime/RuntimeError.h"
#include "settings/EinstBaum.h"
#include "shell/Betriebseinstellungen.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

// Several windows build on these controls: each window's rows of a control hold its design-time caption.
// text form: *

namespace fq {

namespace {

// Runs one copy step; a failing step is reported and the next one runs all the same.
template <class F> bool schritt(Application& app, const QString& tabelle, Fehlermodus modus, F&& f)
{
    try {
        f();
        return true;
    } catch (const RuntimeError& e) {
        FehlerMelden(app, tabelle, e, modus);
        return false;
    }
}

} // namespace

Einstellungszahl Betragsfeld(NumberBox& feld, Currency TBetriebsEinstellungen::*wert, double minimum, double maximum,
                     const QString& format)
{
    return {&feld, [wert] { return (BetriebsEinstellungen.*wert).toDouble(); },
            [wert](double v) { BetriebsEinstellungen.*wert = Currency::fromDouble(v); }, minimum, maximum, format};
}

void Einstellungsseite::zahlenKette()
{
    for (size_t i = 0; i < m_zahlen.size(); ++i) {
        NumberBox* naechstes = i + 1 < m_zahlen.size() ? m_zahlen[i + 1].feld : nullptr;
        m_folgen.push_back({m_zahlen[i].feld, naechstes ? std::function<Control*()>([naechstes] { return naechstes; })
                                                        : std::function<Control*()>()});
    }
}

Einstellungsseite::Einstellungsseite(Application& app, const QString& name, const QString& titel)
    : Form(app, name)
    , cmdOK(this, QStringLiteral("cmdOK"))
    , cmdschliessen(this, QStringLiteral("cmdschliessen"))
    , tabAllgemein(this, QStringLiteral("tabAllgemein"))
    , Timer1(this, QStringLiteral("Timer1"))
    , datTemp(this, QStringLiteral("datTemp"))
{
    setCaption(titel);
    setMdiChild(true);
    setKeyPreview(true);
    setWidth(9975);
    setHeight(7875 + 400);
    cmdOK.setCaption(QStringLiteral("&Ok"));
    cmdOK.setEnabled(false);
    cmdOK.setTabIndex(0);
    cmdschliessen.setCaption(QStringLiteral("&Schließen"));
    cmdschliessen.setTabIndex(1);
    Timer1.setInterval(100);
    Timer1.setEnabled(false);

    cmdOK.onClick = [this] { ok(); };
    cmdschliessen.onClick = [this] { schliessen(); };
    // The press comes before the focus loss of the field being left: leaving a field for the close button
    // checks nothing.
    cmdschliessen.onMouseDown = [this](int, int, int, int) {
        m_pruefung.disarm();
        m_pruefung.beginRecord();
    };
    // An inactive page follows the settings window, unless it is nearly as high as the main window.
    Timer1.onTimer = [this] {
        const Form* haupt = this->app().mainForm();
        if (!haupt || haupt->height() - 1500 > height())
            EinstBaum::Positionieren(*this);
    };
}

void Einstellungsseite::einrichten(std::initializer_list<Control*> weitere)
{
    const auto betreten = [this] { AenderungSetzen(); };
    for (const Schalterfeld& s : m_schalter)
        s.feld->onGotFocus = betreten;
    for (Control* c : weitere)
        c->onGotFocus = betreten;
    for (const Einstellungszahl& z : m_zahlen) {
        NumberBox& feld = *z.feld;
        feld.setMinValue(z.minimum);
        feld.setMaxValue(z.maximum);
        feld.setDisplayFormat(z.format);
        feld.setEditFormat(z.format);
        feld.setAlignment(Alignment::Right);
        feld.onGotFocus = betreten;
        feld.onRangeError = [this, &feld] { EingabeAbweisen(feld); };
        feld.onValidate = [this, z](bool& cancel) { cancel = !FeldVerlassenPruefen(z); };
    }
    for (const Enterfolge& f : m_folgen) {
        auto naechstes = f.naechstes;
        f.feld->onKeyPress = [this, naechstes](int& taste) {
            Control* ziel = naechstes ? naechstes() : nullptr;
            EnterWeiter(taste, ziel ? *ziel : ende());
        };
    }
}

Control& Einstellungsseite::ende()
{
    return cmdOK.enabled() ? static_cast<Control&>(cmdOK) : cmdschliessen;
}

void Einstellungsseite::onLoad()
{
    EinstBaum::Positionieren(*this);
    FormularUebersetzen(*this);
    // The shared button takes the settings' one text, as the close button does.
    cmdOK.setCaption(TextHolen(QStringLiteral("EinstBaum"), cmdOK.name(), QString(), QStringLiteral("caption")));
    Laden();
}

// Showing the page again (another window was active meanwhile) keeps what the user has entered.
void Einstellungsseite::onActivate()
{
    setWindowState(WindowState::Normal);
    Timer1.setEnabled(false);
}

void Einstellungsseite::onDeactivate() { Timer1.setEnabled(true); }

// However the page goes (its title bar's close, the next node, the settings window's close), its unsaved values go
// with it as its cancel drops them, and the tree its changes locked is free again for the next page.
void Einstellungsseite::onUnload(bool&) { EinstBaum::BaumFreigeben(app(), true); }

void Einstellungsseite::onKeyPress(int& keyAscii)
{
    if (keyAscii != 27)
        return;
    keyAscii = 0;
    cmdschliessen.SetFocus();
    app().DoEvents();
    schliessen();
}

void Einstellungsseite::Laden()
{
    const QString t = QStringLiteral("einstellungen");
    const Fehlermodus m = Fehlermodus::Laden;
    for (const Schalterfeld& s : m_schalter)
        schritt(app(), t, m, [&] { s.feld->setValue(BetriebsEinstellungen.*s.wert != 0 ? 1 : 0); });
    for (const Einstellungszahl& z : m_zahlen)
        schritt(app(), t, m, [&] { z.feld->setValue(Variant(z.lesen())); });
    schritt(app(), t, m, [&] { eigeneLaden(); });
    m_pruefung.disarm();
    m_pruefung.beginRecord();
    m_speicherStatus = 0;
    SpeicherStatusSetzen(0);
}

void Einstellungsseite::speichern()
{
    if (m_speicherStatus == 0)
        return;
    // What the record and the globals held, for a write that fails.
    const TBetriebsEinstellungen vorher = BetriebsEinstellungen;
    const auto enterVorher = EnterAlsTab;
    const auto haVorher = HaEinstellung;
    const auto haEingabeVorher = HaEingabe;

    const QString t = QStringLiteral("Einstellungen");
    const Fehlermodus m = Fehlermodus::Speichern;
    bool gut = true;
    for (const Schalterfeld& s : m_schalter)
        gut &= schritt(app(), t, m, [&] { BetriebsEinstellungen.*s.wert = s.feld->value() != 0 ? s.ein : 0; });
    for (const Einstellungszahl& z : m_zahlen)
        gut &= schritt(app(), t, m, [&] {
            const Variant wert = z.feld->value();
            z.schreiben(wert.isNull() || wert.isEmpty() ? 0.0 : wert.toDouble());
        });
    gut &= schritt(app(), t, m, [&] { eigeneKopieren(); });
    if (!gut)
        m_pruefung.beginRecord();

    if (!schreiben()) {
        BetriebsEinstellungen = vorher;
        EnterAlsTab = enterVorher;
        HaEinstellung = haVorher;
        HaEingabe = haEingabeVorher;
        return;
    }
    m_speicherStatus = 0;
    SpeicherStatusSetzen(0);
}

bool Einstellungsseite::schreiben()
{
    const bool geschrieben = EinstellungenSpeichern(app(), datTemp);
    // The farm file stays free for the backup and the other windows between two saves.
    DatenbankFreigeben(app(), -1, &datTemp);
    return geschrieben;
}

void Einstellungsseite::AenderungSetzen()
{
    m_pruefung.betreten();
    m_speicherStatus = 1;
    SpeicherStatusSetzen(1);
}

void Einstellungsseite::SpeicherStatusSetzen(std::int16_t status)
{
    if (status == 0 || status == 1) {
        cmdOK.setEnabled(status == 1);
        // text keys: EinstBaum/cmdschliessen//*
        cmdschliessen.setCaption(TextHolen(QStringLiteral("EinstBaum"), QStringLiteral("cmdschliessen"), QString(),
                                           status == 1 ? QStringLiteral("abbrechen") : QStringLiteral("schliessen")));
        EinstBaum::BaumFreigeben(app(), status == 0);
    }
    // With Enter moving through the fields no button takes it.
    cmdOK.setDefault(EnterAlsTab == 0 && status == 1);
    cmdschliessen.setDefault(EnterAlsTab == 0 && status != 1);
}

void Einstellungsseite::ok()
{
    m_pruefung.beginRecord();
    if (FelderKontrollieren())
        speichern();
}

void Einstellungsseite::schliessen()
{
    if (m_speicherStatus != 0) {
        Laden();
        return;
    }
    EinstBaum::Schliessen(app());
}

// Every number field is checked before a save, whether or not it was entered, so that no value out of range is
// ever stored.
bool Einstellungsseite::FelderKontrollieren()
{
    for (const Einstellungszahl& z : m_zahlen) {
        if (!ImBereich(*z.feld)) {
            m_pruefung.melden(*this, *z.feld, &tabAllgemein, 0);
            return false;
        }
    }
    return true;
}

void Einstellungsseite::EingabeAbweisen(NumberBox& feld)
{
    if (!m_pruefung.armed() && !m_pruefung.failed())
        return;
    m_pruefung.melden(*this, feld, &tabAllgemein, 0);
}

bool Einstellungsseite::FeldVerlassenPruefen(const Einstellungszahl& z)
{
    return m_pruefung.pruefen(*this, *z.feld, [&z] { return ImBereich(*z.feld); }, nullptr, 0);
}

} // namespace fq
