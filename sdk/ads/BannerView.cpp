/*
 * Ties a banner to its network: it registers on construction, deregisters on destruction, and
 * keeps only its latest load, which IsLoaded asks about.
 */
#include "sdk/ads/BannerView.h"

#include <utility>

namespace sdk {

BannerView::BannerView(AdNetwork& network, std::string unitId, AdSize size, AdPosition position)
    : network_(network), unitId_(std::move(unitId)), size_(size), position_(position) {
    network_.SetBanner(this);
}

BannerView::~BannerView() {
    network_.ForgetBanner(this);
}

void BannerView::LoadAd(const AdRequest&) {
    load_ = network_.Request(AdFormat::Banner, unitId_);
}

}  // namespace sdk
