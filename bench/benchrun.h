#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// What every benchmark is told: the database file (an absolute path), how many runs to take the
// median of, and the server to reach it through ("server:path"); without one the file is opened
// by the embedded engine, whatever processes run here.
struct Options {
    QString database;
    int runs = 5;
    QString server;

    QString connection() const { return server.isEmpty() ? database : server + u':' + database; }
};

// Reads "--db PATH [--runs R] [--server NAME]"; a missing or relative path, or a file that is not
// there, ends the program with a message and exit code 2.
Options readOptions(int argc, char** argv, const char* usage);

double median(std::vector<double> values);

// One line: "what  ours X  floor Y  ratio Z".
void printRatio(const char* what, double ours, double floor, const char* unit = "s");
// One line: the median of each run's ours over its own floor, taken side by side. On a busy
// computer the speed of the whole machine moves between runs, and this moves less than a ratio
// of two medians.
void printRunByRunRatio(const std::vector<double>& ours, const std::vector<double>& floor);

// Runs work in a child process of its own (forked before any thread starts) and returns its
// peak memory in KiB and the number work returned.
struct ChildResult {
    long peakKiB = 0;
    double value = 0;
};
ChildResult runInChild(const std::function<double()>& work);

// The heap bytes in use now, for what a structure holds.
double heapBytesInUse();

std::string utf8(const QString& text);

} // namespace bench
