// A window's menu bar bound to its form's menu items: captions, shortcuts and enabled states.
#pragma once

#include "core/controls.h"

#include <QKeySequence>
#include <QMenuBar>

#include <functional>
#include <map>

namespace qv {

class FormMenus {
public:
    explicit FormMenus(QMenuBar* bar) : bar_(bar) {}
    QMenu* AddMenu(const MenuItem& item);
    QAction* AddItem(QMenu* menu, const MenuItem& item, const QKeySequence& shortcut,
                     std::function<void()> handler);
    // Copies the items' enabled and visible states into the menus.
    void Refresh();

private:
    QMenuBar* bar_ = nullptr;
    std::map<QAction*, const MenuItem*> actions_;
    std::map<QMenu*, const MenuItem*> menus_;
};

} // namespace qv
