#pragma once

#include <functional>

// The main window's progress bar for a long operation (an export walking its rows). The program
// block points it at the bar; with none set, progress goes nowhere.
namespace common {

struct ProgressTarget {
    std::function<void(int maximum, int position)> show;
    std::function<void(int position)> move;
    std::function<void()> hide;
};

// Replaces the target and returns the one before.
ProgressTarget setProgressTarget(ProgressTarget target);

// The bar shown for as long as this lives, from its start position, one step at a time, and
// hidden again however the operation ends.
class OperationProgress {
public:
    explicit OperationProgress(int maximum, int start = 1);
    ~OperationProgress();
    OperationProgress(const OperationProgress&) = delete;
    OperationProgress& operator=(const OperationProgress&) = delete;
    void step();

private:
    int m_position = 1;
};

} // namespace common
