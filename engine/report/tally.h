#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace talvirance {

// Counts items by their character, in the order of first sight.
template <class Item> class Tally {
public:
    explicit Tally(std::vector<Item>& items)
        : items_(items) {}

    // `times` more `key`; `make` builds its item on first sight.
    template <class Make> void add(std::string_view key, Make make, std::size_t times) {
        auto found = index_.find(key);
        if (found == index_.end()) {
            found = index_.emplace(std::string(key), items_.size()).first;
            items_.push_back(make());
        }
        items_[found->second].count += times;
    }

private:
    std::vector<Item>& items_;
    std::map<std::string, std::size_t, std::less<>> index_;
};

} // namespace talvirance
