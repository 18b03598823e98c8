#pragma once

#include <QString>

// A window's help button: opens its topic, or says that the help has none.
void openHelpTopic(const QString& topic);
