#include "data/dbdatamodule.h"

TDBDataModule* DBDataModule = nullptr;

TDBDataModule::TDBDataModule(data::MainFormAccess& mainForm, QObject* parent)
    : QObject(parent), m_mainForm(mainForm)
{
    DBDataModule = this;
}

TDBDataModule::~TDBDataModule()
{
    if (DBDataModule == this)
        DBDataModule = nullptr;
}
