#include "codepanels.h"
