#pragma once

#include <functional>
#include <vector>

class QMenu;

namespace tasquelo {

// The sections the window's add-ons put into a menu that is built anew each
// time it opens (the editor's context menu, the read view's): each after a
// separator, in the order the add-ons asked.
class MenuSections {
public:
    using AddItems = std::function<void(QMenu&)>;

    // `addItems` adds an add-on's items to each menu as it is built.
    void Add(AddItems addItems);
    // Puts every section into `menu`, after what it already holds.
    void AddTo(QMenu& menu) const;

private:
    std::vector<AddItems> sections_;
};

} // namespace tasquelo
