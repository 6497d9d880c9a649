#include "ui/catalogue/Screens.h"

#include "ui/messages/UIMessageScreen.h"

namespace quillory::lindrel {

void RegisterAllScreens(engine::Engine& engine) {
    RegisterMessageScreen(engine);
}

}  // namespace quillory::lindrel
