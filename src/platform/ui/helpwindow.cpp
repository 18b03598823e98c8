/*
 * Shows help topics as HTML pages from one folder, in a text browser that fills the window.
 * showTopic gets the file from pagePath, and only when it exists loads it and brings the window
 * forward. An unknown topic leaves the window and its current page as they were.
 */
#include "platform/ui/helpwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace ui {

HelpWindow::HelpWindow(const QString& folder, QWidget* parent)
    : QWidget(parent, Qt::Window), m_folder(folder), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Довідка"));
    resize(640, 520);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    m_browser->setOpenExternalLinks(false);
    m_browser->setSearchPaths({folder});
}

QString HelpWindow::pagePath(const QString& topic) const
{
    // An empty topic becomes "index" and so opens index.html in the folder.
    const QString name = topic.isEmpty() ? QString::fromLatin1(ContentsTopic) : topic;
    // A topic is a name, never a path: "../x" or "a/b" name no page.
    if (name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.'))
        return {};
    return QDir(m_folder).filePath(name + QStringLiteral(".html"));
}

bool HelpWindow::showTopic(const QString& topic)
{
    const QString path = pagePath(topic);
    // isFile also turns down a folder that happens to bear a page's name.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    m_browser->setSource(QUrl::fromLocalFile(path));
    show();
    // show() does nothing for a window already open behind others, so it is also raised and
    // activated.
    raise();
    activateWindow();
    return true;
}

} // namespace ui
