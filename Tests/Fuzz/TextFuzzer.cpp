// Any bytes as the text of a label, the first of them choosing its width.
#include "Engine/Base/Log.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Text/Label.h"
#include "Tests/Support/Folders.h"

#include <cstdlib>

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    setLogSink([](LogLevel, std::string_view, std::string_view) {});
    fileUtils().setSearchPaths({test::buildFolder() / "package"});

    const auto label = make<Label>(std::string(data + 1, data + size), "Tivro-Regular.ttf", 20, Size(data[0], 0));
    if (label->getLineCount() > static_cast<int>(4 * size) || !std::isfinite(label->getCaretPosition(size / 2).x))
        std::abort();
    return 0;
}
