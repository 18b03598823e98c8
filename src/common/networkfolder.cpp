/*
 * Rewrites a stored folder into a path on the computer that holds the shared data folder, when
 * that folder is a network path. Separators are unified first, so one test for "//" covers both
 * kinds.
 */
#include "common/networkfolder.h"

#include "platform/text/storedpath.h"

namespace common {

QString networkFolder(const QString& dataDir, const QString& folder)
{
    QString data = dataDir;
    data.replace(u'\\', u'/');
    QString result = folder;
    result.replace(u'\\', u'/');
    const QString networkStart = QStringLiteral("//");
    if (data.startsWith(networkStart) && !result.contains(networkStart)) {
        // The server's name with the separator after it.
        const int end = data.indexOf(u'/', networkStart.size());
        // "//server/share" gives "server/"; a bare "//server" has no further slash, so one is
        // added.
        const QString host = end < 0 ? data.mid(networkStart.size()) + u'/'
                                     : data.mid(networkStart.size(), end - networkStart.size() + 1);
        result = networkStart + host + result;
        const int colon = result.indexOf(u':');
        if (colon >= 0)
            result.remove(colon, 1);
    }
    return text::programPath(result);
}

} // namespace common
