#pragma once

#include <QByteArray>
#include <QImage>
#include <QVector>

// Builds one Windows icon file holding several sizes. Qt's icon writer
// encodes a single picture per file; this joins such single-picture files
// under one directory, so every picture is encoded by Qt itself.
// Returns an empty array when Qt cannot encode one of the pictures.
QByteArray multiSizeIco(const QVector<QImage>& pictures);
