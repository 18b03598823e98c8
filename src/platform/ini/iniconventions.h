#pragma once

#include <QString>
#include <QStringList>

// How the settings file holds values that a plain line cannot.
namespace ini {

// Multi-line texts: "///" in place of each line break; read back as carriage return and line feed.
QString encodeMultiline(const QString& text);
QString decodeMultiline(const QString& stored);
// A list of lines stored that way: each line followed by "///", as the toolkit's list text ends
// every line with a break; reading splits at every break and drops the one after the last line.
QString encodeMultilineList(const QStringList& lines);
QStringList decodeMultilineList(const QString& stored);

// Date-time patterns: "/" stands for each double quote of the pattern.
QString encodeDatePattern(const QString& pattern);
QString decodeDatePattern(const QString& stored);

} // namespace ini
