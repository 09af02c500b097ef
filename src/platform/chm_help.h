// The help viewer: a topic of the compiled help file, read with chmlib and shown in a window with its
// contents.
#pragma once

#include "core/interfaces.h"
#include "platform/help_contents.h"
#include "platform/help_window.h"

#include <QPointer>

#include <string>
#include <vector>

namespace qv {

// Reads one object of a compiled help file ("introduction.htm", "/#SYSTEM"); empty when the file or the
// object is missing.
std::string ReadHelpTopic(const std::string& helpFile, const std::string& topic);

// The table of contents of a compiled help file, from the contents file it names; empty without one.
std::vector<HelpContentsEntry> ReadHelpContents(const std::string& helpFile);

class ChmHelpViewer : public HelpViewer {
public:
    ~ChmHelpViewer() override;
    // Opened while a modal dialog is up, the window belongs to that dialog, so it takes input while the
    // dialog keeps the rest of the program waiting.
    void ShowTopic(const std::string& helpFile, const std::string& topic) override;
    HelpWindow* Window() const { return window_; }

private:
    QPointer<HelpWindow> window_;
};

} // namespace qv
