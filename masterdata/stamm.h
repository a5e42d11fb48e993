#pragma once

// The master-data hub: the narrow window with the tree of every master table. A node opens its table's
// master-data window docked at the hub's right; at most one is open, and closing the hub closes it.
//
// The main window opens the hub with StammdatenZeigen. The windows of later folders join the tree with
// stammFensterAnmelden, at start-up: the hub reads the announcements when it builds its tree, and a table node
// whose window is not announced is shown disabled.

#include "platform/forms/Application.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace fq {

// How the hub opens and closes the window of one tree node.
struct Stammfenster {
    // Shows the window (loading it), puts its tab control on page 0 and gives its grid the focus.
    std::function<void(Application&)> zeigen;
    // Unloads the window when it is loaded; never creates it. False when the window refused to go (its row check
    // failed) and stays.
    std::function<bool(Application&)> entladen;
};

// Announces the window of a table node ("Kulturen", "Dünger", ...); a later announcement replaces an earlier one,
// which it gives back (empty when there was none).
Stammfenster stammFensterAnmelden(const QString& knoten, Stammfenster fenster);

// The main window's master-data entry: the notice for a master-data set ("...0800"), then the hub, loaded the
// first time and only activated later.
void StammdatenZeigen(Application& app);

class stamm : public Form {
public:
    explicit stamm(Application& app);

    // Closes every master-data window, selects the node and opens its window.
    void knotensetzen(const QString& schluessel);
    // Unloads every loaded master-data window, in the fixed order; false when one refused to go, whose node is then
    // the selected one.
    bool StammUnload();
    // Whether a table node has a window that opens (announced); groups and later tables have none.
    static bool knotenHatFenster(const QString& schluessel);

    TreeView tvStammdaten;

private:
    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;
    void onUnload(bool& cancel) override;
};

// The hub with the window of `knoten` open on the row of `schluessel`, as the user finds it by the tree.
template <class F>
void StammdatenZeileZeigen(Application& app, const QString& knoten, std::int32_t schluessel)
{
    StammdatenZeigen(app);
    app.form<stamm>().knotensetzen(knoten);
    if (F* f = app.loadedForm<F>())
        f->ZeileZeigen(Variant(schluessel));
}

} // namespace fq
