/*
 * Decodes engine bytes into UTF-16 one character at a time, and encodes Qt text back as UTF-8.
 */
#include "platform/qt_text.h"

#include "common/characters.h"

namespace qv {

QString Text(const std::string& text) {
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    // The loop advances only through next, which CharacterAt must move past pos.
    for (size_t pos = 0, next = 0; pos < text.size(); pos = next) {
        const char32_t c = CharacterAt(text, pos, next);
        if (c < 0x10000) {
            result.append(QChar(static_cast<char16_t>(c)));
        } else {
            // One QChar holds 16 bits, so U+1F600 becomes the surrogate pair D83D DE00.
            const char32_t both[1] = {c};
            result.append(QString::fromUcs4(both, 1));
        }
    }
    return result;
}

std::string Bytes(const QString& text) {
    return text.toUtf8().toStdString();
}

} // namespace qv
