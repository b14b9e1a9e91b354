#include "model/pict/pictstandin.h"

bool PictStandIn::covers(const QRect& area)
{
    if (m_image && m_image->contains(area))
        return true;
    m_image.reset();
    return false;
}
