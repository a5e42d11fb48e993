#pragma once

// How much of its caption a control's widget shows: the width the text takes in the widget's own font against
// the room the widget gives it, with its margins, indicator and icon taken off. Measured are what the view draws
// as a caption: labels, panels, frames, command buttons, check boxes, option buttons, the captions of tabs, the
// caption and column heads of a grid, and the entry a closed combo shows. A grid's cells (a long value may end
// in "…") and a combo's open list (it opens as wide as its entries) are no captions.

#include <QString>
#include <vector>

namespace fq {

class Control;
class QtView;

struct CutCaption {
    QString part;      // the tab or column the caption belongs to; empty for the control's own caption
    QString text;
    int needed = 0;    // pixels the text takes (for a caption in lines that is too low: the height of its lines)
    int room = 0;      // pixels the widget gives it
};

// Whether the control's widget is shown now (it and every window and page it stands on).
bool shownInView(const QtView& view, const Control& control);

// The captions of the control that its widget cuts off as it stands now; none while the widget is hidden.
std::vector<CutCaption> cutCaptions(const QtView& view, const Control& control);

// The values a list or grid shows cut as it stands now: each entry of a list against the room its list gives it
// (a list that scrolls sideways cuts the entries it scrolls), each cell of the rows a grid shows against its
// column as its head is measured (`part` names the column), and each row of the list a closed lookup combo opens.
// None while the widget is hidden.
std::vector<CutCaption> cutValues(const QtView& view, const Control& control);

} // namespace fq
