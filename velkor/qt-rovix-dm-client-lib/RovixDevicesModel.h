#pragma once

#include <QAbstractListModel>
#include <QVector>
#include <memory>

namespace tovra {

class RovixDeviceManagerClient;
class RovixNode;

// All robots the client knows, one row per robot in robot id order. Holds
// no copy: every call reads the client's robots. The client must outlive
// the model.
class RovixDevicesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role
    {
        NameRole = Qt::DisplayRole,
        StatusRole = 0x101,
        IdRole = 0x102,
        TypeRole = 0x103,
        CapabilitiesRole = 0x104,
        IsInGroupRole = 0x105,
        ObjectRole = 0x106,
    };

    explicit RovixDevicesModel(const RovixDeviceManagerClient& client, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Renaming: sends the request; the row changes when the device manager
    // reports the new name.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

private slots:
    // Brings the rows in line with the client's robots, telling the view of
    // each run of rows inserted or removed; during a robot list, once at
    // its end.
    void updateModel();
    void onNodesAddedOrRemoved();
    void onNodeUpdatesBegin();
    void onNodeUpdatesEnd();
    void onRawNodeModified(tovra::RovixNode* node);
    void onRawNodeSenderModified();

private:
    // The robot in `row`, as the view was told of it.
    const std::shared_ptr<RovixNode>& rowNode(int row) const;
    // The row of this robot object; -1 when it is not listed.
    int rowOf(const RovixNode* node) const;

    const RovixDeviceManagerClient* m_client;
    // The client changes its robots before it signals; the view must learn
    // of every row inserted or removed before it reads the new rows. These
    // are the rows the view was told of, in robot id order. While an update
    // runs they are m_rows followed by m_rest from m_restBegin on: rows are
    // settled from the top down, so each run inserted or removed costs its
    // own length, not the length of the list.
    QVector<std::shared_ptr<RovixNode>> m_rows;
    QVector<std::shared_ptr<RovixNode>> m_rest;
    int m_restBegin = 0;
    int m_updatesDepth = 0;
    bool m_stale = false;
};

} // namespace tovra
