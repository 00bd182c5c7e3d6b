#pragma once
// What a city event did, as the director announces it to its listeners and returns it from
// `trigger`.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tevra {

// One event that happened. A field the event does not report keeps its empty value.
struct EventInfo {
    std::string id{};    // the event's id; "" when `trigger` was asked for an unknown one
    std::string name{};  // the untranslated name
    std::string text{};  // the translated event text
    // A translated sentence the dialog adds after a blank line: absent for an event that never
    // adds one, "" when the event found nothing to act on.
    std::optional<std::string> extra{};
    int target = 0;                     // uid of the building concerned, 0 for none
    std::vector<int> damaged{};         // uids whose views must be redrawn at once
    std::optional<double> magnitude{};  // earthquakes only
    std::vector<int> squatted{};        // the house the squatters took, as a list of one uid
    bool fake = false;                  // the squatted house was rented on a fake contract
    bool offer = false;                 // a vulture fund offers `price` for `target`
    long long price = 0;
};

// The event as a JSON record: "id", "name" and "text", then only the keys the event reports.
void to_json(nlohmann::json& j, const EventInfo& info);

}  // namespace tevra
