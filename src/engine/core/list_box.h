// A list box whose entries can be selected several at a time (a click selects or deselects one), with
// a current entry.
#pragma once

#include <string>
#include <vector>

namespace qv {

class ListBox {
public:
    // Columns the entries flow into, top to bottom and then on to the next column (0 = one column).
    int Columns = 0;

    void Clear();
    void AddItem(const std::string& item);
    // Positions outside the list throw errInvalidPropertyValue.
    void RemoveItem(int index);
    int ListCount() const { return static_cast<int>(items_.size()); }
    const std::string& List(int index) const;
    void SetList(int index, const std::string& item);
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const;
    // The current entry (-1 = none); a position outside the list throws errInvalidPropertyValue.
    int ListIndex() const { return listIndex_; }
    void SetListIndex(int index);
    // The current entry's text, empty without one.
    std::string Text() const;
    const std::vector<std::string>& Items() const { return items_; }

private:
    void Check(int index) const;
    std::vector<std::string> items_;
    std::vector<bool> selected_;
    int listIndex_ = -1;
};

} // namespace qv
