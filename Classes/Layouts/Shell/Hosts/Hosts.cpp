/*
 * Installs the adapters one after another, and gives the store's host role to the StoreCheckout
 * singleton itself, without an adapter between.
 */
#include "Layouts/Shell/Hosts/Hosts.h"

#include "Store/StoreCheckout.h"

namespace velloquin {

void installShellHosts()
{
    installDataHost();
    installNetworkHosts();
    installPlatformHost();
    installAvatarHost();
    installFrameworkSessionHost();
    installBarHosts();
    installStoreScreenHost();
    installTutorialHost();
    installChatHost();
    StoreHost::install(StoreCheckout::getInstance());
}

} // namespace velloquin
