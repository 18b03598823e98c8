/*
 * Runs the external pdftotext and returns its standard output decoded as UTF-8. A timeout or
 * non-zero exit code is recorded as a test failure, but the function still returns the output it
 * got.
 */
#include "support/pdftext.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace testsupport {

QString pdfText(const QString& pdf, bool layout)
{
    QProcess process;
    QStringList arguments;
    if (layout)
        arguments << QStringLiteral("-layout");
    // The dash in place of an output file makes pdftotext write to standard output.
    arguments << pdf << QStringLiteral("-");
    process.start(QStringLiteral("pdftotext"), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace testsupport
