#pragma once

#include <map>
#include <string>

namespace velloquin {

/// The reader of a packaged configuration file. This platform ships none, so its table stays empty.
class ConfigFileLoader {
public:
    static ConfigFileLoader mgr;

    void init() {}
    void setConfigValuesForSection(const std::string& /*section*/, const std::string& /*key*/,
                                   const std::string& /*value*/)
    {}

private:
    std::map<std::string, std::map<std::string, std::string>> sections_;
};

inline ConfigFileLoader ConfigFileLoader::mgr;

} // namespace velloquin
