/*
 * Keeps one settings object for the process, built on first use.
 */
#include "platform/services/AppSettings.h"

namespace eng {

AppSettings& AppSettings::Get() {
    static AppSettings settings;
    return settings;
}

}  // namespace eng
