// Shows one window of the program that no command of the main window opens yet, on a database,
// for the screenshots and for trying it by hand:
//   test_window_viewer FOLDER WINDOW
// FOLDER holds the database KVX.gdb; WINDOW is "zul-templates" (the page "Заявка" of the program
// settings). Runs until the window is closed.
#include "data/dbdatamodule.h"
#include "platform/db/attachment.h"
#include "refbooks/zultemplatespage.h"
#include "support/fakehost.h"
#include "support/fakemainform.h"

#include <QApplication>
#include <iostream>
#include <memory>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: test_window_viewer FOLDER zul-templates\n";
        return 2;
    }
    QApplication application(argc, argv);
    db::prepareEmbeddedEngine();
    testsupport::FakeMainForm mainForm(QString::fromLocal8Bit(argv[1]));
    mainForm.userName = QStringLiteral("Оператор");
    TDBDataModule module(mainForm);
    module.DataModuleCreate();
    testsupport::FakeHost host;
    host.userName = mainForm.userName;
    std::unique_ptr<QWidget> window;
    if (QString::fromLocal8Bit(argv[2]) == u"zul-templates")
        window = std::make_unique<ZulTemplatesPage>(module, host);
    if (!window) {
        std::cerr << "test_window_viewer: no window " << argv[2] << '\n';
        return 2;
    }
    window->show();
    return application.exec();
}
