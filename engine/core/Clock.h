#pragma once

#include "engine/core/TimeCode.h"

namespace quillory::engine {

// A wall clock. Game code asks one for the current time so that tests can set it.
class IClock {
public:
    virtual ~IClock() = default;
    virtual UtcTime Now() const = 0;
};

// Reads the system clock.
class SystemClock final : public IClock {
public:
    UtcTime Now() const override;
};

// A clock that tests set and step; starts at 2024-01-01T00:00:00Z.
class ManualClock final : public IClock {
public:
    ManualClock() = default;
    explicit ManualClock(UtcTime start) : m_Now(start) {}
    UtcTime Now() const override { return m_Now; }
    void Set(UtcTime now) { m_Now = now; }
    void Advance(Ticks by) { m_Now += by; }

private:
    UtcTime m_Now = UtcFromTicks(638'396'640'000'000'000);
};

}  // namespace quillory::engine
