// Recipes of the first town (group `Models`). This file belongs to the recipes: replace the
// body with the group's registrations, e.g. book.add("casita", casita);
#include "models/library.h"

namespace tevra::models {

void add_models_recipes(RecipeBook&) {}

}  // namespace tevra::models
