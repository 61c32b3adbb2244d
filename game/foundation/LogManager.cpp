/*
 * Joins the bracketed sender name, the arrow and the message into the text that the logging
 * templates write.
 */
#include "foundation/LogManager.h"

namespace LogSystem {

std::string LogManager::Line(std::string_view senderTypeName, std::string_view message) {
    std::string line;
    line.reserve(senderTypeName.size() + message.size() + 5);
    line += '[';
    line += senderTypeName;
    line += "] => ";
    line += message;
    return line;
}

} // namespace LogSystem
