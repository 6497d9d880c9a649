#include "ui/catalogue/Screens.h"

#include "ui/catalogue/PlainScreens.h"
#include "ui/messages/UIMessageScreen.h"

namespace quillory::lindrel {

void RegisterAllScreens(engine::Engine& engine) {
    RegisterMessageScreen(engine);
    RegisterPlainScreens(engine);
}

}  // namespace quillory::lindrel
