/*
 * Gives the tour's text rows their size when the data is created: the window's width by a height
 * scaled to the screen.
 */
#include "Layouts/PopupScenes/Tutorials/TourVideoPopupSceneData.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "UI/Layout/Placer.h"

namespace velloquin {

REGISTER_SCENE_DATA(TourVideoPopupSceneData);

namespace {

constexpr float kTextRowHeight = 65;

} // namespace

TourVideoPopupSceneData::TourVideoPopupSceneData()
    : textRowSize(Placer::winWidth, kTextRowHeight * Placer::getMinScale())
{}

} // namespace velloquin
