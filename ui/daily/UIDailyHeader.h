#pragma once

#include <string>

#include "interface/layer/Label.h"

namespace quillory::lindrel {

// One column head of the calendar: a weekday's short name in the calendar's culture.
class UIDailyHeader {
public:
    UIDailyHeader(ui::Element& parent, int column);

    // `name`: the weekday's short name; `culture`: the culture it was written in.
    void Set(const std::string& name, const std::string& culture);

    ui::Label& TextHeader() const { return *m_TextHeader; }
    const std::string& Culture() const { return m_Culture; }

private:
    ui::Label* m_TextHeader = nullptr;
    std::string m_Culture;
};

}  // namespace quillory::lindrel
