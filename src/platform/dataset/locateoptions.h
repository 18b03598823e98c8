#pragma once

namespace dataset {

struct LocateOptions {
    // Text fields compare regardless of case (Cyrillic too).
    bool caseInsensitive = false;
    // A text field matches when its value begins with the text searched for.
    bool partialKey = false;
};

} // namespace dataset
