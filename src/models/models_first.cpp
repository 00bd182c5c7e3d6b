// Recipes of the first town (group `Models`): houses, shops, services, decorations, studios
// and the big venues, each theme in its own file.
#include "models/recipe_parts.h"

namespace tevra::models {

void add_models_recipes(RecipeBook& book) {
    add_first_houses(book);
    add_first_shops(book);
    add_first_services(book);
    add_first_deco(book);
    add_first_venues(book);
}

}  // namespace tevra::models
