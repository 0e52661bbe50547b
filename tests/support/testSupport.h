#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

/// Paths of the test data, taken from compile definitions rather than the working directory.
QString TestDataPath(const QString& relative);
QString SharedDataPath(const QString& relative);
QString SamplesPath(const QString& relative);

QByteArray ReadAllBytes(const QString& path);
bool WriteAllBytes(const QString& path, const QByteArray& bytes);
