// The one walk over a menu bar's entries.
#include "platform/MenuMaker.h"

#include <cstddef>
#include <vector>

#include "platform/Controls.h"

// The index given is the entry's place in the list, so ids a back-end takes from it follow
// MenuEntries order.
void MakeMenu(const TMainMenu& menu, MenuMaker& maker) {
  const std::vector<TMenuEntry> entries = MenuEntries(menu);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TMenuEntry& entry = entries[i];
    const int index = static_cast<int>(i);
    switch (entry.kind) {
      // entry.item is dereferenced for every kind but a separator, whose entry carries only its
      // submenu.
      case TMenuEntry::Kind::Command: maker.AddCommand(index, *entry.item); break;
      case TMenuEntry::Kind::Submenu: maker.AddSubmenu(index, *entry.item); break;
      case TMenuEntry::Kind::Item: maker.AddItem(index, entry.submenu, *entry.item); break;
      case TMenuEntry::Kind::Separator: maker.AddSeparator(index, entry.submenu); break;
    }
  }
}
