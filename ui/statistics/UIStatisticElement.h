#pragma once

#include <string>
#include <string_view>

#include "interface/layer/Label.h"
#include "interface/layer/Panel.h"

namespace quillory::lindrel {

// One figure of the statistics: its localized name over its value, on a tile of its own.
class UIStatisticElement {
public:
    // The tile is made under `parent` (its place is the caller's); `nameKey` is the
    // localization key of the figure's name.
    UIStatisticElement(ui::Element& parent, const std::string& name, std::string nameKey);

    // Names the figure in the current language and shows `val`.
    void UpdateStat(std::string_view val);

    ui::Panel& Root() const { return *m_Root; }
    ui::Label& Name() const { return *m_Name; }
    ui::Label& Value() const { return *m_Value; }
    const std::string& NameKey() const { return m_NameKey; }

private:
    ui::Panel* m_Root;
    ui::Label* m_Name;
    ui::Label* m_Value;
    std::string m_NameKey;
};

}  // namespace quillory::lindrel
