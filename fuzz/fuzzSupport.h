#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

class TWdDictionary;

namespace Fuzz {

/// The input as bytes, without a copy.
QByteArray Bytes(const uint8_t* data, size_t size);

/// A path in the process's scratch folder, which lives as long as the process.
QString ScratchPath(const QString& name);

/// Replaces the file's contents; aborts when it cannot be written, since every run after would test
/// nothing.
void WriteFile(const QString& path, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);

/// Opens the file as the programs do, first-time defaults and all; the errors stay in the document.
void Load(TWdDictionary& dictionary, const QString& path);

/// Stops the run as a finding: libFuzzer keeps the input that led here.
[[noreturn]] void Fail(const char* what, const QByteArray& detail = {});

} // namespace Fuzz
