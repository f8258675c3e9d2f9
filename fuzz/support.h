#pragma once
// What every fuzz target shares: an application object and a program folder of its own.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzz {

// The input as bytes, and as text the way the program reads its files (Windows-1252).
QByteArray bytes(const uint8_t* data, size_t size);
QString text(const uint8_t* data, size_t size);
// Writes `content` as the file `name` of the program folder (a fresh folder for this process).
void putFile(const QString& name, const QByteArray& content);

}  // namespace fuzz
