#include "platform/dataset/dataseterror.h"

namespace dataset {

DataSetError::DataSetError(const QString& message) : std::runtime_error(message.toStdString()) {}

} // namespace dataset
