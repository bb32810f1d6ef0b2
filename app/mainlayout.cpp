#include "mainlayout.h"

#include <cstddef>

namespace talvirance {
namespace {

// The window system refuses a negative size; the refused step changes nothing.
void setSize(double& size, double value) {
    if (value >= 0)
        size = value;
}

// Space between a panel's edge and its button, and between the advice picture and its box.
constexpr double buttonMargin = 60;
constexpr double pictureMargin = 60;

} // namespace

void layOutMainWindow(MainWindowLayout& l, double W, double H) {
    setSize(l.TxtCode.height, 25 * H / 100);
    l.TabMess.left = 0;
    l.TabMess.top = 0;
    setSize(l.TabMess.width, W);
    l.TxtCode.top = l.TabMess.top + l.TabMess.height;
    l.TxtCode.left = 0;
    setSize(l.TxtCode.width, W);
    l.TxtConseils.left = l.PctConseils.width + 2 * pictureMargin;
    l.TxtConseils.top = l.TxtCode.top + l.TxtCode.height;
    setSize(l.TxtConseils.width, W - l.PctConseils.width - 2 * pictureMargin);
    l.PctConseils.top =
        l.TxtCode.top + l.TxtCode.height + (l.TxtConseils.height - l.PctConseils.height) / 2;
    l.PctConseils.left = pictureMargin;
    l.TabCode.left = 0;
    l.TabCode.top = l.TxtConseils.top + l.TxtConseils.height;
    setSize(l.TabCode.width, W);
    for (std::size_t n = 0; n < l.PctCode.size(); ++n) {
        TwipsRect& panel = l.PctCode[n];
        panel.top = l.TabCode.top + l.TabCode.height;
        panel.left = 0;
        setSize(panel.height, H - panel.top);
        setSize(panel.width, W);
        placeValidButton(l.CmdValid[n], panel);
    }
}

void placeValidButton(TwipsRect& button, const TwipsRect& panel) {
    button.top = panel.height - button.height - buttonMargin;
    button.left = panel.width - button.width - buttonMargin;
}

} // namespace talvirance
