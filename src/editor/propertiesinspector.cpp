#include "editor/propertiesinspector.h"

#include "editor/propertieseditor.h"

PropertiesInspector::~PropertiesInspector() = default;

PropertiesInspector* PropertiesInspector::instance()
{
    return PropertiesEditor::instance();
}
