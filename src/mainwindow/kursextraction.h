#pragma once

#include <QString>
#include <optional>

namespace mainwindow {

// The exchange rate taken from the text of the rate page between two configured markers.
struct KursExtraction {
    enum Result { Found, LeftMarkerMissing, RightMarkerMissing };
    Result result = LeftMarkerMissing;
    QString text; // what stands between the markers, when found
};

// The page's lines are joined with "^p", so a marker may name a line break. Everything up to
// the end of the left marker and the one character after it is dropped; the text is what
// comes before the first right marker after that.
KursExtraction extractKurs(const QString& page, const QString& left, const QString& right);

// The rate a text stands for: a positive number up to 1,000,000 with at most four decimals,
// "," or "." as decimal separator and blanks around it; nothing for anything else.
std::optional<double> positiveRate(const QString& text);

// What a message quotes of the text found on the page: trimmed, its first 200 characters and
// "…" when there is more, so a changed page never fills the screen.
QString quotedRateText(const QString& text);

} // namespace mainwindow
