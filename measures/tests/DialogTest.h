#pragma once

// The ground of the tests of the measure editor's dialogs: the measure farm, an open measure in memory and a
// stand-in for the editor that gives the dialogs what they ask of it and records what they do to it. A small
// window with the editor's OK button takes the focus back after OK.

#include "measures/Massnahmeneditor.h"
#include "measures/tests/MassnahmeTest.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "ui/Texte.h"

#include <array>

namespace fq::test {

class Editorfenster : public Form {
public:
    explicit Editorfenster(Application& app)
        : Form(app, QStringLiteral("MaßnahmenDetails")), txtDatum(this, QStringLiteral("txtDatum")),
          cmdOK(this, QStringLiteral("cmdOK"))
    {
    }
    TextBox txtDatum;
    CommandButton cmdOK;
};

class Editorattrappe : public Massnahmeneditor {
public:
    Editorattrappe(Application& app, Massnahme& m) : m_app(app), m_m(m) {}

    Massnahme& offeneMassnahme() override { return m_m; }
    QString anmerkung() const override { return m_m.Anmerkung; }
    void anmerkungSetzen(const QString& text) override { m_m.Anmerkung = text; }
    std::int16_t aktiveZeile() const override { return aktiv; }
    QString kostenText(int zeile) const override { return kostentexte[size_t(zeile)]; }
    void schlagzeilenAnzeigen(std::int16_t max) override
    {
        ++angezeigt;
        maximum = max;
    }
    void okFokussieren() override { m_app.form<Editorfenster>().cmdOK.SetFocus(); }

    std::int16_t aktiv = 0;
    std::array<QString, 8> kostentexte{};
    int angezeigt = 0;
    std::int16_t maximum = -1;

private:
    Application& m_app;
    Massnahme& m_m;
};

class DialogTest : public MassnahmeTest {
protected:
    DialogTest()
    {
        HinweisTitel = QStringLiteral("Hinweis");
        m.Geaendert = 0;
        app().form<Editorfenster>().Show();
    }
    ~DialogTest() override
    {
        for (Form* f : app().forms())
            f->Unload();
        TextquelleFreigeben();
    }
    Editorfenster& editorfenster() { return app().form<Editorfenster>(); }
    QString text(const char* formular, const char* element, const char* eigenschaft)
    {
        return TextHolen(QString::fromUtf8(formular), QString::fromUtf8(element), QString(),
                         QString::fromUtf8(eigenschaft));
    }

    Editorattrappe editor{app(), m};
};

} // namespace fq::test
