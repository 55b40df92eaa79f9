// The game as the platform sees it.
#pragma once

#include <string>

namespace engine {

/// The game derives one class from this and names it with `setFactory` while its library loads.
class Application {
public:
    using Factory = Application* (*)();

    struct ContextAttributes {
        int redBits = 8;
        int greenBits = 8;
        int blueBits = 8;
        int alphaBits = 8;
        int depthBits = 0;
        int stencilBits = 8;
    };

    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    /// The application object, null before it is constructed.
    static Application* getInstance();
    /// Answers true, so that it can initialise a static.
    static bool setFactory(Factory factory);
    /// The application object, made by the factory if there is none yet; null without a factory. It is never deleted.
    static Application* instantiate();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual ContextAttributes getContextAttributes() const { return {}; }

    /// The device's two-letter language: that of the system property "persist.sys.locale", else "en".
    static std::string getCurrentLanguageCode();
};

} // namespace engine
