/*
 * Reads the benchmarks' command line, reduces timings to medians and ratios, and measures memory.
 * Unusable options end the process in refuse() before any work is done. runInChild() forks, passes
 * one double back through a pipe and takes the peak memory from the child's resource usage; a
 * failure in the child reaches the caller as an exception.
 */
#include "benchrun.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

namespace {

[[noreturn]] void refuse(const char* usage, const QString& why)
{
    std::fprintf(stderr, "%s\nusage: %s\n", why.toLocal8Bit().constData(), usage);
    std::exit(2);
}

} // namespace

Options readOptions(int argc, char** argv, const char* usage)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A known option in last place has no value, so it ends in the unknown argument message.
        const bool hasValue = i + 1 < argc;
        if (arg == "--db" && hasValue)
            options.database = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--runs" && hasValue)
            options.runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--server" && hasValue)
            options.server = QString::fromLocal8Bit(argv[++i]);
        else
            refuse(usage, QStringLiteral("unknown argument: %1").arg(QString::fromLocal8Bit(argv[i])));
    }
    if (options.database.isEmpty())
        refuse(usage, QStringLiteral("no database given"));
    // The program reads a relative path from its own folder, which a benchmark's is not.
    if (QDir::isRelativePath(options.database))
        refuse(usage, QStringLiteral("the database path must be absolute: %1").arg(options.database));
    if (options.server.isEmpty() && !QFileInfo(options.database).isFile())
        refuse(usage, QStringLiteral("no database file at %1 (bench_generate makes one)").arg(options.database));
    return options;
}

double median(std::vector<double> values)
{
    // The values are the function's own copy, so sorting leaves the caller's runs in order. An
    // even count averages the middle pair: {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void printRunByRunRatio(const std::vector<double>& ours, const std::vector<double>& floor)
{
    // Runs beyond the shorter list are left out, and a floor of zero counts as ratio 0.
    std::vector<double> ratios;
    for (size_t i = 0; i < ours.size() && i < floor.size(); ++i)
        ratios.push_back(floor[i] > 0 ? ours[i] / floor[i] : 0.0);
    std::printf("%-14s ratio %5.2f  (median of each run's ours / floor)\n", "  run by run", median(ratios));
}

void printRatio(const char* what, double ours, double floor, const char* unit)
{
    std::printf("%-14s ours %10.4f %s  floor %10.4f %s  ratio %5.2f\n", what, ours, unit, floor, unit,
                floor > 0 ? ours / floor : 0.0);
    std::fflush(stdout);
}

ChildResult runInChild(const std::function<double()>& work)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("no pipe");
    // Text still buffered here would be copied into the child and printed twice.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        double value = 0;
        try {
            value = work();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "child failed: %s\n", e.what());
            _exit(1);
        }
        // _exit() does not flush stdio, so what work printed has to be flushed by hand.
        std::fflush(stdout);
        if (write(pipeEnds[1], &value, sizeof value) != sizeof value)
            _exit(1);
        _exit(0);
    }
    // The parent's write end must be closed before the read: otherwise a child that ends without
    // writing would leave the read waiting for ever.
    close(pipeEnds[1]);
    ChildResult result;
    if (read(pipeEnds[0], &result.value, sizeof result.value) != sizeof result.value)
        result.value = 0;
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    // wait4() also hands back the child's usage, where Linux gives ru_maxrss in KiB.
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the measuring child failed");
    result.peakKiB = usage.ru_maxrss;
    return result;
}

double heapBytesInUse()
{
    // Large blocks that malloc maps on their own are counted in hblkhd, not in uordblks, so both
    // are added.
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

std::string utf8(const QString& text) { return text.toStdString(); }

} // namespace bench
