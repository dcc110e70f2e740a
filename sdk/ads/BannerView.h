#pragma once

#include <string>

#include "sdk/ads/AdNetwork.h"

namespace sdk {

// The standard phone banner, 320 x 50 points.
enum class AdSize { Banner };
enum class AdPosition { Top, Bottom };

// A banner placement: shown once it has loaded, until hidden. The network's screen draws the
// banner created last.
class BannerView {
public:
    BannerView(AdNetwork& network, std::string unitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return network_.IsLoaded(load_); }
    void Show() { hidden_ = false; }
    void Hide() { hidden_ = true; }
    bool IsShowing() const { return !hidden_ && IsLoaded(); }

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

private:
    AdNetwork& network_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    AdLoad load_;
    bool hidden_ = false;
};

}  // namespace sdk
