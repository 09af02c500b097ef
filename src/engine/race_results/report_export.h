// Saving a results window's export: the save dialog, the write and the message that tells the outcome.
#pragma once

#include <functional>
#include <string>

namespace qv {

class Program;
struct CommonDialog;

// Shows the prepared save dialog and writes the text made by `content` to the chosen file. True only
// when the file was written whole and reported saved; a cancel writes nothing, a failure is told in a
// message box.
bool SaveReport(Program& program, CommonDialog& dialog, const std::function<std::string()>& content);

} // namespace qv
