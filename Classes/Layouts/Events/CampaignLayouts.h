#pragma once

// The modules of the tour's tiers and the event boxes inside them.

#include "Layouts/Events/AvailableCampaignLayout.h"
#include "Layouts/Events/CampaignEventLayout.h"
#include "Layouts/Events/UnAvailableCampaignLayout.h"
