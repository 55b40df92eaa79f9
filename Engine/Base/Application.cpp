/*
 * Keeps track of the application object and the factory that makes it. The constructor registers
 * the object, which is how instantiate finds it on later calls instead of running the factory
 * again.
 */
#include "Engine/Base/Application.h"

#include "Engine/Base/SystemProperties.h"

#include <atomic>

namespace engine {

namespace {

std::atomic<Application*> instance = nullptr;
Application::Factory applicationFactory = nullptr;

} // namespace

Application::Application()
{
    instance = this;
}

Application::~Application()
{
    Application* self = this;
    // Leaves the entry alone if another object has registered since.
    instance.compare_exchange_strong(self, nullptr);
}

Application* Application::getInstance()
{
    return instance;
}

bool Application::setFactory(Factory factory)
{
    applicationFactory = factory;
    return true;
}

Application* Application::instantiate()
{
    if (!instance && applicationFactory)
        return applicationFactory();
    return instance;
}

std::string Application::getCurrentLanguageCode()
{
    const std::string locale = getSystemProperty("persist.sys.locale");
    return locale.size() >= 2 ? locale.substr(0, 2) : "en";
}

} // namespace engine
