#pragma once

#include <QByteArray>
#include <QStringView>
#include <optional>

namespace text {

// DOS code page 866 as Ukrainian files use it: Є є Ї ї at their own places (F2 to F5), І і written
// as the Latin I i and Ґ ґ as Г г, which the page lacks. Any other character the page has no byte
// for (box drawing aside) refuses the text and tells where it stands.
std::optional<QByteArray> encodeCp866(QStringView text, qsizetype* badPosition = nullptr);

} // namespace text
