// The build tool only inserts; no query it runs asks for the player's play day.
#include "catalog/CatalogClock.h"

int CatalogClock::DefaultPlayDay() { return 1; }
