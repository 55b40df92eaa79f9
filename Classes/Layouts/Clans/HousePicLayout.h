#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <string>

namespace velloquin {

/// A fashion house's picture, fitted to the node it is shown in, with a lock over a private house's.
class HousePicLayout : public PlacableLayout {
public:
    HousePicLayout(std::string picture, int version, bool isPrivate, engine::Node* placeholder);

    std::string getObjectType() const override { return "HousePicLayout"; }
    void parseLayout() override;

private:
    std::string picture_;
    int version_;
    bool isPrivate_;
    engine::Node* placeholder_;
};

} // namespace velloquin
