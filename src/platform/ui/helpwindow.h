#pragma once

#include <QWidget>

class QTextBrowser;

namespace ui {

// The program's help: one HTML page per topic in a folder ("<topic>.html"), shown in a window
// of its own that stays open beside the program. Pages link to each other.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // The page of the contents, opened by an empty topic.
    static constexpr const char* ContentsTopic = "index";

    explicit HelpWindow(const QString& folder, QWidget* parent = nullptr);

    // False, and nothing shown, when the folder has no page of that topic.
    bool showTopic(const QString& topic);
    QString pagePath(const QString& topic) const;
    QTextBrowser* browser() const { return m_browser; }

private:
    QString m_folder;
    QTextBrowser* m_browser;
};

} // namespace ui
