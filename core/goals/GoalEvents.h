#pragma once

// The goal manager's events (StarGoalEvent, AddCoinsEvent) are the store's.
#include "core/events/StoreEvents.h"
