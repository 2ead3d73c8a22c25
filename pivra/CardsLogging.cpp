/*
 * Defines the logging category for card messages, rovix.pivra.cards.
 */
#include "CardsLogging.h"

Q_LOGGING_CATEGORY(lcPivraCards, "rovix.pivra.cards")
