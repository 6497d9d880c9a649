#include "ui/settings/UITextLoc.h"

#include "interface/manager/UIText.h"
#include "localization/LocalizationTextExt.h"

namespace quillory::lindrel {

void UITextLoc::Apply() const {
    if (Label == nullptr) return;
    // The desktop is neither mobile platform, so a per-platform text falls back to `Key`.
    const std::string& key = Key;
    using brackenkit::localization::LocalizationTextExt;
    if (key.empty()) {
        LocalizationTextExt::UpdateLocalizedFont(Label, FontID);
        return;
    }
    LocalizationTextExt::SetLocalizedTextLiteral(Label, FontID, UIText::Get(key));
}

}  // namespace quillory::lindrel
