#include "ui/catalogue/Screens.h"

#include "interface/messages/UIMessageScreen.h"
#include "ui/catalogue/PlainScreens.h"
#include "ui/screens/MessageScreenView.h"
#include "ui/screens/UIGamesScreen.h"
#include "ui/screens/UIMenuScreen.h"
#include "ui/screens/UITutorialScreen.h"
#include "ui/screens/UIVictoryScreen.h"
#include "ui/settings/UILanguageScreen.h"
#include "ui/settings/UISettingsScreen.h"

namespace quillory::lindrel {

void RegisterAllScreens(engine::Engine& engine, const ScreenEnvironment& environment) {
    RegisterMessageScreen(engine);
    RegisterMessageScreenVisuals(engine);
    RegisterVictoryScreen(engine, environment);
    RegisterMenuScreen(engine, environment);
    RegisterGamesScreen(engine, environment);
    RegisterTutorialScreen(engine, environment);
    RegisterSettingsScreen(engine, environment);
    RegisterLanguageScreen(engine, environment);
    RegisterPlainScreens(engine);
}

}  // namespace quillory::lindrel
