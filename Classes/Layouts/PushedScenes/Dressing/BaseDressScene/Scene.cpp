#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
