// The JSON record of an event.
#include "director/event_info.h"

namespace tevra {

void to_json(nlohmann::json& j, const EventInfo& info) {
    if (info.id.empty()) {  // an unknown event did nothing
        j = nlohmann::json::object();
        return;
    }
    j = {{"id", info.id}, {"name", info.name}, {"text", info.text}};
    if (info.extra) j["extra"] = *info.extra;
    if (info.target != 0) j["target"] = info.target;
    // An earthquake lists its damage even when nothing fell.
    if (!info.damaged.empty() || info.magnitude) j["damaged"] = info.damaged;
    if (info.magnitude) j["magnitude"] = *info.magnitude;
    if (!info.squatted.empty()) {
        j["squatted"] = info.squatted;
        j["fake"] = info.fake;
    }
    if (info.offer) {
        j["offer"] = true;
        j["price"] = info.price;
    }
}

}  // namespace tevra
