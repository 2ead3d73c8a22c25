#include "SceneLogging.h"

Q_LOGGING_CATEGORY(rovixPivraScene, "rovix.pivra.scene")
