// The picture file loader: NAME + ".pic" from the working folder (else from
// the data folders, platform/interface/data_files.h), a headerless sequence of image
// chunks drawn at the left screen edge.
#pragma once

#include <cstdint>
#include <string>

// The most bytes one chunk image may hold, and the size of the loader's buffer.
inline constexpr std::uint32_t kPictureChunkMaxBytes = 65'520;

void GRAFLOAD(std::string NAME);
