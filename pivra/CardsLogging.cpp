#include "CardsLogging.h"

Q_LOGGING_CATEGORY(rovixPivraCards, "rovix.pivra.cards")
