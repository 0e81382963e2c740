// The play day comes from the player's statistics record. Kept apart from CatalogClock.cpp so that
// the catalogue build tool can link the catalogue without the player records.
#include "catalog/CatalogClock.h"
#include "catalog/DataStatistics.h"

int CatalogClock::DefaultPlayDay() {
    DataStatistics* statistics = DataStatistics::Instance();
    // At shutdown the record is gone; the first day shows the least.
    return statistics ? statistics->GetPlayDay() : 1;
}
