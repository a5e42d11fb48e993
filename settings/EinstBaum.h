#pragma once

// The settings window: a narrow tree whose nodes name the groups of settings. A node unloads the page shown and
// shows its own, docked at the tree's right; while a page holds unsaved changes the tree refuses clicks.
// Closing the window (close box, Esc, or the close button of an unchanged page) unloads the page with it.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <QString>

namespace fq {

class EinstBaum : public Form {
public:
    explicit EinstBaum(Application& app);

    TreeView tveinstellungen;

    // Shows the page of a node key; an empty key does nothing. The page shown before is unloaded first.
    void knotensetzen(const QString& key);
    // Unloads every loaded page.
    void FormulareEntladen();
    const QString& Knoten() const { return m_knoten; }

    // The pages' services: docking beside the tree, the tree's lock while a page is changed, the close.
    static void Positionieren(Form& seite);
    static void BaumFreigeben(Application& app, bool frei);
    static void Schliessen(Application& app);

private:
    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;
    void onUnload(bool& cancel) override;

    QString m_knoten;
};

} // namespace fq
