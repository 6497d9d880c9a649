#pragma once

#include <string>

namespace brackenkit::ads {

// The order in which each format's units are tried: comma-separated unit names, best first.
struct AdCascade {
    std::string Banners;
    std::string Interstitials;
    std::string Rewarded;

    // The total character length of the three lists.
    std::size_t Length() const { return Banners.size() + Interstitials.size() + Rewarded.size(); }
    // The three lists joined, banners first; cascades with the same hash are treated as equal.
    std::string Hash() const { return Banners + Interstitials + Rewarded; }
};

}  // namespace brackenkit::ads
