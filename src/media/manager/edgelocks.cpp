/*
 * Places controls from their stored design places and the window's difference from its design
 * size.
 */
#include "media/manager/edgelocks.h"

#include <QWidget>

void EdgeLocks::add(QWidget* control, QRect place, int edges)
{
    control->setGeometry(place);
    locks_.append({control, place, edges});
}

void EdgeLocks::apply(QSize windowSize) const
{
    // Measured from the design size, not the last size, so repeated resizes do not add up errors.
    // At 260 wide against a design of 210, a right-locked control at 177 goes to 227.
    const int dw = windowSize.width() - design_.width();
    const int dh = windowSize.height() - design_.height();
    for (const Lock& lock : locks_) {
        QRect place = lock.place;
        if (lock.edges & Right) {
            if (lock.edges & Left)
                place.setWidth(place.width() + dw);
            else
                place.moveLeft(place.left() + dw);
        }
        if (lock.edges & Bottom) {
            if (lock.edges & Top)
                place.setHeight(place.height() + dh);
            else
                place.moveTop(place.top() + dh);
        }
        lock.control->setGeometry(place);
    }
}
