// Recipes of the city expansion (group `CityModels`): shops, leisure, transport, industry,
// statues, water buildings, the camp and the wall piece, each theme in its own file.
#include "models/recipe_parts.h"

namespace tevra::models {

void add_city_recipes(RecipeBook& book) {
    add_city_homes(book);
    add_city_shops(book);
    add_city_business(book);
    add_city_leisure(book);
    add_city_venues(book);
    add_city_services(book);
    add_city_transport(book);
    add_city_industry(book);
    add_city_statues(book);
    add_city_water(book);
    book.add("muro", muro);
    book.wall = wall_piece;
}

}  // namespace tevra::models
