// The stored form of an int array (the cash machine's PIN, kept for a later day): Base64 of tag byte 1
// followed by each element's 4 bytes, least significant first.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace int_array {

std::string Encode(const std::vector<int>& values);
// Decodes a stored text; nullopt (with the error logged, naming key) when it is not a valid array.
std::optional<std::vector<int>> Decode(const std::string& text, const std::string& key);

}  // namespace int_array
