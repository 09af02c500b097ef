// The one conversion of text between the engine and Qt, used by every view and adapter.
#pragma once

#include <QString>

#include <string>

namespace qv {

// Engine text to Qt: UTF-8 where the bytes are well-formed UTF-8, any other byte one character of the
// Windows western code page (texts of older 8-bit files), as common/characters reads them. File names,
// roster names, settings texts, report cells and page titles all take this one way.
QString Text(const std::string& text);

// Qt to engine text: always UTF-8, so what a user types or a file name Qt hands over is stored and found
// again byte for byte and shows the same in every window, file and printout.
std::string Bytes(const QString& text);

} // namespace qv
