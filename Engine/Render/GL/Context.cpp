/*
 * Numbers contexts from 1 upwards without reusing a number, so stale owners find a mismatch.
 */
#include "Engine/Render/GL/Context.h"

namespace engine::gl {

namespace {

int contextsCreated = 0;
int current = 0;

} // namespace

int currentContext()
{
    return current;
}

void noteContextCreated()
{
    current = ++contextsCreated;
}

void noteContextDestroyed()
{
    current = 0;
}

} // namespace engine::gl
