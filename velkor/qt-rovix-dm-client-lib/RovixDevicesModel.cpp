#include "RovixDevicesModel.h"

#include "RovixDeviceManagerClient.h"
#include "RovixNode.h"

namespace tovra {

RovixDevicesModel::RovixDevicesModel(const RovixDeviceManagerClient& client, QObject* parent)
    : QAbstractListModel(parent), m_client(&client)
{
    connect(m_client, &RovixDeviceManagerClient::nodeAdded, this, &RovixDevicesModel::updateModel);
    connect(m_client, &RovixDeviceManagerClient::nodeRemoved, this, &RovixDevicesModel::updateModel);
    // Robots the client knew before the model was made are rows too.
    updateModel();
}

int RovixDevicesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant RovixDevicesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const RovixNode* node = m_rows.at(index.row()).get();
    switch (role) {
    case NameRole:
        return node->name();
    case StatusRole:
        return int(node->status());
    case IdRole:
        return node->uuid().toString();
    case TypeRole:
        return int(node->type());
    case CapabilitiesRole:
        return quint64(uint(int(node->capabilities())));
    case IsInGroupRole:
        return node->isInGroup();
    case ObjectRole:
        return QVariant::fromValue(const_cast<RovixNode*>(node));
    default:
        return QVariant();
    }
}

bool RovixDevicesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return false;
    if (role != NameRole || !value.canConvert<QString>())
        return false;
    m_rows.at(index.row())->rename(value.toString());
    emit dataChanged(index, index, {});
    return true;
}

Qt::ItemFlags RovixDevicesModel::flags(const QModelIndex& index) const
{
    // The root is no item: it stays as the base class has it.
    const Qt::ItemFlags base = QAbstractListModel::flags(index);
    return index.isValid() ? base | Qt::ItemIsEditable : base;
}

QHash<int, QByteArray> RovixDevicesModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(StatusRole, "status");
    names.insert(NameRole, "name");
    names.insert(IdRole, "id");
    names.insert(TypeRole, "type");
    names.insert(ObjectRole, "object");
    names.insert(CapabilitiesRole, "capabilities");
    names.insert(IsInGroupRole, "isInGroup");
    return names;
}

void RovixDevicesModel::updateModel()
{
    // Both lists are in robot id order: one merge walk finds every row that
    // came or went.
    const auto& nodes = m_client->nodes();
    auto wanted = nodes.cbegin();
    int row = 0;
    while (row < m_rows.size() || wanted != nodes.cend()) {
        if (wanted != nodes.cend() && !wanted.value()) {
            ++wanted;
            continue;
        }
        if (row == m_rows.size()) {
            insertRow(row++, wanted.value());
            ++wanted;
        } else if (wanted == nodes.cend() || m_rows.at(row)->uuid() < wanted.key()) {
            removeRow(row);
        } else if (m_rows.at(row) == wanted.value()) {
            ++row;
            ++wanted;
        } else if (wanted.key() < m_rows.at(row)->uuid()) {
            insertRow(row++, wanted.value());
            ++wanted;
        } else {
            // Same id, another robot object: another device manager's.
            removeRow(row);
        }
    }
}

void RovixDevicesModel::insertRow(int row, const std::shared_ptr<RovixNode>& node)
{
    beginInsertRows(QModelIndex(), row, row);
    m_rows.insert(row, node);
    connect(node.get(), &RovixNode::modified, this, &RovixDevicesModel::onRawNodeSenderModified,
            Qt::UniqueConnection);
    endInsertRows();
}

void RovixDevicesModel::removeRow(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    const std::shared_ptr<RovixNode> node = m_rows.takeAt(row);
    disconnect(node.get(), &RovixNode::modified, this, &RovixDevicesModel::onRawNodeSenderModified);
    endRemoveRows();
}

int RovixDevicesModel::rowOf(const RovixNode* node) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).get() == node)
            return row;
    }
    return -1;
}

void RovixDevicesModel::onRawNodeSenderModified()
{
    onRawNodeModified(qobject_cast<RovixNode*>(sender()));
}

void RovixDevicesModel::onRawNodeModified(RovixNode* node)
{
    // A robot no longer listed (one the client dropped may still report a
    // change of status) has no row to refresh.
    const int row = node ? rowOf(node) : -1;
    if (row < 0)
        return;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {});
}

} // namespace tovra
