/*
 * Keeps entry texts and their selection marks in two vectors that grow and shrink together, so one
 * index serves both. The current entry is a separate index, and moving it selects nothing.
 */
#include "core/list_box.h"

#include "common/errors.h"

#include <algorithm>

namespace qv {

void ListBox::Clear() {
    items_.clear();
    selected_.clear();
    listIndex_ = -1;
}

void ListBox::AddItem(const std::string& item) {
    items_.push_back(item);
    selected_.push_back(false);
}

void ListBox::Check(int index) const {
    if (index < 0 || index >= ListCount())
        throw EngineError(errInvalidPropertyValue);
}

void ListBox::RemoveItem(int index) {
    Check(index);
    items_.erase(items_.begin() + index);
    selected_.erase(selected_.begin() + index);
    // If the current entry was the last, the new last one becomes current: index 2 of three
    // entries turns into 1. Removing the sole entry gives 0 - 1 = -1, which means none.
    if (listIndex_ >= ListCount())
        listIndex_ = ListCount() - 1;
}

const std::string& ListBox::List(int index) const {
    Check(index);
    return items_[static_cast<size_t>(index)];
}

void ListBox::SetList(int index, const std::string& item) {
    Check(index);
    items_[static_cast<size_t>(index)] = item;
}

bool ListBox::Selected(int index) const {
    Check(index);
    return selected_[static_cast<size_t>(index)];
}

void ListBox::SetSelected(int index, bool selected) {
    Check(index);
    selected_[static_cast<size_t>(index)] = selected;
}

int ListBox::SelCount() const {
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

void ListBox::SetListIndex(int index) {
    // -1 clears the current entry and must bypass Check, which would reject it.
    if (index != -1)
        Check(index);
    listIndex_ = index;
}

std::string ListBox::Text() const {
    return listIndex_ < 0 ? std::string() : items_[static_cast<size_t>(listIndex_)];
}

} // namespace qv
