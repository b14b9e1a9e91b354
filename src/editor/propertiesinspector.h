#pragma once

#include "model/qvbutton.h"
#include "model/qvcard.h"
#include "model/qvclickarea.h"

// The properties inspector as the card editor window uses it: it loads the
// selected object into one of its pages. The inspector palette
// (PropertiesEditor) implements this.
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

    // The open inspector, made, opened and shown when none is open.
    static PropertiesInspector* instance();
};
