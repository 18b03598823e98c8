/*
 * Holds the one installed help viewer and forwards topic requests to it.
 */
#include "platform/ui/help.h"

#include <utility>

namespace ui {

namespace {

HelpViewer& currentViewer()
{
    static HelpViewer viewer;
    return viewer;
}

} // namespace

HelpViewer setHelpViewer(HelpViewer viewer)
{
    return std::exchange(currentViewer(), std::move(viewer));
}

bool showHelpTopic(const QString& topic)
{
    // Calling an empty std::function would throw, so it is tested first.
    return currentViewer() && currentViewer()(topic);
}

} // namespace ui
