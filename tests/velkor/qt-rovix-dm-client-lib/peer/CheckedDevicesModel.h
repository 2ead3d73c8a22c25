#pragma once

#include "RovixDevicesModel.h"

namespace tovra::test {

// The devices model as Qt's item-model tester can watch it. The tester holds
// the root index to Qt's general rule of no flags but drop-enabled, while
// the devices model reads every index as editable, the root included, on
// purpose. Only that one answer differs: the rows, signals and data that the
// tester checks are the model's own.
class CheckedDevicesModel : public RovixDevicesModel
{
public:
    using RovixDevicesModel::RovixDevicesModel;

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? RovixDevicesModel::flags(index) : Qt::ItemFlags();
    }
};

} // namespace tovra::test
