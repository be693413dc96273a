// Plain records the ad stand-in (AdService) hands to its listeners: the ad units, the
// banner's size and place, and the info, error, placement and impression records of its
// events. They carry what an ad mediation network reports; the game reads only a few.
#pragma once

#include <optional>
#include <string>

#include <fmt/format.h>

namespace eng {

enum class AdUnit { Banner, Interstitial, RewardedVideo };

inline const char* AdUnitName(AdUnit unit) {
    switch (unit) {
        case AdUnit::Banner: return "banner";
        case AdUnit::Interstitial: return "interstitial";
        case AdUnit::RewardedVideo: return "rewarded_video";
    }
    return "banner";
}

enum class BannerPosition { Top, Bottom };

struct AdSize {
    int width = 320;  // design pixels; drawn scaled to the screen width
    int height = 50;
    static AdSize Banner() { return {320, 50}; }  // the standard banner
};

struct AdInfo {
    std::string adUnit;        // "banner", "interstitial", "rewarded_video"
    std::string adNetwork;     // network that filled the ad
    std::string instanceName;  // the network's instance
};

struct AdError {
    int code = 0;             // one of the AdService::kError* codes
    std::string description;  // human-readable reason
};

struct AdPlacement {
    std::string name;        // placement the reward belongs to
    std::string rewardName;  // what the placement grants
    int rewardAmount = 0;    // how much of it
};

struct AdImpressionData {
    std::string adUnit;              // as in AdInfo
    std::string adNetwork;
    std::string instanceName;
    std::string placement;           // placement name, empty for banners and interstitials
    std::optional<double> revenue;   // US dollars; absent when the network reports none

    std::string ToString() const {
        return fmt::format("adUnit: {}, adNetwork: {}, instanceName: {}, placement: {}, revenue: {}", adUnit,
                           adNetwork, instanceName, placement, revenue ? fmt::format("{}", *revenue) : "none");
    }
};

}  // namespace eng
