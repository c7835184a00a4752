#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes to a temporary file beside path and renames it over path only
// when every byte reached the disk, so a failed write (full disk, vanished
// folder, no rights) leaves the old file as it was. False on failure, with the
// system's reason in *error when given.
bool SaveFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);
