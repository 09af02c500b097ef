/*
 * Registers substitutes that Qt falls back on when a requested Windows font family is missing.
 */
#include "ui/common/fonts.h"

#include <QFont>

namespace qv {

void MapWindowsFonts() {
    QFont::insertSubstitution("Arial", "Liberation Sans");
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Courier New", "Liberation Mono");
}

} // namespace qv
