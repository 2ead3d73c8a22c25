/*
 * Presents the client's robots as a flat list model, one row per robot, in robot id order.
 * updateModel merges the current rows against the client's robot map and emits the smallest runs
 * of row insertions and removals. Changes arriving between nodeUpdatesBegin and nodeUpdatesEnd
 * only mark the model stale, and one rebuild follows the outermost end. While a rebuild runs, the
 * old rows not yet walked sit in m_rest from m_restBegin on; rowCount and rowNode span both lists.
 * Each listed robot's modified signal refreshes its row, found by binary search.
 */
#include "RovixDevicesModel.h"

#include "RovixDeviceManagerClient.h"
#include "RovixNode.h"

#include <algorithm>
#include <utility>

namespace tovra {

RovixDevicesModel::RovixDevicesModel(const RovixDeviceManagerClient& client, QObject* parent)
    : QAbstractListModel(parent), m_client(&client)
{
    // nodeModified is not connected: row refreshes come from each robot's own modified signal,
    // connected in updateModel.
    connect(m_client, &RovixDeviceManagerClient::nodeAdded, this, &RovixDevicesModel::onNodesAddedOrRemoved);
    connect(m_client, &RovixDeviceManagerClient::nodeRemoved, this,
            &RovixDevicesModel::onNodesAddedOrRemoved);
    connect(m_client, &RovixDeviceManagerClient::nodeUpdatesBegin, this,
            &RovixDevicesModel::onNodeUpdatesBegin);
    connect(m_client, &RovixDeviceManagerClient::nodeUpdatesEnd, this, &RovixDevicesModel::onNodeUpdatesEnd);
    // Robots the client knew before the model was made are rows too.
    updateModel();
}

int RovixDevicesModel::rowCount(const QModelIndex& parent) const
{
    // During updateModel, the old rows still to be walked count as well, so the ranges given to
    // beginInsertRows and beginRemoveRows match the rows the view holds.
    return parent.isValid() ? 0 : m_rows.size() + m_rest.size() - m_restBegin;
}

QVariant RovixDevicesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const RovixNode* node = rowNode(index.row()).get();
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
        // Going through uint zero-extends the flag bits into the 64-bit value instead of
        // sign-extending them.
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
    if (!index.isValid() || index.row() >= rowCount())
        return false;
    if (role != NameRole || !value.canConvert<QString>())
        return false;
    rowNode(index.row())->rename(value.toString());
    // An empty role list tells views that any role of the row may have changed.
    emit dataChanged(index, index, {});
    return true;
}

Qt::ItemFlags RovixDevicesModel::flags(const QModelIndex& index) const
{
    // Every index reads as editable, the root and rows not listed
    // included: setData is what refuses a row it cannot rename.
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable;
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

const std::shared_ptr<RovixNode>& RovixDevicesModel::rowNode(int row) const
{
    // Row numbers past the settled rows index into the old rows not yet walked. For example, with
    // 2 settled rows and m_restBegin 3, row 2 maps to m_rest[3].
    return row < m_rows.size() ? m_rows.at(row) : m_rest.at(m_restBegin + row - m_rows.size());
}

void RovixDevicesModel::onNodesAddedOrRemoved()
{
    // For example, begin, add, remove, end leads to a single updateModel at the end.
    if (m_updatesDepth > 0)
        m_stale = true;
    else
        updateModel();
}

void RovixDevicesModel::onNodeUpdatesBegin()
{
    ++m_updatesDepth;
}

void RovixDevicesModel::onNodeUpdatesEnd()
{
    // An end without a matching begin leaves the depth at zero.
    if (m_updatesDepth > 0)
        --m_updatesDepth;
    if (m_updatesDepth == 0 && std::exchange(m_stale, false))
        updateModel();
}

void RovixDevicesModel::updateModel()
{
    // Both lists are in robot id order: one merge walk finds every run of
    // rows that came or went. Rows before m_rows' end are settled.
    const auto& nodes = m_client->nodes();
    // The old rows move into m_rest and are taken back one by one as the walk confirms them.
    m_rest = std::exchange(m_rows, {});
    m_restBegin = 0;
    m_rows.reserve(nodes.size());
    const auto restLeft = [this] { return m_restBegin < m_rest.size(); };
    auto wanted = nodes.cbegin();
    const auto skipEmpty = [&] {
        while (wanted != nodes.cend() && !wanted.value())
            ++wanted;
    };
    skipEmpty();
    while (restLeft() || wanted != nodes.cend()) {
        // Rows whose robot is gone: below the next wanted id, or of that id
        // but another robot object (another device manager's).
        int gone = 0;
        while (m_restBegin + gone < m_rest.size()) {
            const auto& shown = m_rest.at(m_restBegin + gone);
            // A row stays when its id lies above the next wanted id, or is that id with the same
            // object. The same id with another object is removed here and inserted in a later
            // round.
            if (wanted != nodes.cend() &&
                (wanted.key() < shown->uuid() || (wanted.key() == shown->uuid() && wanted.value() == shown)))
                break;
            ++gone;
        }
        if (gone > 0) {
            const int row = m_rows.size();
            beginRemoveRows(QModelIndex(), row, row + gone - 1);
            for (int i = 0; i < gone; ++i)
                disconnect(m_rest.at(m_restBegin + i).get(), &RovixNode::modified, this,
                           &RovixDevicesModel::onRawNodeSenderModified);
            m_restBegin += gone;
            endRemoveRows();
            continue;
        }
        // Same object at the head of both lists: the row is kept with no signal.
        if (restLeft() && m_rest.at(m_restBegin) == wanted.value()) {
            m_rows.append(std::move(m_rest[m_restBegin++]));
            ++wanted;
            skipEmpty();
            continue;
        }
        // Robots new to the view: ids below the next row still shown.
        auto last = wanted;
        int added = 0;
        // For example, wanted ids 2 and 3 before the next shown id 5 are inserted as one block of
        // 2 rows.
        while (last != nodes.cend() && (!restLeft() || last.key() < m_rest.at(m_restBegin)->uuid())) {
            if (last.value())
                ++added;
            ++last;
        }
        const int row = m_rows.size();
        beginInsertRows(QModelIndex(), row, row + added - 1);
        for (; wanted != last; ++wanted) {
            if (!wanted.value())
                continue;
            m_rows.append(wanted.value());
            connect(wanted.value().get(), &RovixNode::modified, this,
                    &RovixDevicesModel::onRawNodeSenderModified, Qt::UniqueConnection);
        }
        endInsertRows();
        skipEmpty();
    }
    m_rest.clear();
    m_restBegin = 0;
}

int RovixDevicesModel::rowOf(const RovixNode* node) const
{
    // The rows are in id order.
    const auto found = std::lower_bound(
        m_rows.cbegin(), m_rows.cend(), node->uuid(),
        [](const std::shared_ptr<RovixNode>& row, const QUuid& id) { return row->uuid() < id; });
    // -1 when no row has that id, or the row of that id holds another robot object.
    if (found == m_rows.cend() || found->get() != node)
        return -1;
    return int(found - m_rows.cbegin());
}

void RovixDevicesModel::onRawNodeSenderModified()
{
    // A sender that is not a RovixNode gives null, which onRawNodeModified ignores.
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
