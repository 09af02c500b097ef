// The help viewer: a topic of the compiled help file, read with chmlib and shown in a window.
#pragma once

#include "core/interfaces.h"

#include <QTextBrowser>

#include <memory>
#include <string>

namespace qv {

// Reads one topic's page out of a compiled help file; empty when the file or the topic is missing.
std::string ReadHelpTopic(const std::string& helpFile, const std::string& topic);

class ChmHelpViewer : public HelpViewer {
public:
    void ShowTopic(const std::string& helpFile, const std::string& topic) override;
    QTextBrowser* Window() const { return browser_.get(); }

private:
    std::unique_ptr<QTextBrowser> browser_;
    std::string file_;
};

} // namespace qv
