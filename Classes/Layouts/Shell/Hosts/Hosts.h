#pragma once

namespace velloquin {

/// Connects the lower layers to the application, the session and the bars. The application does it as it is created.
void installShellHosts();

/// The parts of it, by layer.
void installDataHost();
void installNetworkHosts();
void installPlatformHost();
void installAvatarHost();
void installFrameworkSessionHost();
void installBarHosts();
void installStoreScreenHost();
void installTutorialHost();
void installChatHost();

} // namespace velloquin
