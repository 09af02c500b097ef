/*
 * Builds menus from a form's items and keeps each item's address beside its Qt object, so the
 * items must stay in place while this is in use. Captions are read once, on adding; Refresh copies
 * later state changes.
 */
#include "ui/common/form_menus.h"

#include "ui/common/view_binding.h"

namespace qv {

QMenu* FormMenus::AddMenu(const MenuItem& item) {
    QMenu* menu = bar_->addMenu(Text(item.Caption));
    menus_[menu] = &item;
    return menu;
}

QAction* FormMenus::AddItem(QMenu* menu, const MenuItem& item, const QKeySequence& shortcut,
                            std::function<void()> handler) {
    QAction* action = menu->addAction(Text(item.Caption));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    actions_[action] = &item;
    QObject::connect(action, &QAction::triggered, menu, [handler] {
        // Calling an empty std::function would throw, so an item without a handler does nothing.
        if (handler)
            handler();
    });
    return action;
}

void FormMenus::Refresh() {
    for (auto& [action, item] : actions_) {
        action->setEnabled(item->Enabled);
        action->setVisible(item->Visible);
    }
    for (auto& [menu, item] : menus_)
        menu->setEnabled(item->Enabled);
}

} // namespace qv
