#include "orders/UnitImpOrca2.h"
