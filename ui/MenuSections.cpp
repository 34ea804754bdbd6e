/*
 * Stores the add-ons' callbacks and runs them again, in order of adding, on each menu given.
 */
#include "ui/MenuSections.h"

#include <QMenu>

namespace tasquelo {

void MenuSections::Add(AddItems addItems)
{
    sections_.push_back(std::move(addItems));
}

void MenuSections::AddTo(QMenu& menu) const
{
    for (const AddItems& addItems : sections_) {
        menu.addSeparator();
        addItems(menu);
    }
}

} // namespace tasquelo
