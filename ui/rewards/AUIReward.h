#pragma once

#include <array>
#include <functional>
#include <memory>

#include "interface/layer/Element.h"
#include "interface/messages/RewardData.h"

namespace quillory::lindrel {

// What the portrait and the landscape window of one reward screen share while they hand out one
// record: both windows are pushed and popped with it, and the reward must be paid once.
struct RewardSession {
    // What one card of the pick-three chest gave.
    struct Card {
        bool Collected = false;
        int Coins = 0;
        int MagicWands = 0;
    };

    // The record being handed out (the screen's data holds it while the screen is open).
    std::weak_ptr<const RewardData> Record;
    bool Collected = false;
    std::array<Card, 3> Cards{};
    // The chest has finished opening: its cards take taps.
    bool Opened = false;
    // A rewarded ad for a card is on screen.
    bool WatchingAd = false;

    // Makes `record` the one handed out. True when it is a new one, whose state starts cleared;
    // false when the session already belongs to it (the other window's push).
    bool Begin(const std::shared_ptr<const RewardData>& record) {
        if (!Record.expired() && Record.lock() == record) return false;
        *this = RewardSession{};
        Record = record;
        return true;
    }
};

// One of the reward screen's three views (coins, a theme, the pick-three chest). A view builds
// its elements under one root that the screen shows only while the view is in use.
class AUIReward {
public:
    using CloseAction = std::function<void()>;

    explicit AUIReward(ui::Element& root, std::shared_ptr<RewardSession> session)
        : m_Root(&root), m_Session(std::move(session)) {}
    virtual ~AUIReward() = default;
    AUIReward(const AUIReward&) = delete;
    AUIReward& operator=(const AUIReward&) = delete;

    // Pays the reward out.
    virtual void Collect() { m_Session->Collected = true; }
    // The screen closes: a view pays out what it has not paid yet, so that a close by the close
    // control or the backdrop still gives the player the reward.
    virtual void OnClose() = 0;

    bool Collected() const { return m_Session->Collected; }
    ui::Element& Root() const { return *m_Root; }
    RewardSession& Session() const { return *m_Session; }

protected:
    ui::Element* m_Root;
    std::shared_ptr<RewardSession> m_Session;
};

}  // namespace quillory::lindrel
