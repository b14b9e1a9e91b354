#include "editor/propertiesinspector.h"

#include "editor/palettes.h"
#include "framework/window.h"

PropertiesInspector::~PropertiesInspector() = default;

PropertiesInspector* PropertiesInspector::existing()
{
    return dynamic_cast<PropertiesInspector*>(Palettes::existing(Palettes::Kind::Properties));
}
