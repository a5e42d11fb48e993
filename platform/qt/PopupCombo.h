#pragma once

// A combo box that tells when the user opens or closes its list, so that the model
// hears of it (DropDown, CloseUp) before the list shows or goes.

#include <QAbstractItemView>
#include <QComboBox>
#include <functional>

namespace fq {

class PopupCombo : public QComboBox {
public:
    using QComboBox::QComboBox;

    std::function<void(bool open)> onPopup;

    // The model opened or closed the list.
    void showPopupAs(bool open)
    {
        if (open == view()->isVisible())
            return;
        open ? QComboBox::showPopup() : QComboBox::hidePopup();
    }

    void showPopup() override
    {
        if (onPopup)
            onPopup(true);
        if (!view()->isVisible())
            QComboBox::showPopup();
    }

    void hidePopup() override
    {
        if (onPopup && view()->isVisible())
            onPopup(false);
        if (view()->isVisible())
            QComboBox::hidePopup();
    }
};

} // namespace fq
