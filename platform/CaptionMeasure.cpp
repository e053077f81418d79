// The text a self-sizing label measures for its caption.
#include "platform/CaptionMeasure.h"

std::string CaptionToMeasure(const std::string& caption) { return caption.empty() ? std::string(" ") : caption; }
