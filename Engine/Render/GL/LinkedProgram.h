// A compiled and linked GL program.
#pragma once

#include "Engine/Render/GL/Context.h"
#include "Engine/Render/Material.h"

#include <span>
#include <string>
#include <vector>

namespace engine::gl {

enum AttributeLocation : unsigned { kPositionAttribute, kColorAttribute, kTexCoordAttribute, kDepthAttribute };

class LinkedProgram : public ContextBound {
public:
    LinkedProgram(const std::string& vertexSource, const std::string& fragmentSource);
    ~LinkedProgram();

    /// The compiler's complaint; empty when the program can be used.
    const std::string& error() const { return error_; }

    /// Sets every uniform, to its value in `overrides`, else in `defaults`, else to zero, so that no draw depends on
    /// the one before it.
    void use(Size targetSize, std::span<const Uniform> defaults, std::span<const Uniform> overrides) const;

private:
    struct Slot {
        std::string name;
        int location;
        unsigned type;
        UniformValue fallback;
    };

    void attach(unsigned stage, const std::string& source);
    void findSlots();

    unsigned program_;
    int projection_ = -1;
    std::vector<Slot> slots_;
    std::string error_;
};

} // namespace engine::gl
