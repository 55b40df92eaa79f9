#pragma once

#include <string>

/// The garments of one of an event's rules as the server sends them, a JSON array of 64-bit words with one bit for each
/// id of the catalogue, in which every third garment complies.
std::string everyThirdGarment();
