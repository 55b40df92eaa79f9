#pragma once

#include <string>
#include <vector>

namespace velloquin {

/// Suggests completions of a typed prefix, whatever its letter case. Clan chat fills one with the members' names.
class Trie {
public:
    struct trieNode {
        /// The first child with that letter in either case, or null.
        const trieNode* findChild(char wanted) const;
        trieNode* findChild(char wanted);

        std::vector<trieNode> children; ///< In the order they were added.
        char letter = 0;
        bool endsWord = false;
    };

    void addData(const std::string& word);

    /// Depth first, a word before the longer ones it begins. The last typed letter takes the stored case.
    std::vector<std::string> getSuggestionsForPrefix(const std::string& prefix) const;

private:
    trieNode root_;
};

} // namespace velloquin
