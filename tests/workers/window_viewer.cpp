// Shows one window of the program that no command of the main window opens yet, on a database,
// for the screenshots and for trying it by hand:
//   test_window_viewer FOLDER WINDOW
// FOLDER holds the database KVX.gdb; WINDOW is "zul-templates" (the page "Заявка" of the program
// settings) or "sum-chooser KEY" (the sum chooser of contract KEY, the current row of the contract
// journal, for a new invoice). Runs until the window is closed.
#include "data/dbdatamodule.h"
#include "platform/db/attachment.h"
#include "documents/sumchooser.h"
#include "platform/dataset/querydataset.h"
#include "refbooks/zultemplatespage.h"
#include "support/fakehost.h"
#include "support/fakemainform.h"

#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <memory>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: test_window_viewer FOLDER zul-templates | sum-chooser KEY\n";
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
    if (QString::fromLocal8Bit(argv[2]) == u"sum-chooser" && argc == 4) {
        if (!module.DogQuery->locate(QStringLiteral("D_KEY_ID"), db::Value(std::atoi(argv[3])))) {
            std::cerr << "test_window_viewer: the contract journal holds no contract " << argv[3] << '\n';
            return 2;
        }
        const documents::SumChooserMaster master =
            documents::sumChooserMasterOf(documents::BasedOnMasterKind::Dog, *module.DogQuery);
        window = std::make_unique<TSelectSumDocBasedForm>(module, master, u's');
    }
    if (!window) {
        std::cerr << "test_window_viewer: no window " << argv[2] << '\n';
        return 2;
    }
    window->show();
    return application.exec();
}
