// The sheet in which the map's countries, regions, cities, zip codes and highways are edited. Each change is an action
// of its own, performed at once.
#pragma once

void ShowAddressItemsSheet();
