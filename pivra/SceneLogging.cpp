/*
 * Defines the logging category used for the scene's messages, named rovix.pivra.scene.
 */
#include "SceneLogging.h"

Q_LOGGING_CATEGORY(lcPivraScene, "rovix.pivra.scene")
