/*
 * Gathers the registration of the game's screens into one call that runs them in a fixed sequence
 * on the same engine. It keeps no state of its own and just passes its two arguments on.
 */
#include "ui/catalogue/Screens.h"

#include "interface/messages/UIMessageScreen.h"
#include "ui/daily/UIDailyScreen.h"
#include "ui/goals/UIBalloonScreen.h"
#include "ui/goals/UIGoalsScreen.h"
#include "ui/rater/UIAppRaterScreen.h"
#include "ui/rewards/UIRewardScreen.h"
#include "ui/screens/MessageScreenView.h"
#include "ui/screens/UIGamesScreen.h"
#include "ui/screens/UIMenuScreen.h"
#include "ui/screens/UITutorialScreen.h"
#include "ui/screens/UIVictoryScreen.h"
#include "ui/settings/UILanguageScreen.h"
#include "ui/settings/UISettingsScreen.h"
#include "ui/shop/UIShopScreen.h"
#include "ui/shop/UIWatchScreen.h"
#include "ui/statistics/UIStatisticsScreen.h"
#include "ui/themes/UIThemesScreen.h"

namespace quillory::lindrel {

void RegisterAllScreens(engine::Engine& engine, const ScreenEnvironment& environment) {
    // The message screen is registered in two steps, the screen and then its visuals, and both
    // take the engine alone. The calls after them also receive `environment` by reference, so they
    // see the caller's object and not a copy made here.
    RegisterMessageScreen(engine);
    RegisterMessageScreenVisuals(engine);
    RegisterVictoryScreen(engine, environment);
    RegisterMenuScreen(engine, environment);
    RegisterGamesScreen(engine, environment);
    RegisterTutorialScreen(engine, environment);
    RegisterGoalsScreen(engine, environment);
    RegisterBalloonScreen(engine, environment);
    RegisterStatisticsScreen(engine, environment);
    RegisterThemesScreen(engine, environment);
    RegisterDailyScreen(engine, environment);
    RegisterRewardScreen(engine, environment);
    RegisterSettingsScreen(engine, environment);
    RegisterLanguageScreen(engine, environment);
    RegisterShopScreen(engine, environment);
    RegisterWatchAdScreen(engine, environment);
    RegisterAppRaterScreen(engine, environment);
}

}  // namespace quillory::lindrel
