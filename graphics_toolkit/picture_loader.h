// The picture file loader: NAME + ".pic" in the working folder, a headerless
// sequence of image chunks drawn at the left screen edge.
#pragma once

#include <string>

void GRAFLOAD(std::string NAME);
