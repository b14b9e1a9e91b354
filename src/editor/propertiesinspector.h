#pragma once

#include "model/qvbutton.h"
#include "model/qvcard.h"
#include "model/qvclickarea.h"

// The properties inspector as the card editor window uses it: it loads the
// selected object into one of its pages. The inspector palette implements
// this; the window finds it only while it is open and never opens it.
class PropertiesInspector {
public:
    virtual ~PropertiesInspector();

    virtual void setupCard(const QVCardPtr& card) = 0;
    virtual void setupBTN(const QVButtonPtr& button) = 0;
    virtual void setupCA(const QVClickAreaPtr& clickArea) = 0;
    // Keyboard focus to the button page's caption field (BTNcaption), or to
    // the click-area page's target card field (CAgotocard).
    virtual void focusBTNcaption() = 0;
    virtual void focusCAgotocard() = 0;

    // The open inspector, or nullptr.
    static PropertiesInspector* existing();
};
