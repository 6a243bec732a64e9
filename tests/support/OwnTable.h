#pragma once
// A resource store holding nothing but a shuffle table of the test's own.
#include <cstdint>
#include <span>
#include <string>

#include "images/ResourceStore.h"

struct OwnTable {
    explicit OwnTable(std::string text) : text_(std::move(text)) {
        entry_ = {ResourceType::StringTable, "SHUFFLE",
                  reinterpret_cast<const std::uint8_t*>(text_.data()), text_.size()};
    }
    ResourceStore Store() const { return ResourceStore(std::span(&entry_, 1)); }
    std::string text_;
    EmbeddedResource entry_{};
};
